/* The smallest SDL2 window program, as the reference for the window's own
   figures: a window, a software renderer (which draws into the window
   surface, with SDL_FRAMEBUFFER_ACCELERATION=0 as the program's window), one
   present, then waiting in SDL_WaitEvent until it is closed. Same size as the
   program's window at scale 2. With FERMENT_TRACE_FIRST_PRESENT=1 it prints
   "first present NS" (CLOCK_MONOTONIC) to stderr right after its present.

   With FERMENT_TRACE_PRESENTS=1 it is the floor of a cursor move instead: it
   draws into the window surface itself, and on each key redraws two cells
   of 8 x 8 pixels at scale 2 (the old and the new cursor place) and presents
   just those, printing "key to present NS" from taking the key to the end of
   that present. */
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static long long now_ns(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

static void trace_first_present(void) {
    const char* trace = getenv("FERMENT_TRACE_FIRST_PRESENT");
    if (trace != NULL && strcmp(trace, "1") == 0) {
        fprintf(stderr, "first present %lld\n", now_ns());
    }
}

/* The floor of a key's present: two cells redrawn and presented alone. */
static int run_keys(SDL_Window* window) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == NULL) {
        return 1;
    }
    SDL_FillRect(surface, NULL, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_UpdateWindowSurface(window);
    trace_first_present();
    int row = 10;
    SDL_Event event;
    while (SDL_WaitEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            break;
        }
        if (event.type != SDL_KEYDOWN) {
            continue;
        }
        const long long taken = now_ns();
        surface = SDL_GetWindowSurface(window);
        if (surface == NULL) {
            return 1;
        }
        SDL_Rect cells[2] = {{160, row * 16, 16, 16}, {160, (row + 1) * 16, 16, 16}};
        SDL_FillRect(surface, &cells[0], SDL_MapRGB(surface->format, 0, 0, row % 2 ? 170 : 0));
        SDL_FillRect(surface, &cells[1], SDL_MapRGB(surface->format, 170, 170, row % 2 ? 0 : 170));
        SDL_UpdateWindowSurfaceRects(window, cells, 2);
        fprintf(stderr, "key to present %lld\n", now_ns() - taken);
        row = row == 10 ? 11 : 10;
    }
    return 0;
}

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "minimal sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          1280, 960, SDL_WINDOW_RESIZABLE);
    if (window == NULL) {
        fprintf(stderr, "minimal sdl: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    const char* keys = getenv("FERMENT_TRACE_PRESENTS");
    if (keys != NULL && strcmp(keys, "1") == 0) {
        const int code = run_keys(window);
        SDL_DestroyWindow(window);
        SDL_Quit();
        return code;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == NULL) {
        fprintf(stderr, "minimal sdl: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    trace_first_present();
    SDL_Event event;
    while (SDL_WaitEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            break;
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
