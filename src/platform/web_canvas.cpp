#ifdef __EMSCRIPTEN__

#include "platform/web_canvas.h"

#include <emscripten.h>

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "cp437/cp437.h"
#include "platform/backend.h"
#include "platform/frame.h"
#include "platform/key_translation.h"
#include "platform/mouse.h"
#include "platform/snapshot.h"

// The page's side of the canvas (web/page.js): Module.ferment* functions.
// clang-format off
EM_JS(void, JsPresent, (const std::uint8_t* pixels, int width, int height, const std::uint32_t* colors), {
    Module.fermentPresent(HEAPU8.subarray(pixels, pixels + width * height), width, height,
                          HEAPU32.subarray(colors >> 2, (colors >> 2) + 16));
});
EM_ASYNC_JS(void, JsWait, (int timeoutMs), { await Module.fermentWait(timeoutMs); });
EM_JS(double, JsNowMs, (), { return performance.now(); });
EM_JS(void, JsTone, (int hz), { Module.fermentTone(hz); });
EM_JS(void, JsIdle, (), { Module.fermentIdle(); });
EM_JS(void, JsTitle, (const char* utf8), { document.title = UTF8ToString(utf8); });
EM_JS(void, JsEnded, (int exitCode), { Module.fermentEnded(exitCode); });
// clang-format on

namespace platform {

namespace {

constexpr double kBlinkTimeoutMs = 10000;  // then it stays shown, and an idle page sleeps
constexpr double kFrameMs = 16;
constexpr int kIdleWaitMs = 1000;
// A busy program (a hardcopy) gives the page this often a moment to show
// its picture and take events.
constexpr double kBusySliceMs = 50;

struct Input {
    std::uint8_t key = 0;
    bool isMouse = false;
    MouseEvent mouse;
};

// The canvas's device state.
struct CanvasState {
    std::deque<Input> input;
    IndexedFrame frame;
    std::uint64_t presentedActivity = ~0ULL;
    std::uint64_t activityAtLastQuestion = ~0ULL;
    bool presentedCursor = false;
    int presentedCursorX = 0;
    int presentedCursorY = 0;
    bool exposed = true;
    double lastPresentMs = -1e9;
    double lastBusyMs = 0;
    double lastYieldMs = 0;
};

CanvasState& State() {
    static CanvasState state;
    return state;
}

bool CursorVisibleNow(const CanvasState& state, double now) {
    if (CurrentScreen().graphics) {
        return false;
    }
    return now - state.lastBusyMs >= kBlinkTimeoutMs ||
           static_cast<long long>(now) / kCursorBlinkMs % 2 == 0;
}

void Present(CanvasState& state, bool cursorVisible, double now) {
    ComposeFrame(state.frame, cursorVisible);
    const std::array<std::uint32_t, 16> colors = ScreenPalette(state.frame.backgroundColor);
    JsPresent(state.frame.pixels.data(), state.frame.width, state.frame.height, colors.data());
    const ScreenState screen = CurrentScreen();
    state.presentedActivity = screen.activity;
    state.presentedCursor = cursorVisible;
    state.presentedCursorX = screen.cursorX;
    state.presentedCursorY = screen.cursorY;
    state.lastPresentMs = now;
    state.exposed = false;
}

// Presents a changed picture: at once when the program is about to wait
// (waiting), else at most once a display refresh while it is busy. Gives the
// milliseconds until the next present may be due, for the next wait.
int PresentIfDue(CanvasState& state, bool waiting) {
    const double now = JsNowMs();
    const ScreenState screen = CurrentScreen();
    const bool pictureChanged = state.exposed || screen.activity != state.presentedActivity ||
                                screen.cursorX != state.presentedCursorX ||
                                screen.cursorY != state.presentedCursorY;
    if (pictureChanged) {
        state.lastBusyMs = now;
    }
    const bool cursor = CursorVisibleNow(state, now);
    if (pictureChanged || cursor != state.presentedCursor) {
        const double since = now - state.lastPresentMs;
        if (!waiting && since < kFrameMs) {
            return static_cast<int>(kFrameMs - since) + 1;
        }
        Present(state, cursor, now);
    }
    if (screen.graphics || now - state.lastBusyMs >= kBlinkTimeoutMs) {
        return kIdleWaitMs;
    }
    return kCursorBlinkMs - static_cast<int>(static_cast<long long>(now) % kCursorBlinkMs) + 1;
}

// Sleeps until an event of the page or the timeout; the program's stack
// waits meanwhile (Asyncify), the page goes on.
void WaitForEvent(CanvasState& state, int timeoutMs) {
    JsIdle();
    JsWait(timeoutMs);
    state.lastYieldMs = JsNowMs();
}

bool CanvasKeyPressed() {
    CanvasState& state = State();
    if (!state.input.empty()) {
        return true;
    }
    const std::uint64_t activity = CurrentScreen().activity;
    const bool waiting = activity == state.activityAtLastQuestion;
    const int untilDue = PresentIfDue(state, waiting);
    if (waiting) {
        WaitForEvent(state, untilDue);
    } else if (JsNowMs() - state.lastYieldMs >= kBusySliceMs) {
        JsWait(0);
        state.lastYieldMs = JsNowMs();
    }
    state.activityAtLastQuestion = activity;
    return !state.input.empty();
}

void CanvasWaitInput() {
    CanvasState& state = State();
    while (state.input.empty()) {
        WaitForEvent(state, PresentIfDue(state, true));
    }
}

std::uint8_t CanvasReadKey() {
    CanvasState& state = State();
    for (;;) {
        CanvasWaitInput();
        const Input input = state.input.front();
        state.input.pop_front();
        if (!input.isMouse) {  // a screen that reads keys passes over the mouse
            return input.key;
        }
    }
}

bool CanvasTakeMouse(MouseEvent& event) {
    CanvasState& state = State();
    if (state.input.empty() || !state.input.front().isMouse) {
        return false;
    }
    event = state.input.front().mouse;
    state.input.pop_front();
    return true;
}

void CanvasDelay(int ms) {
    CanvasState& state = State();
    const double deadline = JsNowMs() + ms;
    for (double now = JsNowMs(); now < deadline; now = JsNowMs()) {
        const int untilDue = PresentIfDue(state, true);
        const int left = static_cast<int>(deadline - now) + 1;
        JsWait(untilDue < left ? untilDue : left);
    }
    state.lastYieldMs = JsNowMs();
}

void CanvasSound(int hz) {
    JsTone(hz);
}

void CanvasNoSound() {
    JsTone(0);
}

void CanvasModeChanged() {
    State().exposed = true;
}

void CanvasShutdown(int exitCode) {
    CanvasState& state = State();
    JsTone(0);
    Present(state, false, JsNowMs());
    JsEnded(exitCode);
}

void CanvasSetTitle(const char* utf8) {
    JsTitle(utf8);
}

void QueueBytes(CanvasState& state, std::string_view bytes) {
    for (const char byte : bytes) {
        state.input.push_back(Input{static_cast<std::uint8_t>(byte), false, MouseEvent{}});
    }
}

}  // namespace

void StartWebCanvas() {
    Backend backend;
    backend.keyPressed = CanvasKeyPressed;
    backend.readKey = CanvasReadKey;
    backend.takeMouse = CanvasTakeMouse;
    backend.waitInput = CanvasWaitInput;
    backend.setTitle = CanvasSetTitle;
    backend.sound = CanvasSound;
    backend.noSound = CanvasNoSound;
    backend.delay = CanvasDelay;
    backend.modeChanged = CanvasModeChanged;
    backend.shutdown = CanvasShutdown;
    InstallBackend(backend);
}

}  // namespace platform

