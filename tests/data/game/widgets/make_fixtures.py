#!/usr/bin/env python3
"""Writes the room content and the atlas that the puzzle and close-up tests read.

Run it from anywhere; the files land next to this script. The outputs are committed, so the tests
do not need Python; rerun only when the values below change (and update the tests to match).

Every frame of the atlas is the same white pixel with its own untrimmed size, so the pictures have
the sizes the tests compute with: backs are 1000 x 1100 (the room view's band), the other pictures
1000 x 600 unless FRAME_SIZES says other.
"""
import pathlib
import plistlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent
VIEW = (1000, 600)


def png(width, height, pixel):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


FRAME_SIZES = {
    "box.png": (200, 100),
    "handle.png": (300, 200),
    "wheel.png": (200, 200),
    "close.png": (100, 100),
}
for item in range(1, 10):
    FRAME_SIZES["item_%d.png" % item] = (400, 400)
FRAME_SIZES.update({"item_1_a.png": (400, 400), "item_1_b.png": (400, 400)})

BACK_IDS = (4, 26, 27, 32, 47, 100, 101, 102, 103, 104, 105, 106, 107, 108, 110, 111, 112, 120, 130, 131, 140,
            141, 150, 151)
for back in BACK_IDS:
    FRAME_SIZES["back_%d.png" % back] = (1000, 1100)

VIEW_FRAMES = [
    "key_%d.png" % digit for digit in range(1, 6)
] + [
    "dial_0_0.png", "dial_0_1.png", "dial_0_2.png", "dial_1_0.png", "dial_1_1.png", "dial_1_2.png",
    "dial_2_1.png", "dial_2_2.png", "dial_over_0.png", "dial_over_1.png", "dial_over_flag.png",
    "dial_over_2.png",
] + ["lamp_%d_%d.png" % (n, k) for n in range(3) for k in range(2)] + [
    "lever_0_0.png", "lever_0_1.png", "lever_1_0.png", "lever_1_1.png", "lever_1_2.png", "lever_2_0.png",
    "lever_3_0.png", "lever_3_1.png", "lever_4_0.png", "lever_4_1.png",
] + ["safe_%d_%d.png" % (n, k) for n in range(2) for k in range(3)] + [
    "slot_%d_%d.png" % (n, k) for n in range(3) for k in range(1, 4)
] + ["peg_%d_%d.png" % (n, k) for n in range(2) for k in range(1, 3)] + [
    "bead_a.png", "bead_b.png", "bead_c.png", "bead_mark.png", "hand.png", "gear.png", "box_goal.png",
    "anim_a.png",
    # The staged scenes' own pictures.
    "sup_32_on.png", "anim_32_0.png", "anim_32_sweat.png", "anim_32_left.png", "anim_32_right.png",
    "anim_32_cover.png", "anim_32_1.png", "sup_26_screen.png", "sup_26_screen_1.png", "sup_26_roulette.png",
    "sup_26_needle.png", "anim_47_run_0.png", "anim_47_run_1.png", "sup_47_screen_1.png", "cloud_0.png",
    "cloud_1.png", "cloud_2.png", "ending_0.png", "ending_1.png", "ending_2.png", "ending_3.png",
]


def atlas():
    frames = {}
    for name in VIEW_FRAMES + sorted(FRAME_SIZES):
        width, height = FRAME_SIZES.get(name, VIEW)
        frames[name] = {"frame": {"x": 0, "y": 0, "width": 1, "height": 1}, "trim": {"x": 0, "y": 0},
                        "sourceSize": {"width": width, "height": height}}
    metadata = {"formatVersion": 1, "texture": "widgets_atlas.png", "size": {"width": 2, "height": 2}}
    return {"metadata": metadata, "frames": frames}


def pos(x, y):
    return {"x": x, "y": y}


