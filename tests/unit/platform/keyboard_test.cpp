/*
 * Exercises key reading, tones and delays against a backend that queues keys, records tones and
 * counts virtual milliseconds. The fixture installs it before each of its tests, which empties the
 * queue. Keys are pushed first and then read back one byte at a time, while tones are collected
 * with TakeTones, which also empties the record. Some tests watch the device's activity counter to
 * see which calls count as a change.
 */
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "platform/device.h"
#include "platform/speaker.h"
#include "platform/testing/key_queue_backend.h"
#include "support/key_names.h"

namespace platform {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override { InstallKeyQueueBackend(); }
};

TEST_F(KeyboardTest, KeyPressedConsumesNothing) {
    EXPECT_FALSE(KeyPressed());
    PushKeys("ab");
    EXPECT_TRUE(KeyPressed());
    EXPECT_TRUE(KeyPressed());
    EXPECT_EQ(PendingKeys(), 2u);
    EXPECT_EQ(ReadKey(), 'a');
    EXPECT_TRUE(KeyPressed());
    EXPECT_EQ(ReadKey(), 'b');
    EXPECT_FALSE(KeyPressed());
}

TEST_F(KeyboardTest, ExtendedKeyArrivesInTwoSteps) {
    // Up, then Alt-X, then a plain Enter.
    PushKeys(test_keys::Key("Up") + test_keys::Key("Alt-X") + test_keys::Key("Enter"));
    // Up is 0 then 72 and Alt-X is 0 then 45, so three keys take five reads. KeyPressed must stay
    // true between the two halves of a key.
    const std::vector<int> expected = {0, 72, 0, 45, 13};
    for (const int key : expected) {
        ASSERT_TRUE(KeyPressed());
        EXPECT_EQ(ReadKey(), key);
    }
    EXPECT_FALSE(KeyPressed());
}

TEST_F(KeyboardTest, HighBytesArriveUnchanged) {
    // Held in a signed char, 132 would come back as -124 and 255 as -1.
    PushKey(132);
    PushKey(255);
    EXPECT_EQ(ReadKey(), 132);
    EXPECT_EQ(ReadKey(), 255);
}

TEST_F(KeyboardTest, InstallingAgainEmptiesTheQueue) {
    PushKeys("xyz");
    InstallKeyQueueBackend();
    EXPECT_FALSE(KeyPressed());
    EXPECT_EQ(PendingKeys(), 0u);
}

#if GTEST_HAS_DEATH_TEST
using KeyboardDeathTest = KeyboardTest;

TEST_F(KeyboardDeathTest, ReadKeyOnAnEmptyQueueStopsLoudly) {
    // The statement runs in a child process, and the text must appear in what it writes to
    // standard error.
    EXPECT_DEATH((void)ReadKey(), "no key left");
}

TEST_F(KeyboardDeathTest, ReadKeyWithoutAFrontEndStopsLoudly) {
    // An empty Backend has no key functions: asking for a key answers no, while reading one has
    // nothing to return and must stop.
    InstallBackend(Backend{});
    EXPECT_FALSE(KeyPressed());
    EXPECT_DEATH((void)ReadKey(), "no keyboard front end");
}

#else
TEST(KeyboardDeathTest, NeedsFork) {
    GTEST_SKIP() << "death tests fork the test process, which WebAssembly cannot; the scripted "
                    "runs under node check these exit codes";
}
#endif

TEST_F(KeyboardTest, TonesAreRecordedWithTheirVirtualDuration) {
    // The error tone's pattern: each note 100 ms, ended by the next note or NoSound.
    Sound(220);
    Delay(100);
    Sound(1000);
    Delay(100);
    Sound(2000);
    Delay(100);
    NoSound();
    // Three delays of 100 ms add up on the virtual clock.
    EXPECT_EQ(VirtualTimeMs(), 300);
    const std::vector<Tone> expected = {{220, 100}, {1000, 100}, {2000, 100}};
    EXPECT_EQ(TakeTones(), expected);
    EXPECT_TRUE(TakeTones().empty());
}

TEST_F(KeyboardTest, TonesUpTo18HzAreIgnored) {
    Sound(18);
    Delay(40);
    NoSound();
    // 19 is the lowest pitch recorded. The 40 ms after Sound(18) leave no entry, so only {19, 10}
    // remains.
    Sound(19);
    Delay(10);
    NoSound();
    NoSound();  // a second NoSound ends nothing
    const std::vector<Tone> expected = {{19, 10}};
    EXPECT_EQ(TakeTones(), expected);
}

TEST_F(KeyboardTest, DelayMovesOnlyTheVirtualClock) {
    Delay(250);
    Delay(0);
    // Zero and negative delays add nothing, so the clock stays at 250.
    Delay(-5);
    EXPECT_EQ(VirtualTimeMs(), 250);
}

TEST_F(KeyboardTest, ToneCountsAsActivityButAKeyQuestionDoesNot) {
    const auto before = detail::TheDevice().activity;
    (void)KeyPressed();
    Delay(10);
    EXPECT_EQ(detail::TheDevice().activity, before);
    Sound(440);
    EXPECT_GT(detail::TheDevice().activity, before);
    const auto sounding = detail::TheDevice().activity;
    NoSound();
    EXPECT_GT(detail::TheDevice().activity, sounding);
    Sound(5);
    // The one step is NoSound ending the tone; Sound(5) is too low to count and adds none.
    EXPECT_EQ(detail::TheDevice().activity, sounding + 1);
}

TEST_F(KeyboardTest, GraphicsAvailabilityCanBeTakenAway) {
    const Backend& backend = detail::TheDevice().backend;
    ASSERT_NE(backend.canStartGraphics, nullptr);
    EXPECT_TRUE(backend.canStartGraphics());
    SetGraphicsAvailable(false);
    // The same installed hook now answers differently, with no new backend installed.
    EXPECT_FALSE(backend.canStartGraphics());
}

}  // namespace
}  // namespace platform
