#!/usr/bin/env python3
"""Makes every sound of the game with sox and lame.

    tools/assets/make_sounds.py OUTPUT_DIR [JOBS]

Each sound is a short recipe of sox synthesis effects (sox -R, so noise is the same on every run),
written as WAV into a scratch folder and encoded to mono MP3 with lame. Fails when the content or
the code names a sound that has no recipe here.
"""
import concurrent.futures
import os
import plistlib
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(REPO, "tools", "room"))
import content_names  # noqa: E402
import room  # noqa: E402

RATE = "44100"

NOTES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def freq(note):
    """A note such as "E5" or "F#4" as a frequency."""
    name, octave = note[:-1], int(note[-1])
    semis = NOTES[name[0]] + (1 if name.endswith("#") else 0) + (octave - 4) * 12
    return 440.0 * 2 ** (semis / 12)


def synth(*effects):
    """One sox synthesis run: a list of arguments after 'sox -n out.wav'."""
    return [list(effects)]


def tone(dur, wave, f, fade_out, gain=-6.0, extra=()):
    fade_in = min(0.005, dur / 4)
    fade_out = min(fade_out, dur - fade_in)
    return ["synth", "%g" % dur, wave, "%g" % f if not isinstance(f, str) else f, "fade", "%g" % fade_in,
            "%g" % dur, "%g" % fade_out, "gain", "%g" % gain, *extra]


def melody(notes, beat, wave="pluck", gain=-10.0):
    """Notes as (name or '-', beats); each note is its own sox run, joined afterwards."""
    parts = []
    for name, beats in notes:
        d = beat * beats
        if name == "-":
            parts.append(["synth", "%g" % d, "sine", "1", "gain", "-120"])
        else:
            parts.append(["synth", "%g" % d, wave, "%.2f" % freq(name), "fade", "0.01", "%g" % d, "%g" % (d * 0.6),
                          "gain", "%g" % gain])
    return parts


def clicks(n, gap, f=2600, dur=0.02, gain=-8.0):
    parts = []
    for i in range(n):
        parts.append(tone(dur, "square", f + (i % 3) * 180, dur * 0.8, gain))
        parts.append(["synth", "%g" % (gap * (1 + (i * 7 % 5) / 10)), "sine", "1", "gain", "-120"])
    return parts


BGM_NOTES = [("C5", 1), ("E5", 1), ("G5", 1), ("E5", 1), ("F5", 1), ("A5", 1), ("G5", 2),
             ("E5", 1), ("D5", 1), ("C5", 1), ("D5", 1), ("E5", 2), ("G4", 2),
             ("A4", 1), ("C5", 1), ("E5", 1), ("C5", 1), ("D5", 1), ("F5", 1), ("E5", 2),
             ("D5", 1), ("C5", 1), ("B4", 1), ("D5", 1), ("C5", 4)]
BASS_NOTES = [("C3", 4), ("F3", 4), ("C3", 4), ("G3", 4), ("A3", 4), ("F3", 4), ("G3", 4), ("C3", 4)]
ENDING_NOTES = [("G4", 1), ("C5", 1), ("E5", 1), ("G5", 2), ("E5", 1), ("G5", 3),
                ("A5", 1), ("G5", 1), ("F5", 1), ("E5", 1), ("D5", 2), ("C5", 2),
                ("E5", 1), ("F5", 1), ("G5", 2), ("C6", 2), ("B5", 1), ("A5", 1), ("G5", 4),
                ("F5", 1), ("E5", 1), ("D5", 1), ("E5", 1), ("C5", 4)]
ENDING_BASS = [("C3", 4), ("G3", 4), ("F3", 4), ("C3", 4), ("A3", 4), ("F3", 4), ("G3", 4), ("C3", 4)]

