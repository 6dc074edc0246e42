#include "platform/window_sdl.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11) && defined(FERMENT_WITH_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cp437/cp437.h"
#include "i18n/messages.h"
#include "platform/backend.h"
#include "platform/frame.h"
#include "platform/keys.h"
#include "platform/linear_stretch.h"
#include "platform/mouse.h"
#include "platform/palette.h"
#include "platform/picture_fit.h"
#include "platform/window_sdl_endings.h"
#include "platform/window_sdl_keys.h"

namespace platform {

namespace {

struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The audio device as a handle, closed once: by Close or at the end.
struct AudioDevice {
    SDL_AudioDeviceID id = 0;
    AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice() { Close(); }
    void Close() {
        if (id != 0) {
            SDL_CloseAudioDevice(id);
            id = 0;
        }
    }
};

// SDL_Init's counterpart, called once: by Quit or at the end.
struct SdlGuard {
    bool active = false;
    SdlGuard() = default;
    SdlGuard(const SdlGuard&) = delete;
    SdlGuard& operator=(const SdlGuard&) = delete;
    ~SdlGuard() { Quit(); }
    void Quit() {
        // Inactive first: should SDL_Quit end the program, the static
        // destructors must not call it a second time.
        if (active) {
            active = false;
            SDL_Quit();
        }
    }
};

constexpr Uint32 kBlinkMs = kCursorBlinkMs;
// As desktop terminals do, the cursor stops blinking (and stays shown) when
// nothing happened for a while, so an idle window costs nothing at all.
constexpr Uint32 kBlinkTimeoutMs = 10000;
constexpr Uint32 kFrameMs = 16;  // at most one present per display refresh
// Nothing is due: an idle window sleeps until the next event, which wakes it.
constexpr Uint32 kNothingDue = std::numeric_limits<Uint32>::max();
constexpr int kSampleRate = 44100;

// A key byte, or a mouse event in its place among the keys.
struct QueuedInput {
    std::uint8_t key = 0;
    bool isMouse = false;
    MouseEvent mouse;
};

// Where the last present put the picture: the window's size and the frame's.
struct PresentedPlace {
    int windowWidth = 0, windowHeight = 0;
    int frameWidth = 0, frameHeight = 0;
    int backgroundColor = -1;
    bool operator==(const PresentedPlace&) const = default;
};

// The window's device state: one window, its key and mouse buffer, the speaker.
struct WindowState {
    SdlGuard sdl;
    WindowPtr window;
    AudioDevice audio;
    std::atomic<int> toneHz{0};
    double phase = 0.0;
    std::deque<QueuedInput> input;
    bool swallowText = false;
    bool buttonHeld = false;     // the left button went down on the picture
    bool pointerHidden = false;  // hidden while typing, shown again when it moves
    bool closing = false;
    size_t closingStep = 0;
    bool fullScreen = false;
    // Full screen without a window manager: the window itself covers the
    // display, and goes back to this place and size.
    bool coversDisplay = false;
    SDL_Rect windowed{};
    bool exposed = true;
    std::uint64_t presentedActivity = ~0ULL;
    std::uint64_t activityAtLastQuestion = ~0ULL;
    bool presentedCursor = false;
    int presentedCursorX = 0;
    int presentedCursorY = 0;
    Uint32 lastPresentMs = 0;
    Uint32 lastBusyMs = 0;           // the last key or change of the picture
    bool traceFirstPresent = false;  // FERMENT_TRACE_FIRST_PRESENT=1, for the start-up benchmark
    bool tracePresents = false;      // FERMENT_TRACE_PRESENTS=1, for the key-to-pixels benchmark
    long long keyTakenNs = 0;        // when the first key not yet presented was taken
    bool audioPending = false;       // the speaker is opened at the first tone
    IndexedFrame frame;
    std::vector<FrameRect> changed;         // of the frame, at the last present
    std::vector<SDL_Rect> changedOnScreen;  // the same, scaled into the window
    PresentedPlace presentedPlace;
    PictureFit fit;       // where the frame was last presented
    SurfacePtr upscaled;  // the frame scaled up by a whole factor, for a fractional fit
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
    if (CurrentScreen().graphics) {
        return false;
    }
    return BlinkTimedOut(state) || (SDL_GetTicks() / kBlinkMs) % 2 == 0;
}

// The monotonic time of the first frame shown, so that a benchmark can take
// the time from exec to a visible window.
long long MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void TraceFirstPresent() {
    std::fprintf(stderr, "first present %lld\n", MonotonicNs());
}

// Copies a rectangle of the frame, scaled, into the window surface.
void BlitRect(SDL_Surface* surface, const IndexedFrame& frame, const FrameRect& rect, int scale,
              int offsetX, int offsetY, const std::array<Uint32, 16>& colors) {
    if (surface->format->BytesPerPixel == 4 && SDL_LockSurface(surface) == 0) {
        const auto rowBytes = static_cast<size_t>(rect.w * scale) * sizeof(Uint32);
        for (int y = rect.y; y < rect.y + rect.h; ++y) {
            const std::uint8_t* in = &frame.pixels[static_cast<size_t>(y * frame.width)];
            const auto outRow = [&](int dy) {
                return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                                 (offsetY + y * scale + dy) * surface->pitch) +
                       offsetX + rect.x * scale;
            };
            Uint32* out = outRow(0);
            for (int x = rect.x; x < rect.x + rect.w; ++x) {
                const Uint32 color = colors[in[x]];
                for (int dx = 0; dx < scale; ++dx) {
                    *out++ = color;
                }
            }
            // The other rows of the scaled pixel row are copies of the first.
            for (int dy = 1; dy < scale; ++dy) {
                std::memcpy(outRow(dy), outRow(0), rowBytes);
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

std::array<Uint32, 16> MappedColors(const SDL_Surface* surface, const IndexedFrame& frame) {
    std::array<Uint32, 16> colors{};
    for (size_t i = 0; i < colors.size(); ++i) {
        const std::uint32_t rgb =
            kVgaPalette[i == 0 ? static_cast<size_t>(frame.backgroundColor) : i];
        colors[i] = SDL_MapRGB(surface->format, static_cast<Uint8>(rgb >> 16),
                               static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb));
    }
    return colors;
}

// A fractional fit: the frame scaled up by the next whole factor, sharp, kept
// in state.upscaled between presents, and filtered down to the fitting size,
// so edges stay crisp at any size. The upscaled frame as the window surface
// wants it, made anew for a new size or format; false when the surfaces do
// not allow it.
bool PrepareUpscaled(WindowState& state, const SDL_Surface* surface) {
    const IndexedFrame& frame = state.frame;
    const int upWidth = frame.width * state.fit.upFactor;
    const int upHeight = frame.height * state.fit.upFactor;
    if (surface->format->BytesPerPixel != 4 || surface->pitch % 4 != 0) {
        return false;
    }
    if (!state.upscaled || state.upscaled->w != upWidth || state.upscaled->h != upHeight ||
        state.upscaled->format->format != surface->format->format) {
        state.upscaled.reset(
            SDL_CreateRGBSurfaceWithFormat(0, upWidth, upHeight, 32, surface->format->format));
    }
    return state.upscaled && state.upscaled->pitch % 4 == 0;
}

// Filters area of the picture (in its own pixels) from the upscaled frame
// into the window surface. The filter maps the whole upscaled frame onto the
// whole picture however small the area, so parts give what the whole gives.
bool FilterIntoWindow(const WindowState& state, SDL_Surface* surface, const FrameRect& area) {
    SDL_Surface* upscaled = state.upscaled.get();
    if (SDL_LockSurface(upscaled) != 0) {
        return false;
    }
    if (SDL_LockSurface(surface) != 0) {
        SDL_UnlockSurface(upscaled);
        return false;
    }
    const PictureFit& fit = state.fit;
    const int stride = surface->pitch / 4;
    const SourcePixels source{static_cast<const std::uint32_t*>(upscaled->pixels), upscaled->w,
                              upscaled->h, upscaled->pitch / 4};
    const TargetPixels target{static_cast<std::uint32_t*>(surface->pixels) +
                                  static_cast<std::ptrdiff_t>(fit.y) * stride + fit.x,
                              fit.width, fit.height, stride};
    StretchLinear(source, target, area);
    SDL_UnlockSurface(surface);
    SDL_UnlockSurface(upscaled);
    return true;
}

// The whole frame, upscaled and filtered: false when the surfaces do not allow it.
bool PresentFiltered(WindowState& state, SDL_Surface* surface,
                     const std::array<Uint32, 16>& colors) {
    if (!PrepareUpscaled(state, surface)) {
        return false;
    }
    const IndexedFrame& frame = state.frame;
    BlitRect(state.upscaled.get(), frame, {0, 0, frame.width, frame.height}, state.fit.upFactor, 0,
             0, colors);
    return FilterIntoWindow(state, surface, {0, 0, state.fit.width, state.fit.height});
}

// The window's rectangles of the picture that show the frame's changed ones:
// in a whole factor the same rectangles scaled, in a fractional fit what the
// filter blends them into.
void ChangedOnScreen(WindowState& state) {
    const PictureFit& fit = state.fit;
    state.changedOnScreen.clear();
    for (const FrameRect& rect : state.changed) {
        FrameRect area{rect.x * fit.upFactor, rect.y * fit.upFactor, rect.w * fit.upFactor,
                       rect.h * fit.upFactor};
        if (!fit.exact) {
            area = StretchedRect(state.upscaled->w, state.upscaled->h, fit.width, fit.height, area);
        }
        state.changedOnScreen.push_back(SDL_Rect{fit.x + area.x, fit.y + area.y, area.w, area.h});
    }
}

// Draws only the frame's changed rectangles and hands only them to the display.
void PresentChanged(WindowState& state, SDL_Surface* surface,
                    const std::array<Uint32, 16>& colors) {
    const PictureFit& fit = state.fit;
    ChangedOnScreen(state);
    if (fit.exact) {
        for (const FrameRect& rect : state.changed) {
            BlitRect(surface, state.frame, rect, fit.upFactor, fit.x, fit.y, colors);
        }
    } else {
        // Every changed rectangle is upscaled first: a filtered one may
        // blend pixels of its neighbour.
        for (const FrameRect& rect : state.changed) {
            BlitRect(state.upscaled.get(), state.frame, rect, fit.upFactor, 0, 0, colors);
        }
        for (const SDL_Rect& rect : state.changedOnScreen) {
            FilterIntoWindow(state, surface, {rect.x - fit.x, rect.y - fit.y, rect.w, rect.h});
        }
    }
    SDL_UpdateWindowSurfaceRects(state.window.get(), state.changedOnScreen.data(),
                                 static_cast<int>(state.changedOnScreen.size()));
}

// Without filtering, the largest whole factor that fits stands in, centred.
void FallBackToWholeFactor(PictureFit& fit, const SDL_Surface* surface, const IndexedFrame& frame) {
    fit.upFactor = std::max(1, std::min(surface->w / frame.width, surface->h / frame.height));
    fit.width = frame.width * fit.upFactor;
    fit.height = frame.height * fit.upFactor;
    fit.x = (surface->w - fit.width) / 2;
    fit.y = (surface->h - fit.height) / 2;
    fit.exact = true;
}

// Black around the picture: the window's parts the picture leaves free.
void FillAround(SDL_Surface* surface, const PictureFit& fit) {
    const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
    const int right = fit.x + fit.width;
    const int bottom = fit.y + fit.height;
    const std::array<SDL_Rect, 4> sides{{
        {0, 0, surface->w, fit.y},
        {0, bottom, surface->w, surface->h - bottom},
        {0, fit.y, fit.x, fit.height},
        {right, fit.y, surface->w - right, fit.height},
    }};
    for (const SDL_Rect& side : sides) {
        if (side.w > 0 && side.h > 0) {
            SDL_FillRect(surface, &side, black);
        }
    }
}

// Draws the frame scaled by the largest factor that fits, centred (see
// FitPicture). Only what changed since the last present is drawn and handed
// to the display, in a fractional fit as well (from the upscaled frame kept
// since); the whole window after an expose, a resize, a change of the
// picture's size or background, or when the upscaled frame is not at hand.
void Present(WindowState& state, bool cursorVisible) {
    SDL_Surface* surface = SDL_GetWindowSurface(state.window.get());
    if (surface == nullptr) {
        return;
    }
    IndexedFrame& frame = state.frame;
    UpdateFrame(frame, cursorVisible, state.changed);
    const std::array<Uint32, 16> colors = MappedColors(surface, frame);
    const PresentedPlace place{surface->w, surface->h, frame.width, frame.height,
                               frame.backgroundColor};
    const bool upscaledAtHand =
        state.fit.exact ||
        (state.upscaled && state.upscaled->format->format == surface->format->format);
    if (state.exposed || !(place == state.presentedPlace) || !upscaledAtHand) {
        state.fit = FitPicture(surface->w, surface->h, frame.width, frame.height);
        if (!state.fit.exact && !PresentFiltered(state, surface, colors)) {
            FallBackToWholeFactor(state.fit, surface, frame);
        }
        FillAround(surface, state.fit);
        if (state.fit.exact) {
            BlitRect(surface, frame, {0, 0, frame.width, frame.height}, state.fit.upFactor,
                     state.fit.x, state.fit.y, colors);
        }
        SDL_UpdateWindowSurface(state.window.get());
    } else if (!state.changed.empty()) {
        PresentChanged(state, surface, colors);
    }
    state.presentedPlace = place;
    const ScreenState screen = CurrentScreen();
    state.presentedActivity = screen.activity;
    state.presentedCursor = cursorVisible;
    state.presentedCursorX = screen.cursorX;
    state.presentedCursorY = screen.cursorY;
    state.lastPresentMs = SDL_GetTicks();
    state.exposed = false;
    if (state.tracePresents && state.keyTakenNs != 0) {
        // From taking a key to the end of the present that shows it.
        std::fprintf(stderr, "key to present %lld\n", MonotonicNs() - state.keyTakenNs);
        state.keyTakenNs = 0;
    }
    if (state.traceFirstPresent) {
        state.traceFirstPresent = false;
        TraceFirstPresent();
    }
}

// Presents when the picture changed and the last present is a refresh ago.
// Returns the milliseconds until a present may be due (for the next wait).
Uint32 PresentIfDue(WindowState& state) {
    const bool cursor = CursorVisibleNow(state);
    const ScreenState screen = CurrentScreen();
    const bool cursorMoved =
        screen.cursorX != state.presentedCursorX || screen.cursorY != state.presentedCursorY;
    const bool pictureChanged =
        state.exposed || cursorMoved || state.presentedActivity != screen.activity;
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
        Present(state, cursor);
    }
    if (screen.graphics || BlinkTimedOut(state)) {
        return kNothingDue;
    }
    const Uint32 untilTimeout = kBlinkTimeoutMs - (SDL_GetTicks() - state.lastBusyMs);
    return std::min(kBlinkMs - SDL_GetTicks() % kBlinkMs, untilTimeout);
}

// Is this an X display without a window manager? Then nobody acts on the
// full-screen request that SDL sends, and the window would stay as it is
// while SDL draws for the whole display. A window manager of today says it
// is there by the root window's _NET_SUPPORTING_WM_CHECK.
bool X11WithoutWindowManager(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(FERMENT_WITH_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) {
        return true;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                          XA_WINDOW, &type, &format, &count, &after, &data);
    const bool found = status == Success && type == XA_WINDOW && count == 1;
    if (data != nullptr) {
        XFree(data);
    }
    return !found;
#else
    static_cast<void>(window);
    return false;
#endif
}

// Full screen and back. With a window manager (or on Wayland) SDL asks for
// it; without one the window covers the display itself, which the X server
// grants at once, and goes back to where it was.
void ToggleFullScreen(WindowState& state) {
    SDL_Window* window = state.window.get();
    state.fullScreen = !state.fullScreen;
    state.exposed = true;
    if (state.coversDisplay) {
        state.coversDisplay = false;
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, state.windowed.w, state.windowed.h);
        SDL_SetWindowPosition(window, state.windowed.x, state.windowed.y);
        return;
    }
    SDL_Rect bounds{};
    if (state.fullScreen && X11WithoutWindowManager(window) &&
        SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &bounds) == 0) {
        SDL_GetWindowPosition(window, &state.windowed.x, &state.windowed.y);
        SDL_GetWindowSize(window, &state.windowed.w, &state.windowed.h);
        state.coversDisplay = true;
        SDL_SetWindowBordered(window, SDL_FALSE);
        SDL_SetWindowPosition(window, bounds.x, bounds.y);
        SDL_SetWindowSize(window, bounds.w, bounds.h);
        SDL_RaiseWindow(window);
        return;
    }
    SDL_SetWindowFullscreen(window, state.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

template <typename Bytes>
void QueueKeys(WindowState& state, const Bytes& bytes) {
    for (const auto byte : bytes) {
        state.input.push_back(QueuedInput{static_cast<std::uint8_t>(byte), false, MouseEvent{}});
    }
}

// The pointer hides while the user types, as in an editor, and comes back as
// soon as the mouse moves.
void HidePointer(WindowState& state) {
    if (!state.pointerHidden) {
        SDL_ShowCursor(SDL_DISABLE);
        state.pointerHidden = true;
    }
}

void ShowPointer(WindowState& state) {
    if (state.pointerHidden) {
        SDL_ShowCursor(SDL_ENABLE);
        state.pointerHidden = false;
    }
}

void QueueMouse(WindowState& state, const MouseEvent& mouse) {
    state.lastBusyMs = SDL_GetTicks();
    // Moves while held come faster than a screen redraws: only the newest counts.
    if (mouse.action == MouseAction::Drag && !state.input.empty() && state.input.back().isMouse &&
        state.input.back().mouse.action == MouseAction::Drag) {
        state.input.back().mouse = mouse;
        return;
    }
    state.input.push_back(QueuedInput{0, true, mouse});
}

// Where on the picture the mouse is: a click counts only on the picture, a
// drag goes on to its nearest edge pixel.
void HandleMouse(WindowState& state, const SDL_Event& event) {
    if (state.closing) {
        return;
    }
    const IndexedFrame& frame = state.frame;
    MouseEvent mouse;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT ||
                !FramePixelAt(state.fit, frame.width, frame.height, event.button.x, event.button.y,
                              false, mouse.x, mouse.y)) {
                return;
            }
            ShowPointer(state);
            state.buttonHeld = true;
            mouse.action = MouseAction::Click;
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                state.buttonHeld = false;
            }
            return;
        case SDL_MOUSEMOTION:
            ShowPointer(state);
            if (!state.buttonHeld || (event.motion.state & SDL_BUTTON_LMASK) == 0 ||
                !FramePixelAt(state.fit, frame.width, frame.height, event.motion.x, event.motion.y,
                              true, mouse.x, mouse.y)) {
                return;
            }
            mouse.action = MouseAction::Drag;
            break;
        case SDL_MOUSEWHEEL:
            mouse.notches =
                event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            if (mouse.notches == 0) {
                return;  // a sideways scroll only
            }
            mouse.action = MouseAction::Wheel;
            break;
        default:
            return;
    }
    QueueMouse(state, mouse);
}

