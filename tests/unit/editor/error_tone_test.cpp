#include <gtest/gtest.h>

#include <vector>

#include "editor/error_tone.h"
#include "platform/testing/key_queue_backend.h"

namespace editor {
namespace {

TEST(ErrorToneTest, NineRisingNotesOfAHundredMillisecondsThenSilence) {
    platform::InstallKeyQueueBackend();
    const std::vector<platform::Tone> once = {
        {220, 100},  {1000, 100}, {2000, 100}, {220, 100},  {1000, 100},
        {2000, 100}, {220, 100},  {1000, 100}, {2000, 100},
    };
    for (int run = 1; run <= 2; ++run) {
        ErrorTone();
        // The ninth note is only recorded once the speaker was switched off.
        EXPECT_EQ(platform::TakeTones(), once) << "run " << run;
        EXPECT_EQ(platform::VirtualTimeMs(), 900L * run);
    }
}

}  // namespace
}  // namespace editor
