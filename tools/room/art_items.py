"""Art of the items, the close-up animation of the capsule, the UI pictures and the image files."""
from art_kit import *  # noqa: F401,F403
import art_closeups
import art_walls
import room

FRAMES = {}
S = (room.ITEM_SIZE, room.ITEM_SIZE)


def frame(name, size=S):
    def register(fn):
        FRAMES[name] = (size, fn)
        return fn
    return register


# --- items (400 x 400) ------------------------------------------------------------------------------

@frame("item_remote")
def item_remote():
    return group(remote(200, 200, 1.0), "rotate(-20 200 200)")


def remote_back(open_):
    out = [rect(140, 50, 120, 300, "#e9e9e6", OUT, 4, rx=30)]
    if open_:
        out.append(rect(155, 170, 90, 150, "#5b6770", OUT, 3, rx=8))
        out.append(rect(170, 185, 60, 120, "#3b434b", None, rx=6))
        out.append(rect(270, 170, 90, 150, "#e9e9e6", OUT, 4, rx=8))
    else:
        out.append(rect(155, 170, 90, 150, "#dcdcd8", OUT, 3, rx=8))
        out.append(path("M185 300 l15 -12 l15 12", stroke=OUT, sw=3))
    return "".join(out)


FRAMES["item_remote_back"] = (S, lambda: remote_back(False))
FRAMES["item_remote_open"] = (S, lambda: remote_back(True))


@frame("item_remote_on")
def item_remote_on():
    return group(remote(200, 200, 1.0, lit=True), "rotate(-20 200 200)") + battery(270, 290, 100, 36, BLUE)


@frame("item_pack")
def item_pack():
    return (rect(70, 60, 260, 280, "#dff4ff", OUT, 5, rx=20) + rect(90, 80, 220, 40, "#f2c14e", OUT, 3, rx=8) +
            battery(110, 150, 70, 170, BLUE, vertical=True) + battery(220, 150, 70, 170, RED, vertical=True))


FRAMES["item_battery_blue"] = (S, lambda: battery(160, 70, 80, 260, BLUE, vertical=True))
FRAMES["item_battery_red"] = (S, lambda: battery(160, 70, 80, 260, RED, vertical=True))
FRAMES["item_coin"] = (S, lambda: coin(200, 200, 120))
FRAMES["item_capsule"] = (S, lambda: capsule(200, 200, 120))
FRAMES["item_figure_white"] = (S, lambda: figurine("shiro", 200, 360, 320))
FRAMES["item_pudding"] = (S, lambda: pudding(200, 320, 2.0))


def notebook_cover():
    return (rect(70, 40, 260, 320, "#e07a5f", OUT, 5, rx=14) + rect(70, 40, 30, 320, "#b3543d", OUT, 4) +
            pig_head("shiro", 215, 120, 48))


@frame("item_notebook")
def item_notebook():
    out = [notebook_cover(), rect(75, 200, 250, 90, "#d8dde2", OUT, 4, rx=10)]
    for x in room.NOTEBOOK_DIAL_X:
        out.append(rect(x - 26, room.NOTEBOOK_DIAL_Y - 36, 52, 72, WHITE, OUT, 3, rx=6))
    return "".join(out)


@frame("item_notebook_open")
def item_notebook_open():
    out = [rect(20, 60, 360, 280, "#fffdf6", OUT, 5, rx=10), line(200, 60, 200, 340, "#d8c9a8", 4)]
    for i, kind in enumerate(("shiro", "pinky", "kuro", "shiro")):
        x = 70 + i * 88
        out.append(text(x, 110, str(i + 1), 30, OUT))
        out.append(ellipse(x, 200, 34, 24, PIGS[kind]["snout"], OUT, 3))
        out.append(ellipse(x - 12, 200, 5, 9, PIGS[kind]["dark"], None) +
                   ellipse(x + 12, 200, 5, 9, PIGS[kind]["dark"], None))
        out.append(text(x, 250, kind[0].upper(), 28, OUT))
        if i < 3:
            out.append(text(x + 44, 200, "\u203a", 36, OUT))
    out.append(text(200, 290, "\u266a \u266a \u266a", 30, BLUE))
    return "".join(out)


FRAMES["item_cardkey"] = (S, lambda: card_key(200, 200, 1.4, -10))


def capsule_frame(step):
    if step == 0:
        return capsule(200, 210, 110) + text(330, 90, "!", 70, RED)
    return capsule(200, 230, 100, open_=True) + figurine("shiro", 200, 330, 200) + star(90, 90, 22, YELLOW) + \
        star(320, 110, 18, YELLOW)


FRAMES["anim_capsule_0"] = (S, lambda: capsule_frame(0))
FRAMES["anim_capsule_1"] = (S, lambda: capsule_frame(1))


def cut_frame(step):
    out = [rect(250, 300, 500, 560, "#dff4ff", OUT, 6, rx=30)]
    if step == 0:
        out.append(battery(330, 420, 140, 340, BLUE, vertical=True) + battery(530, 420, 140, 340, RED, vertical=True))
        out.append(line(500, 260, 500, 900, RED, 6))
    else:
        out = [group(rect(250, 300, 240, 560, "#dff4ff", OUT, 6, rx=30) + battery(310, 420, 140, 340, BLUE, vertical=True),
                     "rotate(-8 370 580)"),
               group(rect(510, 300, 240, 560, "#dff4ff", OUT, 6, rx=30) + battery(550, 420, 140, 340, RED, vertical=True),
                     "rotate(8 630 580)")]
    out.append(path("M720 180 L560 420 M820 240 L560 420", stroke=METAL_DARK, sw=16))
    out.append(circle(760, 150, 36, "none", RED, 14) + circle(860, 220, 36, "none", RED, 14))
    return "".join(out)