void HandleEvent(WindowState& state, const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            // Closing the window ends the program as Alt-X would; see NextClosingKey.
            state.closing = true;
            state.input.clear();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                state.closing = true;
                state.input.clear();
            } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                       event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                       event.window.event == SDL_WINDOWEVENT_RESIZED) {
                state.exposed = true;
            }
            break;
        case SDL_KEYDOWN: {
            if (state.tracePresents && state.keyTakenNs == 0) {
                state.keyTakenNs = MonotonicNs();
            }
            state.lastBusyMs = SDL_GetTicks();
            if (state.closing) {
                break;
            }
            const window::KeyTranslation key = window::TranslateKeyDown(event.key);
            state.swallowText = key.swallowText;
            if (key.toggleFullScreen) {
                ToggleFullScreen(state);
            }
            HidePointer(state);
            QueueKeys(state, key.bytes);
            break;
        }
        case SDL_TEXTINPUT: {
            if (state.closing || state.swallowText) {
                state.swallowText = false;
                break;
            }
            std::string typed;
            if (cp437::FromUtf8Strict(event.text.text, typed)) {
                HidePointer(state);
                QueueKeys(state, typed);
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
            HandleMouse(state, event);
            break;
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
        state.input.clear();
    }
}

// Called on the signal waker's thread: an event ends the wait, and the
// loop then finds the signal.
void WakeWindow() {
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
}

