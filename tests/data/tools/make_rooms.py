#!/usr/bin/env python3
"""Writes the small rooms that the tools' tests read.

"tiny/" is a good room that both tools pass: back 4 holds a drawer with a key and a poster, back 5 two
switches whose answer is on the poster and the door that needs the key and the switches; the door
leads to back 50, whose ending is the escape. After it one mystery waits on back 4.

"widgets/" is a good room whose way out needs every kind of puzzle the search plans: count-up labels
and a keypad (back 4), sliders and a draggable piece (back 5), order slots that take an item and are
then arranged (back 6), and two close-ups: a box that is turned and opened, and a lock-box with
labels of its own. Its door is on back 5.

Each folder under "broken/" holds only the files that differ from "tiny/" (some of them are good
rooms of another shape): a test copies "tiny/",
lays the broken files over it and runs a tool. The tests link the fonts in ("fonts/"), so the rooms
carry none. The outputs are committed; rerun this script only when the rooms below change.
"""
import copy
import pathlib
import plistlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent
VIEW = (1000, 1100)
ITEM = (400, 400)


def png(width, height):
    rows = b"".join(b"\x00" + b"\x80\x80\x80\xff" * width for _ in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def area(x, y, w, h):
    """A touch area from a rectangle of the drawing (left, top, width, height; y down)."""
    return {"x": x / VIEW[0], "y": (VIEW[1] - y - h) / VIEW[1], "width": w / VIEW[0], "height": h / VIEW[1]}


def say(en, ja, ch, ko):
    def seq(text):
        return [{"text": text, "backColorCode": "000000"}]
    return {"insertType": 1, "messages": seq(ja), "messages_en": seq(en), "messages_ch": seq(ch),
            "messages_ko": seq(ko)}


def hint(en, ja, ch, ko):
    return {"hint_en": en, "hint_ja": ja, "hint_ch": ch, "hint_ko": ko}


FRAMES = {
    "back_4.png": VIEW, "back_5.png": VIEW, "back_50.png": VIEW,
    "sup_4_drawer_open.png": VIEW,
    "sw_5_0_0.png": VIEW, "sw_5_0_1.png": VIEW, "sw_5_0_2.png": VIEW,
    "sw_5_1_0.png": VIEW, "sw_5_1_1.png": VIEW, "sw_5_1_2.png": VIEW,
    "mys_1.png": VIEW, "mys_1_ok.png": VIEW,
    "item_key.png": ITEM,
    "left_arrow.png": (100, 100), "center_arrow.png": (100, 100), "right_arrow.png": (100, 100),
    "close.png": (100, 100),
    "ending_0.png": VIEW, "ending_1.png": VIEW, "ending_2.png": VIEW, "ending_3.png": VIEW,
    "room_image.png": (600, 400), "room_image_1.png": (600, 400),
}
# Pictures the game loads as image files of their own.
PICTURES = ["logo.png", "info.png", "switchBack.png", "thumb.png", "twitter.png", "facebook.png", "line.png"]

POSTER = say("A poster: \u201c2, then 1\u201d.", "ポスター「2、それから1」。", "海报：\u201c2，然后1\u201d。",
             "포스터: \u201c2, 그다음 1\u201d.")

TINY = {
    "back.plist": {
        "4": {"supplements": {"1": ["sup_4_drawer_open.png"]}, "mysteryID": 1,
              "arrow_right": {"warpID": 5}},
        "5": {"switchSprites": {"name": "sw_5", "answer": {"answer": "21", "enFlagID": 2},
                                "sprites": [{"count": 3, "memory": True}, {"count": 3, "memory": True}]},
              "arrow_left": {"warpID": 4}},
        "50": {"customActionKey": "clear", "arrow_center": {"warpID": 5}},
    },
    "touch.plist": {
        "4": [
            dict(area(60, 60, 150, 130), mysteryID=1, touchThrough=True, needReload=True),
            dict(area(100, 700, 400, 300), disableFlagID=1, enFlagID=1, getItemID=1, needReload=True,
                 showMessage=say("A key in the drawer!", "引き出しに鍵がある！", "抽屉里有一把钥匙！",
                                 "서랍에 열쇠가 있어!")),
            dict(area(550, 200, 400, 400), showMessage=POSTER),
        ],
        "5": [
            dict(area(100, 300, 150, 130), customActionKey="switch_0", disableFlagID=2, needReload=True,
                 touchThrough=True),
            dict(area(300, 300, 150, 130), customActionKey="switch_1", disableFlagID=2, needReload=True,
                 touchThrough=True),
            dict(area(550, 300, 400, 700), needItemIDs=[1], needFlagIDs=[2], enFlagID=37,
                 enFlagIDWithOtherFlag={"flagIDs": [37], "enFlagID": 38}, warpID=50, replaceType=4,
                 touchThrough=True),
            dict(area(550, 300, 400, 700),
                 showMessage=say("Locked.", "鍵がかかっている。", "锁住了。", "잠겨 있어.")),
        ],
        "50": [],
    },
    "item.plist": {"1": {"name": "item_key.png"}},
    "animation.plist": {},
    "minigame.plist": {
        "startFlagID": 100, "mysteryCount": 1,
        "mystery": {"1": {"enFlagID": 101, "supName_correct": {"4": "mys_1_ok.png"},
                          "supplements": {"4": {"name": "mys_1.png", "zOrder": 3, "correctName": "mys_1_ok.png"}}}},
    },
    "flag.plist": {
        "1": hint("Open the drawer.", "引き出しを開けよう。", "打开抽屉。", "서랍을 열자."),
        "2": hint("The poster tells the switches: 2, then 1.", "ポスターがスイッチの答え：2、1。",
                  "海报告诉你开关：2，然后1。", "포스터가 스위치의 답: 2, 1."),
        "37": hint("Use the key on the door.", "ドアに鍵を使おう。", "在门上使用钥匙。", "문에 열쇠를 쓰자."),
        "38": hint("Use the key on the door.", "ドアに鍵を使おう。", "在门上使用钥匙。", "문에 열쇠를 쓰자."),
        "101": hint("Look at the corner of the cupboard wall.", "戸棚の壁の隅を見て。", "看看橱柜墙的角落。",
                    "찬장 벽의 구석을 봐."),
    },
}

PARTICLE = {"formatVersion": 1, "maxParticles": 10, "duration": 0.1, "life": 0.3}
SOUNDS = ["cha.mp3", "p.mp3", "pinpon.mp3", "bgm.mp3", "ending.mp3"]


WIDGET_FRAMES = dict({name: size for name, size in FRAMES.items() if not name.startswith(("sw_", "mys_", "sup_"))},
                     **{"back_6.png": VIEW, "sld_0.png": VIEW, "sld_1.png": VIEW, "drg.png": VIEW,
                        "item_box.png": ITEM, "item_box_open.png": ITEM, "item_gem.png": ITEM,
                        "item_lockbox.png": ITEM, "item_card.png": ITEM},
                     **{"ord_%d_%d.png" % (n, k): VIEW for n in range(3) for k in range(1, 4)})
del WIDGET_FRAMES["item_key.png"]


def widget_hints():
    names = {1: "Set the labels to C A.", 2: "Type 42.", 3: "Slide to 1 and 2.", 4: "Drag the crate right.",
             5: "Take the box.", 6: "Turn the box and open it.", 7: "Put the gem in the empty slot.",
             8: "Arrange 3 1 2.", 9: "Take the lock-box.", 10: "Set the lock-box to Y X.", 37: "Open the door.",
             38: "Open the door."}
    return {str(f): hint(t, t, t, t) for f, t in names.items()}


def key_spot(x, y):
    return area(x, y, 120, 120)


WIDGETS = {
    "back.plist": {
        "4": {"labelSupplements": {"labels": [{"fontSize": 0.1, "x": 0.2, "y": 0.8, "memory": True,
                                                "strings": ["A", "B", "C"]},
                                               {"fontSize": 0.1, "x": 0.4, "y": 0.8, "memory": True,
                                                "strings": ["A", "B", "C"]}],
                                    "answer": {"answer": "CA", "enFlagID": 1}},
              "useInput": {"disableFlagID": 2, "maxLength": 2,
                           "answer": {"answer": "42", "enFlagID": 2}},
              "arrow_right": {"warpID": 5}, "arrow_left": {"warpID": 6}},
        "5": {"sliderSprites": {"removeFlagID": 3, "answer": {"answer": "12", "enFlagID": 3},
                                "sprites": [{"name": "sld_%d.png" % n,
                                             "positions": [{"x": 0, "y": 0}, {"x": 0, "y": 0.1}, {"x": 0, "y": 0.2}]}
                                            for n in range(2)]},
              "dragableSprite": {"name": "drg.png", "posX": 0.2, "posY": 0.2, "goalX": 0.6, "goalY": 0.1,
                                 "goalWidth": 0.3, "goalHeight": 0.3, "borderRight": 0.909, "removeFlagID": 4},
              "arrow_left": {"warpID": 4}},
        "6": {"orderSprites": {"name": "ord", "disableFlagID": 8,
                               "setItem": [{"needItemID": 2, "enFlagID": 7, "setIndex": 3}],
                               "answer": {"answer": "312", "enFlagID": 8},
                               "sprites": [{"index": {"default": 2}}, {"index": {"default": 0}},
                                           {"index": {"default": 1}}]},
              "arrow_right": {"warpID": 4}},
        "50": {"customActionKey": "clear", "arrow_center": {"warpID": 5}},
    },
    "touch.plist": {
        "4": [
            dict(key_spot(100, 100), customActionKey="label_0", disableFlagID=1, needReload=True),
            dict(key_spot(300, 100), customActionKey="label_1", disableFlagID=1, needReload=True),
            dict(key_spot(100, 700), customActionKey="input_4", disableFlagID=2, needReload=True),
            dict(key_spot(300, 700), customActionKey="input_2", disableFlagID=2, needReload=True),
            dict(key_spot(500, 700), customActionKey="input_7", disableFlagID=2, needReload=True),
        ],
        "5": [
            dict(key_spot(100, 100), customActionKey="slider_0", disableFlagID=3, needReload=True),
            dict(key_spot(300, 100), customActionKey="slider_1", disableFlagID=3, needReload=True),
            dict(area(100, 700, 250, 280), customActionKey="drag", disableFlagID=4, enFlagID=4, needReload=True),
            dict(area(550, 100, 400, 500), needItemIDs=[4], enFlagID=37,
                 enFlagIDWithOtherFlag={"flagIDs": [37], "enFlagID": 38}, warpID=50),
        ],
        "6": [
            dict(key_spot(100 + 250 * n, 400), customActionKey="order_%d" % n, needReload=True) for n in range(3)
        ] + [
            dict(area(100, 800, 300, 200), needFlagIDs=[1, 2, 3, 4], disableFlagID=5, getItemID=1, enFlagID=5,
                 needReload=True),
            dict(area(600, 800, 300, 200), needFlagIDs=[8], disableFlagID=9, getItemID=3, enFlagID=9,
                 needReload=True),
        ],
        "50": [],
    },
    "item.plist": {
        "1": {"name": "item_box.png", "angles": {"images": ["item_box_open.png"]},
              "touches": [dict(x=0, y=0, width=1, height=1, changeAngle=True,
                               change={"needAngles": [1], "getItemIDs": [2], "enFlagID": 6})]},
        "2": {"name": "item_gem.png"},
        "3": {"name": "item_lockbox.png",
              "labelSupplements": {"labels": [{"fontSize": 0.1, "x": 0.3, "y": 0.5, "strings": ["X", "Y"]},
                                              {"fontSize": 0.1, "x": 0.6, "y": 0.5, "strings": ["X", "Y"]}],
                                   "answer": {"answer": "YX", "enFlagID": 10}},
              "touches": [dict(x=0.1, y=0.3, width=0.3, height=0.4, customActionKey="label_0",
                               change={"getItemIDs": [4]}),
                          dict(x=0.5, y=0.3, width=0.3, height=0.4, customActionKey="label_1",
                               change={"getItemIDs": [4]})]},
        "4": {"name": "item_card.png"},
    },
    "animation.plist": {},
    "flag.plist": widget_hints(),
}


def broken():
    """Each broken room: its name, and the files it changes (a function of a copy of TINY)."""
    def missing_frame(r):
        r["item.plist"]["1"]["name"] = "item_keys.png"

    def warp_to_nowhere(r):
        r["touch.plist"]["5"][2]["warpID"] = 51

    def unreachable_escape(r):
        r["touch.plist"]["5"][2]["needFlagIDs"] = [2, 3]

    def dead_end(r):
        # A bin that takes whatever item is selected: throwing the key away ends the game.
        r["touch.plist"]["4"].append(dict(area(750, 850, 200, 200), needItemIDs=[1],
                                          showMessage=say("Into the bin.", "ゴミ箱へ。", "扔进垃圾桶。", "쓰레기통으로.")))

    def missing_korean(r):
        del r["touch.plist"]["4"][2]["showMessage"]["messages_ko"]

    def overflowing_message(r):
        long = "A poster, full of small print that goes on and on about the switches of the next room. " * 12
        r["touch.plist"]["4"][2]["showMessage"]["messages_en"][0]["text"] = long

    def far_hint_key(r):
        # A key near 2^31: the hint walk once went over every number below it.
        r["flag.plist"]["2147483000"] = dict(r["flag.plist"]["1"])

    def clue_after_puzzle(r):
        # The poster tells the switches' answer and says so with flag 3, but the switches take it
        # before anyone reads the poster.
        r["touch.plist"]["4"][2]["enFlagID"] = 3
        r["flag.plist"]["2"]["clueFlagIDs"] = [3]
        r["flag.plist"]["3"] = hint("Read the poster.", "ポスターを読もう。", "读海报。", "포스터를 읽자.")

    def gated_on_clue(r):
        clue_after_puzzle(r)
        for switch in r["touch.plist"]["5"][:2]:
            switch["needFlagIDs"] = [3]

    def optional_puzzle(r):
        # The door opens with the key alone: the switches are there for nothing.
        del r["touch.plist"]["5"][2]["needFlagIDs"]

    return {"missing_frame": (missing_frame, ["item.plist"]),
            "far_hint_key": (far_hint_key, ["flag.plist"]),
            "clue_after_puzzle": (clue_after_puzzle, ["touch.plist", "flag.plist"]),
            "gated_on_clue": (gated_on_clue, ["touch.plist", "flag.plist"]),
            "optional_puzzle": (optional_puzzle, ["touch.plist"]),
            "warp_to_nowhere": (warp_to_nowhere, ["touch.plist"]),
            "unreachable_escape": (unreachable_escape, ["touch.plist"]),
            "dead_end": (dead_end, ["touch.plist"]),
            "missing_korean": (missing_korean, ["touch.plist"]),
            "overflowing_message": (overflowing_message, ["touch.plist"])}


def write_plist(path, value):
    path.parent.mkdir(parents=True, exist_ok=True)
    with open(path, "wb") as f:
        plistlib.dump(value, f, sort_keys=True)


def write_room(folder, content, frame_sizes):
    for name, value in content.items():
        write_plist(folder / name, value)
    frames = {}
    for i, (name, size) in enumerate(sorted(frame_sizes.items())):
        # Each frame stores a 4 x 4 part of the picture and stands for a picture of its full size.
        frames[name] = {"frame": {"x": (i % 8) * 4, "y": (i // 8) * 4, "width": 4, "height": 4},
                        "trim": {"x": 0, "y": 0}, "sourceSize": {"width": size[0], "height": size[1]}}
    write_plist(folder / "atlas0.plist", {"metadata": {"formatVersion": 1, "texture": "atlas0.png",
                                                        "size": {"width": 32, "height": 32}}, "frames": frames})
    (folder / "atlas0.png").write_bytes(png(32, 32))
    for name in ["particle_tap.plist", "particle_texture.plist"]:
        write_plist(folder / name, PARTICLE)
    for name in SOUNDS:
        (folder / name).write_bytes(b"")
    for name in PICTURES:
        (folder / name).write_bytes(png(8, 8))


def main():
    write_room(HERE / "tiny", TINY, FRAMES)
    write_room(HERE / "widgets", WIDGETS, WIDGET_FRAMES)
    for name, (change, files) in broken().items():
        room = copy.deepcopy(TINY)
        change(room)
        for file in files:
            write_plist(HERE / "broken" / name / file, room[file])


if __name__ == "__main__":
    main()
