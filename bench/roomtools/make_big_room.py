#!/usr/bin/env python3
"""Writes a room of ten times the backs of a room, for the solver's and the lint's figures.

    bench/roomtools/make_big_room.py ROOM OUT [COPIES]

ROOM is a room folder in the layout of Resources/ (content lists in res/, atlases beside it). OUT
gets COPIES (10 by default) of every back: copy k of back B is back B + 1000 k, with its arrows and
warps led into copy k, so that each copy is the whole room once more (the minigame's mysteries stay
in the first); back 4 of each copy leads on to the next copy through its centre arrow. The copies
set the same flags and give the same items; every state has ten times the views to act in, and a
state in a view that plain moves do not join to others counts once for each copy (the bundled
room's 233 thousand states become 1.8 million). The atlases gain the pictures of the new backs (the
same pictures under the new names); every other file is copied, as the tools read no room file
through a symbolic link.
"""
import copy
import os
import pathlib
import plistlib
import shutil
import sys

STEP = 1000


def shifted_touch(touch, k):
    t = copy.deepcopy(touch)
    if t.get("warpID", 0) > 0:
        t["warpID"] += STEP * k
    if "priorityWarp" in t:
        t["priorityWarp"]["warp"] += STEP * k
    if "warpWithFlags" in t and "warpID" in t["warpWithFlags"]:
        t["warpWithFlags"]["warpID"] += STEP * k
    return t


def shifted_back(back, k):
    b = copy.deepcopy(back)
    b.pop("mysteryID", None)
    b.pop("mysteryIDs", None)
    for key in ("arrow_left", "arrow_center", "arrow_right"):
        if key in b and b[key].get("warpID", 0) > 0:
            b[key]["warpID"] += STEP * k
    return b


def copy_entry(entry, target):
    if entry.is_dir():
        shutil.copytree(entry, target)
    else:
        shutil.copyfile(entry, target)


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    room, out = pathlib.Path(sys.argv[1]).resolve(), pathlib.Path(sys.argv[2])
    copies = int(sys.argv[3]) if len(sys.argv) == 4 else 10
    res = room / "res" if (room / "res" / "back.plist").exists() else room
    backs = plistlib.loads((res / "back.plist").read_bytes())
    touches = plistlib.loads((res / "touch.plist").read_bytes())
    ids = [int(k) for k in backs]
    big_backs, big_touches = dict(backs), dict(touches)
    for k in range(1, copies):
        for b in ids:
            big_backs[str(b + STEP * k)] = shifted_back(backs[str(b)], k)
            big_touches[str(b + STEP * k)] = [shifted_touch(t, k) for t in touches.get(str(b), [])
                                              if "mysteryID" not in t]
    for k in range(copies):
        start = big_backs[str(4 + STEP * k)]
        start["arrow_center"] = {"warpID": 4 + STEP * ((k + 1) % copies)}

    out_res = out / "res" if res != room else out
    out_res.mkdir(parents=True, exist_ok=True)
    for entry in res.iterdir():
        target = out_res / entry.name
        if entry.name in ("back.plist", "touch.plist") or target.exists() or target.is_symlink():
            continue
        copy_entry(entry, target)
    (out_res / "back.plist").write_bytes(plistlib.dumps(big_backs, sort_keys=True))
    (out_res / "touch.plist").write_bytes(plistlib.dumps(big_touches, sort_keys=True))
    if res == room:
        return
    for entry in room.iterdir():
        target = out / entry.name
        if entry.name == "res" or target.exists() or target.is_symlink():
            continue
        atlas = plistlib.loads(entry.read_bytes()) if entry.suffix == ".plist" else {}
        if "frames" in atlas:
            frames = atlas["frames"]
            for b in ids:
                name = "back_%d.png" % b
                if name in frames:
                    for k in range(1, copies):
                        frames["back_%d.png" % (b + STEP * k)] = frames[name]
            target.write_bytes(plistlib.dumps(atlas, sort_keys=True))
        else:
            copy_entry(entry, target)


if __name__ == "__main__":
    main()
