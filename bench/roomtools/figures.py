#!/usr/bin/env python3
"""The solver's and the lint's figures: time and peak memory on the bundled room and on a room of
ten times its backs, today's programs against those of a pinned earlier version, in the same run.

    bench/roomtools/figures.py --baseline DIR --current DIR ROOM

DIR holds tamarku-solve and tamarku-lint (found anywhere below it). The two versions take turns on
each case (ABBA), so that load on the machine hits both alike; each figure is the median of its
runs. The goal is ten times faster than the baseline.
"""
import argparse
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
GOAL = 10.0


def find(folder, name):
    for path in pathlib.Path(folder).rglob(name):
        if path.is_file() and os.access(path, os.X_OK):
            return str(path)
    sys.exit("figures.py: no %s below %s" % (name, folder))


def measure(command):
    """Wall seconds and peak resident megabytes of one run."""
    start = time.perf_counter()
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    seconds = time.perf_counter() - start
    code = os.waitstatus_to_exitcode(status)
    if code not in (0, 1):
        sys.exit("figures.py: %s exited with %d" % (" ".join(command), code))
    return seconds, usage.ru_maxrss / 1024.0


def case(title, baseline, current, runs):
    times = {"baseline": [], "current": []}
    memory = {"baseline": [], "current": []}
    for run in range(runs):
        order = [("baseline", baseline), ("current", current)]
        if run % 2:
            order.reverse()
        for name, command in order:
            t, m = measure(command)
            times[name].append(t)
            memory[name].append(m)
    tb, tc = statistics.median(times["baseline"]), statistics.median(times["current"])
    mb, mc = statistics.median(memory["baseline"]), statistics.median(memory["current"])
    speed = tb / tc if tc > 0 else float("inf")
    verdict = "met" if speed >= GOAL else "not met"
    print("%-34s %8.2f s %7.0f MB | %8.2f s %7.0f MB | %6.1fx faster, %4.2fx the memory | goal %gx: %s" %
          (title, tb, mb, tc, mc, speed, mc / mb if mb else 0, GOAL, verdict))
    sys.stdout.flush()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--baseline", required=True)
    parser.add_argument("--current", required=True)
    parser.add_argument("--runs", type=int, default=3, help="runs of each program on the bundled room")
    parser.add_argument("room")
    args = parser.parse_args()
    tools = {v: {t: find(getattr(args, v), t) for t in ("tamarku-solve", "tamarku-lint")}
             for v in ("baseline", "current")}
    with tempfile.TemporaryDirectory(prefix="tamarku-big-room-") as work:
        big = os.path.join(work, "room")
        subprocess.run([sys.executable, str(HERE / "make_big_room.py"), args.room, big], check=True)
        print("%-34s %-24s | %-24s |" % ("", "pinned baseline", "today"))
        for room, title, runs in ((args.room, "bundled room", args.runs), (big, "ten times the backs", 1)):
            solve = lambda v: [tools[v]["tamarku-solve"], "--quiet", "--max-states", "9000000", room]  # noqa: E731
            lint = lambda v: [tools[v]["tamarku-lint"], room]  # noqa: E731
            case("tamarku-solve, " + title, solve("baseline"), solve("current"), runs)
            case("tamarku-lint, " + title, lint("baseline"), lint("current"), runs)
    return 0


if __name__ == "__main__":
    sys.exit(main())
