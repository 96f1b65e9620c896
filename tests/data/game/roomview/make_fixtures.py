#!/usr/bin/env python3
"""Writes the room content, the particle files and the atlas that the room-view tests read.

Run it from anywhere; the files land next to this script. The outputs are committed, so the tests
do not need Python; rerun only when the values below change (and update the tests to match).

Every frame of the atlas is the same white pixel with its own untrimmed size: backs and overlays
are 160 x 176 (the view, shown at twice that size in the tests) unless FRAME_SIZES says other. The
frame names other than the backs start with "rv_" and the backs are numbered from 201, so they do
not meet the frames of the other tests in the process-wide frame cache.
"""
import pathlib
import plistlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent
VIEW = (160, 176)


def png(width, height, pixel):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


FRAME_SIZES = {
    "rv_anim_small.png": (80, 88),
    "rv_rot_a.png": (40, 40),
    "rv_rot_b.png": (40, 40),
    "rv_rot_c.png": (40, 40),
    "rv_rot_d.png": (40, 40),
    "rv_bead.png": (20, 20),
}
FRAME_SIZES.update({"rv_item_%d.png" % item: (100, 100) for item in range(1, 10)})

FRAMES = ["back_%d.png" % back for back in range(201, 214)] + [
    # Overlays of back 201.
    "rv_always", "rv_f3", "rv_f7", "rv_f12", "rv_unset", "rv_removed", "rv_cover", "rv_lamp_off",
    "rv_dial_1.png", "rv_dial_2.png", "rv_need", "rv_disabled", "rv_door_open", "rv_door_shut",
    # Widgets of back 202.
    "rv_sw_0_0.png", "rv_sw_1_0.png",
    # Refusal picture, mysteries, animation pictures.
    "rv_refused", "rv_mys_clock", "rv_mys_clock_fixed", "rv_mys_plant", "rv_mys_extra",
    "rv_anim_a.png", "rv_anim_b.png", "rv_anim_c.png", "rv_piece",
]


def atlas():
    frames = {}
    for name in FRAMES + sorted(FRAME_SIZES):
        width, height = FRAME_SIZES.get(name, VIEW)
        frames[name] = {"frame": {"x": 0, "y": 0, "width": 1, "height": 1}, "trim": {"x": 0, "y": 0},
                        "sourceSize": {"width": width, "height": height}}
    metadata = {"formatVersion": 1, "texture": "roomview_atlas.png", "size": {"width": 2, "height": 2}}
    return {"metadata": metadata, "frames": frames}


def area(x, y, width, height, **keys):
    return dict(x=x, y=y, width=width, height=height, **keys)


BACKS = {
    # Every kind of overlay. Flags 3, 7 and 12 are set by the tests; 9 is not.
    "201": {
        "supplements": {"0": ["rv_always"], "12": ["rv_f12"], "3": ["rv_f3", "rv_cover"],
                        "7": ["rv_f7", "rv_removed"], "9": ["rv_unset"]},
        "supplements_remove": {"0": ["rv_always"], "7": ["rv_removed"]},
        "coverNames": ["rv_cover"],
        "supplements_temporary": [
            {"key": "lamp", "values": [0], "name": "rv_lamp_off"},
            {"key": "dial", "values": [1, 2], "name": "rv_dial", "dynamic": True},
            {"key": "dial", "values": [2], "name": "rv_need", "needFlagID": 20},
            {"key": "dial", "values": [2], "name": "rv_disabled", "disableFlagID": 3},
        ],
        "supplements_other": [
            {"key": "door", "value": 1, "name": "rv_door_open"},
            {"key": "door", "value": 0, "name": "rv_door_shut"},
        ],
    },
    # Widgets and particles.
    "202": {
        "switchSprites": {"removeFlagID": 40, "name": "rv_sw", "playSE": "click.mp3",
                          "sprites": [{"count": 2}, {"count": 2}]},
        "rotateSprites": {"sprites": [
            {"name": "rv_rot_a.png"},
            {"name": "rv_rot_b.png", "needFlagID": 41},
            {"name": "rv_rot_c.png", "needFlagID": 0},
            {"name": "rv_rot_d.png", "removeFlagID": 42},
        ]},
        "sliderSprites": {"playSE": "slide.mp3", "duration": 1.5, "sprites": [{"name": "rv_bead.png"}]},
        "particles": [
            {"name": "rv_sparkle.plist", "x": 0.25, "y": 0.5, "max": 7, "startSize": 0.1, "finishSize": 0.05,
             "lifeSpan": 2.0, "speed": 0.5, "var_x": 0.1, "var_y": 0.2, "startColorRed": 1.0,
             "startColorGreen": 0.5, "startColorBlue": 0.25, "startColorAlpha": 0.75},
            {"name": "rv_sparkle.plist", "x": 0.75, "y": 0.5, "startColorRed": 0.1, "needFlagID": 43},
            {"name": "rv_sparkle.plist", "x": 0.5, "y": 0.5, "disableFlagID": 44},
        ],
    },
    "203": {
        "sliderSprites": {"duration": 0, "sprites": [{"name": "rv_bead.png"}]},
        "dragableSprite": {"name": "rv_piece", "posX": 0.5, "posY": 0.5, "borderLeft": 0.2, "borderRight": 0.8,
                           "borderBottom": 0.3, "borderTop": 0.7},
        "playSE": "enter.mp3",
    },
    "204": {"playSE": "never.mp3", "playSEWithFlag": {"flag": 45, "name": "flagged.mp3"}},
    "205": {},
    "206": {"mysteryIDs": [1, 2]},
    "207": {"mysteryID": 3, "mysteryIDs": [1, 2]},
    "208": {},
    "209": {},
    "210": {},
    "211": {},
    "212": {},
    # A keypad whose code is "1".
    "213": {"useInput": {"answer": {"answer": "1", "enFlagID": 70}}},
}