// The page's events, called by web/page.js.
extern "C" {

// A key went down: code is the browser's name of its place, key what it
// types (KeyboardEvent.key), modifiers 1 Ctrl, 2 left Alt, 4 Shift. Returns 1
// when the program takes the key (the page then keeps it from the browser),
// 2 for Alt-Enter, which switches the page to full screen and back.
EMSCRIPTEN_KEEPALIVE int FermentKeyDown(const char* code, const char* key, int modifiers) {
    using platform::PressedKey;
    platform::CanvasState& state = platform::State();
    const std::string_view typedText(key);
    PressedKey pressed;
    pressed.usage = platform::UsageOfKeyCode(code);
    pressed.ctrl = (modifiers & 1) != 0;
    pressed.alt = (modifiers & 2) != 0;
    pressed.shift = (modifiers & 4) != 0;
    if (typedText.size() == 1) {
        const char c = typedText[0];
        pressed.typed = static_cast<char32_t>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    const platform::KeyTranslation translated = platform::TranslateKeyDown(pressed);
    state.lastBusyMs = JsNowMs();
    if (translated.toggleFullScreen) {
        return 2;
    }
    if (!translated.bytes.empty()) {
        platform::QueueBytes(state, std::string(translated.bytes.begin(), translated.bytes.end()));
        return 1;
    }
    if (translated.swallowText) {
        return pressed.ctrl || pressed.alt ? 0 : 1;  // the browser's own Ctrl keys stay its own
    }
    // A key that types a character: its character, when code page 437 has it.
    std::string typed;
    if (!typedText.empty() && typedText.size() <= 4 && cp437::FromUtf8Strict(typedText, typed) &&
        typed.size() == 1) {
        platform::QueueBytes(state, typed);
        return 1;
    }
    return 0;
}

// A click (action 0), a drag with the button held (1) or a turn of the wheel
// (2, notches up > 0) at a pixel of the picture shown.
EMSCRIPTEN_KEEPALIVE void FermentMouse(int action, int x, int y, int notches) {
    platform::CanvasState& state = platform::State();
    platform::MouseEvent mouse;
    mouse.action = action == 0   ? platform::MouseAction::Click
                   : action == 1 ? platform::MouseAction::Drag
                                 : platform::MouseAction::Wheel;
    mouse.x = x;
    mouse.y = y;
    mouse.notches = notches;
    // Moves of a drag not yet taken are one move to the latest place.
    if (mouse.action == platform::MouseAction::Drag && !state.input.empty() &&
        state.input.back().isMouse &&
        state.input.back().mouse.action == platform::MouseAction::Drag) {
        state.input.back().mouse = mouse;
        return;
    }
    state.input.push_back(platform::Input{0, true, mouse});
}

}  // extern "C"

#endif  // __EMSCRIPTEN__
