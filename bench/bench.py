"""Runs every benchmark figure of the program side by side and prints them.

Started by bench/run.sh after it has built the release binaries in
build/bench. Wall times on a shared machine are noisy, so each figure is the
median of runs taken in turns, set as a ratio against the tools a user would
pick instead (or the smallest program of its kind), measured in the same run;
callgrind's instruction counts are the stable figures beside them.

Only the standard library is used, so any /usr/bin/python3 runs it.
"""

import argparse
import datetime
import json
import os
import platform
import re
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

BENCH = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(BENCH)
BUILD = os.path.join(ROOT, "build", "bench")
PROGRAM = os.path.join(BUILD, "src", "app", "fermentalyskopie")
TIMINGS = os.path.join(BUILD, "bench", "ferment_bench_timings")
COUNTS = os.path.join(BUILD, "bench", "ferment_bench_counts")
MINIMAL_C = os.path.join(BUILD, "bench", "ferment_minimal_c")
MINIMAL_SDL = os.path.join(BUILD, "bench", "ferment_minimal_sdl")
PEAK_RSS = os.path.join(BUILD, "bench", "ferment_peak_rss")
SESSION = os.path.join(BENCH, "session.keys")
DATA = os.path.join(BENCH, "fermentation.dat")
GNUPLOT_SCRIPT = os.path.join(BENCH, "course.gp")
MATPLOTLIB_SCRIPT = os.path.join(BENCH, "course_matplotlib.py")
SYSTEM_PYTHON = "/usr/bin/python3"

# The hardcopy of a 640 x 480 screen: ESC 3 24, CR, ESC x 1, then 60 stripes of
# nine blanks, ESC L with the count, 640 column bytes and CR LF.
HARDCOPY_BYTES = 7 + 60 * (9 + 4 + 640 + 2)


class Report:
    """Prints lines and keeps them for --report."""

    def __init__(self):
        self.lines = []

    def __call__(self, text=""):
        print(text, flush=True)
        self.lines.append(text)


