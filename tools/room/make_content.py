#!/usr/bin/env python3
"""Writes the room's content property lists and particle definitions from room.py.

    tools/room/make_content.py [OUTPUT_DIR]     (default: Resources/res)

The lists are written with sorted keys, so the same room always gives the same bytes. Before
writing, the room is checked for references that lead nowhere (a warp to a back that does not
exist, an item or animation that is not defined, a hint for a flag the room never sets).
"""
import os
import plistlib
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import room  # noqa: E402

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def keyed(table):
    return {str(k): v for k, v in sorted(table.items())}


def content():
    return {
        "back.plist": keyed(room.BACKS),
        "touch.plist": keyed(room.TOUCHES),
        "item.plist": keyed(room.ITEMS),
        "animation.plist": keyed(room.ANIMATIONS),
        "minigame.plist": room.minigame(),
        "panelAd.plist": keyed(room.PANEL_ADS),
        "flag.plist": keyed(room.HINTS),
    }


def flags_set_by_room():
    """Every flag that some part of the room can set."""
    found = set()

    def walk(value, parent_key=""):
        if isinstance(value, dict):
            for k, v in value.items():
                if k == "enFlagID" and isinstance(v, int):
                    found.add(v)
                walk(v, k)
        elif isinstance(value, list):
            for v in value:
                walk(v, parent_key)

    walk(room.BACKS)
    walk(room.TOUCHES)
    walk(room.ITEMS)
    walk(room.minigame())
    return found


def check():
    problems = []
    backs = set(room.BACKS)
    if 4 not in backs:
        problems.append("back 4, where every game starts, is missing")

    def warp_target(where, target):
        if target > 0 and target not in backs:
            problems.append("%s leads to back %d, which does not exist" % (where, target))

    for back, record in room.BACKS.items():
        for key in ("arrow_left", "arrow_center", "arrow_right"):
            if key in record:
                warp_target("the %s of back %d" % (key, back), record[key]["warpID"])
    for back, records in room.TOUCHES.items():
        if back not in backs:
            problems.append("touch records for back %d, which does not exist" % back)
        for i, t in enumerate(records):
            where = "touch %d of back %d" % (i, back)
            warp_target(where, t.get("warpID", 0))
            if "priorityWarp" in t:
                warp_target(where, t["priorityWarp"]["warp"])
            for item_id in [t.get("getItemID", 0)] + t.get("needItemIDs", []):
                if item_id > 0 and item_id not in room.ITEMS:
                    problems.append("%s names item %d, which does not exist" % (where, item_id))
            if t.get("animationID", 0) and t["animationID"] not in room.ANIMATIONS:
                problems.append("%s plays animation %d, which does not exist" % (where, t["animationID"]))
            for k in ("x", "y", "width", "height"):
                if not 0 <= t[k] <= 1:
                    problems.append("%s has %s %s outside 0 to 1" % (where, k, t[k]))
    for item_id, record in room.ITEMS.items():
        for t in record.get("touches", []):
            for new_id in t.get("change", {}).get("getItemIDs", []):
                if new_id not in room.ITEMS:
                    problems.append("item %d turns into item %d, which does not exist" % (item_id, new_id))
    settable = flags_set_by_room() | {room.MINIGAME_START_FLAG}
    for flag in room.HINTS:
        if flag not in settable:
            problems.append("flag %d has a hint but nothing sets it" % flag)
    start = room.MINIGAME_START_FLAG
    main_flags = [f for f in flags_set_by_room() if f < start]
    if any(f >= start for f in main_flags) or max(main_flags) >= start:
        problems.append("a main-game flag is not below the minigame's start flag")
    for mid, m in room.MYSTERIES.items():
        record = room.BACKS[m["back"]]
        if mid != record.get("mysteryID") and mid not in record.get("mysteryIDs", []):
            problems.append("mystery %d is not named by back %d" % (mid, m["back"]))
    return problems


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(REPO, "Resources", "res")
    problems = check()
    if problems:
        for p in problems:
            print("room: " + p, file=sys.stderr)
        return 1
    os.makedirs(out, exist_ok=True)
    for name, value in list(content().items()) + list(room.PARTICLES.items()):
        with open(os.path.join(out, name), "wb") as f:
            plistlib.dump(value, f, sort_keys=True)
    print("content written to %s" % out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
