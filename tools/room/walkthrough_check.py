#!/usr/bin/env python3
"""Plays the intended solution of the room on the content lists, by the rules of the room view.

    tools/room/walkthrough_check.py [RES_DIR]     (default: Resources/res)

A small model of the game's gate (the first record whose area holds the tap, priority warps,
conditions, refusals with "touchThrough"), its effect chain (custom actions, with each puzzle
solved where the step says so) and its data step (flags, pending flags, items, temporary and other
flags, warps), of the arrows and of the close-up's taps. It walks the steps below and checks that
each one sets the flag the design expects, that the hint then points to the next step, and that
the end reaches the "clear" back with flags 37 and 38. It catches content faults a player would
meet: a spot hidden behind another record, a condition that can never hold, an item used up
before it is needed, a hint that points back.
"""
import os
import plistlib
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.abspath(os.path.join(HERE, "..", ".."))
VIEW_W, VIEW_H = 1000, 1100

# (action, arguments..., expected new flag or None). Taps are in drawing pixels (y down).
STEPS = [
    ("tap", 200, 770, None, None, 1),        # 4: the cabinet (met)
    ("arrow", "arrow_center"), ("arrow", "arrow_right"),
    ("tap", 190, 240, None, None, 2),        # 5: the calendar (the dials' clue)
    ("arrow", "arrow_left"),
    ("tap", 200, 770, None, None),           # 4: the cabinet again
    ("tap", 320, 480, None, "solve", 3),     # 29: dials 7 2 9
    ("tap", 500, 600, None, None, 4),        # remote
    ("arrow", "arrow_center"), ("arrow", "arrow_right"),
    ("tap", 370, 750, None, None),           # 5: under the desk
    ("tap", 300, 760, None, "solve", 5),     # 43: drag the box
    ("tap", 300, 760, None, None),           # too dark
    ("arrow", "arrow_center"),
    ("tap", 160, 460, None, None),           # desk lamp on
    ("tap", 370, 750, None, None),
    ("tap", 300, 760, None, None, 6),        # battery pack
    ("arrow", "arrow_center"),
    ("tap", 277, 505, 3, None, 7),           # pack on the scissors: blue battery
    ("tap", 382, 532, None, None, 8),        # red battery
    ("popup", 1, 0, None), ("popup", 1, 0, None),  # turn the remote twice
    ("popup", 1, 0, 4, 9),                   # blue battery in
    ("tap", 700, 140, None, None),           # to 32
    ("tap", 500, 190, 2, None, 10),          # remote on the air conditioner: "aircon", to 26
    ("arrow", "arrow_center"), ("arrow", "arrow_right"),
    ("tap", 780, 500, None, None, 11),       # 6: to the fridge (met)
    ("arrow", "arrow_center"),
    ("tap", 230, 250, None, None),           # blind down
    ("tap", 515, 185, None, None, 12),       # the glowing stars (the keypad's clue)
    ("tap", 780, 500, None, None),           # to the fridge
    ("tap", 456, 506, None, None), ("tap", 456, 394, None, None), ("tap", 568, 618, None, None),
    ("tap", 680, 506, None, "solve", 13),    # 4 1 8 6
    ("tap", 780, 450, None, None),           # open the fridge
    ("tap", 385, 535, None, None, 14),       # pudding
    ("arrow", "arrow_center"),
    ("tap", 320, 600, None, None),           # to Shiro
    ("tap", 400, 700, 9, None, 15),          # feed him
    ("arrow", "arrow_center"), ("arrow", "arrow_right"),
    ("tap", 560, 675, 5, None, 16),          # 7: red battery for Kuro: "pig_run", to 47
    ("tap", 500, 420, None, None, 18),       # STAGE CLEAR (the lamps' clue)
    ("arrow", "arrow_center"),
    ("tap", 150, 110, None, "solve", 19),    # the lamps
    ("tap", 200, 347, None, None, 20),       # coin
    ("tap", 890, 600, 6, None, 21),          # capsule machine
    ("arrow", "arrow_left"), ("arrow", "arrow_left"),
    ("tap", 770, 645, None, None, 22),       # 5: to the drawer (met)
    ("arrow", "arrow_center"),
    ("tap", 520, 400, None, None),           # 5: monitor, priority warp to 26
    ("tap", 500, 450, None, None, 23),       # SPIN: "pc" (the blocks' clue)
    ("arrow", "arrow_center"),
    ("tap", 770, 645, None, None),           # to the drawer
    ("tap", 330, 540, None, "solve", 24),    # blocks 2 1 3
    ("arrow", "arrow_center"), ("arrow", "arrow_left"),
    ("tap", 170, 330, None, None, 25),       # 4: the poster (the notebook's clue)
    ("arrow", "arrow_right"),
    ("tap", 770, 645, None, None),           # 5: to the drawer
    ("tap", 500, 580, None, None, 26),       # notebook
    ("popup", 10, 0, None, "solve", 27),     # O I N K
    ("popup", 7, 0, None, 28),               # open the capsule
    ("arrow", "arrow_center"), ("arrow", "arrow_right"), ("arrow", "arrow_right"),
    ("tap", 200, 660, None, None, 29),       # 7: to the bookshelf (met)
    ("tap", 650, 835, None, "solve", 30),    # noses Shiro, Pinky, Kuro, Shiro
    ("tap", 500, 520, 8, None, 31),          # white figurine on the empty pedestal
    ("arrow", "arrow_center"), ("arrow", "arrow_right"),
    ("tap", 830, 305, None, None, 32),       # 4: the photo (the figurines' clue)
    ("arrow", "arrow_left"),
    ("tap", 200, 660, None, None),           # 7: to the bookshelf
    ("tap", 330, 540, None, "solve", 33),    # swap into the photo's order
    ("tap", 500, 652, None, None, 37),       # the card key: "message"
    ("arrow", "arrow_center"), ("arrow", "arrow_right"),
    ("tap", 657, 560, 12, None, 38),         # the reader: to 50
]