def run_timed(argv, cwd):
    """Runs argv to its end: wall seconds and exit code."""
    start = time.perf_counter()
    code = subprocess.call(argv, cwd=cwd, stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start, code


def run_peak_kib(argv, cwd):
    """Runs argv to its end under ferment_peak_rss: its peak resident KiB.
    (A child forked from this Python would count Python's own pages too.)"""
    out_file = os.path.join(cwd, "peak-rss.txt")
    code = subprocess.call([PEAK_RSS, out_file] + argv, cwd=cwd, stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if code != 0:
        sys.exit(f"bench: {argv[0]} ended with exit code {code}")
    with open(out_file, encoding="ascii") as peak:
        return int(peak.read())


class Contender:
    """One command measured in turns with the others."""

    def __init__(self, name, make_argv, rounds):
        self.name = name
        self.make_argv = make_argv  # (work folder) -> argv
        self.rounds = rounds
        self.seconds = []
        self.peak_kib = []

    def run(self, scratch):
        work = tempfile.mkdtemp(dir=scratch)
        elapsed, code = run_timed(self.make_argv(work), work)
        shutil.rmtree(work, ignore_errors=True)
        if code != 0:
            sys.exit(f"bench: {self.name} ended with exit code {code}")
        self.seconds.append(elapsed)

    def measure_peak(self, scratch):
        work = tempfile.mkdtemp(dir=scratch)
        self.peak_kib.append(run_peak_kib(self.make_argv(work), work))
        shutil.rmtree(work, ignore_errors=True)

    def median_ms(self):
        return 1000.0 * statistics.median(self.seconds)

    def median_peak_mib(self):
        return statistics.median(self.peak_kib) / 1024.0


def session_argv(work):
    return [PROGRAM, "--play", SESSION, "--snapshots", os.path.join(work, "out"),
            "--printer", os.path.join(work, "printer.out")]


def check_session(scratch):
    """One session run whose results are looked at: exit 0, both snapshots, the
    whole hardcopy, the table file."""
    work = tempfile.mkdtemp(dir=scratch)
    _, code = run_timed(session_argv(work), work)
    problems = []
    if code != 0:
        problems.append(f"exit code {code}")
    for name in ("course.png", "xy.png", "exit.png"):
        if not os.path.isfile(os.path.join(work, "out", name)):
            problems.append(f"no snapshot {name}")
    printer = os.path.join(work, "printer.out")
    size = os.path.getsize(printer) if os.path.isfile(printer) else 0
    if size != HARDCOPY_BYTES:
        problems.append(f"hardcopy of {size} bytes, not {HARDCOPY_BYTES}")
    table = os.path.join(work, "bench.hfe")
    if not os.path.isfile(table) or os.path.getsize(table) != 16800:
        problems.append("no 16800-byte bench.hfe")
    shutil.rmtree(work, ignore_errors=True)
    if problems:
        sys.exit("bench: the session did not do its work: " + "; ".join(problems))


def callgrind_total(argv, cwd, out_file):
    """The instructions executed by argv (and its children) under callgrind."""
    subprocess.run(["valgrind", "--tool=callgrind", "--trace-children=no",
                    f"--callgrind-out-file={out_file}"] + argv, cwd=cwd,
                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=False)
    return read_callgrind_summary(out_file)


def read_callgrind_summary(path):
    with open(path, encoding="utf-8", errors="replace") as dump:
        for line in dump:
            if line.startswith("summary:"):
                return int(line.split()[1])
    raise RuntimeError(f"no summary in {path}")


def millions(count):
    return f"{count / 1e6:8.1f} M"


def verdict(ok):
    return "goal met" if ok else "GOAL MISSED"


def measure_session(report, scratch, rounds, python_rounds):
    report("== 1. A whole session against gnuplot and matplotlib drawing the same picture ==")
    report("ours: bench/session.keys with --play (a new table, 42 readings typed, the")
    report("fermentation course, 500 cursor moves, snapshot, hardcopy, xy plot, snapshot,")
    report("Alt-X); gnuplot: bench/course.gp, pngcairo 640 x 480; matplotlib: Agg,")
    report("640 x 480; both from the same 21 rows (bench/fermentation.dat).")
    check_session(scratch)
    contenders = [
        Contender("ours", session_argv, rounds),
        Contender("gnuplot", lambda work: ["gnuplot", "-c", GNUPLOT_SCRIPT, DATA,
                                           os.path.join(work, "course.png")], rounds),
        Contender("gnuplot start", lambda work: ["gnuplot", "-e", "exit"], rounds),
        Contender("matplotlib", lambda work: [SYSTEM_PYTHON, MATPLOTLIB_SCRIPT, DATA,
                                              os.path.join(work, "course.png")], python_rounds),
        Contender("minimal C", lambda work: [MINIMAL_C], rounds),
    ]
    for contender in contenders:  # warm the page cache, not counted
        contender.run(scratch)
        contender.seconds.clear()
    for round_index in range(rounds):
        for contender in contenders:
            if round_index < contender.rounds:
                contender.run(scratch)
    by_name = {contender.name: contender for contender in contenders}
    ours = by_name["ours"].median_ms()
    gnuplot = by_name["gnuplot"].median_ms()
    report(f"median wall time of {rounds} runs in turns ({python_rounds} for matplotlib):")
    for contender in contenders:
        report(f"  {contender.name:<14} {contender.median_ms():8.2f} ms")
    report(f"  ours / gnuplot     {ours / gnuplot:6.3f}   (goal <= 0.25: {verdict(ours <= 0.25 * gnuplot)})")
    report(f"  ours / matplotlib  {ours / by_name['matplotlib'].median_ms():6.3f}")
    report(f"  ours / minimal C   {ours / by_name['minimal C'].median_ms():6.1f}")

    counts = {}
    work = tempfile.mkdtemp(dir=scratch)
    counts["ours"] = callgrind_total(session_argv(work), work, os.path.join(scratch, "cg.ours"))
    counts["gnuplot"] = callgrind_total(["gnuplot", "-c", GNUPLOT_SCRIPT, DATA,
                                         os.path.join(work, "course.png")], work,
                                        os.path.join(scratch, "cg.gnuplot"))
    counts["minimal C"] = callgrind_total([MINIMAL_C], work, os.path.join(scratch, "cg.minimal"))
    shutil.rmtree(work, ignore_errors=True)
    report("instructions (callgrind):")
    for name, count in counts.items():
        report(f"  {name:<14} {millions(count)}")
    report(f"  ours / gnuplot     {counts['ours'] / counts['gnuplot']:6.3f}")
    report()
    return by_name


# The per-step figures: name in the benchmark binaries, what it is, goal in µs.
STEPS = [
    ("EditorKey", "one editor key (typing the 42 readings, less the entry)", 20.0),
    ("EditorEntry", "the editor drawn and left (Alt-A)", None),
    ("DrawMainScreen", "full-screen text redraw (DrawMainScreen)", None),
    ("DrawFermentationCourse", "DrawFermentationCourse with its Q10 panel", None),
    ("WholeCoursePicture", "the whole fermentation picture: open, draw, Esc", 2000.0),
    ("CursorReadout", "one CursorReadout", None),
    ("CursorMove", "one cursor move with its read-out (cursor loop)", 50.0),
    ("ScreenHardcopy", "one ScreenHardcopy (60 stripes)", None),
    ("XyPlot", "one XyPlot (drawn, Esc)", None),
    ("SnapshotGraphics", "one snapshot of the graphics screen (PNG)", None),
    ("SnapshotText", "one snapshot of the text screen (PNG and .txt)", None),
]


def step_timings(scratch):
    """Median µs per step from the Google Benchmark binary."""
    out_json = os.path.join(scratch, "timings.json")
    subprocess.run([TIMINGS, "--benchmark_repetitions=5", "--benchmark_min_time=0.1",
                    "--benchmark_report_aggregates_only=true",
                    f"--benchmark_out={out_json}", "--benchmark_out_format=json"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    with open(out_json, encoding="utf-8") as data:
        results = json.load(data)["benchmarks"]
    medians = {}
    keys = 1
    for result in results:
        if result.get("aggregate_name") != "median":
            continue
        name = result["run_name"]
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[result["time_unit"]]
        medians[name] = result["real_time"] * scale
        if name == "EditorTyping":
            keys = int(result["keys"])
    medians["CursorMove"] /= 500
    medians["EditorKey"] = (medians["EditorTyping"] - medians["EditorEntry"]) / keys
    return medians


def step_counts(scratch):
    """Instructions per step from the counting binary under callgrind."""
    out_file = os.path.join(scratch, "cg.steps")
    listing = subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out_file}",
                              COUNTS], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                             text=True, check=True).stdout
    divisors = {}
    for line in listing.splitlines():
        name, divisor = line.split()
        divisors[name] = int(divisor)
    counts = {}
    for path in os.listdir(scratch):
        if not path.startswith("cg.steps."):
            continue
        full = os.path.join(scratch, path)
        with open(full, encoding="utf-8", errors="replace") as dump:
            text = dump.read()
        trigger = re.search(r"^desc: Trigger: Client Request: (\S+)", text, re.M)
        summary = re.search(r"^summary: (\d+)", text, re.M)
        if trigger and summary:
            counts[trigger.group(1)] = int(summary.group(1)) / divisors[trigger.group(1)]
    counts["EditorKey"] = (counts["EditorTyping"] - counts["EditorEntry"]) / divisors["EditorKeys"]
    return counts


def measure_steps(report, scratch):
    report("== 2. Per-step costs (Google Benchmark medians; callgrind instructions) ==")
    timings = step_timings(scratch)
    counts = step_counts(scratch)
    for name, text, goal in STEPS:
        micros = timings[name]
        line = f"  {text:<56} {micros:10.2f} µs {counts[name] / 1e3:10.1f} k instr"
        if goal is not None:
            line += f"   goal < {goal:g} µs: {verdict(micros < goal)}"
        report(line)
    report()


def measure_memory(report, scratch, contenders):
    report("== 3. Peak resident memory of the whole session ==")
    for _ in range(3):
        for contender in contenders.values():
            contender.measure_peak(scratch)
    ours = contenders["ours"].median_peak_mib()
    minimal = contenders["minimal C"].median_peak_mib()
    report(f"  ours {ours:6.2f} MiB, minimal C {minimal:6.2f} MiB: {ours - minimal:5.2f} MiB more,"
           f" {ours / minimal:4.1f}x   (goal < 10 MiB more: {verdict(ours - minimal < 10.0)})")
    report(f"  gnuplot {contenders['gnuplot'].median_peak_mib():6.2f} MiB,"
           f" matplotlib {contenders['matplotlib'].median_peak_mib():6.2f} MiB")
    report()


class Xvfb:
    """An X server of our own on a free display, stopped again at the end."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1920x1080x24",
             "-nolisten", "tcp"], pass_fds=(write_end,), stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        ready, _, _ = select.select([read_end], [], [], 20)
        self.display = os.read(read_end, 64).decode().strip() if ready else ""
        os.close(read_end)
        if not self.display:
            self.stop()
            sys.exit("bench: Xvfb did not start")

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def cpu_ns(pid):
    """CPU time of every thread of pid so far, in ns (schedstat's run time)."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat", encoding="ascii") as stat:
                total += int(stat.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass
    return total


def resident_kib(pid):
    with open(f"/proc/{pid}/status", encoding="ascii") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def window_run(argv, env, cwd, idle_seconds, settle_seconds=1.0):
    """Starts a window program: ms from exec to its first present, and with
    idle_seconds the share of a core it used meanwhile (after settle_seconds)
    and its resident KiB."""
    start_ns = time.clock_gettime_ns(time.CLOCK_MONOTONIC)
    child = subprocess.Popen(argv, env=env, cwd=cwd, stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    present_ns = None
    buffered = b""
    deadline = time.monotonic() + 20
    while present_ns is None and time.monotonic() < deadline:
        ready, _, _ = select.select([child.stderr], [], [], 0.5)
        if not ready:
            if child.poll() is not None:
                break
            continue
        chunk = os.read(child.stderr.fileno(), 4096)
        if not chunk:
            break
        buffered += chunk
        match = re.search(rb"^first present (\d+)$", buffered, re.M)
        if match:
            present_ns = int(match.group(1))
    if present_ns is None:
        child.kill()
        child.wait()
        sys.exit(f"bench: {argv[0]} showed no first present")
    cpu_share = None
    rss = None
    if idle_seconds:
        time.sleep(settle_seconds)  # let the start settle
        before = cpu_ns(child.pid)
        time.sleep(idle_seconds)
        cpu_share = (cpu_ns(child.pid) - before) / (idle_seconds * 1e9)
        rss = resident_kib(child.pid)
    child.send_signal(signal.SIGTERM)  # SDL turns it into SDL_QUIT: both end as when closed
    try:
        child.wait(10)
    except subprocess.TimeoutExpired:
        child.kill()
        child.wait()
    # Keep reading stderr until EOF so the pipe never fills meanwhile.
    child.stderr.close()
    return (present_ns - start_ns) / 1e6, cpu_share, rss


def measure_window(report, scratch, rounds):
    report("== 4. The window under Xvfb against a minimal SDL2 program ==")
    report("both with SDL_FRAMEBUFFER_ACCELERATION=0 on the window surface; the minimal one")
    report("(bench/minimal_sdl.c) uses SDL_CreateRenderer with SDL_RENDERER_SOFTWARE, one")
    report("present of a 1280 x 960 window, then SDL_WaitEvent; ours shows its main screen.")
    xvfb = Xvfb()
    try:
        env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "SDL_VIDEODRIVER"):
            env.pop(name, None)
        env["DISPLAY"] = ":" + xvfb.display
        env["FERMENT_TRACE_FIRST_PRESENT"] = "1"
        programs = {"ours": [PROGRAM], "minimal SDL": [MINIMAL_SDL]}
        first = {name: [] for name in programs}
        idle = {}
        work = tempfile.mkdtemp(dir=scratch)
        for name, argv in programs.items():  # warm, not counted
            window_run(argv, env, work, 0)
        for _ in range(rounds):
            for name, argv in programs.items():
                first[name].append(window_run(argv, env, work, 0)[0])
        for name, argv in programs.items():
            _, cpu_share, rss = window_run(argv, env, work, 5.0)
            idle[name] = (cpu_share, rss)
        # Our text cursor blinks until ten idle seconds have passed, then stays.
        _, steady_cpu, _ = window_run(programs["ours"], env, work, 5.0, settle_seconds=11.0)
        shutil.rmtree(work, ignore_errors=True)
    finally:
        xvfb.stop()
    ours_first = statistics.median(first["ours"])
    minimal_first = statistics.median(first["minimal SDL"])
    report(f"exec to first present, median of {rounds} runs in turns:")
    report(f"  ours {ours_first:7.2f} ms, minimal SDL {minimal_first:7.2f} ms: ratio"
           f" {ours_first / minimal_first:5.2f}   (goal <= 1.5: {verdict(ours_first <= 1.5 * minimal_first)})")
    ours_cpu, ours_rss = idle["ours"]
    minimal_cpu, minimal_rss = idle["minimal SDL"]
    report("idle on the main screen for 5 s (all threads):")
    report(f"  ours {100 * ours_cpu:6.2f} % of a core while the cursor blinks (1 s to 6 s),"
           f" minimal SDL {100 * minimal_cpu:6.2f} %")
    report(f"  ours {100 * steady_cpu:6.2f} % of a core once it stopped blinking (11 s to 16 s)"
           f"   (goal 0.0 % as the minimal one: {verdict(round(100 * steady_cpu, 1) == 0.0)})")
    report("resident memory after the idle time:")
    report(f"  ours {ours_rss / 1024:6.2f} MiB, minimal SDL {minimal_rss / 1024:6.2f} MiB: ratio"
           f" {ours_rss / minimal_rss:5.2f}   (goal <= 1.5: {verdict(ours_rss <= 1.5 * minimal_rss)})")
    report()


def machine_lines():
    model = "unknown"
    try:
        with open("/proc/cpuinfo", encoding="ascii", errors="replace") as cpuinfo:
            for line in cpuinfo:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    return [f"date: {datetime.datetime.now().astimezone().isoformat(timespec='seconds')}",
            f"machine: {os.cpu_count()} CPUs (nproc {len(os.sched_getaffinity(0))}), {model},"
            f" {platform.system()} {platform.release()}"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=15,
                        help="runs of each command in turns (default 15)")
    parser.add_argument("--python-rounds", type=int, default=5,
                        help="runs of the matplotlib script (default 5)")
    parser.add_argument("--window-rounds", type=int, default=7,
                        help="window starts of each program (default 7)")
    parser.add_argument("--no-window", action="store_true", help="leave out the window figures")
    parser.add_argument("--report", help="also write the figures to this file")
    args = parser.parse_args()

    report = Report()
    for line in machine_lines():
        report(line)
    report()
    scratch = tempfile.mkdtemp(prefix="ferment-bench-")
    try:
        contenders = measure_session(report, scratch, args.rounds, args.python_rounds)
        measure_steps(report, scratch)
        measure_memory(report, scratch, contenders)
        if not args.no_window:
            measure_window(report, scratch, args.window_rounds)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    if args.report:
        with open(args.report, "w", encoding="utf-8") as out:
            out.write("\n".join(report.lines) + "\n")


if __name__ == "__main__":
    main()
