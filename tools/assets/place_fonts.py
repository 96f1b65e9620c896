#!/usr/bin/env python3
"""Places the game's four fonts from Debian's font packages under the names the game asks for.

    tools/assets/place_fonts.py [FONTS_DIR]      (default: Resources/fonts)

- "DiruruVoded.ttf": Motoya L Maruberi, a rounded Japanese face (fonts-motoya-l-maruberi,
  Apache-2.0), copied as it is.
- "NotoSansCJKkr-DemiLight.otf": the Korean face (Noto Sans CJK KR Regular) of the Noto Sans CJK
  collection (fonts-noto-cjk, SIL OFL 1.1), written out of the collection as a font file of its
  own, so that a reader that opens face 0 gets the Korean face. It covers Chinese as well.
- "Quicksand-Medium.ttf": Quicksand Medium, a rounded, proportional Latin face (fonts-quicksand,
  SIL OFL 1.1), copied as it is; the Latin letters of every language draw in it.
- "DejaVuSans.ttf": DejaVu Sans (fonts-dejavu-core, a free licence), copied as it is: the symbols,
  arrows and emoticons the other faces lack.

The packages' copyright files are copied beside the fonts. Files that are already up to date are
left alone, so the build can run this every time.
"""
import os
import shutil
import struct
import sys

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ROUNDED = "/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf"
CJK_COLLECTION = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
LATIN = "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf"
SYMBOLS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
KOREAN_FACE = 1
COPYRIGHTS = {"fonts-motoya-l-maruberi": "DiruruVoded.ttf", "fonts-noto-cjk": "NotoSansCJKkr-DemiLight.otf",
              "fonts-quicksand": "Quicksand-Medium.ttf", "fonts-dejavu-core": "DejaVuSans.ttf"}


def face_from_collection(data, index):
    """One face of a TrueType/OpenType collection as a standalone font file."""
    if data[:4] != b"ttcf":
        raise ValueError("not a font collection")
    count = struct.unpack(">I", data[8:12])[0]
    if index >= count:
        raise ValueError("the collection has %d faces" % count)
    offset = struct.unpack(">I", data[12 + 4 * index:16 + 4 * index])[0]
    sfnt_version, num_tables = struct.unpack(">IH", data[offset:offset + 6])
    records = []
    for i in range(num_tables):
        tag, checksum, table_offset, length = struct.unpack(">4sIII", data[offset + 12 + 16 * i:offset + 28 + 16 * i])
        records.append((tag, checksum, table_offset, length))
    records.sort()
    search = 1
    selector = 0
    while search * 2 <= num_tables:
        search *= 2
        selector += 1
    header = struct.pack(">IHHHH", sfnt_version, num_tables, search * 16, selector, num_tables * 16 - search * 16)
    position = 12 + 16 * num_tables
    directory = b""
    tables = b""
    head_at = None
    for tag, checksum, table_offset, length in records:
        if tag == b"head":
            head_at = position
        directory += struct.pack(">4sIII", tag, checksum, position, length)
        table = data[table_offset:table_offset + length]
        table += b"\0" * ((4 - length % 4) % 4)
        tables += table
        position += len(table)
    font = bytearray(header + directory + tables)
    if head_at is not None:
        # The whole-file checksum lives in head.checkSumAdjustment (byte 8 of the table).
        font[head_at + 8:head_at + 12] = b"\0\0\0\0"
        total = sum(struct.unpack(">%dI" % (len(font) // 4), bytes(font))) & 0xFFFFFFFF
        font[head_at + 8:head_at + 12] = struct.pack(">I", (0xB1B0AFBA - total) & 0xFFFFFFFF)
    return bytes(font)


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    temporary = "%s.%d.tmp" % (path, os.getpid())  # two builds may place the fonts at once
    with open(temporary, "wb") as f:
        f.write(data)
    os.replace(temporary, path)
    return True


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(REPO, "Resources", "fonts")
    missing = [p for p in (ROUNDED, CJK_COLLECTION, LATIN, SYMBOLS) if not os.path.exists(p)]
    if missing:
        print("fonts: missing %s; install fonts-motoya-l-maruberi, fonts-noto-cjk, fonts-quicksand and "
              "fonts-dejavu-core"
              % ", ".join(missing), file=sys.stderr)
        return 1
    os.makedirs(out, exist_ok=True)
    with open(ROUNDED, "rb") as f:
        write_if_changed(os.path.join(out, "DiruruVoded.ttf"), f.read())
    with open(CJK_COLLECTION, "rb") as f:
        write_if_changed(os.path.join(out, "NotoSansCJKkr-DemiLight.otf"), face_from_collection(f.read(), KOREAN_FACE))
    for source, name in ((LATIN, "Quicksand-Medium.ttf"), (SYMBOLS, "DejaVuSans.ttf")):
        with open(source, "rb") as f:
            write_if_changed(os.path.join(out, name), f.read())
    for package, font in COPYRIGHTS.items():
        source = "/usr/share/doc/%s/copyright" % package
        if os.path.exists(source):
            target = os.path.join(out, font + ".copyright")
            with open(source, "rb") as f:
                write_if_changed(target, f.read())
    return 0


if __name__ == "__main__":
    sys.exit(main())
