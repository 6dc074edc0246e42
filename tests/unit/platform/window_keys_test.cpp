/*
 * Checks what TranslateKeyDown makes of SDL key-down events: the bytes handed to the program, the
 * full-screen switch, and whether accompanying text is dropped. Key builds the events by hand, so
 * the tests need neither a window nor an event loop. Function, cursor and Alt keys arrive as a 0
 * followed by a code, control keys as a single byte, and keys that type text yield no bytes here.
 */
#include <gtest/gtest.h>

// The window exists only in builds with SDL.
#ifdef FERMENT_WITH_SDL

#include <vector>

#include "platform/key_cases.h"
#include "platform/key_translation.h"
#include "platform/window_sdl_keys.h"

namespace {

// The event starts zeroed and gets just its type, place, symbol and modifiers, so a translation
// must not depend on any other field being filled.
SDL_KeyboardEvent Key(SDL_Scancode code, SDL_Keycode sym, Uint16 mods) {
    SDL_KeyboardEvent event{};
    event.type = SDL_KEYDOWN;
    event.keysym.scancode = code;
    event.keysym.sym = sym;
    event.keysym.mod = mods;
    return event;
}

TEST(WindowKeys, KeysArriveAsThePcCodesTheProgramReads) {
    // code is the key's place on the keyboard and sym what the layout types there; tests with the
    // two differing show which one counts. Empty bytes mean the key-down itself delivers nothing.
    struct Case {
        const char* name;
        SDL_Scancode code;
        SDL_Keycode sym;
        Uint16 mods;
        std::vector<std::uint8_t> bytes;
    };
    // A Ctrl letter gives its place in the alphabet, so D is 4 and Z is 26; the caret gives 94 -
    // 64 = 30, whether it has its own key or is Shift-6.
    const Case cases[] = {
        {"Alt-X", SDL_SCANCODE_X, SDLK_x, KMOD_LALT, {0, 45}},
        // On a QWERTZ keyboard the key labelled Y sits where QWERTY has Z:
        // Alt goes by the position, as a PC's scan code does.
        {"Alt at Z's place", SDL_SCANCODE_Z, SDLK_y, KMOD_LALT, {0, 44}},
        {"Alt-T", SDL_SCANCODE_T, SDLK_t, KMOD_LALT, {0, 20}},
        {"Alt-A", SDL_SCANCODE_A, SDLK_a, KMOD_LALT, {0, 30}},
        // Ctrl goes by the letter the layout types.
        {"Ctrl-D", SDL_SCANCODE_D, SDLK_d, KMOD_LCTRL, {4}},
        {"Ctrl-Z on QWERTZ", SDL_SCANCODE_Y, SDLK_z, KMOD_RCTRL, {26}},
        {"Ctrl-^ German", SDL_SCANCODE_GRAVE, SDLK_CARET, KMOD_LCTRL, {30}},
        {"Ctrl-^ US", SDL_SCANCODE_6, SDLK_6, KMOD_LCTRL | KMOD_LSHIFT, {30}},
        {"F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, {0, 59}},
        {"F10", SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, {0, 68}},
        {"Up", SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, {0, 72}},
        {"PgUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_NONE, {0, 73}},
        {"PgDn", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_NONE, {0, 81}},
        {"Del", SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, {0, 83}},
        {"Ctrl-Left", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LCTRL, {0, 115}},
        {"Ctrl-Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_RCTRL, {0, 116}},
        {"Shift-Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT, {0, 15}},
        {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, {9}},
        {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, {13}},
        {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NONE, {13}},
        {"Esc", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, {27}},
        {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, {8}},
        // A plain letter, and AltGr, type text: the text event brings them.
        {"plain a", SDL_SCANCODE_A, SDLK_a, KMOD_NONE, {}},
        {"AltGr-Q", SDL_SCANCODE_Q, SDLK_q, KMOD_RALT, {}},
    };
    for (const Case& c : cases) {
        const platform::window::KeyTranslation key =
            platform::window::TranslateKeyDown(Key(c.code, c.sym, c.mods));
        EXPECT_EQ(key.bytes, c.bytes) << c.name;
        EXPECT_FALSE(key.toggleFullScreen) << c.name;
    }
}

// The same list the browser page's keys are tested against, as SDL events:
// SDL's scan codes are the USB places the browser's names stand for.
TEST(WindowKeys, TheSharedKeyListArrivesAsInThePage) {
    for (const platform::test::KeyCase& c : platform::test::kKeyCases) {
        // SDL numbers its scan codes by USB usage, so a cast is enough once the name has been
        // looked up.
        const auto code = static_cast<SDL_Scancode>(platform::UsageOfKeyCode(c.code));
        // The left-hand modifiers stand for all three, since the right Alt is AltGr and would be
        // taken as typing text.
        const auto mods =
            static_cast<Uint16>((c.mods.ctrl ? KMOD_LCTRL : 0) | (c.mods.alt ? KMOD_LALT : 0) |
                                (c.mods.shift ? KMOD_LSHIFT : 0));
        const platform::window::KeyTranslation key =
            platform::window::TranslateKeyDown(Key(code, static_cast<SDL_Keycode>(c.typed), mods));
        EXPECT_EQ(key.bytes, c.bytes) << c.name;
        EXPECT_FALSE(key.toggleFullScreen) << c.name;
    }
}

// Enter alone gives 13. With Alt the bytes must stay empty, or the program would also read an
// Enter when the screen is switched.
TEST(WindowKeys, AltEnterSwitchesFullScreenAndTypesNothing) {
    const platform::window::KeyTranslation key =
        platform::window::TranslateKeyDown(Key(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT));
    EXPECT_TRUE(key.toggleFullScreen);
    EXPECT_TRUE(key.bytes.empty());
}

// swallowText concerns the separate text event: Alt-X has already arrived as bytes, so its x must
// not follow. A plain letter and AltGr-Q have only that text event to deliver them, so it must
// pass.
TEST(WindowKeys, KeysWithAltOrCtrlDropTheTextTheyMayAlsoSend) {
    EXPECT_TRUE(
        platform::window::TranslateKeyDown(Key(SDL_SCANCODE_X, SDLK_x, KMOD_LALT)).swallowText);
    EXPECT_TRUE(
        platform::window::TranslateKeyDown(Key(SDL_SCANCODE_D, SDLK_d, KMOD_LCTRL)).swallowText);
    EXPECT_FALSE(
        platform::window::TranslateKeyDown(Key(SDL_SCANCODE_A, SDLK_a, KMOD_NONE)).swallowText);
    EXPECT_FALSE(
        platform::window::TranslateKeyDown(Key(SDL_SCANCODE_Q, SDLK_q, KMOD_RALT)).swallowText);
}

}  // namespace

#endif  // FERMENT_WITH_SDL
