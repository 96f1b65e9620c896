#!/usr/bin/env python3
"""The figures a player's machine feels in a real window: idle CPU on a still screen, frames a
second and CPU while every frame is drawn, and the cold start. Each against its floor in the same
run, the two halves interleaved. Starts an X server of its own (Xvfb) and stops it.

    window_figures.py --game build/release/tamarku --plain build/release/plain_window
                      [--seconds 30] [--only idle|moving|start]...
"""

import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

WINDOW = (1080, 1920)
TICKS = os.sysconf("SC_CLK_TCK")
TITLE_SHOWN = "タイトルシーンが表示されました。"
FIRST_FRAME = "window: the first frame is shown"
GAME_SHOWN = "通知が登録されておるぞよい"  # the play scene is up


class Xvfb:
    def __init__(self):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1200x2000x24", "-nolisten", "tcp"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise SystemExit("window_figures: Xvfb did not start")
        self.display = ":" + number
        # Ready once a client gets through; on a loaded machine that can take a moment.
        env = dict(os.environ, DISPLAY=self.display)
        for _ in range(200):
            if subprocess.run(["xdotool", "getdisplaygeometry"], env=env, capture_output=True).returncode == 0:
                return
            time.sleep(0.05)
        self.stop()
        raise SystemExit("window_figures: the X server on %s takes no clients" % self.display)

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def wait_for_line(path, text, timeout, since=0.0):
    """The monotonic time at which `text` first shows in the log file, polled every 2 ms."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            with open(path, encoding="utf-8", errors="replace") as log:
                if text in log.read():
                    return time.monotonic()
        except FileNotFoundError:
            pass
        time.sleep(0.002)
    with open(path, encoding="utf-8", errors="replace") as log:
        tail = log.read()[-800:]
    raise SystemExit(f"window_figures: \"{text}\" never came in {path}; its end:\n{tail}")


class Game:
    """One run of the game in a window of its own, with a fresh save folder."""

    def __init__(self, args, env, extra):
        self.folder = tempfile.mkdtemp(prefix="tamarku-bench-")
        self.log = os.path.join(self.folder, "game.log")
        self.env = env
        # Now and then a client of the X server is refused at once ("x11 not available") on this
        # loaded machine; such a start is made again.
        for _ in range(5):
            self.started = time.monotonic()
            self.process = subprocess.Popen(
                [args.game, "--save", os.path.join(self.folder, "save"), "--window", "%dx%d" % WINDOW,
                 "--language", "en", "--log", self.log] + extra,
                env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wait_for_line(self.log, "window: ", 30)
            with open(self.log, encoding="utf-8", errors="replace") as log:
                if "window: no display" not in log.read():
                    return
            self.process.wait()
            time.sleep(0.2)
        raise SystemExit("window_figures: the game got no window in five starts")

    def wait_for(self, text, timeout=30):
        return wait_for_line(self.log, text, timeout)

    def tap(self, x, y):
        """A click at window coordinates, through the X server as a player's mouse would."""
        window = subprocess.run(["xdotool", "search", "--sync", "--pid", str(self.process.pid)],
                                env=self.env, capture_output=True, text=True).stdout.split()
        subprocess.run(["xdotool", "mousemove", "--window", window[0], str(x), str(y), "click", "1"],
                       env=self.env, check=True)

    def cpu_over(self, seconds):
        before, start = cpu_seconds(self.process.pid), time.monotonic()
        time.sleep(seconds)
        return (cpu_seconds(self.process.pid) - before) / (time.monotonic() - start)

    def stop(self):
        """Ends the game as closing its window does; the runner's last log line counts its frames."""
        self.process.send_signal(signal.SIGTERM)
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        frames = None
        with open(self.log, encoding="utf-8", errors="replace") as log:
            for line in log:
                if line.startswith("window: ") and " frames drawn in " in line:
                    words = line.split()
                    frames = (int(words[1]), float(words[5]))
        shutil.rmtree(self.folder, ignore_errors=True)
        return frames


def to_the_wall(game):
    """From the title into the play scene: the house ad's NO, START, then the opening story's
    messages tapped away. The positions are those of the layout at 1080 x 1920."""
    game.wait_for(TITLE_SHOWN)
    time.sleep(1.0)
    game.tap(740, 1350)  # the house ad's "NO"
    time.sleep(1.0)
    game.tap(540, 1250)  # START
    time.sleep(2.0)
    for _ in range(4):
        game.tap(540, 1400)  # the next message
        time.sleep(1.0)
    time.sleep(2.0)
    with open(game.log, encoding="utf-8", errors="replace") as log:
        return GAME_SHOWN in log.read()


