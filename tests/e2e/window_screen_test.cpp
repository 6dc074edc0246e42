// The real window under a virtual X server without a window manager: a click
// and the wheel from xdotool give the same screen as the scripted mouse
// words, the picture fills windows and screens of any size by the largest
// factor that fits, and Alt-Enter makes the window cover the screen and back.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/support/e2e_support.h"
#include "e2e/support/window_fixture.h"
#include "e2e/support/window_picture.h"

namespace {

namespace fs = std::filesystem;
using e2e::Child;
using e2e::Shell;

struct Geometry {
    int x = -1, y = -1, width = 0, height = 0;
};

class WindowScreenTest : public e2e::WindowTest {
protected:
    Geometry WindowGeometry(const std::string& windowId) {
        const fs::path out = dir.path / "geometry";
        Shell(Env() + "xdotool getwindowgeometry --shell " + windowId + " > '" + out.string() +
              "'");
        std::istringstream lines(e2e::ReadFile(out));
        Geometry geometry;
        std::string line;
        while (std::getline(lines, line)) {
            const std::size_t equals = line.find('=');
            if (equals == std::string::npos || equals + 1 >= line.size()) {
                continue;
            }
            const std::string key = line.substr(0, equals);
            const int value = std::stoi(line.substr(equals + 1));
            if (key == "X") {
                geometry.x = value;
            } else if (key == "Y") {
                geometry.y = value;
            } else if (key == "WIDTH") {
                geometry.width = value;
            } else if (key == "HEIGHT") {
                geometry.height = value;
            }
        }
        return geometry;
    }