# name -> (list of sox runs joined in order, list of runs mixed over them, post effects)
RECIPES = {
    "cha": ([["synth", "0.08", "pinknoise", "highpass", "1500", "fade", "0", "0.08", "0.07", "gain", "6"]], [], []),
    "p": ([tone(0.07, "sine", 880, 0.03, -6), tone(0.16, "sine", 1320, 0.12, -6)], [], []),
    "pinpon": ([tone(0.45, "sine", 784, 0.4, -5), tone(0.8, "sine", 622, 0.75, -5)], [], []),
    "pig": ([["synth", "0.35", "sawtooth", "300-170", "tremolo", "28", "60", "lowpass", "1100", "fade", "0.02",
              "0.35", "0.12", "gain", "-2"]], [], []),
    "pig_1": ([["synth", "0.3", "sawtooth", "440-300", "tremolo", "32", "60", "lowpass", "1500", "fade", "0.02",
                "0.3", "0.1", "gain", "-2"]], [], []),
    "clap": ([["synth", "2.6", "pinknoise", "tremolo", "13", "95", "bandpass", "2200", "1800", "fade", "0.15",
               "2.6", "1.0", "gain", "2"]], [], []),
    "bgm": (melody(BGM_NOTES, 0.3), [melody(BASS_NOTES, 0.3, "triangle", -20)], ["reverb", "20"]),
    "ending": (melody(ENDING_NOTES, 0.27), [melody(ENDING_BASS, 0.27, "triangle", -20)], ["reverb", "25"]),
    "gatagata": ([part for i in range(6) for part in (
        ["synth", "0.06", "brownnoise", "lowpass", "700", "fade", "0", "0.06", "0.05", "gain", "4"],
        ["synth", "%g" % (0.05 + (i % 2) * 0.04), "sine", "1", "gain", "-120"])], [], []),
    "weeen": ([["synth", "1.3", "sine", "110-230", "fade", "0.1", "1.3", "0.5", "gain", "-6"]],
              [[["synth", "1.3", "pinknoise", "lowpass", "600", "fade", "0.3", "1.3", "0.5", "gain", "-16"]]], []),
    "keyboard": (clicks(9, 0.09), [], []),
    "keyboard_1": (clicks(6, 0.07, 2300), [], []),
    "drumroll": ([["synth", "3.6", "brownnoise", "tremolo", "24", "90", "lowpass", "1800", "fade", "0.3", "3.6",
                   "0.05", "gain", "0"],
                  ["synth", "0.6", "pinknoise", "highpass", "3000", "fade", "0", "0.6", "0.55", "gain", "-2"]], [], []),
    "manager_sigh": ([["synth", "1.1", "brownnoise", "bandpass", "700", "500", "fade", "0.25", "1.1", "0.7", "gain",
                       "6"]], [], []),
    "unlock": (clicks(2, 0.06, 1500, 0.03, -4) + [tone(0.4, "sine", 1046, 0.35, -8)], [], []),
    "buzzer": ([tone(0.45, "square", 160, 0.1, -14)], [], []),
    "click": ([tone(0.03, "sine", 2500, 0.02, -6)], [], []),
    "lamp": ([tone(0.04, "square", 900, 0.03, -12), tone(0.05, "sine", 1800, 0.04, -10)], [], []),
    "scissors": ([["synth", "0.07", "whitenoise", "highpass", "3500", "fade", "0", "0.07", "0.05", "gain", "-6"],
                  ["synth", "0.05", "sine", "1", "gain", "-120"],
                  ["synth", "0.09", "whitenoise", "highpass", "3000", "fade", "0", "0.09", "0.07", "gain", "-6"]],
                 [], []),
    "blind": ([["synth", "0.5", "pinknoise", "bandpass", "1200", "900", "tremolo", "40", "60", "fade", "0.02",
                "0.5", "0.2", "gain", "-4"]], [], []),
    "button": ([tone(0.08, "sine", 1000, 0.04, -8)], [], []),
    "fridge_open": ([["synth", "0.3", "brownnoise", "lowpass", "400", "fade", "0.01", "0.3", "0.25", "gain", "6"]],
                    [], []),
    "fridge_hum": ([["synth", "1.5", "sine", "60", "fade", "0.3", "1.5", "0.6", "gain", "-10"]],
                   [[["synth", "1.5", "sine", "120", "fade", "0.3", "1.5", "0.6", "gain", "-18"]]], []),
    "boop": ([["synth", "0.16", "sine", "520-330", "fade", "0.005", "0.16", "0.08", "gain", "-5"]], [], []),
    "slide": ([["synth", "0.25", "pinknoise", "lowpass", "900", "fade", "0.02", "0.25", "0.1", "gain", "-2"]], [], []),
    "thud": ([["synth", "0.3", "sine", "90-50", "fade", "0", "0.3", "0.28", "gain", "-2"]], [], []),
    "gacha": (clicks(7, 0.05, 1200, 0.025, -6) + [tone(0.12, "sine", 700, 0.1, -8)], [], []),
    "eat": ([part for i in range(3) for part in (
        ["synth", "0.09", "brownnoise", "bandpass", "900", "600", "fade", "0", "0.09", "0.07", "gain", "4"],
        ["synth", "0.08", "sine", "1", "gain", "-120"])], [], []),
    "capsule": ([["synth", "0.12", "sine", "500-1300", "fade", "0", "0.12", "0.08", "gain", "-4"]], [], []),
}


