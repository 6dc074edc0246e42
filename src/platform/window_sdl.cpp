#include "platform/window_sdl.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <deque>
#include <memory>
#include <string>

#include "cp437/cp437.h"
#include "platform/backend.h"
#include "platform/device.h"
#include "platform/frame.h"
#include "platform/keys.h"
#include "platform/palette.h"
#include "platform/window_sdl_endings.h"
#include "platform/window_sdl_keys.h"

namespace platform {

namespace {

struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;

// The audio device as a handle with a closing deleter.
struct AudioDevice {
    SDL_AudioDeviceID id = 0;
    AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice() {
        if (id != 0) {
            SDL_CloseAudioDevice(id);
        }
    }
};

struct SdlGuard {
    bool active = false;
    SdlGuard() = default;
    SdlGuard(const SdlGuard&) = delete;
    SdlGuard& operator=(const SdlGuard&) = delete;
    ~SdlGuard() {
        if (active) {
            SDL_Quit();
        }
    }
};

constexpr Uint32 kBlinkMs = 267;  // the text cursor blinks about twice a second
// As desktop terminals do, the cursor stops blinking (and stays shown) when
// nothing happened for a while, so an idle window costs nothing at all.
constexpr Uint32 kBlinkTimeoutMs = 10000;
constexpr Uint32 kFrameMs = 16;       // at most one present per display refresh
constexpr Uint32 kIdleWaitMs = 1000;  // an idle poll sleeps this long at most; any event wakes it
constexpr int kSampleRate = 44100;

// The window's device state: one window, its key buffer, the speaker.
struct WindowState {
    SdlGuard sdl;
    WindowPtr window;
    AudioDevice audio;
    std::atomic<int> toneHz{0};
    double phase = 0.0;
    std::deque<std::uint8_t> keys;
    bool swallowText = false;
    bool closing = false;
    size_t closingStep = 0;
    bool fullScreen = false;
    bool exposed = true;
    std::uint64_t presentedActivity = ~0ULL;
    std::uint64_t activityAtLastQuestion = ~0ULL;
    bool presentedCursor = false;
    int presentedCursorX = 0;
    int presentedCursorY = 0;
    Uint32 lastPresentMs = 0;
    Uint32 lastBusyMs = 0;           // the last key or change of the picture
    bool traceFirstPresent = false;  // FERMENT_TRACE_FIRST_PRESENT=1, for the start-up benchmark
    bool audioPending = false;       // the speaker is opened at the first tone
    IndexedFrame frame;
};

WindowState& State() {
    static WindowState state;
    return state;
}

void AudioCallback(void* userData, Uint8* stream, int length) {
    auto* state = static_cast<WindowState*>(userData);
    auto* samples = reinterpret_cast<Sint16*>(stream);
    const int count = length / static_cast<int>(sizeof(Sint16));
    const int hz = state->toneHz.load();
    for (int i = 0; i < count; ++i) {
        if (hz <= 0) {
            samples[i] = 0;
            continue;
        }
        state->phase += static_cast<double>(hz) / kSampleRate;
        if (state->phase >= 1.0) {
            state->phase -= 1.0;
        }
        samples[i] = state->phase < 0.5 ? 3000 : -3000;
    }
}

void OpenAudio(WindowState& state) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return;  // no sound: silent, same timing
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = AudioCallback;
    want.userdata = &state;
    state.audio.id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (state.audio.id != 0) {
        // Paused while silent: a running device would wake its thread for
        // every buffer of silence, which is all an idle program plays.
        SDL_PauseAudioDevice(state.audio.id, 1);
    }
}

bool BlinkTimedOut(const WindowState& state) {
    return SDL_GetTicks() - state.lastBusyMs >= kBlinkTimeoutMs;
}

bool CursorVisibleNow(const WindowState& state) {
    if (detail::TheDevice().graph.active) {
        return false;
    }
    return BlinkTimedOut(state) || (SDL_GetTicks() / kBlinkMs) % 2 == 0;
}

// The monotonic time of the first frame shown, so that a benchmark can take
// the time from exec to a visible window.
void TraceFirstPresent() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "first present %lld\n",
                 static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
}