def idle_figures(args, env):
    print("Idle: CPU of the game on a still screen over %d s, a real window of %d x %d (GL renderer)"
          % (args.seconds, *WINDOW))
    print("  floor: the same screen drawn every frame (--redraw-every-frame), in the same run")
    def to_the_title(game):
        game.wait_for(TITLE_SHOWN)
        time.sleep(2.0)
        return True

    for screen, reach in (("the still title", to_the_title), ("a still wall", to_the_wall)):
        measured = {}
        # Interleaved: the loop that sleeps, the one that redraws, and the first again.
        for name, extra in (("sleeps", []), ("redraws", ["--redraw-every-frame"]), ("sleeps again", [])):
            game = Game(args, env, extra)
            if not reach(game):
                game.stop()
                print("  %-16s not measured: the clicks did not take the game there" % screen, flush=True)
                break
            measured[name] = game.cpu_over(args.seconds)
            game.stop()
        if len(measured) < 3:
            continue
        idle = max(measured["sleeps"], measured["sleeps again"])
        floor = measured["redraws"]
        print("  %-16s %5.2f %% of a core (%.2f and %.2f)  floor %6.1f %%  ratio %.4f  goal < 2 %%: %s"
              % (screen, 100 * idle, 100 * measured["sleeps"], 100 * measured["sleeps again"], 100 * floor,
                 idle / floor if floor else 0.0, "met" if idle < 0.02 else "NOT met"))


def moving_figures(args, env):
    print("Moving: every frame drawn anew, as while something moves, %d x %d, over %d s"
          % (*WINDOW, args.seconds))
    print("  floor: the display's 60 frames a second")
    for renderer, extra in (("GL", []), ("software", ["--software-renderer"])):
        game = Game(args, env, ["--redraw-every-frame"] + extra)
        game.wait_for(TITLE_SHOWN)
        cpu = game.cpu_over(args.seconds)
        frames, seconds = game.stop()
        rate = frames / seconds
        print("  %-9s renderer: %5.1f frames a second, %5.1f %% CPU  ratio %.2f  goal 60: %s"
              % (renderer, rate, 100 * cpu, rate / 60.0, "met" if rate >= 57 else "NOT met"))


def drop_caches():
    try:
        os.sync()
        with open("/proc/sys/vm/drop_caches", "w") as control:
            control.write("3\n")
        return True
    except OSError:
        return False


def start_figures(args, env, runs=5):
    dropped = args.drop_caches and drop_caches()
    print("Cold start, median of %d, interleaved with the floor; caches %s" %
          (runs, "dropped before each start" if dropped else
           "NOT dropped (without --drop-caches, or no permission): warm starts"))
    print("  floor: a plain SDL program opening the same window and presenting one picture")
    plain, first, title = [], [], []
    for _ in range(runs):
        if dropped:
            drop_caches()
        for _ in range(5):  # a refused X client is started again, as for the game
            start = time.monotonic()
            out = subprocess.run([args.plain, str(WINDOW[0]), str(WINDOW[1])], env=env, capture_output=True,
                                 text=True)
            if "presented" in out.stdout:
                break
        else:
            raise SystemExit("window_figures: the plain SDL program failed: " + out.stderr)
        plain.append(time.monotonic() - start)
        if dropped:
            drop_caches()
        game = Game(args, env, [])
        first.append(game.wait_for(FIRST_FRAME) - game.started)
        title.append(game.wait_for(TITLE_SHOWN) - game.started)
        game.stop()
    floor = statistics.median(plain)
    for name, values in (("the logo's first frame", first), ("the title taking taps", title)):
        value = statistics.median(values)
        print("  %-24s %7.0f ms  floor %5.0f ms  ratio %5.2f" % (name, 1000 * value, 1000 * floor, value / floor))
    print("  (the title comes after the logo's 3 s and the 0.5 s fade that the scenes prescribe)")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--plain", required=True)
    parser.add_argument("--seconds", type=float, default=30.0)
    parser.add_argument("--only", action="append", choices=["idle", "moving", "start"])
    # Dropping the page cache slows every other program of the machine for a while: asked for.
    parser.add_argument("--drop-caches", action="store_true")
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            raise SystemExit(f"window_figures: {tool} is needed (scripts/packages-bench.txt)")
    server = Xvfb()
    env = dict(os.environ, DISPLAY=server.display, SDL_VIDEODRIVER="x11")
    # The game's own choice of sound output is part of what is measured.
    env.pop("SDL_AUDIODRIVER", None)
    try:
        wanted = args.only or ["idle", "moving", "start"]
        if "idle" in wanted:
            idle_figures(args, env)
        if "moving" in wanted:
            moving_figures(args, env)
        if "start" in wanted:
            start_figures(args, env)
    finally:
        server.stop()


if __name__ == "__main__":
    sys.exit(main())
