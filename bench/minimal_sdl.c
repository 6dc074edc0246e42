/* The smallest SDL2 window program, as the reference for the window's own
   figures: a window, a software renderer (which draws into the window
   surface, with SDL_FRAMEBUFFER_ACCELERATION=0 as the program's window), one
   present, then waiting in SDL_WaitEvent until it is closed. Same size as the
   program's window at scale 2. With FERMENT_TRACE_FIRST_PRESENT=1 it prints
   "first present NS" (CLOCK_MONOTONIC) to stderr right after its present. */
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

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
    const char* trace = getenv("FERMENT_TRACE_FIRST_PRESENT");
    if (trace != NULL && strcmp(trace, "1") == 0) {
        struct timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        fprintf(stderr, "first present %lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    }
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
