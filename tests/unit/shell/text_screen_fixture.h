// What the unit tests of the shell's text screens share: a fixture that
// starts each test on a fresh 80 x 50 text screen with the key queue as its
// front end, and Repeat for the frame lines and attribute rows they expect.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/key_queue_backend.h"
#include "platform/text_screen.h"

namespace shell {

// The text times over, e.g. a frame line of "═".
inline std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

class TextScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::InstallKeyQueueBackend();
        platform::TextMode(platform::kMode50);
    }
};

}  // namespace shell
