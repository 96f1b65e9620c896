#!/usr/bin/python3
"""Writes the browser edition's fonts: the game's faces cut down to the characters it can show.

    web/subset_fonts.py OUT_DIR TEXT_SOURCE...

Every character of the TEXT_SOURCE files and folders (the room's content lists and the game's code,
whose texts are in four languages) is kept, with printable ASCII; the rest of each face goes. Writes
into OUT_DIR the game's four faces (Classes/Utils/GameFonts.h: the rounded face, the Chinese and
Korean face, the Latin face every language's Latin letters draw in, the symbols face) and
"system.otf", which stands in for the system font (the Japanese face of Noto Sans CJK, as on a
Debian desktop), each with its copyright file beside it.
"""
import os
import sys
import logging

from fontTools import subset
from fontTools.ttLib import TTFont

ROUNDED = "/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf"
CJK_COLLECTION = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
LATIN = "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf"
SYMBOLS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
# (file the game opens, source, face in the source, Debian package for the copyright file)
FACES = [
    ("DiruruVoded.ttf", ROUNDED, 0, "fonts-motoya-l-maruberi"),
    ("NotoSansCJKkr-DemiLight.otf", CJK_COLLECTION, 1, "fonts-noto-cjk"),
    ("Quicksand-Medium.ttf", LATIN, 0, "fonts-quicksand"),
    ("DejaVuSans.ttf", SYMBOLS, 0, "fonts-dejavu-core"),
    ("system.otf", CJK_COLLECTION, 0, "fonts-noto-cjk"),
]
TEXT_SUFFIXES = (".plist", ".cpp", ".h", ".json", ".txt")


def characters_of(sources):
    found = set(chr(c) for c in range(0x20, 0x7F))
    found.update("\u3000\u30fb\u2026\u00a0")  # the ideographic space, middle dot, ellipsis, no-break space
    for source in sources:
        paths = [source]
        if os.path.isdir(source):
            paths = [os.path.join(folder, name) for folder, _, names in os.walk(source) for name in names
                     if name.endswith(TEXT_SUFFIXES)]
        for path in paths:
            with open(path, encoding="utf-8", errors="ignore") as f:
                found.update(c for c in f.read() if c.isprintable() or c == "\u3000")
    return found


def write_face(source, face, characters, target):
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.layout_features = ["*"]
    font = TTFont(source, fontNumber=face, lazy=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in characters])
    subsetter.subset(font)
    temporary = target + ".tmp"
    font.save(temporary)
    os.replace(temporary, target)


def main():
    if len(sys.argv) < 3:
        print("usage: web/subset_fonts.py OUT_DIR TEXT_SOURCE...", file=sys.stderr)
        return 2
    out = sys.argv[1]
    missing = [(source, package) for _, source, _, package in FACES if not os.path.exists(source)]
    if missing:
        print("fonts: missing %s; install %s" % (", ".join(source for source, _ in missing),
                                                 " and ".join(sorted(set(package for _, package in missing)))),
              file=sys.stderr)
        return 1
    logging.getLogger("fontTools.subset").setLevel(logging.ERROR)
    characters = characters_of(sys.argv[2:])
    os.makedirs(out, exist_ok=True)
    for name, source, face, package in FACES:
        target = os.path.join(out, name)
        write_face(source, face, characters, target)
        copyright_file = "/usr/share/doc/%s/copyright" % package
        if os.path.exists(copyright_file):
            with open(copyright_file, "rb") as f, open(target + ".copyright", "wb") as g:
                g.write(f.read())
        print("fonts: %s, %d characters asked for, %d KB" % (name, len(characters), os.path.getsize(target) // 1024))
    return 0


if __name__ == "__main__":
    sys.exit(main())