def run(cmd):
    done = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        raise RuntimeError("%s failed: %s" % (" ".join(cmd), done.stderr.strip()))


def render(name, scratch):
    """Renders one recipe to scratch/name.wav and returns the WAV's path."""
    sequence, layers, post = RECIPES[name]

    def join(runs, out):
        pieces = []
        for i, effects in enumerate(runs):
            piece = os.path.join(scratch, "%s_%s_%d.wav" % (name, os.path.basename(out)[:-4], i))
            run(["sox", "-R", "-n", "-r", RATE, "-c", "1", "-b", "16", piece] + effects)
            pieces.append(piece)
        if len(pieces) == 1:
            os.replace(pieces[0], out)
        else:
            run(["sox", "-R"] + pieces + [out])

    main = os.path.join(scratch, name + "_main.wav")
    join(sequence, main)
    sources = [main]
    for i, layer in enumerate(layers):
        path = os.path.join(scratch, "%s_layer%d.wav" % (name, i))
        join(layer, path)
        sources.append(path)
    out = os.path.join(scratch, name + ".wav")
    if len(sources) == 1 and not post:
        os.replace(main, out)
    else:
        mix = ["-m"] + sources if len(sources) > 1 else sources
        run(["sox", "-R"] + mix + [out] + post + ["norm", "-3"])
    return out


def make(name, out_dir, scratch):
    wav = render(name, scratch)
    run(["lame", "--quiet", "-m", "m", "-b", "96", "--resample", "44.1", wav, os.path.join(out_dir, name + ".mp3")])
    return name


def wanted_sounds():
    res = os.path.join(REPO, "Resources", "res")
    content = {}
    for name in ("back.plist", "touch.plist", "item.plist", "animation.plist"):
        with open(os.path.join(res, name), "rb") as f:
            content[name] = plistlib.load(f)
    return content_names.sounds(content) | set(room.CODE_SOUNDS)


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    out_dir = sys.argv[1]
    jobs = int(sys.argv[2]) if len(sys.argv) > 2 else 2
    missing = sorted(n for n in wanted_sounds() if n[:-4] not in RECIPES)
    if missing:
        print("no recipe for: " + ", ".join(missing), file=sys.stderr)
        return 1
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as scratch, concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        done = list(pool.map(lambda n: make(n, out_dir, scratch), sorted(RECIPES)))
    print("%d sounds made in %s" % (len(done), out_dir))
    return 0


if __name__ == "__main__":
    sys.exit(main())