    // Full screen and back are the server's (or the window manager's) to
    // carry out, later under load: the geometry once it is width x height,
    // or as it stands after ten seconds; then a moment for the present.
    Geometry AwaitSize(const std::string& windowId, int width, int height) {
        Geometry geometry;
        e2e::WaitFor([&] {
            geometry = WindowGeometry(windowId);
            return geometry.width == width && geometry.height == height;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return geometry;
    }

    // With a manager, a window is its own once the manager has put WM_STATE on
    // it; a request for full screen before that is not seen.
    void AwaitManaged(const std::string& windowId) {
        ASSERT_TRUE(e2e::WaitFor([&] {
            return Shell(Env() + "xprop -id " + windowId +
                         " WM_STATE 2>/dev/null | grep -q window") == 0;
        })) << "the window manager did not take the window";
    }

    e2e::Screenshot Shoot(const std::string& window, const std::string& name) {
        const fs::path shot = dir.path / (name + ".png");
        EXPECT_EQ(Shell(Env() + "import -window " + window + " '" + shot.string() + "'"), 0);
        return e2e::ReadScreenshot(shot);
    }

    void Keys(const std::string& windowId, const std::string& keys) {
        ASSERT_EQ(Shell(Env() + "xdotool key --delay 60 --window " + windowId + " " + keys), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
    }

    void EndProgram(Child& program, const std::string& windowId) {
        // The program may end on the key press, before xdotool sends the
        // release to the window that is gone by then: only the exit counts.
        Shell(Env() + "xdotool key --window " + windowId + " Escape Escape alt+x 2>/dev/null");
        EXPECT_EQ(program.Wait(std::chrono::seconds(10)), 0);
    }

    // The scripted run's snapshot NAME after these words.
    e2e::IndexedImage Scripted(const std::string& words, const std::string& name,
                               e2e::TextSnapshot* text = nullptr) {
        const e2e::RunResult run =
            e2e::RunPlay(dir.path, words + "\nsnap " + name + "\nEsc Esc Esc Alt-X\n");
        EXPECT_EQ(run.exitCode, 0) << run.stdErr;
        if (text != nullptr) {
            *text = e2e::ReadTextSnapshot(dir.path, name);
        }
        return e2e::ReadSnapshotPng(dir.path, name);
    }
};

// At 1600 x 1200 the window opens at twice the picture: the text screen is
// 1280 x 800 from y 80, each cell 16 x 16 pixels of the window.
TEST_F(WindowScreenTest, AClickAndTheWheelDoWhatTheScriptedWordsDo) {
    Child program;
    std::string windowId;
    ASSERT_NO_FATAL_FAILURE(StartProgram(program, windowId));
    // The centre of cell (12, 1), on "Tabelle", then the wheel a notch down.
    ASSERT_EQ(Shell(Env() + "xdotool mousemove --window " + windowId +
                    " 185 89 click 1 sleep 0.3 click 5"),
              0);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    const e2e::Screenshot shot = Shoot(windowId, "menu");
    EndProgram(program, windowId);

    e2e::TextSnapshot text;
    const e2e::IndexedImage snap = Scripted("click 12 1 wheel -1", "menu", &text);
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 960);
    const e2e::PicturePlace place{0, 80, 1280, 800};
    const e2e::PictureMatch match =
        ComparePicture(shot, snap, place, text.cursorColumn, text.cursorRow);
    EXPECT_EQ(match.matching, match.compared) << match.first;
    EXPECT_TRUE(e2e::BarsAreBlack(shot, place));
}

// The title names the table and the screen; a drag along the course's rate
// panel puts the cursor where the scripted drag-px does.
TEST_F(WindowScreenTest, TitleFollowsTheScreensAndADragMovesTheCourseCursor) {
    Child program;
    std::string windowId;
    ASSERT_NO_FATAL_FAILURE(StartProgram(program, windowId));
    const auto title = [&] {
        const fs::path out = dir.path / "title";
        Shell(Env() + "xdotool getwindowname " + windowId + " > '" + out.string() + "'");
        const std::string name = e2e::ReadFile(out);
        return name.substr(0, name.find('\n'));
    };
    EXPECT_EQ(title(), "Fermentalyskopie — Hauptmenü");
    Keys(windowId, "alt+t Return Return");
    ASSERT_EQ(Shell(Env() + "xdotool type --delay 60 --window " + windowId + " versuch"), 0);
    Keys(windowId, "Return");
    EXPECT_EQ(title(), "Fermentalyskopie — versuch.hfe — Tabelle");
    Keys(windowId, "Escape alt+a Return");
    EXPECT_EQ(title(), "Fermentalyskopie — versuch.hfe — Hefegärung");
    // The graphics screen fills the 1280 x 960 window at twice its size.
    ASSERT_EQ(Shell(Env() + "xdotool mousemove --window " + windowId +
                    " 201 501 mousedown 1 mousemove --window " + windowId +
                    " 301 505 mousemove --window " + windowId + " 401 501 mouseup 1"),
              0);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    const e2e::Screenshot shot = Shoot(windowId, "course");
    Keys(windowId, "Escape");
    EXPECT_EQ(title(), "Fermentalyskopie — versuch.hfe — Hauptmenü");
    EndProgram(program, windowId);

    const e2e::IndexedImage snap = Scripted(
        "Alt-T Enter Enter \"versuch\" Enter Esc Alt-A Enter drag-px 100 250 200 250", "course");
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 960);
    const e2e::PictureMatch match = ComparePicture(shot, snap, {0, 0, 1280, 960});
    EXPECT_EQ(match.matching, match.compared) << match.first;
}

// The screen sizes of school laptops and monitors.
class WindowScreenSizeTest : public WindowScreenTest,
                             public ::testing::WithParamInterface<const char*> {
protected:
    WindowScreenSizeTest() { screen = GetParam(); }
};

// A picture filtered down from a whole factor blends colours only where two
// meet: the centres of the snapshot's pixels keep their own colour in most
// places (81 % in a window of 942 x 706 on 1366 x 768, where an 8-pixel
// glyph is less than 12 pixels wide, 97 % and more at full screen), and a
// picture one pixel off matches fewer of them.
constexpr double kFilteredShare = 0.75;

TEST_P(WindowScreenSizeTest, PictureFitsTheWindowAndAltEnterCoversTheScreenAndBack) {
    int screenWidth = 0;
    int screenHeight = 0;
    ASSERT_EQ(std::sscanf(GetParam(), "%dx%d", &screenWidth, &screenHeight), 2);
    Child program;
    std::string windowId;
    ASSERT_NO_FATAL_FAILURE(StartProgram(program, windowId));
    // The Option menu open, then the fermentation course: both screens.
    Keys(windowId, "alt+o");
    const Geometry windowed = WindowGeometry(windowId);
    const e2e::Screenshot inWindow = Shoot(windowId, "window");
    Keys(windowId, "alt+Return");
    const Geometry full = AwaitSize(windowId, screenWidth, screenHeight);
    const e2e::Screenshot onScreen = Shoot("root", "screen");
    Keys(windowId, "Escape alt+a Return");
    const e2e::Screenshot course = Shoot("root", "course");
    Keys(windowId, "Escape alt+Return");
    const Geometry back = AwaitSize(windowId, windowed.width, windowed.height);
    EndProgram(program, windowId);

    e2e::TextSnapshot text;
    const e2e::IndexedImage menu = Scripted("Alt-O", "menu", &text);
    const e2e::IndexedImage graph = Scripted("Alt-A Enter", "course");

    // The window opened within the screen, as large as fits beside a title bar.
    EXPECT_LE(windowed.width, screenWidth);
    EXPECT_LE(windowed.height, screenHeight);
    EXPECT_GT(windowed.width, 640);
    EXPECT_EQ(full.x, 0);
    EXPECT_EQ(full.y, 0);
    EXPECT_EQ(full.width, screenWidth);
    EXPECT_EQ(full.height, screenHeight);
    EXPECT_EQ(back.x, windowed.x);
    EXPECT_EQ(back.y, windowed.y);
    EXPECT_EQ(back.width, windowed.width);
    EXPECT_EQ(back.height, windowed.height);

    struct Shot {
        const char* name;
        const e2e::Screenshot& shot;
        const e2e::IndexedImage& snap;
        int cursorColumn, cursorRow;
    };
    for (const Shot& s : {Shot{"window", inWindow, menu, text.cursorColumn, text.cursorRow},
                          Shot{"full screen", onScreen, menu, text.cursorColumn, text.cursorRow},
                          Shot{"course", course, graph, 0, 0}}) {
        SCOPED_TRACE(s.name);
        ASSERT_GT(s.shot.width, 0);
        const e2e::PicturePlace place =
            e2e::PlaceOfPicture(s.shot.width, s.shot.height, s.snap.width, s.snap.height);
        const e2e::PictureMatch match =
            ComparePicture(s.shot, s.snap, place, s.cursorColumn, s.cursorRow);
        EXPECT_GE(match.Share(), kFilteredShare) << match.first;
        EXPECT_TRUE(e2e::BarsAreBlack(s.shot, place));
        // One pixel to the right the picture does not match as well.
        e2e::PicturePlace shifted = place;
        shifted.x += 1;
        EXPECT_LT(ComparePicture(s.shot, s.snap, shifted, s.cursorColumn, s.cursorRow).matching,
                  match.matching);
    }
}

INSTANTIATE_TEST_SUITE_P(SchoolScreens, WindowScreenSizeTest,
                         ::testing::Values("1366x768x24", "1920x1080x24"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             const std::string size = param.param;
                             return "Screen" + size.substr(0, size.rfind('x'));
                         });

// With a window manager, full screen is the manager's: SDL asks it, and the
// window covers the screen and comes back as well.
class WindowWithManagerTest : public WindowScreenTest {
protected:
    WindowWithManagerTest() { screen = "1366x768x24"; }
};

TEST_F(WindowWithManagerTest, AltEnterCoversTheScreenAndBack) {
    for (const char* tool : {"openbox", "xprop"}) {
        if (!e2e::HaveTool(tool)) {
            GTEST_SKIP() << tool << " is not installed";
        }
    }
    Child manager = e2e::Spawn({"openbox"}, dir.path, {"DISPLAY=" + display});
    ASSERT_TRUE(e2e::WaitFor([&] {
        return Shell(Env() + "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window") ==
               0;
    })) << "openbox did not start";
    // Managing windows follows announcing itself by a moment.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Child program;
    std::string windowId;
    ASSERT_NO_FATAL_FAILURE(StartProgram(program, windowId));
    ASSERT_NO_FATAL_FAILURE(AwaitManaged(windowId));
    const Geometry windowed = WindowGeometry(windowId);
    Keys(windowId, "alt+Return");
    const Geometry full = AwaitSize(windowId, 1366, 768);
    const e2e::Screenshot onScreen = Shoot("root", "screen");
    Keys(windowId, "alt+Return");
    const Geometry back = AwaitSize(windowId, windowed.width, windowed.height);
    EndProgram(program, windowId);

    e2e::TextSnapshot text;
    const e2e::IndexedImage snap = Scripted("", "main", &text);
    EXPECT_EQ(full.x, 0);
    EXPECT_EQ(full.y, 0);
    EXPECT_EQ(full.width, 1366);
    EXPECT_EQ(full.height, 768);
    EXPECT_EQ(back.width, windowed.width);
    EXPECT_EQ(back.height, windowed.height);
    const e2e::PicturePlace place = e2e::PlaceOfPicture(1366, 768, snap.width, snap.height);
    const e2e::PictureMatch match =
        ComparePicture(onScreen, snap, place, text.cursorColumn, text.cursorRow);
    EXPECT_GE(match.Share(), kFilteredShare) << match.first;
    EXPECT_TRUE(e2e::BarsAreBlack(onScreen, place));
}

// A fractional fit presents only what changed, filtered from the upscaled
// frame it keeps: the picture must be the very one a whole present gives.
class WindowFractionalTest : public WindowScreenTest {
protected:
    WindowFractionalTest() { screen = "1366x768x24"; }
};

// The pixels of two screenshots of one size that differ, but for those in
// spared (the blinking cursor's cell), and the first of them in words.
int Differences(const e2e::Screenshot& a, const e2e::Screenshot& b, const e2e::PicturePlace& spared,
                std::string& first) {
    int differences = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const bool inSpared = x >= spared.x && x < spared.x + spared.width && y >= spared.y &&
                                  y < spared.y + spared.height;
            if (inSpared || a.At(x, y) == b.At(x, y)) {
                continue;
            }
            if (differences == 0) {
                char buffer[120];
                std::snprintf(buffer, sizeof buffer, "first at (%d, %d): %06X, whole %06X", x, y,
                              a.At(x, y), b.At(x, y));
                first = buffer;
            }
            ++differences;
        }
    }
    return differences;
}