// Waits for the next event at most timeoutMs (kNothingDue: until it comes);
// handles it and the rest.
void WaitForEvent(WindowState& state, Uint32 timeoutMs) {
    SDL_Event event;
    const int waited =
        timeoutMs == kNothingDue
            ? SDL_WaitEvent(&event)
            : SDL_WaitEventTimeout(&event, static_cast<int>(std::clamp<Uint32>(
                                               timeoutMs, 1, std::numeric_limits<int>::max())));
    if (waited != 0) {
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
    if (!state.input.empty()) {
        return true;
    }
    const Uint32 untilDue = PresentIfDue(state);
    // The program polls without pause; sleep only when nothing changed since
    // its previous question, so busy work like the hardcopy runs at full speed.
    const std::uint64_t activity = CurrentScreen().activity;
    if (activity == state.activityAtLastQuestion) {
        WaitForEvent(state, untilDue);
    }
    state.activityAtLastQuestion = activity;
    return state.closing || !state.input.empty();
}

void WindowWaitInput() {
    WindowState& state = State();
    for (;;) {
        PumpEvents(state);
        if (state.closing || !state.input.empty()) {
            return;
        }
        WaitForEvent(state, PresentIfDue(state));
    }
}

std::uint8_t WindowReadKey() {
    WindowState& state = State();
    for (;;) {
        WindowWaitInput();
        if (state.closing) {
            return NextClosingKey(state);
        }
        const QueuedInput input = state.input.front();
        state.input.pop_front();
        // A screen that reads keys passes over the mouse.
        if (!input.isMouse) {
            return input.key;
        }
    }
}

bool WindowTakeMouse(MouseEvent& event) {
    WindowState& state = State();
    PumpEvents(state);
    if (state.closing || state.input.empty() || !state.input.front().isMouse) {
        return false;
    }
    event = state.input.front().mouse;
    state.input.pop_front();
    return true;
}

#if defined(SDL_VIDEO_DRIVER_X11) && defined(FERMENT_WITH_X11)
// Latin-1 for the old WM_NAME: what has no Latin-1 form becomes "-".
std::string Latin1FromUtf8(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (length == 2 && i + 1 < utf8.size() && lead <= 0xC3) {
            out.push_back(static_cast<char>(((lead & 0x03) << 6) |
                                            (static_cast<unsigned char>(utf8[i + 1]) & 0x3F)));
        } else {
            out.push_back(length == 1 ? static_cast<char>(lead) : '-');
        }
        i += length;
    }
    return out;
}
#endif