BACKS = {
    "4": {},
    "26": {},
    "27": {},
    "32": {},
    "47": {},
    # Keypad: four characters at most, the answer has four.
    "100": {
        "useInput": {
            "playSE": "key.mp3", "maxLength": 4, "disableFlagID": 19,
            "animateSupplements": {str(d): "key_%d.png" % d for d in range(1, 6)},
            "answer": {"answer": "1234", "enFlagID": 20, "playSE": "ok.mp3"},
        },
    },
    # Keypad that takes three characters of a four-character answer.
    "107": {"useInput": {"maxLength": 3, "answer": {"answer": "1234", "enFlagID": 20}}},
    # Keypad without a length limit whose code counts only after flag 18.
    "108": {"useInput": {"answer": {"answer": "12", "enFlagID": 20, "needFlagIDs": [18]}}},
    # Three switches of three states: remembered, faded, and one that starts empty with overlays.
    "101": {
        "switchSprites": {
            "name": "dial", "playSE": "click.mp3", "disableFlagID": 39,
            "answer": {"answer": "120", "enFlagID": 21, "playSE": "ok.mp3"},
            "sprites": [
                {"count": 3, "memory": True},
                {"count": 3, "memory": True, "animate": {"duration": 0.5, "playSE": "fade.mp3"}},
                {"count": 3, "defaultEmpty": True, "supplements": {
                    "0": {"0": [{"name": "dial_over_0.png"}]},
                    "1": {"0": [{"name": "dial_over_1.png"}], "30": [{"name": "dial_over_flag.png"}]},
                    "2": {"0": [{"name": "dial_over_2.png", "removeFlagID": 31}]},
                }},
            ],
        },
    },
    # Switches whose passcode is the order of the presses.
    "102": {
        "switchSprites": {
            "name": "lamp", "useOrder": True, "answer": {"answer": "201", "enFlagID": 22},
            "sprites": [{"count": 2}, {"count": 2}, {"count": 2}],
        },
    },
    # One change only, one needing flag 12, one without states, two sharing a store key.
    "103": {
        "switchSprites": {
            "name": "lever", "answer": {"answer": "1011", "enFlagID": 23, "needFlagIDs": [13]},
            "sprites": [
                {"count": 2, "noReverse": True},
                {"count": 3, "needFlagID": 12},
                {"count": 0},
                {"count": 2, "memory": True, "temporaryFlagKey": "shared_lever"},
                {"count": 2, "memory": True, "temporaryFlagKey": "shared_lever"},
            ],
        },
    },
    # A solved group shows its solution; the second switch has a secure state of its own.
    "104": {
        "switchSprites": {
            "name": "safe", "answer": {"answer": "21", "secure": True, "enFlagID": 24},
            "sprites": [{"count": 3}, {"count": 3, "secure": {"flag": 25, "index": 2}}],
        },
    },
    # Three places holding pieces 2, 1 and nothing; item 7 is piece 3.
    "105": {
        "orderSprites": {
            "name": "slot", "playSE": "slide.mp3", "selectedZorder": 5, "disableFlagID": 28,
            "setItem": [{"needItemID": 7, "enFlagID": 26, "setIndex": 3}],
            "answer": {"answer": "123", "enFlagID": 27, "playSE": "ok.mp3"},
            "sprites": [
                {"index": {"default": 2}},
                {"index": {"default": 1}, "distance": {"x": 0.1, "y": 0.2}},
                {"index": {"default": 0}, "temporaryFlagKey": "slot_empty"},
            ],
        },
    },
    # A solved order group, and a piece given by a flag.
    "106": {
        "orderSprites": {
            "name": "peg", "answer": {"answer": "21", "secure": True, "enFlagID": 29},
            "sprites": [{"index": {"default": 0}}, {"index": {"default": 0, "withFlag": {"flag": 30, "index": 2}}}],
        },
    },
    # Sliders of three, two and no stops; a group duration of 0 keeps each slider's own.
    "110": {
        "sliderSprites": {
            "playSE": "slide.mp3", "duration": 0, "removeFlagID": 38,
            "answer": {"answer": "210", "enFlagID": 32, "playSE": "ok.mp3"},
            "sprites": [
                {"name": "bead_a.png", "positions": [pos(0.2, 0.5), pos(0.5, 0.5), pos(0.8, 0.5)],
                 "supplements": {"0": ["bead_mark.png"], "33": ["bead_mark.png"]}},
                {"name": "bead_b.png", "positions": [pos(0.3, 0.3), pos(0.3, 0.7)]},
                {"name": "bead_c.png"},
            ],
        },
    },
    # The same slider on two backs, without an answer, with a group duration.
    "111": {"sliderSprites": {"duration": 0.5, "sprites": [
        {"name": "bead_a.png", "positions": [pos(0.2, 0.5), pos(0.5, 0.5), pos(0.8, 0.5)]}]}},
    "112": {"sliderSprites": {"duration": 0.5, "sprites": [
        {"name": "bead_a.png", "positions": [pos(0.2, 0.5), pos(0.5, 0.5), pos(0.8, 0.5)]}]}},
    # Turning parts: defaults, a quarter turn back and forth, one needing flag 5, one shown turned.
    "120": {
        "rotateSprites": {"sprites": [
            {"name": "handle.png"},
            {"name": "wheel.png", "angle": 90, "duration": 0.5, "anchor_x": 0.5, "anchor_y": 0.5,
             "autoReverse": {"delay": 0.5}, "playSE": "turn.mp3"},
            {"name": "hand.png", "needFlagID": 5},
            {"name": "gear.png", "angleWithFlag": {"flag": 34, "angle": 45}, "removeFlagID": 35},
        ]},
    },
    # A 200 x 100 box: starts at (50, 50), goal (100, 40) to (120, 60), x up to 150, y up to 100.
    "130": {
        "dragableSprite": {
            "name": "box.png", "posX": 0.25, "posY": 0.5, "goalX": 0.5, "goalY": 0.4, "goalWidth": 0.1,
            "goalHeight": 0.2, "borderRight": 1.5, "playSE": "drop.mp3", "goalSupplement": "box_goal.png",
            "removeFlagID": 36,
        },
    },
    # The same box with defaults for the borders, counting only after flag 7, with no goal picture.
    "131": {
        "dragableSprite": {
            "name": "box.png", "posX": 0.25, "posY": 0.5, "goalX": 0.5, "goalY": 0.4, "goalWidth": 0.1,
            "goalHeight": 0.2, "needFlagID": 7, "playSE": "drop.mp3",
        },
    },
    # A dial lock of four labels whose answer is 4711.
    "140": {
        "labelSupplements": {
            "playSE": "tick.mp3", "disableFlagID": 42,
            "answer": {"answer": "4711", "enFlagID": 41, "playSE": "ok.mp3"},
            "labels": [
                {"fontSize": 0.05, "x": 0.1, "y": 0.5, "memory": True},
                {"fontSize": 0.05, "x": 0.2, "y": 0.5, "textColor": "white"},
                {"fontSize": 0.05, "x": 0.3, "y": 0.5, "strings": ["1", "7"],
                 "stringsWithFlag": {"flag": 43, "values": ["X", "Y"]}},
                {"fontSize": 0.05, "x": 0.4, "y": 0.5},
            ],
        },
    },
    # Solved labels, a label with its own fixed text, and labels that need or lose a flag.
    "141": {
        "labelSupplements": {
            "answer": {"answer": "93", "secure": True, "enFlagID": 46, "needFlagIDs": [48]},
            "labels": [
                {"fontSize": 0.05, "x": 0.1, "y": 0.5},
                {"fontSize": 0.05, "x": 0.2, "y": 0.5, "zOrder": 3},
                {"fontSize": 0.05, "x": 0.3, "y": 0.5, "secure": {"flag": 44, "text": "Z"}},
                {"fontSize": 0.05, "x": 0.4, "y": 0.5, "needFlagID": 45},
                {"fontSize": 0.05, "x": 0.5, "y": 0.5, "removeFlagID": 47},
            ],
        },
    },
    # The escape: the ending runs once flags 37 and 38 are set.
    "150": {"customActionKey": "clear", "playSE": "door.mp3"},
    # A flag-chosen entry sound beside a plain one.
    "151": {"playSE": "plain.mp3", "playSEWithFlag": {"flag": 60, "name": "flagged.mp3"}},
}


