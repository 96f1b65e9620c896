#!/usr/bin/env python3
"""Checks that a file written by `tamarku --state-out` is JSON of the documented shape.

Usage: check_state.py STATE.json   (exit status 0 when it is; the faults are printed otherwise)
"""
import json
import sys

FIELDS = {
    "scene": str,
    "playedSeconds": (int, float),
    "back": int,
    "flags": list,
    "items": list,
    "selectedItem": int,
    "showingItem": int,
    "temporaryFlags": dict,
    "otherFlags": dict,
    "minigamePlaying": bool,
    "mysteriesFound": int,
    "passcode": str,
    "dialogs": list,
    "texts": list,
}
SCENES = {"logo", "title", "game", "clear", "review", "transition", "none"}
DIALOG_KINDS = {"alert", "info", "review", "story", "native", "interstitial", "rewardVideo"}


def is_int(value):
    return isinstance(value, int) and not isinstance(value, bool)


def faults(state):
    if not isinstance(state, dict):
        yield "the top level is not an object"
        return
    if list(state) != list(FIELDS):
        yield f"the fields are {list(state)}, not {list(FIELDS)}"
    for name, kind in FIELDS.items():
        value = state.get(name)
        wrong_int = kind is int and not is_int(value)
        if wrong_int or (kind is not int and not isinstance(value, kind)):
            yield f"{name} is {value!r}"
    if state.get("scene") not in SCENES:
        yield f"scene {state.get('scene')!r} is none of {sorted(SCENES)}"
    for name in ("flags", "items"):
        if not all(is_int(n) for n in state.get(name) or []):
            yield f"{name} holds something other than integers"
    if state.get("flags") != sorted(state.get("flags") or []):
        yield "the flags are not in order"
    for name in ("temporaryFlags", "otherFlags"):
        if not all(is_int(v) for v in (state.get(name) or {}).values()):
            yield f"{name} holds something other than integers"
    for dialog in state.get("dialogs") or []:
        if not isinstance(dialog, dict) or list(dialog) != ["kind", "title", "message", "buttons"]:
            yield f"a dialog is {dialog!r}"
        elif dialog["kind"] not in DIALOG_KINDS or not all(isinstance(b, str) for b in dialog["buttons"]):
            yield f"a dialog is {dialog!r}"
    if not all(isinstance(t, str) for t in state.get("texts") or []):
        yield "texts holds something other than strings"


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        state = json.load(f)
    found = list(faults(state))
    for fault in found:
        print(fault)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