TOUCHES = {
    # Overlapping areas: the top-left pair lets a refusal through, the top-right pair does not, the
    # bottom-left one warps first, and the bottom-right quarter has no area at all.
    "205": [
        area(0, 0.5, 0.5, 0.5, needFlagIDs=[30], touchThrough=True, enFlagID=32,
             showMessage_disable={"messages": [{"text": "locked", "backColorCode": "336699"}]}),
        area(0, 0.5, 0.5, 0.5, enFlagID=31),
        area(0.5, 0.5, 0.5, 0.5, needFlagIDs=[30], disableSE="no.mp3"),
        area(0.5, 0.5, 0.5, 0.5, enFlagID=33),
        area(0, 0, 0.5, 0.5, enFlagID=35,
             priorityWarp={"flag": 34, "warp": 211, "replaceType": 0, "playSE": "whoosh.mp3"}),
    ],
    "203": [area(0, 0, 1, 1, customActionKey="drag")],
    "206": [
        area(0, 0, 0.5, 1, mysteryID=1, needReload=True),
        area(0.5, 0, 0.5, 1, mysteryID=2),
    ],
    # The left half solves the keypad and then names no action; the right half has no area.
    "213": [area(0, 0, 0.5, 1, customActionKey="input1", customActionKey_1="nothing")],
    # A whole chain: sound, animation, two messages, then the data step and an interstitial.
    "208": [
        area(0, 0, 1, 1, playSE="tap.mp3", animationID=1, enFlagID=80, showInterStitial=True,
             showMessage={"insertType": 1,
                          "messages": [{"text": "ichi", "backColorCode": "ff0000"}, {"text": "ni"}],
                          "messages_en": [{"text": "one", "backColorCode": "ff0000"}, {"text": "two"}]}),
    ],
}

ANIMATIONS = {
    "1": {"images": [["rv_anim_a.png"], ["rv_anim_b.png", "rv_anim_small.png"]],
          "ses": ["step0.mp3", "step1.mp3", "end.mp3"], "duration": 0.5},
    "2": {"images": [["rv_anim_a.png"], ["rv_anim_b.png"]], "fullScreen": True, "whiteBack": True},
    "3": {"images": [["rv_anim_a.png"], ["rv_anim_b.png"], ["rv_anim_c.png"]], "ses": ["only.mp3"]},
    "4": {"images": [["rv_anim_a.png"]], "needFlagIDs": [60]},
    "5": {"images": []},
}

MINIGAME = {
    "startFlagID": 100,
    "mysteryCount": 2,
    "mystery": {
        "1": {"enFlagID": 101, "supplements": {
            "206": {"name": "rv_mys_clock", "zOrder": 3, "correctName": "rv_mys_clock_fixed"},
            "207": {"name": "rv_mys_clock", "zOrder": 3, "correctName": ""}}},
        "2": {"enFlagID": 102, "supplements": {
            "206": {"name": "rv_mys_plant", "zOrder": 4, "correctName": ""}}},
        "3": {"enFlagID": 103, "supplements": {
            "207": {"name": "rv_mys_extra", "zOrder": 2, "correctName": ""}}},
    },
}

PANELS = {
    "209": {"x": 0.25, "y": 0.5, "width": 0.5, "ID": {"android": "panel-209"}},
    "210": {"x": 0.25, "y": 0.5, "width": 0.5, "needFlags": [8]},
}

ITEMS = {"%d" % item: {"name": "rv_item_%d.png" % item} for item in range(1, 10)}


def particle(duration, life, colour):
    return {"formatVersion": 1, "maxParticles": 10, "duration": duration, "emissionRate": 50.0, "life": life,
            "startSize": 8.0, "endSize": 2.0, "speed": 40.0, "angleVariance": 180.0,
            "startColor": dict(zip(("red", "green", "blue", "alpha"), colour)),
            "endColor": {"red": 1.0, "green": 1.0, "blue": 1.0, "alpha": 0.0}}


def write(name, value):
    with open(HERE / name, "wb") as out:
        plistlib.dump(value, out)


def main():
    write("roomview_atlas.plist", atlas())
    (HERE / "roomview_atlas.png").write_bytes(png(2, 2, lambda x, y: (255, 255, 255, 255)))
    write("back.plist", BACKS)
    write("touch.plist", TOUCHES)
    write("animation.plist", ANIMATIONS)
    write("minigame.plist", MINIGAME)
    write("panelAd.plist", PANELS)
    write("item.plist", ITEMS)
    write("particle_tap.plist", particle(0.1, 0.3, (1.0, 1.0, 1.0, 1.0)))
    write("rv_sparkle.plist", particle(1.0, 0.5, (0.2, 0.4, 1.0, 1.0)))


if __name__ == "__main__":
    main()
