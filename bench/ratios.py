#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Velorim against the least Qt programs that do the same, side by side.

Builds the program and the two yardsticks (bench/CMakeLists.txt) in one
Release build, so that all share the compiler flags, then runs them in
rounds, each program once a round in a shuffled order, and prints three
ratios, each of medians:

  start-up  exec to the first painted main window, its sheet filled, against
            a QMainWindow with one QLabel (both end at their first frame)
  memory    resident memory at that first frame, the same two programs
  pdf       `velorim export --pdf` of one year sheet, the whole process,
            against a QGuiApplication writing a one-page PDF with QPdfWriter
            and the sheet's fonts

The windows run on Qt's offscreen platform: the figures then leave out the
display server, whose round trips would differ from machine to machine and
be counted once for both programs anyway. With --xvfb they run on a private
Xvfb server instead, as a user's window would (the Debian package xvfb);
its costs then count for both programs alike.

When Xvfb and xdotool are there, the same run also measures both windows
from outside, as a user sees them: the two programs run unchanged on a
private Xvfb server, and the figures are the wall time from exec until the
X server reports the program's window mapped and viewable, and the resident
memory once the window has then stood idle for a moment:

  mapped    exec to the mapped window, against the bare window
  idle memory  resident memory of the mapped, idle window

Usage: bench/ratios.py [--runs N] [--build DIR] [--no-build] [--before PROGRAM] [--xvfb]