def area(x, y, width, height, **effects):
    record = {"x": x, "y": y, "width": width, "height": height}
    record.update(effects)
    return record


ITEMS = {
    # Turns to two more angles; combines with item 2; at its last angle it becomes item 4.
    "1": {
        "name": "item_1.png",
        "angles": {"images": ["item_1_a.png", "item_1_b.png"], "ses": ["turn.mp3"]},
        "touches": [
            area(0, 0, 0.5, 0.5, change={"needItemIDs": [2], "enFlagID": 50, "getItemIDs": [3]}),
            area(0.5, 0, 0.5, 0.5, changeAngle=True),
            area(0, 0.5, 1, 0.5, changeAngle=True,
                 change={"needAngles": [2], "needRemoveFlagIDs": [51], "getItemIDs": [4]}),
        ],
    },
    # A tool that is used up only once flag 52 is set.
    "2": {"name": "item_2.png", "needRemoveFlagIDs": [52]},
    # A label lock: three labels (the one needing flag 54 is left out) whose answer is 210.
    "3": {
        "name": "item_3.png",
        "labelSupplements": {
            "playSE": "tick.mp3", "answer": {"answer": "210", "enFlagID": 53, "playSE": "ok.mp3"},
            "labels": [
                {"fontSize": 0.1, "x": 0.2, "y": 0.5, "memory": True},
                {"fontSize": 0.1, "x": 0.4, "y": 0.5, "strings": ["1", "2"]},
                {"fontSize": 0.1, "x": 0.6, "y": 0.5, "needFlagID": 54},
                {"fontSize": 0.1, "x": 0.8, "y": 0.5, "disableFlagID": 55},
            ],
        },
        "touches": [
            area(0, 0, 0.25, 0.5, customActionKey="label_0", change={"getItemIDs": [5]}),
            area(0.25, 0, 0.25, 0.5, customActionKey="label_1", change={"getItemIDs": [5]}),
            area(0.5, 0, 0.25, 0.5, customActionKey="label_3", change={"getItemIDs": [5]}),
            area(0, 0.5, 1, 0.5, removeAfterUse=True, change={"getItemIDs": [9]}),
        ],
    },
    "4": {"name": "item_4.png"},
    "5": {"name": "item_5.png"},
    # A one-label lock whose answer earns no flag, with an animation and a message before the change.
    "6": {
        "name": "item_6.png",
        "labelSupplements": {"answer": {"answer": "1"}, "labels": [{"fontSize": 0.1, "strings": ["0", "1"]}]},
        "touches": [area(0, 0, 1, 1, customActionKey="label_0", animationID=1,
                         showMessage={"messages": [{"text": "Opened.", "backColorCode": "336699"}]},
                         change={"getItemIDs": [5]})],
    },
    "7": {"name": "item_7.png"},
    # A change that gives nothing.
    "8": {"name": "item_8.png", "touches": [area(0, 0, 1, 1, change={"enFlagID": 56})]},
    "9": {"name": "item_9.png"},
}

