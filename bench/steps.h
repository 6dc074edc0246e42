// The single steps of a session, each as one call that the Google Benchmark
// binary times and the instruction counter runs under callgrind. Both run the
// program's own code on the key-queue front end, so a step costs what it
// costs in the program minus the front end's key handling.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "evaluation/cursor_readout.h"
#include "evaluation/evaluation_colors.h"
#include "sheet/sheet.h"

namespace bench {

// What the steps share: the fermentation sheet of the session, typed in full,
// and the tops of its drawn course for the read-out.
struct StepWorld {
    sheet::Sheet typed{};
    std::uint8_t colorMode = 1;
    evaluation::EvaluationColors colors = evaluation::ColorsFor(1);
    std::string fileName;  // as the file list names it: 8 padded characters, then ".hfe"
    std::string title;     // code page 437
    std::string snapshotDir;
    double volumeTop = 0.0;
    double rateTop = 0.0;
    // The read-out of the course last drawn, with its picture of the course.
    evaluation::CourseReadout readout;
};

// The 21 readings of each column, as the session types them.
extern const std::array<std::string_view, 21> kVolumes25;
extern const std::array<std::string_view, 21> kVolumes35;

// Installs the key-queue front end, a printer that swallows everything and a
// snapshot folder under /tmp, and fills world. Call once; TearDownWorld
// removes the folder again.
void SetUpWorld(StepWorld& world);
void TearDownWorld(const StepWorld& world);

// The editor on a new fermentation sheet: typing the 42 readings with the
// moves between them (typing), or only entering and leaving it. Returns the
// number of keys handed to the editor before the ending Alt-A (an extended
// key counts once).
int RunEditor(StepWorld& world, bool typing);

// The full-screen text redraw of the main screen, in text mode.
void EnterTextMode();
void MainScreenRedraw(const StepWorld& world);

// The graphics screen with the evaluation frame, for the graphics steps.
void EnterCourseScreen(StepWorld& world);
void DrawCourse(StepWorld& world);
void Readout(StepWorld& world, int cx);
// moves cursor moves (half Right, half Left) in the cursor loop, then Esc.
void CursorMoves(const StepWorld& world, int moves);
void Hardcopy();
// The memory floor of a hardcopy: every byte of the stored screen read once,
// 64 bits at a time, and as many bytes written as the hardcopy sends.
void HardcopyMemoryFloor();
void XyPlotOnce(const StepWorld& world);
// Opening the fermentation course from text mode, drawn, and leaving it with
// Esc: everything the user waits for when choosing "Hefegärung".
void WholeCoursePicture(const StepWorld& world);
// One snapshot of what the screen shows (PNG, and the .txt in text mode).
void Snapshot(const StepWorld& world);

}  // namespace bench