--before measures another build of velorim in the same rounds, for figures
before and after a change.
"""
import argparse
import atexit
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

GOALS = {"start-up": 1.15, "memory": 1.2, "pdf": 1.5, "mapped": 1.15, "idle memory": 1.2}
# How long a mapped window stands idle before its memory is read, in seconds.
IDLE_SECONDS = 0.3


def build(source, build_dir):
    env = dict(os.environ)
    if shutil.which("ccache"):
        env.setdefault("CMAKE_CXX_COMPILER_LAUNCHER", "ccache")
    if not os.path.exists(os.path.join(build_dir, "CMakeCache.txt")):
        subprocess.run(["cmake", "-S", source, "-B", build_dir, "-G", "Ninja",
                        "-DCMAKE_BUILD_TYPE=Release"], check=True, env=env,
                       stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build_dir, "--target", "velorim",
                    "bench_bare_window", "bench_bare_pdf", "bench_first_paint_hook"],
                   check=True, env=env, stdout=subprocess.DEVNULL)


def timed(cmd, env, cwd):
    """Wall time in ms and standard output of one run."""
    start = time.perf_counter()
    run = subprocess.run(cmd, env=env, cwd=cwd, stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE, timeout=120)
    elapsed = (time.perf_counter() - start) * 1000
    if run.returncode != 0:
        sys.exit("%s failed (%d): %s" % (cmd[0], run.returncode, run.stderr.decode()))
    return elapsed, run.stdout.decode()


def first_paint(cmd, env, cwd):
    """Time to the first frame and the resident memory then, in MB."""
    ms, out = timed(cmd, env, cwd)
    line = [l for l in out.splitlines() if l.startswith("first-paint ")]
    if not line:
        sys.exit("%s painted nothing" % cmd[0])
    fields = dict(f.split("=", 1) for f in line[-1].split()[1:])
    if "MainWindow" not in fields["widget"]:  # a message box first would spoil the figure
        sys.exit("%s painted a %s first" % (cmd[0], fields["widget"]))
    return ms, int(fields["rss_kb"]) / 1024


def resident_mb(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def mapped_window(cmd, env, cwd):
    """From outside: ms from exec until the X server has the program's window
    mapped and viewable, and the resident memory in MB once it stood idle."""
    start = time.perf_counter()
    errors = tempfile.TemporaryFile()
    program = subprocess.Popen(cmd, env=env, cwd=cwd, stdout=subprocess.DEVNULL, stderr=errors)
    try:
        while True:
            if program.poll() is not None:
                errors.seek(0)
                sys.exit("%s ended before its window showed: %s" % (
                    cmd[0], errors.read().decode(errors="replace")))
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                    str(program.pid)], env=env, stdout=subprocess.PIPE,
                                   stderr=subprocess.DEVNULL)
            if found.returncode == 0 and found.stdout.strip():
                break
            if time.perf_counter() - start > 60:
                sys.exit("%s showed no window" % cmd[0])
            time.sleep(0.002)
        ms = (time.perf_counter() - start) * 1000
        time.sleep(IDLE_SECONDS)
        return ms, resident_mb(program.pid)
    finally:
        program.terminate()
        program.wait()
        errors.close()


def start_xvfb(scratch):
    """A private Xvfb server, ended with this script; its display name."""
    if not shutil.which("Xvfb"):
        sys.exit("--xvfb needs Xvfb (Debian package xvfb)")
    ready_r, ready_w = os.pipe()
    # -displayfd lets the server pick a free display and say which; without
    # -noreset the server resets whenever its last client leaves, and a
    # program starting just then cannot connect.
    server = subprocess.Popen(["Xvfb", "-displayfd", str(ready_w), "-screen", "0", "1280x1024x24",
                               "-nolisten", "tcp", "-noreset"], pass_fds=(ready_w,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=scratch)
    os.close(ready_w)
    number = os.read(ready_r, 16).decode().strip()
    os.close(ready_r)
    path = "/tmp/.X11-unix/X" + number
    for _ in range(100):  # the number comes a moment before the socket
        if not number or os.path.exists(path) or server.poll() is not None:
            break
        time.sleep(0.05)
    if not number or not os.path.exists(path):
        sys.exit("Xvfb did not start")
    atexit.register(server.terminate)
    return ":" + number


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    source = os.path.dirname(here)
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--build", default=os.path.join(source, "build-bench"))
    parser.add_argument("--no-build", action="store_true")
    parser.add_argument("--before", help="another build of velorim, measured alongside")
    parser.add_argument("--xvfb", action="store_true", help="run the windows on a private Xvfb")
    args = parser.parse_args()
    if not args.no_build:
        build(source, args.build)

    velorim = os.path.join(args.build, "src/app/velorim")
    bare_window = os.path.join(args.build, "bench/bench_bare_window")
    bare_pdf = os.path.join(args.build, "bench/bench_bare_pdf")
    hook = os.path.join(args.build, "bench/libbench_first_paint_hook.so")

    with tempfile.TemporaryDirectory(prefix="velorim-ratios-") as scratch:
        home = os.path.join(scratch, "home")
        data = os.path.join(scratch, "data")
        for d in (home, data, os.path.join(home, "Desktop")):
            os.makedirs(d)
        env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "XDG_"))}
        env.update(HOME=home, QT_QPA_PLATFORM="offscreen", LANG="cs_CZ.UTF-8")
        window_env = dict(env, LD_PRELOAD=hook)
        if args.xvfb:
            window_env.update(QT_QPA_PLATFORM="xcb", DISPLAY=start_xvfb(scratch))
        outside = bool(shutil.which("Xvfb") and shutil.which("xdotool"))
        if outside:
            outside_env = dict(env, QT_QPA_PLATFORM="xcb", DISPLAY=start_xvfb(scratch))
        export = [velorim, "export", "--pdf", "--kalendar", "Norvata", "--smena", "Směna A",
                  "--rok", "2024"]
        programs = [("velorim", velorim)]
        if args.before:
            programs.append(("before", os.path.abspath(args.before)))
        cases = [("bare window", lambda: first_paint([bare_window], window_env, data)),
                 ("bare pdf", lambda: timed([bare_pdf, os.path.join(scratch, "bare.pdf")], env,
                                            data)[0])]
        if outside:
            cases.append(("bare mapped", lambda: mapped_window([bare_window], outside_env, data)))
        for name, program in programs:
            cases.append((name + " window",
                          lambda p=program: first_paint([p], window_env, data)))
            cases.append((name + " pdf",
                          lambda p=program: timed([p] + export[1:], env, data)[0]))
            if outside:
                cases.append((name + " mapped",
                              lambda p=program: mapped_window([p], outside_env, data)))
        for _, run in cases:  # warm the caches and write the first settings
            run()
        results = {name: [] for name, _ in cases}
        # Each round in another order, so that no program always follows
        # the same one (the one before can leave caches or the server warm).
        order = random.Random(22)
        for _ in range(args.runs):
            for name, run in order.sample(cases, len(cases)):
                results[name].append(run())

    def median(name, index=None):
        values = results[name] if index is None else [r[index] for r in results[name]]
        return statistics.median(values)

    where = "on Xvfb" if args.xvfb else "offscreen"
    print("medians of %d rounds, windows %s to their first frame%s" % (
        args.runs, where, "; mapped and idle on Xvfb, measured from outside" if outside else
        "; no Xvfb and xdotool, so nothing measured from outside"))
    print("%-22s %10s %10s %7s %6s" % ("", "velorim", "bare", "ratio", "goal"))
    for name, _ in programs:
        figures = [
            ("start-up", median(name + " window", 0), median("bare window", 0), "ms"),
            ("memory", median(name + " window", 1), median("bare window", 1), "MB"),
            ("pdf", median(name + " pdf"), median("bare pdf"), "ms"),
        ]
        if outside:
            figures += [
                ("mapped", median(name + " mapped", 0), median("bare mapped", 0), "ms"),
                ("idle memory", median(name + " mapped", 1), median("bare mapped", 1), "MB"),
            ]
        for what, ours, bare, unit in figures:
            ratio = ours / bare
            print("%-22s %7.1f %-2s %7.1f %-2s %7.3f %6.2f %s" % (
                "%s %s" % (what, name if name != "velorim" else ""), ours, unit, bare, unit,
                ratio, GOALS[what], "met" if ratio <= GOALS[what] else "NOT met"))


if __name__ == "__main__":
    main()