struct FrameRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Copies a rectangle of the frame, scaled, into the window surface.
void BlitRect(SDL_Surface* surface, const IndexedFrame& frame, const FrameRect& rect, int scale,
              int offsetX, int offsetY, const std::array<Uint32, 16>& colors) {
    if (surface->format->BytesPerPixel == 4 && SDL_LockSurface(surface) == 0) {
        for (int y = rect.y; y < rect.y + rect.h; ++y) {
            const std::uint8_t* in = &frame.pixels[static_cast<size_t>(y * frame.width)];
            for (int dy = 0; dy < scale; ++dy) {
                auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                                      (offsetY + y * scale + dy) * surface->pitch) +
                            offsetX + rect.x * scale;
                for (int x = rect.x; x < rect.x + rect.w; ++x) {
                    const Uint32 color = colors[in[x]];
                    for (int dx = 0; dx < scale; ++dx) {
                        *out++ = color;
                    }
                }
            }
        }
        SDL_UnlockSurface(surface);
        return;
    }
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        for (int x = rect.x; x < rect.x + rect.w; ++x) {
            SDL_Rect cell{offsetX + x * scale, offsetY + y * scale, scale, scale};
            SDL_FillRect(surface, &cell,
                         colors[frame.pixels[static_cast<size_t>(y * frame.width + x)]]);
        }
    }
}

// Draws the frame scaled by the largest whole factor that fits, centred. When
// only the cursor blinked, just its cell is drawn and handed to the display.
void Present(WindowState& state, bool cursorVisible, bool onlyCursor) {
    SDL_Surface* surface = SDL_GetWindowSurface(state.window.get());
    if (surface == nullptr) {
        return;
    }
    if (onlyCursor) {
        ComposeCursorCell(state.frame, cursorVisible);
    } else {
        ComposeFrame(state.frame, cursorVisible);
    }
    const IndexedFrame& frame = state.frame;
    const int scale = std::max(1, std::min(surface->w / frame.width, surface->h / frame.height));
    const int offsetX = (surface->w - frame.width * scale) / 2;
    const int offsetY = (surface->h - frame.height * scale) / 2;

    std::array<Uint32, 16> colors{};
    for (size_t i = 0; i < colors.size(); ++i) {
        const std::uint32_t rgb =
            kVgaPalette[i == 0 ? static_cast<size_t>(frame.backgroundColor) : i];
        colors[i] = SDL_MapRGB(surface->format, static_cast<Uint8>(rgb >> 16),
                               static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb));
    }
    const detail::TextDevice& text = detail::TheDevice().text;
    const FrameRect cursorCell{(text.cursorX - 1) * 8, (text.cursorY - 1) * 8, 8, 8};
    const bool cellInside = cursorCell.x >= 0 && cursorCell.y >= 0 &&
                            cursorCell.x + 8 <= frame.width && cursorCell.y + 8 <= frame.height;
    if (onlyCursor && cellInside) {
        BlitRect(surface, frame, cursorCell, scale, offsetX, offsetY, colors);
        SDL_Rect dirty{offsetX + cursorCell.x * scale, offsetY + cursorCell.y * scale, 8 * scale,
                       8 * scale};
        SDL_UpdateWindowSurfaceRects(state.window.get(), &dirty, 1);
    } else {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        BlitRect(surface, frame, {0, 0, frame.width, frame.height}, scale, offsetX, offsetY,
                 colors);
        SDL_UpdateWindowSurface(state.window.get());
    }
    state.presentedActivity = detail::TheDevice().activity;
    state.presentedCursor = cursorVisible;
    state.presentedCursorX = text.cursorX;
    state.presentedCursorY = text.cursorY;
    state.lastPresentMs = SDL_GetTicks();
    state.exposed = false;
    if (state.traceFirstPresent) {
        state.traceFirstPresent = false;
        TraceFirstPresent();
    }
}

// Presents when the picture changed and the last present is a refresh ago.
// Returns the milliseconds until a present may be due (for the next wait).
Uint32 PresentIfDue(WindowState& state) {
    const bool cursor = CursorVisibleNow(state);
    const detail::TextDevice& text = detail::TheDevice().text;
    const bool cursorMoved =
        text.cursorX != state.presentedCursorX || text.cursorY != state.presentedCursorY;
    const bool pictureChanged =
        state.exposed || cursorMoved || state.presentedActivity != detail::TheDevice().activity;
    const bool changed = pictureChanged || state.presentedCursor != cursor;
    const Uint32 now = SDL_GetTicks();
    if (pictureChanged) {
        state.lastBusyMs = now;
    }
    if (changed) {
        const Uint32 since = now - state.lastPresentMs;
        if (since < kFrameMs) {
            return kFrameMs - since;
        }
        Present(state, cursor, !pictureChanged);
    }
    if (detail::TheDevice().graph.active || BlinkTimedOut(state)) {
        return kIdleWaitMs;
    }
    const Uint32 untilTimeout = kBlinkTimeoutMs - (SDL_GetTicks() - state.lastBusyMs);
    return std::min({kIdleWaitMs, kBlinkMs - SDL_GetTicks() % kBlinkMs, untilTimeout});
}

