#!/usr/bin/env bash
# Makes the sound fixtures of the tests (sox and lame are needed only to run this).
#   tone.mp3: one second of a 440 Hz sine, mono, 22050 Hz, 32 kbit/s.
set -euo pipefail
cd "$(dirname "$0")"
sox -n -r 22050 -c 1 -b 16 tone.wav synth 1.0 sine 440 vol 0.5
lame --quiet -b 32 tone.wav tone.mp3
rm tone.wav
