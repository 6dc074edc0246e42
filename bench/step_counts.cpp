// The per-step instruction counts: run under callgrind, each step is repeated
// between a zeroing and a dump of the counters, and one line "NAME DIVISOR"
// per step tells the runner what each dump is to be divided by (repeats, and
// keys or moves). Machine noise does not change these counts.
#include <valgrind/callgrind.h>

#include <cstdio>
#include <functional>
#include <string>

#include "steps.h"

namespace {

void Measure(const char* name, int repeats, int itemsPerRepeat, const std::function<void()>& step) {
    step();  // warm: first-time allocations and page faults are not the step's
    CALLGRIND_ZERO_STATS;
    for (int i = 0; i < repeats; ++i) {
        step();
    }
    CALLGRIND_DUMP_STATS_AT(name);
    std::printf("%s %d\n", name, repeats * itemsPerRepeat);
}

}  // namespace

int main() {
    bench::StepWorld world;
    bench::SetUpWorld(world);
    constexpr int kMoves = 500;

    bench::EnterTextMode();
    Measure("EditorEntry", 20, 1, [&] { bench::RunEditor(world, false); });
    const int keys = bench::RunEditor(world, true);
    Measure("EditorTyping", 20, 1, [&] { bench::RunEditor(world, true); });
    std::printf("EditorKeys %d\n", keys);
    Measure("DrawMainScreen", 20, 1, [&] { bench::MainScreenRedraw(world); });
    Measure("SnapshotText", 5, 1, [&] { bench::Snapshot(world); });

    bench::EnterCourseScreen(world);
    Measure("DrawFermentationCourse", 10, 1, [&] { bench::DrawCourse(world); });
    int cx = 60;
    Measure("CursorReadout", 100, 1, [&] {
        bench::Readout(world, cx);
        cx = cx >= 553 ? 60 : cx + 7;
    });
    Measure("CursorMove", 1, kMoves, [&] { bench::CursorMoves(world, kMoves); });
    Measure("ScreenHardcopy", 5, 1, [] { bench::Hardcopy(); });
    Measure("HardcopyMemoryFloor", 5, 1, [] { bench::HardcopyMemoryFloor(); });
    Measure("XyPlot", 10, 1, [&] { bench::XyPlotOnce(world); });
    Measure("SnapshotGraphics", 5, 1, [&] { bench::Snapshot(world); });

    bench::EnterTextMode();
    Measure("WholeCoursePicture", 10, 1, [&] { bench::WholeCoursePicture(world); });
    bench::TearDownWorld(world);
    return 0;
}
