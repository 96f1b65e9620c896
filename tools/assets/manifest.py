#!/usr/bin/env python3
"""The manifest of the shipped assets: the hashes of their sources and of the files that ship.

    tools/assets/manifest.py write      (run by build.sh after a build)
    tools/assets/manifest.py check      (exit 1 and a list when anything differs)

"check" fails when a source has changed since the last build (the shipped files are stale), when a
shipped file has changed without a build, or when files came or went. The fonts folder is not
listed: it holds only fonts/faces.plist, which names the installed faces the game's fonts are, and is
written by hand.
"""
import hashlib
import os
import sys

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
MANIFEST = os.path.join("Resources", "asset-manifest.txt")
SOURCE_DIRS = [("tools/room", (".py",)), ("tools/assets", (".py", ".sh")), ("tools/atlas-packer", (".cpp", ".h", ".txt")),
               ("tools/roompack", ("RoomBuild.cpp", "RoomBuild.h")), ("tools/roomkit", ("GameFrames.cpp",)),
               ("assets/art", (".svg",))]


def files_under(folder, suffixes):
    found = []
    for root, _, names in os.walk(os.path.join(REPO, folder)):
        if "__pycache__" in root:
            continue
        for n in names:
            if n.endswith(suffixes):
                found.append(os.path.relpath(os.path.join(root, n), REPO))
    return found


# Files beside the sources that do not shape what ships.
NOT_SOURCES = {"tools/assets/manifest.py", "tools/assets/check_assets.py", "tools/room/walkthrough_check.py",
               "tools/room/preview.py"}


def sources():
    found = (p for folder, suffixes in SOURCE_DIRS for p in files_under(folder, suffixes))
    return sorted(p for p in found if p not in NOT_SOURCES and "/tests/" not in p)


def outputs():
    shipped = []
    for p in files_under("Resources", ("",)):
        if p == MANIFEST or p.startswith(os.path.join("Resources", "fonts") + os.sep) or p.endswith(".gitignore"):
            continue
        shipped.append(p)
    return sorted(shipped)


def digest(path):
    with open(os.path.join(REPO, path), "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def current():
    return [("source", p, digest(p)) for p in sources()] + [("output", p, digest(p)) for p in outputs()]


def read():
    entries = []
    with open(os.path.join(REPO, MANIFEST), encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                kind, h, p = line.split(maxsplit=2)
                entries.append((kind, p.strip(), h))
    return entries


def differences():
    try:
        recorded = {(k, p): h for k, p, h in read()}
    except FileNotFoundError:
        return ["%s is missing: run tools/assets/build.sh" % MANIFEST]
    now = {(k, p): h for k, p, h in current()}
    problems = []
    for key in sorted(set(recorded) | set(now)):
        kind, path = key
        if key not in now:
            problems.append("%s %s is gone" % (kind, path))
        elif key not in recorded:
            problems.append("%s %s is new" % (kind, path))
        elif recorded[key] != now[key]:
            problems.append("%s %s has changed" % (kind, path))
    return problems


def main():
    if sys.argv[1:] == ["write"]:
        with open(os.path.join(REPO, MANIFEST), "w", encoding="utf-8") as f:
            f.write("# sha256 of the sources of the shipped assets and of the shipped files; "
                    "written by tools/assets/manifest.py\n")
            for kind, path, h in current():
                f.write("%s %s %s\n" % (kind, h, path))
        print("manifest written")
        return 0
    if sys.argv[1:] == ["check"]:
        problems = differences()
        for p in problems:
            print(p)
        if problems:
            print("the shipped assets are not up to date: run tools/assets/build.sh")
            return 1
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
