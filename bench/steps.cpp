/*
 * Carries out the steps as direct calls into the program, feeding input through a key queue
 * instead of a keyboard. Each step that reads keys pushes its whole input first, the ending key
 * included, and only then calls the code that consumes it. The steps share one StepWorld:
 * RunEditor fills its sheet, DrawCourse derives the tops and the read-out from that sheet, and the
 * cursor steps use those. So SetUpWorld comes first, and a course must be drawn before Readout or
 * CursorMoves.
 */
#include "steps.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "cp437/cp437.h"
#include "editor/edit_sheet.h"
#include "evaluation/cursor_readout.h"
#include "evaluation/fermentation_course.h"
#include "evaluation/screen_hardcopy.h"
#include "evaluation/show_evaluation.h"
#include "evaluation/start_graphics.h"
#include "evaluation/xy_plot.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/printer.h"
#include "platform/snapshot.h"
#include "platform/testing/key_queue_backend.h"
#include "platform/text_screen.h"
#include "shell/main_screen.h"

namespace bench {

const std::array<std::string_view, 21> kVolumes25 = {
    "0",  "1.5",  "3.5", "6",    "8.5", "11.5", "14.5", "18",   "21.5", "25",  "28.5",
    "32", "35.5", "39",  "42.5", "46",  "49.5", "53",   "56.5", "60",   "63.5"};
const std::array<std::string_view, 21> kVolumes35 = {"0",  "3",  "7",  "12",  "17",  "23",  "29",
                                                     "36", "43", "50", "57",  "64",  "71",  "78",
                                                     "85", "92", "99", "106", "113", "120", "127"};

// Read after the floor step so that the compiler keeps its loads and stores.
volatile std::uint8_t benchmark_keep = 0;

namespace {

// An extended key as the queue receives it: 0, then the scan code.
std::string Extended(std::uint8_t scan) {
    // The braces build a string of exactly two bytes; made from a C string, it would end at the
    // leading 0 and be empty.
    return std::string{'\0', static_cast<char>(scan)};
}
const std::string kDown = Extended(platform::key::kDown);
const std::string kUp = Extended(platform::key::kUp);
const std::string kRightKey = Extended(platform::key::kRight);
const std::string kLeftKey = Extended(platform::key::kLeft);
const std::string kAltA = Extended(platform::key::kAltA);
constexpr std::uint8_t kTab = platform::key::kTab;
constexpr std::uint8_t kEsc = platform::key::kEsc;

// The fermentation editor's shape, as the table command opens it.
constexpr int kEditorLeft = 12, kEditorTop = 8, kCellWidth = 8, kColumnCount = 3, kLastRow = 23;

// The session's typing: each reading then Down, Tab and back up, and the
// second column. Returns the number of keys (an extended key counts once).
int PushTyping() {
    // Counts 61 characters and 21 Downs, then Tab and 20 Ups, then 43 characters and 20 Downs: 166
    // keys.
    int keys = 0;
    for (const std::string_view value : kVolumes25) {
        platform::PushKeys(value);
        platform::PushKeys(kDown);
        keys += static_cast<int>(value.size()) + 1;
    }
    platform::PushKey(kTab);
    ++keys;
    // 20 Ups span the 21 readings from the last to the first.
    for (int i = 0; i < 20; ++i) {
        platform::PushKeys(kUp);
        ++keys;
    }
    for (std::size_t i = 0; i < kVolumes35.size(); ++i) {
        platform::PushKeys(kVolumes35[i]);
        keys += static_cast<int>(kVolumes35[i].size());
        // No Down follows the last reading, so this column has 20 where the first has 21.
        if (i + 1 < kVolumes35.size()) {
            platform::PushKeys(kDown);
            ++keys;
        }
    }
    return keys;
}

}  // namespace

void SetUpWorld(StepWorld& world) {
    platform::InstallKeyQueueBackend();
    platform::ConfigurePrinter("/dev/null");
    // A writable array, because mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/ferment-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    world.snapshotDir = pattern;
    world.fileName = "bench   .hfe";
    world.title = cp437::FromUtf8("Hefegärung");
    EnterTextMode();
    // Leaves world.typed holding all 42 readings, which the drawing steps need.
    RunEditor(world, true);
}

void TearDownWorld(const StepWorld& world) {
    // With an error code given, a failed removal is ignored instead of throwing.
    std::error_code error;
    std::filesystem::remove_all(world.snapshotDir, error);
}

int RunEditor(StepWorld& world, bool typing) {
    // Starting from a new sheet gives every run the same work. With typing false the sheet stays
    // without readings, so a typing run must follow before a course is drawn from it.
    sheet::InitSheet(world.typed, sheet::SheetKind::Fermentation);
    const int keys = typing ? PushTyping() : 0;
    platform::PushKeys(kAltA);
    std::uint8_t key = 0;
    std::uint8_t changed = 0;
    editor::EditSheet(kEditorLeft, kEditorTop, kCellWidth, kColumnCount, kLastRow, world.colorMode,
                      world.title, world.typed, key, changed, world.fileName);
    return keys;
}

void EnterTextMode() {
    if (platform::GraphicsActive()) {
        platform::CloseGraph();
    }
    platform::TextMode(platform::kMode50);
}

void MainScreenRedraw(const StepWorld& world) {
    shell::DrawMainScreen(world.colorMode);
}

void EnterCourseScreen(StepWorld& world) {
    evaluation::StartGraphics();
    platform::SetBkColor(world.colors.BackgroundColor);
    DrawCourse(world);
}

void DrawCourse(StepWorld& world) {
    evaluation::DrawFermentationCourse(world.typed, world.colors, world.colorMode, world.fileName,
                                       world.volumeTop, world.rateTop);
    // Must follow the drawing, which sets the two tops and the picture that the read-out works
    // from.
    world.readout = evaluation::StartReadout(world.typed, world.colors, world.colorMode,
                                             world.volumeTop, world.rateTop);
}

void Readout(StepWorld& world, int cx) {
    evaluation::CursorReadout(cx, world.readout);
}

void CursorMoves(const StepWorld& world, int moves) {
    for (int i = 0; i < moves; ++i) {
        // With 500 moves, 250 go right and 250 left; an odd count gives Left the extra one.
        platform::PushKeys(i < moves / 2 ? kRightKey : kLeftKey);
    }
    platform::PushKey(kEsc);
    std::uint8_t lastKey = 32;
    evaluation::RunCursorLoop(world.typed, world.colors, world.colorMode, world.volumeTop,
                              world.rateTop, lastKey);
}

void Hardcopy() {
    evaluation::ScreenHardcopy();
}

void HardcopyMemoryFloor() {
    // 7 + 60 * 655 = 39307 bytes.
    static std::array<std::uint8_t, 7 + 60 * (9 + 4 + 640 + 2)> out{};
    const std::uint8_t* screen = platform::GraphPixels();
    // One byte per pixel: 307200 bytes make 38400 words of 8.
    constexpr std::size_t kWords = 640 * 480 / 8;
    std::uint64_t seen = 0;
    for (std::size_t i = 0; i < kWords; ++i) {
        std::uint64_t word = 0;
        std::memcpy(&word, screen + 8 * i, sizeof word);
        // Folding every word into seen, which then sets the fill value, keeps the loads from being
        // dropped as unused.
        seen |= word;
    }
    std::memset(out.data(), static_cast<int>(seen & 0x7F), out.size());
    // The volatile store of one byte from the middle makes the fill count as used.
    benchmark_keep = out[out.size() / 2];
}

void XyPlotOnce(const StepWorld& world) {
    platform::PushKey(kEsc);
    std::uint8_t lastKey = 32;
    evaluation::XyPlot(world.typed, world.colors, world.colorMode, lastKey);
}

void WholeCoursePicture(const StepWorld& world) {
    platform::PushKey(kEsc);
    std::uint8_t lastKey = 32;
    evaluation::ShowEvaluation(world.typed, evaluation::EvaluationKind::FermentationCourse,
                               world.colorMode, world.fileName, lastKey);
}

void Snapshot(const StepWorld& world) {
    std::string errorText;
    // The fixed name makes each repeat write under the same name in the folder.
    if (!platform::WriteSnapshotFiles(world.snapshotDir, "step", errorText)) {
        std::fprintf(stderr, "%s\n", errorText.c_str());
        std::exit(1);
    }
}

}  // namespace bench