# Every record also sets flag 90, so a test sees whether the tap's chain reached its data step.
TOUCHES = {
    "4": [area(0, 0, 0.5, 0.5, customActionKey="house_1", customActionKey_1="message", enFlagID=90)],
    "100": [area((d - 1) * 0.2, 0, 0.2, 1, customActionKey="input_%d" % d, enFlagID=90) for d in range(1, 6)],
    "101": [area(n / 3, 0, 1 / 3, 1, customActionKey="switch_%d" % n, enFlagID=90) for n in range(3)],
    "130": [area(0, 0, 1, 1, customActionKey="drag", enFlagID=90)],
    "140": [area(n * 0.25, 0, 0.25, 1, customActionKey="label_%d" % n, enFlagID=90) for n in range(4)],
}

ANIMATIONS = {
    "1": {"images": [["anim_a.png"]], "duration": 0.1, "onPopUp": False},
}


def main():
    (HERE / "widgets_atlas.png").write_bytes(png(2, 2, lambda x, y: (255, 255, 255, 255)))
    for name, content in (("widgets_atlas.plist", atlas()), ("back.plist", BACKS), ("item.plist", ITEMS), ("touch.plist", TOUCHES),
                          ("animation.plist", ANIMATIONS)):
        with open(HERE / name, "wb") as f:
            plistlib.dump(content, f)


if __name__ == "__main__":
    main()