void ToggleFullScreen(WindowState& state) {
    state.fullScreen = !state.fullScreen;
    SDL_SetWindowFullscreen(state.window.get(),
                            state.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    state.exposed = true;
}

void HandleEvent(WindowState& state, const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            // Closing the window ends the program as Alt-X would; see NextClosingKey.
            state.closing = true;
            state.keys.clear();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                state.closing = true;
                state.keys.clear();
            } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                       event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                       event.window.event == SDL_WINDOWEVENT_RESIZED) {
                state.exposed = true;
            }
            break;
        case SDL_KEYDOWN: {
            state.lastBusyMs = SDL_GetTicks();
            if (state.closing) {
                break;
            }
            const window::KeyTranslation key = window::TranslateKeyDown(event.key);
            state.swallowText = key.swallowText;
            if (key.toggleFullScreen) {
                ToggleFullScreen(state);
            }
            state.keys.insert(state.keys.end(), key.bytes.begin(), key.bytes.end());
            break;
        }
        case SDL_TEXTINPUT: {
            if (state.closing || state.swallowText) {
                state.swallowText = false;
                break;
            }
            std::string typed;
            if (cp437::FromUtf8Strict(event.text.text, typed)) {
                state.keys.insert(state.keys.end(), typed.begin(), typed.end());
            }
            break;
        }
        default:
            break;
    }
}

void PumpEvents(WindowState& state) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        HandleEvent(state, event);
    }
    // Closing the terminal, or SIGQUIT, ends the program as closing the window does.
    if (window::EndSignalArrived() && !state.closing) {
        state.closing = true;
        state.keys.clear();
    }
}

// Waits for the next event at most timeoutMs; handles it and the rest.
void WaitForEvent(WindowState& state, Uint32 timeoutMs) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(std::max<Uint32>(timeoutMs, 1))) != 0) {
        HandleEvent(state, event);
        PumpEvents(state);
    }
}

// After the window was closed every screen is left the way a user would leave
// it, the editor saving its sheet on the way.
std::uint8_t NextClosingKey(WindowState& state) {
    const std::uint8_t closing = key::kClosingKeys[state.closingStep % key::kClosingKeys.size()];
    ++state.closingStep;
    return closing;
}

bool WindowKeyPressed() {
    WindowState& state = State();
    PumpEvents(state);
    if (state.closing) {
        return true;
    }
    if (!state.keys.empty()) {
        return true;
    }
    const Uint32 untilDue = PresentIfDue(state);
    // The program polls without pause; sleep only when nothing changed since
    // its previous question, so busy work like the hardcopy runs at full speed.
    const std::uint64_t activity = detail::TheDevice().activity;
    if (activity == state.activityAtLastQuestion) {
        WaitForEvent(state, untilDue);
    }
    state.activityAtLastQuestion = activity;
    return state.closing || !state.keys.empty();
}

std::uint8_t WindowReadKey() {
    WindowState& state = State();
    for (;;) {
        PumpEvents(state);
        if (state.closing) {
            return NextClosingKey(state);
        }
        if (!state.keys.empty()) {
            const std::uint8_t key = state.keys.front();
            state.keys.pop_front();
            return key;
        }
        WaitForEvent(state, PresentIfDue(state));
    }
}

void WindowSound(int hz) {
    WindowState& state = State();
    // The sound devices are opened at the first tone: probing them takes tens
    // of milliseconds, and an open device keeps a thread of SDL's busy, which
    // a program that never sounds should not pay for.
    if (state.audioPending) {
        state.audioPending = false;
        OpenAudio(state);
    }
    state.toneHz.store(hz);
    if (state.audio.id != 0) {
        SDL_PauseAudioDevice(state.audio.id, 0);
    }
}

void WindowNoSound() {
    WindowState& state = State();
    state.toneHz.store(0);
    if (state.audio.id != 0) {
        SDL_PauseAudioDevice(state.audio.id, 1);
    }
}