WIDGET_GROUPS = {"label": "labelSupplements", "switch": "switchSprites", "slider": "sliderSprites",
                 "order": "orderSprites", "input": "useInput"}


class Game:
    def __init__(self, content):
        self.c = content
        self.flags, self.items, self.temps, self.others = set(), [], {}, {}
        self.back, self.selected, self.pending, self.angles = 4, 0, [], {}
        self.log = []

    def flag(self, f):
        return f > 0 and f in self.flags

    def record(self):
        return self.c["back.plist"][str(self.back)]

    def conditions(self, r):
        if r.get("disableFlagID", 0) > 0 and self.flag(r["disableFlagID"]):
            return False
        if "disableFlagIDs" in r and all(self.flag(f) for f in r["disableFlagIDs"]):
            return False
        if "needFlagIDs" in r and not all(self.flag(f) for f in r["needFlagIDs"]):
            return False
        if "needItemIDs" in r and self.selected not in r["needItemIDs"]:
            return False
        for key, store in (("needTemporaryFlag", self.temps), ("needOtherFlag", self.others)):
            if key in r and store.get(r[key]["key"], 0) not in r[key]["values"]:
                return False
        if "mysteryID" in r and not self.flag(self.c["minigame.plist"]["startFlagID"]):
            return False
        return True

    def custom(self, key, solve):
        """Whether the chain goes on after the custom action of key."""
        if not key:
            return True
        for prefix, group in WIDGET_GROUPS.items():
            if key.startswith(prefix):
                if not solve:
                    return False
                answer = self.record().get(group, {}).get("answer", {})
                if answer.get("enFlagID", 0) > 0:
                    self.pending.append(answer["enFlagID"])
                return True
        if key == "drag":
            return bool(solve)
        if key.startswith("rotate") or key in ("aircon", "pc", "pig_run", "message", "cloud"):
            return True
        return False  # house_N and unknown keys end the chain

    def warp(self, target):
        if str(target) not in self.c["back.plist"]:
            raise AssertionError("warp to back %d, which does not exist" % target)
        self.back = target

    def tap(self, x, y, selected, solve):
        self.selected = selected or 0
        px, py = x / VIEW_W, (VIEW_H - y) / VIEW_H
        chosen = None
        for r in self.c["touch.plist"].get(str(self.back), []):
            if not (r["x"] <= px <= r["x"] + r["width"] and r["y"] <= py <= r["y"] + r["height"]):
                continue
            pw = r.get("priorityWarp")
            if pw and self.flag(pw["flag"]):
                self.warp(pw["warp"])
                return
            if self.conditions(r):
                chosen = r
                break
            if not r.get("touchThrough", False):
                return
        if chosen is None:
            return
        if chosen.get("customActionKey") == "order_%s" % chosen.get("customActionKey", "")[-1:] and selected:
            group = self.record()["orderSprites"]
            for entry in group.get("setItem", []):
                if entry["needItemID"] == selected and selected in self.items:
                    self.flags.add(entry["enFlagID"])
                    self.items.remove(selected)
                    self.selected = 0
                    return  # the pieces do not match the answer yet: the chain ends here
        for key in ("customActionKey", "customActionKey_1", "customActionKey_2"):
            if not self.custom(chosen.get(key, ""), solve):
                return
        anim = chosen.get("animationID", 0)
        if anim and str(anim) not in self.c["animation.plist"]:
            raise AssertionError("animation %d does not exist" % anim)
        self.data_step(chosen)

    def data_step(self, r):
        if r.get("enFlagID", 0) > 0:
            self.flags.add(r["enFlagID"])
        self.flags.update(self.pending)
        self.pending = []
        if "setTemporaryFlag" in r:
            self.temps[r["setTemporaryFlag"]["key"]] = r["setTemporaryFlag"]["value"]
        if "setOtherFlag" in r:
            self.others[r["setOtherFlag"]["key"]] = r["setOtherFlag"]["value"]
        if "retainItemWithFlag" not in r and not r.get("retainItemAfterUse") and "needItemIDs" in r:
            if self.selected in self.items:
                self.items.remove(self.selected)
            self.selected = 0
        for i in r.get("removeItemIDs", []):
            if i in self.items:
                self.items.remove(i)
        item = r.get("getItemID", 0)
        if item > 0 and item not in self.items:
            if str(item) not in self.c["item.plist"]:
                raise AssertionError("item %d does not exist" % item)
            self.items.append(item)
        target = r.get("warpID", 0)
        if target > 0:
            self.warp(target)

    def arrow(self, key):
        entry = self.record().get(key)
        if entry is None:
            raise AssertionError("back %d has no %s" % (self.back, key))
        for t in entry.get("setTemporaryFlags", []):
            self.temps[t["key"]] = t["value"]
        self.warp(entry["warpID"])

    def popup(self, item, index, selected, solve):
        if item not in self.items:
            raise AssertionError("item %d is not carried" % item)
        self.selected = selected or 0
        record = self.c["item.plist"][str(item)]
        t = record["touches"][index]
        change = t.get("change")
        angle = self.angles.get(item, 0)
        ok = change is not None and (self.selected in change.get("needItemIDs", [self.selected])) and \
            angle in change.get("needAngles", [angle])
        if not ok:
            if t.get("changeAngle") and angle < len(record.get("angles", {}).get("images", [])):
                self.angles[item] = angle + 1
            return
        key = t.get("customActionKey", "")
        if key.startswith("label"):
            if not solve:
                return
            self.pending.append(record["labelSupplements"]["answer"]["enFlagID"])
        if self.selected:
            sel = self.c["item.plist"][str(self.selected)]
            if all(self.flag(f) for f in sel.get("needRemoveFlagIDs", [])):
                self.items.remove(self.selected)
            self.selected = 0
        if change.get("enFlagID", 0) > 0:
            self.flags.add(change["enFlagID"])
        new = change["getItemIDs"][0]
        if all(self.flag(f) for f in change.get("needRemoveFlagIDs", [])):
            self.items[self.items.index(item)] = new
        else:
            self.items.append(new)
        self.flags.update(self.pending)

    def hint_index(self):
        hints = self.c["flag.plist"]
        top = max(int(k) for k in hints)
        for i in range(1, top + 1):
            if not self.flag(i) and str(i) in hints:
                return i
        return top


