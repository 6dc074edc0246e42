// A front end for running the whole program many times inside one process, as
// the fuzz targets and the soak run do: keys come from the words of a key
// script (or a plain run of bytes), typed ahead; once they are used up the
// closing keys Esc, Esc, Enter, Alt-X are fed over and over, so that every
// screen is left and the main loop ends normally. Nothing is shown and the
// clock is virtual. A program that never ends, or polls for keys forever
// without reading one, is stopped with a message and abort(), which a fuzzer
// reports as a finding together with its input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/script_parser.h"

namespace platform {

struct FuzzRunLimits {
    // Closing keys after which the program counts as stuck.
    std::size_t closingKeys = 5000;
    // KeyPressed questions in a row, with a key waiting, without a ReadKey.
    std::uint64_t questionsWithoutRead = 2000000;
    // Questions in a row while a wait word holds the keys back and the
    // program never settles (it keeps changing the screen).
    std::uint64_t unsettledQuestions = 2000000;
};

// Puts the text screen, the graphics screen and the drawing state back to what
// the program finds at start, and installs the front end with these words.
// Snap words count as wait words. graphicsAvailable false makes the graphics
// screen fail to start (the program then ends through Terminate).
void StartFuzzRun(std::vector<ScriptWord> words, bool graphicsAvailable = true,
                  const FuzzRunLimits& limits = {});
// The same with a run of key bytes and no waits.
void StartFuzzRun(std::string_view keys, bool graphicsAvailable = true,
                  const FuzzRunLimits& limits = {});

// True once every key of the words was read and the closing keys began.
[[nodiscard]] bool FuzzKeysUsedUp();
// Keys read from the words so far (closing keys not counted).
[[nodiscard]] std::size_t FuzzKeysRead();
// Starts the closing keys anew for another run of the program on the keys
// that are left (a program that ended early on a stray Alt-X).
void ResetFuzzClosing();
// Called before every key the program reads (for checks between keys); null
// for none.
void SetFuzzKeyHook(void (*hook)());

}  // namespace platform