// SDL sets the title through the locale, which in a C locale leaves
// _NET_WM_NAME as it was and WM_NAME in the wrong encoding; on X both are
// written here directly.
void WindowSetTitle(const char* utf8) {
    SDL_Window* window = State().window.get();
    SDL_SetWindowTitle(window, utf8);
#if defined(SDL_VIDEO_DRIVER_X11) && defined(FERMENT_WITH_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    Display* display = info.info.x11.display;
    const std::string_view title(utf8);
    const Atom utf8String = XInternAtom(display, "UTF8_STRING", False);
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    XChangeProperty(display, info.info.x11.window, netName, utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()),
                    static_cast<int>(title.size()));
    const std::string latin1 = Latin1FromUtf8(title);
    XChangeProperty(display, info.info.x11.window, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(latin1.data()),
                    static_cast<int>(latin1.size()));
    XFlush(display);
#endif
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
    state.audio.Close();
    window::StopWatchingEndSignals();
    state.window.reset();
    state.sdl.Quit();
}

// The window's first size: twice the picture where the desktop has room,
// else as large as fits, leaving room for a title bar.
void ChooseWindowSize(int& width, int& height) {
    width = 640 * 2;
    height = 480 * 2;
    SDL_Rect bounds{};
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0 || (width <= bounds.w && height <= bounds.h)) {
        return;
    }
    constexpr double kRoomForTitle = 0.92;
    const double factor =
        std::max(1.0, std::min(bounds.w / 640.0, bounds.h / 480.0) * kRoomForTitle);
    width = static_cast<int>(640 * factor);
    height = static_cast<int>(480 * factor);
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
        errorText = i18n::Tr(
            "no display available (neither DISPLAY nor WAYLAND_DISPLAY is set); without a "
            "display the program runs with --play SCRIPT");
        return false;
    }
    // Closing the display could meet an error of the server (for a window
    // just destroyed): Xlib's own handler ended the program with 1 from
    // inside SDL_Quit, whose second call from the static destructors crashed.
    window::IgnoreDisplayErrors();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        errorText = i18n::Format(
            i18n::Tr("no display available ({}); without a display the program runs with "
                     "--play SCRIPT"),
            {SDL_GetError()});
        return false;
    }
    state.sdl.active = true;
    const std::string driver =
        SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if (!driverChosen && (driver == "offscreen" || driver == "dummy")) {
        errorText =
            i18n::Tr("no display available; without a display the program runs with --play SCRIPT");
        state.sdl.Quit();
        return false;
    }
    int width = 0;
    int height = 0;
    ChooseWindowSize(width, height);
    state.window.reset(SDL_CreateWindow("Fermentalyskopie", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE));
    if (!state.window) {
        errorText = i18n::Format(
            i18n::Tr("the window cannot be opened ({}); without a display the program runs "
                     "with --play SCRIPT"),
            {SDL_GetError()});
        state.sdl.Quit();
        return false;
    }
    SDL_SetWindowMinimumSize(state.window.get(), 640, 480);
    const char* trace = SDL_getenv("FERMENT_TRACE_FIRST_PRESENT");
    state.traceFirstPresent = trace != nullptr && SDL_strcmp(trace, "1") == 0;
    const char* presents = SDL_getenv("FERMENT_TRACE_PRESENTS");
    state.tracePresents = presents != nullptr && SDL_strcmp(presents, "1") == 0;
    SDL_StartTextInput();
    state.audioPending = true;
    window::WatchEndSignals(WakeWindow);
    if (driver == "x11") {
        window::WatchDisplayConnection();
    }

    Backend backend;
    backend.keyPressed = WindowKeyPressed;
    backend.readKey = WindowReadKey;
    backend.takeMouse = WindowTakeMouse;
    backend.waitInput = WindowWaitInput;
    backend.setTitle = WindowSetTitle;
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
