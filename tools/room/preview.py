#!/usr/bin/env python3
"""Contact sheets of every back as the content would compose it, for looking at the art.

    tools/room/preview.py [OUT_DIR]      (default: build/assets/preview)
    tools/room/preview.py --sheets DIR   (one contact sheet of every back per state: DIR/backs-*.png)

For each back three states are drawn side by side: the start of a game, the end of the main game
(every main flag set, the lamp on, the fridge open, the blind down) and the minigame with every
mystery found. It follows the room view's rules for supplements, covers, temporary and other
flags, mysteries and the resting places of widgets; labels show their first text. This is a
drawing aid, not the game: the real screenshots come from the game itself.
"""
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_content  # noqa: E402
import room  # noqa: E402

ART = os.path.join(make_content.REPO, "assets", "art", "frames")
W, H = room.VIEW_W, room.VIEW_H


def body(name):
    path = os.path.join(ART, name[:-4] + ".svg")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    return re.sub(r"^.*?<svg[^>]*>|</svg>\s*$", "", text, flags=re.S)


def placed(name, x, y):
    """A full-view overlay whose centre the game puts at (x, y) of the view, y up."""
    return '<g transform="translate(%g %g)">%s</g>' % (x - W / 2, (H - y) - H / 2, body(name))


def compose(back_id, flags, temps, others):
    b = room.BACKS[back_id]
    has = lambda f: f > 0 and f in flags  # noqa: E731
    out = [body("back_%d.png" % back_id)]
    removed = {n for k, names in b.get("supplements_remove", {}).items() if has(int(k)) for n in names}
    covers = set(b.get("coverNames", []))
    normal, cover = [], []
    for k in sorted(b.get("supplements", {}), key=int):
        if int(k) == 0 or has(int(k)):
            for n in b["supplements"][k]:
                if n not in removed:
                    (cover if n in covers else normal).append(body(n))
    out += normal
    for s in b.get("supplements_temporary", []):
        if ("disableFlagID" in s and has(s["disableFlagID"])) or ("needFlagID" in s and not has(s["needFlagID"])):
            continue
        if temps.get(s["key"], 0) in s["values"]:
            out.append(body(s["name"]))
    for s in b.get("supplements_other", []):
        if others.get(s["key"], 0) == s["value"]:
            out.append(body(s["name"]))
    if room.MINIGAME_START_FLAG in flags:
        ids = [b["mysteryID"]] if "mysteryID" in b else b.get("mysteryIDs", [])
        for mid in ids:
            out.append(body("mys_%d.png" % mid))
            if has(room.MINIGAME_START_FLAG + mid):
                out.append(body("mys_%d_ok.png" % mid))
    labels = b.get("labelSupplements", {})
    for entry in labels.get("labels", []):
        if "removeFlagID" in entry and has(entry["removeFlagID"]):
            continue
        answer = labels.get("answer", {})
        i = labels["labels"].index(entry)
        t = answer["answer"][i] if answer.get("secure") and has(answer.get("enFlagID", 0)) else "0"
        out.append('<text x="%g" y="%g" font-family="DejaVu Sans" font-size="%g" text-anchor="middle" '
                   'dominant-baseline="central">%s</text>' % (entry["x"] * W, H - entry["y"] * W,
                                                              entry["fontSize"] * W, t))
    sw = b.get("switchSprites", {})
    if sw and not has(sw.get("removeFlagID", 0)):
        answer = sw.get("answer", {})
        for n, s in enumerate(sw["sprites"]):
            k = int(answer["answer"][n]) if answer.get("secure") and has(answer.get("enFlagID", 0)) else 0
            if not (s.get("defaultEmpty") and k == 0):
                out.append(body("%s_%d_%d.png" % (sw["name"], n, k)))
    drag = b.get("dragableSprite", {})
    if drag and not has(drag.get("removeFlagID", 0)):
        out.append(placed(drag["name"], drag["posX"] * W, drag["posY"] * H))
    sl = b.get("sliderSprites", {})
    if sl and not has(sl.get("removeFlagID", 0)):
        for s in sl["sprites"]:
            p = s["positions"][0]
            out.append(placed(s["name"], p["x"] * W, p["y"] * H))
    for s in b.get("rotateSprites", {}).get("sprites", []):
        out.append(body(s["name"]))
    od = b.get("orderSprites", {})
    if od and not has(od.get("removeFlagID", 0)):
        answer = od.get("answer", {})
        for n, s in enumerate(od["sprites"]):
            k = s["index"]["default"]
            if answer.get("secure") and has(answer.get("enFlagID", 0)):
                k = int(answer["answer"][n])
            if k:
                out.append(body("%s_%d_%d.png" % (od["name"], n, k)))
    out += cover
    return "".join(out)


def states():
    main_flags = {f for f in make_content.flags_set_by_room() if f < room.MINIGAME_START_FLAG}
    mini = main_flags | {room.MINIGAME_START_FLAG} | {room.MINIGAME_START_FLAG + m for m in room.MYSTERIES}
    end_temps = {"desk_lamp": 1, "fridge_open": 1}
    return [("start", (set(), {}, {})), ("solved", (main_flags, end_temps, {"blind": 1})), ("minigame", (mini, {}, {}))]


def render(svg, png):
    with open(png[:-4] + ".svg", "w", encoding="utf-8") as f:
        f.write(svg)
    subprocess.run(["rsvg-convert", "-o", png, png[:-4] + ".svg"], check=True)
    os.remove(png[:-4] + ".svg")


def sheets(out_dir, columns=5, scale=0.25):
    """Every back in one picture per state, each labelled with its number."""
    os.makedirs(out_dir, exist_ok=True)
    backs = sorted(room.BACKS)
    rows = (len(backs) + columns - 1) // columns
    cell_w, cell_h = W + 40, H + 120
    for name, state in states():
        cells = []
        for i, back_id in enumerate(backs):
            x, y = (i % columns) * cell_w + 20, (i // columns) * cell_h + 20
            cells.append('<g transform="translate(%d %d)"><svg width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>'
                         '<text x="%d" y="%d" font-family="DejaVu Sans" font-size="64" fill="#fff" '
                         'text-anchor="middle">back %d</text></g>' % (x, y, W, H, W, H, compose(back_id, *state),
                                                                    W // 2, H + 80, back_id))
        width, height = columns * cell_w, rows * cell_h + 20
        svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
               '<rect width="100%%" height="100%%" fill="#333"/>%s</svg>' % (width * scale, height * scale, width,
                                                                           height, "".join(cells)))
        render(svg, os.path.join(out_dir, "backs-%s.png" % name))
    print("contact sheets in %s" % out_dir)
    return 0


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--sheets":
        return sheets(sys.argv[2])
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(make_content.REPO, "build", "assets", "preview")
    os.makedirs(out_dir, exist_ok=True)
    states_drawn = [state for _, state in states()]
    for back_id in sorted(room.BACKS):
        panels = "".join('<g transform="translate(%d 0)">%s</g>' % (i * (W + 20), compose(back_id, *s))
                         for i, s in enumerate(states_drawn))
        svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
               '<rect width="100%%" height="100%%" fill="#333"/>%s</svg>' % ((3 * W + 40) // 2, H // 2, 3 * W + 40, H,
                                                                           panels))
        svg_path = os.path.join(out_dir, "back_%d.svg" % back_id)
        with open(svg_path, "w", encoding="utf-8") as f:
            f.write(svg)
        subprocess.run(["rsvg-convert", "-o", svg_path[:-4] + ".png", svg_path], check=True)
    print("previews in %s" % out_dir)
    return 0


if __name__ == "__main__":
    sys.exit(main())