// Full screen on 1366 x 768: the text screen at 1.92 and the course at 1.6.
// Typed into and moved about, then left and entered again, which presents it
// whole: both screenshots the same, pixel for pixel.
TEST_F(WindowFractionalTest, PresentingOnlyWhatChangedGivesTheWholePresentsPicture) {
    struct Case {
        std::string keys;    // for xdotool
        std::string script;  // the same for the scripted run, for the cursor's cell
        std::string name;
        int frameWidth, frameHeight;
    };
    const Case cases[] = {
        {"alt+t Return Return b r u c h Return 1 Down 2 Down 3 Up Tab 4 Down Right 5 Left",
         "Alt-T Enter Enter \"bruch\" Enter \"1\" Down \"2\" Down \"3\" Up Tab \"4\" Down "
         "Right \"5\" Left",
         "editor", 640, 400},
        {"Escape alt+a Return Right Right Right Page_Up Right Left", "", "course", 640, 480},
    };
    Child program;
    std::string windowId;
    ASSERT_NO_FATAL_FAILURE(StartProgram(program, windowId));
    Keys(windowId, "alt+Return");
    std::vector<e2e::Screenshot> parts;
    std::vector<e2e::Screenshot> wholes;
    for (const Case& c : cases) {
        Keys(windowId, c.keys);
        parts.push_back(Shoot("root", c.name + "-parts"));
        Keys(windowId, "alt+Return");
        Keys(windowId, "alt+Return");
        wholes.push_back(Shoot("root", c.name + "-whole"));
    }
    EndProgram(program, windowId);

    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        ASSERT_EQ(parts[i].width, 1366);
        ASSERT_EQ(parts[i].height, 768);
        ASSERT_EQ(wholes[i].width, 1366);
        ASSERT_EQ(wholes[i].height, 768);
        e2e::PicturePlace cursor;
        if (!c.script.empty()) {
            // The cursor's cell and the filter's pixel around it, from a
            // folder without the table the window saved.
            const e2e::TempDir scriptedDir;
            const e2e::RunResult run = e2e::RunPlay(
                scriptedDir.path, c.script + "\nsnap " + c.name + "\nEsc Esc Esc Alt-X\n");
            ASSERT_EQ(run.exitCode, 0) << run.stdErr;
            const e2e::TextSnapshot text = e2e::ReadTextSnapshot(scriptedDir.path, c.name);
            const e2e::PicturePlace place =
                e2e::PlaceOfPicture(1366, 768, c.frameWidth, c.frameHeight);
            const double scale = static_cast<double>(place.width) / c.frameWidth;
            cursor.x = place.x + static_cast<int>((text.cursorColumn - 1) * 8 * scale) - 2;
            cursor.y = place.y + static_cast<int>((text.cursorRow - 1) * 8 * scale) - 2;
            cursor.width = static_cast<int>(8 * scale) + 5;
            cursor.height = static_cast<int>(8 * scale) + 5;
        }
        std::string first;
        EXPECT_EQ(Differences(parts[i], wholes[i], cursor, first), 0) << first;
    }
}

}  // namespace
