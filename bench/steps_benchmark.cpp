// Per-step timings with Google Benchmark: one editor key, the fermentation
// course with its Q10 panel, one cursor read-out and one cursor move, the
// hardcopy, the xy plot, the main screen redraw, a snapshot, and the whole
// fermentation picture from choosing it to leaving it. bench/bench.py runs
// this with --benchmark_format=json and sets the figures against their goals.
#include <benchmark/benchmark.h>

#include "steps.h"

namespace {

bench::StepWorld& World() {
    static bench::StepWorld world;
    return world;
}

// Seconds per item, printed like a time: the iteration's time over `items`.
benchmark::Counter PerItem(int items) {
    return benchmark::Counter(
        items, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void EditorEntry(benchmark::State& state) {
    bench::EnterTextMode();
    for (auto _ : state) {
        bench::RunEditor(World(), false);
    }
}
BENCHMARK(EditorEntry)->Unit(benchmark::kMicrosecond);

// The session's 42 readings and the moves between them; the runner takes off
// the entry above to get the cost of one key.
void EditorTyping(benchmark::State& state) {
    bench::EnterTextMode();
    int keys = 0;
    for (auto _ : state) {
        keys = bench::RunEditor(World(), true);
    }
    state.counters["keys"] = keys;
    state.counters["per_key_with_entry"] = PerItem(keys);
}
BENCHMARK(EditorTyping)->Unit(benchmark::kMicrosecond);

void DrawMainScreen(benchmark::State& state) {
    bench::EnterTextMode();
    for (auto _ : state) {
        bench::MainScreenRedraw(World());
    }
}
BENCHMARK(DrawMainScreen)->Unit(benchmark::kMicrosecond);

void SnapshotText(benchmark::State& state) {
    bench::EnterTextMode();
    bench::MainScreenRedraw(World());
    for (auto _ : state) {
        bench::Snapshot(World());
    }
}
BENCHMARK(SnapshotText)->Unit(benchmark::kMicrosecond);

void DrawFermentationCourse(benchmark::State& state) {
    bench::EnterCourseScreen(World());
    for (auto _ : state) {
        bench::DrawCourse(World());
    }
}
BENCHMARK(DrawFermentationCourse)->Unit(benchmark::kMicrosecond);

void CursorReadout(benchmark::State& state) {
    bench::EnterCourseScreen(World());
    int cx = 60;
    for (auto _ : state) {
        bench::Readout(World(), cx);
        cx = cx >= 553 ? 60 : cx + 7;
    }
}
BENCHMARK(CursorReadout)->Unit(benchmark::kMicrosecond);

constexpr int kMoves = 500;

void CursorMove(benchmark::State& state) {
    bench::EnterCourseScreen(World());
    for (auto _ : state) {
        bench::CursorMoves(World(), kMoves);
    }
    state.counters["per_move"] = PerItem(kMoves);
}
BENCHMARK(CursorMove)->Unit(benchmark::kMillisecond);

void ScreenHardcopy(benchmark::State& state) {
    bench::EnterCourseScreen(World());
    for (auto _ : state) {
        bench::Hardcopy();
    }
}
BENCHMARK(ScreenHardcopy)->Unit(benchmark::kMicrosecond);

void HardcopyMemoryFloor(benchmark::State& state) {
    bench::EnterCourseScreen(World());
    for (auto _ : state) {
        bench::HardcopyMemoryFloor();
    }
}
BENCHMARK(HardcopyMemoryFloor)->Unit(benchmark::kMicrosecond);

void XyPlot(benchmark::State& state) {
    bench::EnterCourseScreen(World());
    for (auto _ : state) {
        bench::XyPlotOnce(World());
    }
}
BENCHMARK(XyPlot)->Unit(benchmark::kMicrosecond);

void SnapshotGraphics(benchmark::State& state) {
    bench::EnterCourseScreen(World());
    for (auto _ : state) {
        bench::Snapshot(World());
    }
}
BENCHMARK(SnapshotGraphics)->Unit(benchmark::kMicrosecond);

void WholeCoursePicture(benchmark::State& state) {
    bench::EnterTextMode();
    for (auto _ : state) {
        bench::WholeCoursePicture(World());
    }
}
BENCHMARK(WholeCoursePicture)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    bench::SetUpWorld(World());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::TearDownWorld(World());
    return 0;
}
