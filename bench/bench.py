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


def run_timed(argv, cwd, cpu=None):
    """Runs argv to its end: wall seconds and exit code; with a list cpu, its
    CPU seconds (user and system) are appended to it."""
    start = time.perf_counter()
    child = subprocess.Popen(argv, cwd=cwd, stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    elapsed = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    if cpu is not None:
        cpu.append(usage.ru_utime + usage.ru_stime)
    return elapsed, child.returncode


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
        self.cpu_seconds = []
        self.peak_kib = []

    def run(self, scratch):
        work = tempfile.mkdtemp(dir=scratch)
        elapsed, code = run_timed(self.make_argv(work), work, self.cpu_seconds)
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

    def median_cpu_ms(self):
        return 1000.0 * statistics.median(self.cpu_seconds)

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


def pair_ratios(ours, theirs):
    """min / median / max of ours / theirs over the runs taken side by side."""
    ratios = [a / b for a, b in zip(ours, theirs)]
    return f"{min(ratios):.2f} / {statistics.median(ratios):.2f} / {max(ratios):.2f}"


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
        contender.cpu_seconds.clear()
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
    report(f"  ours / gnuplot     {ours / gnuplot:6.3f}   (goal <= 0.2: {verdict(ours <= 0.2 * gnuplot)})")
    report("  ours / gnuplot over the pairs of runs, min / median / max: "
           + pair_ratios(by_name["ours"].seconds, by_name["gnuplot"].seconds))
    ours_cpu = by_name["ours"].median_cpu_ms()
    gnuplot_cpu = by_name["gnuplot"].median_cpu_ms()
    report("median CPU time (user and system) of the same runs; the wall time above also")
    report("holds the waits for the disk (a saved table and each snapshot flushed):")
    report(f"  ours {ours_cpu:8.2f} ms, gnuplot {gnuplot_cpu:8.2f} ms: ours / gnuplot"
           f" {ours_cpu / gnuplot_cpu:6.3f}")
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
    return by_name, counts


# The per-step figures: name in the benchmark binaries, what it is, goal in µs.
STEPS = [
    ("EditorKey", "one editor key (typing the 42 readings, less the entry)", 20.0),
    ("EditorEntry", "the editor drawn and left (Alt-A)", None),
    ("DrawMainScreen", "full-screen text redraw (DrawMainScreen)", None),
    ("DrawFermentationCourse", "DrawFermentationCourse with its Q10 panel", None),
    ("WholeCoursePicture", "the whole fermentation picture: open, draw, Esc", 2000.0),
    ("CursorReadout", "one CursorReadout", None),
    ("CursorMove", "one cursor move with its read-out (cursor loop)", 5.0),
    ("ScreenHardcopy", "one ScreenHardcopy (60 stripes)", None),
    ("HardcopyMemoryFloor", "its memory floor: the screen read, its bytes written", None),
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
    return timings, counts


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

def make_folder_of_files(folder, count):
    """count empty tables with made-up names of eight letters and digits."""
    os.makedirs(folder, exist_ok=True)
    letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
    state = 12345
    for index in range(count):
        name = ""
        for _ in range(7):
            state = (state * 1103515245 + 12345) % 2147483648
            name += letters[(state >> 16) % len(letters)]
        with open(os.path.join(folder, f"{name}{index % 10}.hfe"), "wb"):
            pass


def measure_file_list(report, scratch, rounds):
    report("== 5. The file list of a folder of 20,000 tables ==")
    report("ours: a scripted run that opens the list (Alt-T Enter) and leaves (Esc Esc")
    report("Alt-X), less a run of Alt-X alone; against `ls -1` in the same folder.")
    folders = {}
    for count in (10000, 20000):
        folders[count] = os.path.join(scratch, f"files{count}")
        make_folder_of_files(folders[count], count)
    scripts = {}
    for name, text in (("list", "Alt-T Enter Esc Esc Alt-X\n"), ("empty", "Alt-X\n")):
        scripts[name] = os.path.join(scratch, f"{name}.keys")
        with open(scripts[name], "w", encoding="ascii") as script:
            script.write(text)

    def ours(script):
        return [PROGRAM, "--play", scripts[script], "--snapshots", os.path.join(scratch, "list-out")]

    folder = folders[20000]
    runs = {"list": ours("list"), "empty": ours("empty"), "ls -1": ["ls", "-1"]}
    seconds = {name: [] for name in runs}
    for argv in runs.values():  # warm the page cache
        run_timed(argv, folder)
    for _ in range(rounds):
        for name, argv in runs.items():
            elapsed, code = run_timed(argv, folder)
            if code != 0:
                sys.exit(f"bench: {name} in the folder of files ended with exit code {code}")
            seconds[name].append(elapsed)
    median = {name: 1000.0 * statistics.median(values) for name, values in seconds.items()}
    list_ms = median["list"] - median["empty"]
    report(f"median wall time of {rounds} runs in turns:")
    report(f"  ours, the list        {list_ms:8.2f} ms  ({median['list']:.2f} ms less"
           f" {median['empty']:.2f} ms)")
    report(f"  ls -1                 {median['ls -1']:8.2f} ms")
    report(f"  ours / ls -1          {list_ms / median['ls -1']:8.2f}"
           f"   (goal <= 20 ms: {verdict(list_ms <= 20.0)})")
    empty = callgrind_total(ours("empty"), folders[20000], os.path.join(scratch, "cg.empty"))
    per_name = {}
    for count, where in folders.items():
        total = callgrind_total(ours("list"), where, os.path.join(scratch, f"cg.list{count}"))
        per_name[count] = (total - empty) / count
    growth = per_name[20000] / per_name[10000]
    report("instructions (callgrind) of the list, per file in the folder:")
    report(f"  10,000 files {per_name[10000]:8.0f}, 20,000 files {per_name[20000]:8.0f}:"
           f" {growth:5.2f}x per file for twice the files (n log n or better stays"
           f" near 1; a sort key built in every comparison shows as the count per file)")
    report()
    return {"list_ms": list_ms, "ls_ms": median["ls -1"], "per_name": per_name,
            "growth": growth}


def measure_long_scripts(report, scratch):
    report("== 6. Peak resident memory against the length of the script ==")
    report("bench/session.keys up to the fermentation course, then N cursor moves (Right")
    report("and Left in turns), Esc, Alt-X.")
    with open(SESSION, encoding="utf-8") as session:
        lines = session.readlines()
    start = next(i for i, line in enumerate(lines) if line.startswith("Alt-A Enter")) + 1
    peaks = {}
    for moves in (1000, 10000, 100000):
        work = tempfile.mkdtemp(dir=scratch)
        script = os.path.join(work, "moves.keys")
        with open(script, "w", encoding="utf-8") as out:
            out.writelines(lines[:start])
            for _ in range(moves // 100):
                out.write("Right Left " * 50 + "\n")
            out.write("Esc Alt-X\n")
        peaks[moves] = run_peak_kib([PROGRAM, "--play", script, "--snapshots", "out"], work) / 1024
        shutil.rmtree(work, ignore_errors=True)
    for moves, mib in peaks.items():
        report(f"  {moves:7,d} moves: {mib:6.2f} MiB")
    growth_kib = (peaks[100000] - peaks[1000]) * 1024 / 99000
    report(f"  growth {growth_kib:6.3f} KiB per move   (goal: flat, <= 8 MiB whatever the"
           f" length: {verdict(max(peaks.values()) <= 8.0)})")
    report()
    return {"peaks": peaks, "growth_kib": growth_kib}


def read_lines_until(stream, pattern, deadline, buffered):
    """Reads a child's stream until pattern matches a line; the match or None."""
    while time.monotonic() < deadline:
        match = re.search(pattern, buffered[0], re.M)
        if match:
            buffered[0] = buffered[0][match.end():]
            return match
        ready, _, _ = select.select([stream], [], [], 0.2)
        if ready:
            chunk = os.read(stream.fileno(), 65536)
            if not chunk:
                return None
            buffered[0] += chunk
    return None


def key_latencies(argv, env, cwd, window_name, setup_keys, keys):
    """Starts a window program with FERMENT_TRACE_PRESENTS=1, types setup_keys,
    then keys one at a time: the µs from taking each key to its present."""
    env = dict(env)
    env["FERMENT_TRACE_PRESENTS"] = "1"
    child = subprocess.Popen(argv, env=env, cwd=cwd, stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    buffered = [b""]
    latencies = []
    try:
        if read_lines_until(child.stderr, rb"^first present", time.monotonic() + 20,
                            buffered) is None:
            return []
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                                window_name], env=env,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                               timeout=20, check=False).stdout.split()
        if not found:
            return []
        window = found[0]
        if setup_keys:
            subprocess.run(["xdotool", "key", "--window", window, "--delay", "100"] + setup_keys,
                           env=env, check=False)
            time.sleep(0.5)
        buffered[0] = b""
        for key in keys:
            subprocess.run(["xdotool", "key", "--window", window, key], env=env, check=False)
            match = read_lines_until(child.stderr, rb"^key to present (\d+)$",
                                     time.monotonic() + 5, buffered)
            if match is None:
                break
            latencies.append(int(match.group(1)) / 1000.0)
            time.sleep(0.03)
    finally:
        child.send_signal(signal.SIGTERM)
        try:
            child.wait(10)
        except subprocess.TimeoutExpired:
            child.kill()
            child.wait()
        child.stderr.close()
    return latencies



class Xvfb:
    """An X server of our own on a free display, stopped again at the end."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1920x1080x24",
             "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,), stdin=subprocess.DEVNULL,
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
        # A cursor move in the editor of a new table, against the minimal
        # program redrawing two cells of the same size on each key.
        moves = ["Down", "Up"] * 20
        latency = {
            "ours": key_latencies(programs["ours"], env, work, "Fermentalyskopie",
                                  ["alt+t", "Return", "Return", "k", "e", "y", "Return"], moves),
            "minimal SDL": key_latencies(programs["minimal SDL"], env, work, "minimal", [],
                                         moves),
        }
        shutil.rmtree(work, ignore_errors=True)
    finally:
        xvfb.stop()
    ours_first = statistics.median(first["ours"])
    minimal_first = statistics.median(first["minimal SDL"])
    report(f"exec to first present, median of {rounds} runs in turns:")
    report(f"  ours {ours_first:7.2f} ms, minimal SDL {minimal_first:7.2f} ms: ratio"
           f" {ours_first / minimal_first:5.2f}   (goal <= 1.1: {verdict(ours_first <= 1.1 * minimal_first)})")
    report("  ratio over the pairs of runs, min / median / max: "
           + pair_ratios(first["ours"], first["minimal SDL"]))
    ours_cpu, ours_rss = idle["ours"]
    minimal_cpu, minimal_rss = idle["minimal SDL"]
    report("idle on the main screen for 5 s (all threads):")
    report(f"  ours {100 * ours_cpu:6.2f} % of a core while the cursor blinks (1 s to 6 s),"
           f" minimal SDL {100 * minimal_cpu:6.2f} %")
    report(f"  ours {100 * steady_cpu:6.3f} % of a core once it stopped blinking (11 s to 16 s)"
           f"   (goal 0.00 % as the minimal one: {verdict(round(100 * steady_cpu, 2) == 0.0)})")
    report("resident memory after the idle time:")
    report(f"  ours {ours_rss / 1024:6.2f} MiB, minimal SDL {minimal_rss / 1024:6.2f} MiB: ratio"
           f" {ours_rss / minimal_rss:5.2f}   (goal <= 1.5: {verdict(ours_rss <= 1.5 * minimal_rss)})")
    report("one cursor move in the editor, from taking the key to the end of its present"
           " (median of 40):")
    key = {name: statistics.median(values) if values else None
           for name, values in latency.items()}
    if key["ours"] is None or key["minimal SDL"] is None:
        report("  not measured: no trace of the presents (xdotool missing?)")
    else:
        report(f"  ours {key['ours']:8.1f} µs, minimal SDL (two cells) {key['minimal SDL']:8.1f} µs:"
               f" ratio {key['ours'] / key['minimal SDL']:5.2f}   (goal <= 3 and < 200 µs:"
               f" {verdict(key['ours'] <= 3 * key['minimal SDL'] and key['ours'] < 200)})")
    report()
    return {"first_ratio": ours_first / minimal_first, "blink_cpu": ours_cpu,
            "steady_cpu": steady_cpu, "key_us": key}

def report_goals(report, contenders, session_counts, timings, counts, window, file_list,
                 scripts):
    """The performance goals in one table: ours beside the floor or anchor."""
    report("== 7. The goals: ours beside the floor or the anchor, from the runs above ==")
    rows = []
    if window is not None and window["key_us"]["ours"] is not None:
        ours, floor = window["key_us"]["ours"], window["key_us"]["minimal SDL"]
        rows.append(("one cursor move in the window, key to pixels", f"{ours:.0f} µs",
                     f"{floor:.0f} µs", ours / floor, ours <= 3 * floor and ours < 200,
                     "<= 3x, < 200 µs"))
    else:
        rows.append(("one cursor move in the window, key to pixels", "-", "-", None, None,
                     "<= 3x, < 200 µs"))
    ours, gnuplot = contenders["ours"].median_ms(), contenders["gnuplot"].median_ms()
    rows.append(("whole session / gnuplot's PNG (wall)", f"{ours:.1f} ms", f"{gnuplot:.1f} ms",
                 ours / gnuplot, ours <= 0.2 * gnuplot, "<= 0.2"))
    ours_cpu, gnuplot_cpu = contenders["ours"].median_cpu_ms(), contenders["gnuplot"].median_cpu_ms()
    rows.append(("whole session / gnuplot's PNG (CPU time)", f"{ours_cpu:.1f} ms",
                 f"{gnuplot_cpu:.1f} ms", ours_cpu / gnuplot_cpu, ours_cpu <= 0.2 * gnuplot_cpu,
                 "<= 0.2"))
    rows.append(("whole session / gnuplot's PNG (instructions)",
                 millions(session_counts["ours"]).strip(),
                 millions(session_counts["gnuplot"]).strip(),
                 session_counts["ours"] / session_counts["gnuplot"],
                 session_counts["ours"] <= 0.2 * session_counts["gnuplot"], "<= 0.2"))
    rows.append(("file list, 20,000 files / ls -1", f"{file_list['list_ms']:.1f} ms",
                 f"{file_list['ls_ms']:.1f} ms", file_list["list_ms"] / file_list["ls_ms"],
                 file_list["list_ms"] <= 20.0, "<= 20 ms"))
    hardcopy, floor = timings["ScreenHardcopy"], timings["HardcopyMemoryFloor"]
    rows.append(("one screen hardcopy / its memory floor", f"{hardcopy:.1f} µs",
                 f"{floor:.1f} µs", hardcopy / floor, hardcopy <= 5 * floor and hardcopy <= 150,
                 "<= 5x, <= 150 µs"))
    move = timings["CursorMove"]
    rows.append(("one cursor move with read-out, our work", f"{move:.1f} µs",
                 f"{counts['CursorMove'] / 1e3:.0f} k instr", None, move <= 5.0, "<= 5 µs"))
    peak = max(scripts["peaks"].values())
    rows.append(("peak memory, 100,000-move script", f"{scripts['peaks'][100000]:.1f} MiB",
                 f"{scripts['peaks'][1000]:.1f} MiB (1,000)",
                 scripts["peaks"][100000] / scripts["peaks"][1000], peak <= 8.0,
                 "flat, <= 8 MiB"))
    if window is not None:
        rows.append(("first frame / minimal SDL2 program", "", "", window["first_ratio"],
                     window["first_ratio"] <= 1.1, "<= 1.1"))
        rows.append(("idle CPU once the cursor stopped blinking",
                     f"{100 * window['steady_cpu']:.2f} %", "0.00 %", None,
                     round(100 * window["steady_cpu"], 2) == 0.0, "0.00 %"))
    for what, ours_text, floor_text, ratio, met, goal in rows:
        ratio_text = f"{ratio:6.2f}" if ratio is not None else "      "
        met_text = "not measured" if met is None else verdict(met)
        report(f"  {what:<46} {ours_text:>10} {floor_text:>18} {ratio_text}"
               f"   goal {goal}: {met_text}")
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
        contenders, session_counts = measure_session(report, scratch, args.rounds,
                                                     args.python_rounds)
        timings, counts = measure_steps(report, scratch)
        measure_memory(report, scratch, contenders)
        window = None
        if not args.no_window:
            window = measure_window(report, scratch, args.window_rounds)
        file_list = measure_file_list(report, scratch, args.rounds)
        scripts = measure_long_scripts(report, scratch)
        report_goals(report, contenders, session_counts, timings, counts, window, file_list,
                     scripts)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    if args.report:
        with open(args.report, "w", encoding="utf-8") as out:
            out.write("\n".join(report.lines) + "\n")


if __name__ == "__main__":
    main()