void WindowDelay(int ms) {
    WindowState& state = State();
    const Uint32 deadline = SDL_GetTicks() + static_cast<Uint32>(std::max(ms, 0));
    for (;;) {
        const Uint32 now = SDL_GetTicks();
        if (static_cast<Sint32>(deadline - now) <= 0) {
            return;
        }
        const Uint32 untilDue = PresentIfDue(state);
        WaitForEvent(state, std::min(untilDue, deadline - now));
    }
}

bool WindowCloseRequested() {
    WindowState& state = State();
    PumpEvents(state);
    return state.closing;
}

void WindowModeChanged() {
    State().exposed = true;
}

void WindowShutdown(int exitCode) {
    WindowState& state = State();
    window::QuietDisplayEnd(exitCode);
    state.toneHz.store(0);
    if (state.audio.id != 0) {
        SDL_CloseAudioDevice(state.audio.id);
        state.audio.id = 0;
    }
    state.window.reset();
    // Inactive first: should SDL_Quit end the program, the static
    // destructors must not call it a second time.
    if (state.sdl.active) {
        state.sdl.active = false;
        SDL_Quit();
    }
}

int ChooseScale() {
    SDL_Rect bounds{};
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) {
        return 2;
    }
    int scale = 2;
    while (scale > 1 && (640 * scale > bounds.w || 480 * scale > bounds.h)) {
        --scale;
    }
    return scale;
}

}  // namespace

bool StartWindow(std::string& errorText) {
    WindowState& state = State();
    // The picture is small and drawn by us: the window surface (X shared memory
    // on X11) presents it without a GL context, fast to start and lean.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Without a display SDL would fall back to an invisible off-screen window;
    // a user who starts the window wants to see it, so say why it cannot be.
    const bool driverChosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    if (!driverChosen && SDL_getenv("DISPLAY") == nullptr &&
        SDL_getenv("WAYLAND_DISPLAY") == nullptr) {
        errorText =
            "kein Bildschirm verfügbar (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt); "
            "ohne Bildschirm läuft das Programm mit --play SKRIPT";
        return false;
    }
    // Closing the display could meet an error of the server (for a window
    // just destroyed): Xlib's own handler ended the program with 1 from
    // inside SDL_Quit, whose second call from the static destructors crashed.
    window::IgnoreDisplayErrors();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        errorText = std::string("kein Bildschirm verfügbar (") + SDL_GetError() +
                    "); ohne Bildschirm läuft das Programm mit --play SKRIPT";
        return false;
    }
    state.sdl.active = true;
    const std::string driver =
        SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if (!driverChosen && (driver == "offscreen" || driver == "dummy")) {
        errorText =
            "kein Bildschirm verfügbar; ohne Bildschirm läuft das Programm mit --play SKRIPT";
        state.sdl.active = false;
        SDL_Quit();
        return false;
    }
    const int scale = ChooseScale();
    state.window.reset(SDL_CreateWindow("Fermentalyskopie", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, 640 * scale, 480 * scale,
                                        SDL_WINDOW_RESIZABLE));
    if (!state.window) {
        errorText = std::string("das Fenster lässt sich nicht öffnen (") + SDL_GetError() +
                    "); ohne Bildschirm läuft das Programm mit --play SKRIPT";
        state.sdl.active = false;
        SDL_Quit();
        return false;
    }
    SDL_SetWindowMinimumSize(state.window.get(), 640, 480);
    const char* trace = SDL_getenv("FERMENT_TRACE_FIRST_PRESENT");
    state.traceFirstPresent = trace != nullptr && SDL_strcmp(trace, "1") == 0;
    SDL_StartTextInput();
    state.audioPending = true;
    window::WatchEndSignals();
    if (driver == "x11") {
        window::WatchDisplayConnection();
    }

    Backend backend;
    backend.keyPressed = WindowKeyPressed;
    backend.readKey = WindowReadKey;
    backend.sound = WindowSound;
    backend.noSound = WindowNoSound;
    backend.delay = WindowDelay;
    backend.modeChanged = WindowModeChanged;
    backend.shutdown = WindowShutdown;
    backend.closeRequested = WindowCloseRequested;
    InstallBackend(backend);
    return true;
}

}  // namespace platform

// The entry the program looks up when it loads the window module.
extern "C" bool FermentStartWindow(std::string& errorText) {
    return platform::StartWindow(errorText);
}