def main():
    res = sys.argv[1] if len(sys.argv) > 1 else os.path.join(REPO, "Resources", "res")
    content = {}
    for name in ("back.plist", "touch.plist", "item.plist", "animation.plist", "minigame.plist", "flag.plist"):
        with open(os.path.join(res, name), "rb") as f:
            content[name] = plistlib.load(f)
    game = Game(content)
    expected = [s[-1] for s in STEPS if s[0] in ("tap", "popup") and isinstance(s[-1], int)]
    problems = []
    for n, step in enumerate(STEPS, 1):
        before = set(game.flags)
        want = step[-1] if step[0] in ("tap", "popup") and isinstance(step[-1], int) else None
        try:
            if step[0] == "tap":
                game.tap(step[1], step[2], step[3], step[4] == "solve")
            elif step[0] == "popup":
                game.popup(step[1], step[2], step[3], len(step) > 4 and step[4] == "solve")
            else:
                game.arrow(step[1])
        except AssertionError as e:
            problems.append("step %d %s: %s" % (n, step, e))
            break
        new = game.flags - before
        if want is not None and want not in new:
            problems.append("step %d %s: flag %d was not set (back %d, flags %s)" %
                            (n, step, want, game.back, sorted(game.flags)))
            break
        if want is not None and expected.index(want) + 1 < len(expected):
            following = expected[expected.index(want) + 1]
            if game.hint_index() != following:
                problems.append("after flag %d the hint points to %d, not %d" % (want, game.hint_index(), following))
    if not problems:
        clear = content["back.plist"][str(game.back)].get("customActionKey") == "clear"
        if not (clear and game.flag(37) and game.flag(38)):
            problems.append("the walk ends on back %d without the ending" % game.back)
    for p in problems:
        print(p)
    print("%d problems; %d steps, flags set: %s" % (len(problems), len(STEPS), sorted(game.flags)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