FRAMES["anim_5_cut_0"] = ((room.VIEW_W, room.VIEW_H), lambda: cut_frame(0))
FRAMES["anim_5_cut_1"] = ((room.VIEW_W, room.VIEW_H), lambda: cut_frame(1))


# --- UI frames ---------------------------------------------------------------------------------------

@frame("left_arrow", (128, 128))
def left_arrow():
    return poly([(92, 18), (30, 64), (92, 110)], WHITE, "#cccccc", 4)


@frame("right_arrow", (128, 128))
def right_arrow():
    return poly([(36, 18), (98, 64), (36, 110)], WHITE, "#cccccc", 4)


@frame("center_arrow", (128, 128))
def center_arrow():
    return poly([(18, 40), (110, 40), (64, 100)], WHITE, "#cccccc", 4)


@frame("close", (96, 96))
def close():
    return circle(48, 48, 42, RED, WHITE, 6) + path("M30 30 L66 66 M66 30 L30 66", stroke=WHITE, sw=10)


def office_scene(pigs_mood="normal"):
    return (art_walls.room_shell() + art_walls.window_frame() + rect(560, 300, 260, 200, "#222831", OUT, 4, rx=10) +
            rect(575, 315, 230, 170, "#8fd0ff", None) + art_walls.desk() +
            pig_sitting("shiro", 250, 620, 110, pigs_mood) + pig_sitting("pinky", 500, 640, 100, pigs_mood) +
            pig_sitting("kuro", 750, 620, 110, pigs_mood))


@frame("room_image", (1000, 1100))
def room_image():
    return office_scene()


@frame("room_image_1", (1000, 1100))
def room_image_1():
    return (office_scene("happy") + group(art_closeups.ending_3(), "translate(300 60) scale(0.4)") +
            star(150, 150, 40, YELLOW) + star(870, 180, 34, YELLOW) + star(520, 90, 26, YELLOW))


@frame("particle_confetti", (32, 32))
def particle_confetti():
    return rect(4, 9, 24, 14, WHITE, None)


@frame("particle_dot", (64, 64))
def particle_dot():
    return ('<defs><radialGradient id="g"><stop offset="0" stop-color="#fff" stop-opacity="1"/>'
            '<stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient></defs>'
            '<circle cx="32" cy="32" r="30" fill="url(#g)"/>')


@frame("particle_snow", (32, 32))
def particle_snow():
    return circle(16, 16, 12, WHITE, None)


@frame("particle_star", (64, 64))
def particle_star():
    return star(32, 32, 28, WHITE, None)


# --- image files (loaded by name, not from the atlases) --------------------------------------------

FILES = {}


def file(name, size):
    def register(fn):
        FILES[name] = (size, fn)
        return fn
    return register


@file("info", (128, 128))
def info():
    return circle(64, 64, 56, "#36ade0", WHITE, 6) + circle(64, 36, 9, WHITE, None) + rect(56, 54, 16, 48, WHITE, None, rx=6)


@file("logo", (900, 400))
def logo():
    return (pig_head("pinky", 170, 210, 110, "happy") + text(560, 180, "TAMARKU", 110, "#e5484d") +
            text(560, 290, "CORPORATION", 54, OUT))


@file("switchBack", (200, 100))
def switch_back():
    return rect(4, 4, 192, 92, WHITE, None, rx=46)


@file("thumb", (100, 100))
def thumb():
    return circle(50, 50, 44, WHITE, "#9aa4ac", 4)


def share_button(colour, label, size):
    return rect(4, 4, 120, 120, colour, None, rx=28) + text(64, 66, label, size, WHITE)


FILES["twitter"] = ((128, 128), lambda: share_button("#1d9bf0", "t", 70))
FILES["facebook"] = ((128, 128), lambda: share_button("#1877f2", "f", 76))
FILES["line"] = ((128, 128), lambda: share_button("#06c755", "LINE", 30))


def test_ad(w, h, label):
    return (rect(0, 0, w, h, "#fff8d6", "#e0a800", 8) + text(w / 2, h / 2 - min(h, w) * 0.08, "TEST AD", min(h, w) * 0.3,
                                                             "#c08a00") +
            text(w / 2, h / 2 + min(h, w) * 0.22, label, min(h, w) * 0.12, "#8a6a00"))


FILES["test_banner"] = ((640, 100), lambda: test_ad(640, 100, ""))
FILES["test_interstitial"] = ((640, 960), lambda: test_ad(640, 960, "interstitial"))
FILES["test_panel"] = ((500, 300), lambda: test_ad(500, 300, "panel"))
FILES["test_video"] = ((640, 360), lambda: test_ad(640, 360, "video"))


def house_ad(title, colour, kind):
    return (rect(0, 0, 600, 400, colour, None) + rect(30, 30, 540, 340, WHITE, OUT, 4, rx=20) +
            pig_head(kind, 160, 200, 90, "happy") + text(400, 160, "ESCAPE", 60, OUT) + text(400, 240, title, 44, colour))


FILES["houseAd0"] = ((600, 400), lambda: house_ad("CLOCKS", "#e07a5f", "shiro"))
FILES["houseAd1"] = ((600, 400), lambda: house_ad("LIGHTHOUSE", "#3f8fe0", "kuro"))
