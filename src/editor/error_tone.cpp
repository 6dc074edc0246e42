/*
 * Steps the speaker through a fixed table of notes, holding the caller until the last one ends.
 */
#include "editor/error_tone.h"

#include <array>

#include "platform/speaker.h"

namespace editor {

namespace {

constexpr std::array<int, 3> kNotesHz = {220, 1000, 2000};
constexpr int kRepeats = 3;
constexpr int kNoteMs = 100;

}  // namespace

void ErrorTone() {
    for (int repeat = 0; repeat < kRepeats; ++repeat) {
        for (const int hz : kNotesHz) {
            platform::Sound(hz);
            platform::Delay(kNoteMs);
        }
    }
    // Silences the last note, which no later one replaces.
    platform::NoSound();
}

}  // namespace editor
