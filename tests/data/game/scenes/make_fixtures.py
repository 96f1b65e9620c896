#!/usr/bin/env python3
"""Writes the small room that the scene-flow tests play: content, atlases, pictures, confetti.

Run it from anywhere; the files land next to this script. The outputs are committed, so the tests
do not need Python.

The room: back 4 has all three arrows (left to 5, right to 6 with two temporary flags and its own
sound, centre to 7 with the slow fade) and a mystery; back 5 leads back right and has the second
mystery; backs 6 and 7 lead back to 4; back 9 has no arrow at all. A tap on the lower left of back 4
sets flags 37 and 38 and moves to back 9, whose entry action is the ending. The minigame starts with
flag 100 and has two mysteries.
"""
import pathlib
import plistlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent


def png(width, height, colour):
    rows = b"".join(b"\x00" + bytes(colour) * width for _ in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def write_plist(name, value):
    with open(HERE / name, "wb") as f:
        plistlib.dump(value, f, sort_keys=True)


def rect(x, y, w, h):
    return {"x": x, "y": y, "width": w, "height": h}


# One atlas per group of frames, so that every one of the eight atlases is read at start-up.
ATLASES = [
    {f"back_{n}.png": (100, 110) for n in (4, 5, 6, 7, 9)},
    {"room_image.png": (200, 150), "room_image_1.png": (160, 120)},
    {"left_arrow.png": (40, 40), "center_arrow.png": (40, 40), "right_arrow.png": (40, 40)},
    {"item_key.png": (50, 50), "item_coin.png": (40, 40), "close.png": (20, 20)},
    {"mystery_cup.png": (100, 110), "mystery_clock.png": (100, 110)},
    {f"ending_{n}.png": (100, 110) for n in range(4)},
    {"particle_dot.png": (8, 8)},
    {},
]


def write_atlases():
    for index, frames in enumerate(ATLASES):
        x = 0
        entries = {}
        for name, (w, h) in sorted(frames.items()):
            entries[name] = {"frame": rect(x, 0, w, h)}
            x += w
        width = max(x, 1)
        height = max([h for (_, h) in frames.values()] + [1])
        (HERE / f"atlas{index}.png").write_bytes(png(width, height, (200, 200, 200, 255)))
        metadata = {"formatVersion": 1, "texture": f"atlas{index}.png", "size": {"width": width, "height": height}}
        write_plist(f"atlas{index}.plist", {"metadata": metadata, "frames": entries})


PICTURES = {
    "logo.png": (90, 30),
    "info.png": (32, 32),
    "twitter.png": (40, 40),
    "facebook.png": (40, 40),
    "line.png": (40, 40),
    "switchBack.png": (80, 40),
    "thumb.png": (40, 40),
    "houseAd0.png": (120, 80),
    "houseAd1.png": (120, 80),
}


def arrow(warp, **extra):
    entry = {"warpID": warp}
    entry.update(extra)
    return entry


BACKS = {
    "4": {
        "arrow_left": arrow(5),
        "arrow_right": arrow(6, setTemporaryFlags=[{"key": "door", "value": 1}, {"key": "door", "value": 2}],
                             playSE="door.mp3"),
        "arrow_center": arrow(7, animate=4),
        "mysteryID": 1,
    },
    "5": {"arrow_right": arrow(4), "mysteryID": 2},
    "6": {"arrow_left": arrow(4)},
    "7": {"arrow_center": arrow(4)},
    "9": {"customActionKey": "clear"},
}

TOUCHES = {
    "4": [
        # The way out: two flags and the move to the back whose entry is the ending.
        {"x": 0.0, "y": 0.0, "width": 0.5, "height": 0.5, "enFlagID": 37,
         "enFlagIDWithOtherFlag": {"flagIDs": [37], "enFlagID": 38}, "warpID": 9},
        {"x": 0.5, "y": 0.5, "width": 0.5, "height": 0.5, "mysteryID": 1},
    ],
    "5": [{"x": 0.5, "y": 0.5, "width": 0.5, "height": 0.5, "mysteryID": 2}],
}

ITEMS = {
    "1": {"name": "item_key.png"},
    "2": {"name": "item_coin.png"},
    "3": {"name": "item_nowhere.png"},
}

MINIGAME = {
    "startFlagID": 100,
    "mysteryCount": 2,
    "mystery": {
        "1": {"enFlagID": 101, "supplements": {"4": {"name": "mystery_cup.png", "zOrder": 1, "correctName": ""}}},
        "2": {"enFlagID": 102, "supplements": {"5": {"name": "mystery_clock.png", "zOrder": 1, "correctName": ""}}},
    },
}

FLAGS = {
    "37": {"hint_en": "Look under the desk.", "hint_ja": "机の下を見てみよう。"},
    "38": {"hint_en": "The door is waiting.", "hint_ja": "ドアが待っている。"},
}

CONFETTI = {
    "formatVersion": 1,
    "maxParticles": 20,
    "duration": 3.0,
    "emissionRate": 10.0,
    "life": 4.0,
    "angle": 270.0,
    "angleVariance": 10.0,
    "texture": "particle_dot.png",
}


def main():
    write_atlases()
    for name, (w, h) in PICTURES.items():
        (HERE / name).write_bytes(png(w, h, (90, 140, 200, 255)))
    write_plist("back.plist", BACKS)
    write_plist("touch.plist", TOUCHES)
    write_plist("item.plist", ITEMS)
    write_plist("minigame.plist", MINIGAME)
    write_plist("flag.plist", FLAGS)
    write_plist("animation.plist", {})
    write_plist("panelAd.plist", {})
    write_plist("particle_texture.plist", CONFETTI)


if __name__ == "__main__":
    main()
