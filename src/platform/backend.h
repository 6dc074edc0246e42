// A front end of the platform: the window, or the scripted run. One is chosen
// at start; the program above the platform never knows which.
#pragma once

#include <cstdint>

namespace platform {

struct MouseEvent;

struct Backend {
    // Is a key waiting? May pump events, present a changed frame, or wait a
    // moment when nothing happens. Consumes nothing.
    bool (*keyPressed)() = nullptr;
    // Waits for a key; one byte of it.
    std::uint8_t (*readKey)() = nullptr;
    // When the first waiting input is a mouse event, takes it; never waits.
    // (null: the front end has no mouse)
    bool (*takeMouse)(MouseEvent& event) = nullptr;
    // Waits until a key or a mouse event is waiting. (null: ReadKey waits)
    void (*waitInput)() = nullptr;
    // The window's title, UTF-8. (null: there is no title to show)
    void (*setTitle)(const char* utf8) = nullptr;
    void (*sound)(int hz) = nullptr;
    void (*noSound)() = nullptr;
    void (*delay)(int ms) = nullptr;
    // The screen switched between text and graphics, or changed size.
    void (*modeChanged)() = nullptr;
    // Can a 640 x 480 graphics screen be made? (null: yes)
    bool (*canStartGraphics)() = nullptr;
    // The program is about to end with this exit code.
    void (*shutdown)(int exitCode) = nullptr;
    // Has the user asked to close the program (the window's close button)?
    // Looked at by waits that are not for a key, such as a printer's, so that
    // they give up and the program can save and end. (null: never)
    bool (*closeRequested)() = nullptr;
};

// Installs the front end; called once by main before anything is drawn.
void InstallBackend(const Backend& backend);

// Whether the front end was asked to close (see Backend::closeRequested).
[[nodiscard]] bool CloseRequested();

// Ends the program now with this exit code, after the front end's last word
// (the scripted run writes its "exit" snapshot).
[[noreturn]] void Terminate(int exitCode);

// What the program does when the window's display is gone for good (the X
// server ended, the connection broke): keep what the user typed, without the
// screen. Set by the program, called by the window through DisplayLost.
void SetDisplayLostHandler(void (*handler)());

// The exit code after the display was lost.
inline constexpr int kExitDisplayLost = 1;

// Runs the handler, then ends the program at once with kExitDisplayLost:
// nothing of the window may be touched any more, not even to close it.
[[noreturn]] void DisplayLost();

}  // namespace platform
