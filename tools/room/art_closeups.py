"""Art of the close-ups (backs 26 to 50), their overlays, staged-scene pictures and mysteries."""
from art_kit import *  # noqa: F401,F403
import art_walls
import room

FRAMES = {}
V = (room.VIEW_W, room.VIEW_H)


def frame(name, size=V):
    def register(fn):
        FRAMES[name] = (size, fn)
        return fn
    return register


def plain_wall(colour=WALL, h=1100):
    out = [rect(0, 0, 1000, h, colour, None)]
    for x in range(0, 1000, 125):
        out.append(rect(x + 60, 0, 8, h, WALL_2, None))
    return "".join(out)


# --- back 26: Pinky's PC screen -----------------------------------------------------------------

SCREEN = (90, 110, 820, 700)
RC = room.ROULETTE_CENTRE
RR = room.ROULETTE_RADIUS
# Segment i is centred i x 36 degrees clockwise from the top. "pc" turns the wheel by 2916 degrees,
# that is 36 more than eight turns, so segment 9 comes to rest under the needle.
SEGMENTS = ["132", "321", "231", "312", "123", "203", "310", "021", "302", "213"]
SEG_COLOURS = ["#ff9ec4", "#ffd23f", "#8fd0ff", "#9be39b", "#c9a6ff"]


def screen_fill(colour):
    x, y, w, h = SCREEN
    return rect(x, y, w, h, colour, None)


@frame("back_26")
def back_26():
    return (rect(0, 0, 1000, 1100, WOOD_LIGHT, None) + rect(60, 80, 880, 760, "#1f232a", OUT, 4, rx=20) +
            screen_fill(SCREEN_OFF) + rect(80, 860, 840, 200, "#cfd4d8", OUT, 4, rx=16) +
            "".join(rect(100 + i * 68, 880 + j * 56, 58, 44, "#f4f6f8", OUT, 2, rx=6)
                    for i in range(12) for j in range(3)))


@frame("sup_26_screen")
def sup_26_screen():
    out = [screen_fill("#1b2430")]
    for i in range(9):
        w = [300, 420, 260, 380, 200, 460, 340, 280, 240][i]
        out.append(rect(130 + (i % 3) * 30, 150 + i * 50, w, 18, ["#8fd0ff", "#ffd23f", "#9be39b"][i % 3], None,
                        opacity=0.8))
    out.append(rect(640, 150, 240, 300, "#283444", None))
    out.append(pig_head("shiro", 760, 280, 60, "hungry"))
    out.append(path("M700 390 L820 390 L760 440 Z M700 460 L820 460 L760 410 Z", "#f2c14e", OUT, 3))
    return "".join(out)


def wheel(rotation=0):
    cx, cy = RC
    out = []
    for i, code in enumerate(SEGMENTS):
        a0 = math.radians(i * 36 - 18 - 90)
        a1 = math.radians(i * 36 + 18 - 90)
        p0 = (cx + RR * math.cos(a0), cy + RR * math.sin(a0))
        p1 = (cx + RR * math.cos(a1), cy + RR * math.sin(a1))
        out.append(path("M%g %g L%g %g A%g %g 0 0 1 %g %g Z" % (cx, cy, p0[0], p0[1], RR, RR, p1[0], p1[1]),
                        SEG_COLOURS[i % 5], OUT, 3))
        am = math.radians(i * 36 - 90)
        tx, ty = cx + RR * 0.68 * math.cos(am), cy + RR * 0.68 * math.sin(am)
        out.append(text(tx, ty, code, 30, OUT, rotate=i * 36))
    out.append(circle(cx, cy, RR, "none", OUT, 6))
    out.append(circle(cx, cy, 22, "#f2c14e", OUT, 4))
    body = "".join(out)
    return group(body, "rotate(%g %g %g)" % (rotation, cx, cy)) if rotation else body


def needle():
    cx, cy = RC
    return poly([(cx - 26, cy - RR - 40), (cx + 26, cy - RR - 40), (cx, cy - RR + 24)], RED, OUT, 4)


def roulette_screen():
    return screen_fill("#2a2145") + text(500, 150, "ROULETTE", 40, YELLOW)


@frame("sup_26_screen_spin")
def sup_26_screen_spin():
    return (roulette_screen() + wheel() + needle() + rect(400, 770, 200, 34, GREEN, OUT, 3, rx=14) +
            text(500, 787, "SPIN \u25b6", 24, WHITE))


@frame("sup_26_screen_1")
def sup_26_screen_1():
    return roulette_screen()


@frame("sup_26_roulette")
def sup_26_roulette():
    return wheel()


@frame("sup_26_needle")
def sup_26_needle():
    return needle()


@frame("sup_26_screen_2")
def sup_26_screen_2():
    return roulette_screen() + wheel(36) + needle()


# --- back 27: Shiro -------------------------------------------------------------------------------

SHIRO_HEAD = (360, 600, 170)


def sofa_close():
    return (rect(0, 0, 1000, 1100, "#f7e6cc", None) + rect(0, 520, 1000, 580, "#e07a5f", OUT, 4, rx=40) +
            rect(0, 860, 1000, 240, "#d0654b", OUT, 4))


def shiro_big(mood):
    cx, cy, r = SHIRO_HEAD
    return pig_body("shiro", cx, cy + r * 0.72, r * 2.1, 500) + pig_head("shiro", cx, cy, r, mood)


@frame("back_27")
def back_27():
    return sofa_close() + shiro_big("hungry") + path("M560 840 q20 -20 40 0 q20 20 40 0", stroke=OUT, sw=4)


@frame("sup_27_shiro_happy")
def sup_27_shiro_happy():
    return (patch("p27h", 120, 380, 580, 720, sofa_close()) + shiro_big("happy") +
            rect(250, 920, 230, 130, "#d9dde1", OUT, 4, rx=8) + rect(266, 936, 198, 98, "#8fd0ff", None))


def eat_frame(step):
    cx, cy, r = SHIRO_HEAD
    out = [patch("p27e%d" % step, 120, 360, 580, 740, sofa_close()), shiro_big("happy" if step == 2 else "normal")]
    if step == 0:
        out.append(pudding(560, 900, 1.2) + line(500, 760, 420, 690, METAL, 10) + ellipse(415, 684, 22, 14, METAL, OUT, 3))
    elif step == 1:
        out.append(ellipse(cx, cy + r * 0.66, 30, 22, "#8b4a1e", OUT, 3) + text(600, 430, "munch!", 48, RED,
                                                                             stroke=WHITE, sw=6))
    else:
        out.append(text(600, 420, "\u2665", 90, "#ff6f91", stroke=WHITE, sw=6))
    return "".join(out)


for _s in range(3):
    FRAMES["anim_27_eat_%d" % _s] = (V, (lambda s: lambda: eat_frame(s))(_s))


@frame("cloud_0", room.CLOUD_SIZE)
def cloud_0():
    return cloud_bubble() + pudding(200, 190, 0.9) + text(310, 110, "?", 60, RED)


@frame("cloud_1", room.CLOUD_SIZE)
def cloud_1():
    out = [cloud_bubble(), circle(150, 120, 45, YELLOW, OUT, 4), rect(135, 160, 30, 22, METAL, OUT, 3)]
    for i in range(5):
        a = math.radians(i * 72)
        out.append(line(270, 140, 270 + 50 * math.sin(a), 140 - 50 * math.cos(a), OUT, 3))
    out.append(circle(270, 140, 52, "none", OUT, 5))
    out.append(poly([(262, 76), (278, 76), (270, 98)], RED, OUT, 2))
    return "".join(out)


@frame("cloud_2", room.CLOUD_SIZE)
def cloud_2():
    return cloud_bubble() + card_key(200, 140, 0.75, -12) + text(320, 110, "?", 60, RED)


# --- back 28: the fridge ----------------------------------------------------------------------------

def key_label(k):
    return k if k != "C" else "C"


@frame("back_28")
def back_28():
    out = [rect(0, 0, 1000, 1100, "#f7e6cc", None), rect(150, 60, 700, 1000, "#e3f1ef", OUT, 4, rx=24),
           rect(760, 300, 40, 300, METAL, OUT, 4, rx=14), rect(200, 150, 220, 160, "#fff59d", OUT, 4),
           text(310, 200, "DIET!", 44, RED), star(260, 265, 18, YELLOW), text(310, 265, "code", 28, OUT),
           star(365, 265, 18, YELLOW), rect(*room.KEYPAD_PANEL, "#39424c", OUT, 4, rx=14),
           circle(*room.KEYPAD_LIGHT, 9, "#6b7680", OUT, 2)]
    half = room.KEY_SIZE / 2
    for k, x, y in room.KEYPAD + [("C", *room.KEYPAD_CLEAR)]:
        out.append(rect(x, y, room.KEY_SIZE, room.KEY_SIZE, "#f4f6f8" if k != "C" else "#ffb3b3", OUT, 3, rx=12))
        out.append(text(x + half, y + half + 1, k, 44, OUT))
    return "".join(out)


def key_flash(k, x, y):
    half = room.KEY_SIZE / 2
    return (rect(x - 6, y - 6, room.KEY_SIZE + 12, room.KEY_SIZE + 12, YELLOW, None, 0, 0.6) +
            rect(x, y, room.KEY_SIZE, room.KEY_SIZE, YELLOW, OUT, 3, rx=12) + text(x + half, y + half + 1, k, 44, OUT))


for _k, _x, _y in room.KEYPAD:
    FRAMES["sup_28_key_%s" % _k] = (V, (lambda k, x, y: lambda: key_flash(k, x, y))(_k, _x, _y))


@frame("sup_28_unlocked")
def sup_28_unlocked():
    return circle(*room.KEYPAD_LIGHT, 9, "#4ad36a", OUT, 2) + circle(*room.KEYPAD_LIGHT, 18, "#4ad36a", None, 0, 0.4)


@frame("sup_28_open")
def sup_28_open():
    out = [rect(150, 60, 700, 1000, "#f4fbff", OUT, 4, rx=24)]
    for y in (300, 600, 850):
        out.append(rect(170, y, 660, 14, "#cfe3ea", OUT, 3))
    out.append(rect(600, 180, 60, 120, "#9be39b", OUT, 3, rx=10) + rect(690, 200, 70, 100, "#ffd98a", OUT, 3, rx=8))
    out.append(circle(650, 560, 36, "#e5484d", OUT, 3) + ellipse(740, 570, 50, 28, "#f2c14e", OUT, 3))
    out.append(rect(220, 720, 140, 130, "#fbfbf8", OUT, 3, rx=8) + rect(600, 760, 180, 90, "#8fd0ff", OUT, 3, rx=8))
    out.append(poly([(150, 60), (60, 110), (60, 1010), (150, 1060)], "#d3e6e3", OUT, 4))
    return "".join(out)


@frame("sup_28_pudding")
def sup_28_pudding():
    return pudding(385, 600, 1.2)


# --- back 29: the cabinet's dials --------------------------------------------------------------

@frame("back_29")
def back_29():
    out = [rect(0, 0, 1000, 1100, WALL, None), rect(120, 150, 760, 800, "#c08552", OUT, 4, rx=12),
           rect(140, 170, 720, 760, "#c98f5c", OUT, 3, rx=10), rect(470, 760, 60, 18, "#f2c14e", OUT, 3, rx=8)]
    for x, c, shape in zip(room.DIAL_X, (RED, GREEN, BLUE), room.DIAL_SHAPES):
        out.append(rect(x - 65, room.DIAL_Y - 85, 130, 170, c, OUT, 4, rx=16))
        out.append(rect(x - 50, room.DIAL_Y - 70, 100, 140, WHITE, OUT, 3, rx=10))
        out.append(mark(shape, x, room.DIAL_Y + 125, 24, c, OUT, 4))
    return "".join(out)


@frame("sup_29_open")
def sup_29_open():
    return (rect(140, 170, 720, 760, "#6e4a30", OUT, 4, rx=10) + rect(160, 680, 680, 20, "#8b5a3c", OUT, 3) +
            poly([(140, 170), (60, 130), (60, 970), (140, 930)], "#c08552", OUT, 4))


@frame("sup_29_remote")
def sup_29_remote():
    return group(remote(500, 600, 0.55), "rotate(-70 500 600)")


# --- back 32: the air conditioner above Pinky ------------------------------------------------------

AC = room.AIRCON_RECT


def pinky_torso():
    return (rect(330, 740, 340, 400, PIGS["pinky"]["cloth"], OUT, 4, rx=110) +
            line(470, 760, 470, 840, WHITE, 6) + line(530, 760, 530, 840, WHITE, 6))


def desk_front():
    return rect(0, 980, 1000, 120, WOOD, OUT, 4)


def arm(px, py, hx, hy):
    return path("M%g %g L%g %g" % (px, py, hx, hy), stroke=PIGS["pinky"]["cloth"], sw=56) + \
        path("M%g %g L%g %g" % (px, py, hx, hy), stroke=OUT, sw=4, opacity=0) + pig_hand("pinky", hx, hy, 30)


@frame("back_32")
def back_32():
    return (plain_wall() + art_walls.aircon(*AC) + arm(400, 790, 350, 960) + arm(600, 790, 650, 960) +
            pinky_torso() + pig_head("pinky", 500, 600, 160, "hot") + desk_front())


@frame("sup_32_on")
def sup_32_on():
    x, y, w, h = AC
    out = [circle(x + w - 40, y + 34, 9, GREEN, OUT, 3), circle(x + w - 40, y + 34, 18, GREEN, None, 0, 0.4)]
    for i in range(6):
        xx = x + 80 + i * 110
        out.append(path("M%g %g q14 24 0 48 q-14 24 0 48" % (xx, y + h + 10), stroke="#8fd0ff", sw=7))
    return "".join(out)


def patch_32():
    return patch("p32", 0, 330, 1000, 770, plain_wall())


@frame("anim_32_0")
def anim_32_0():
    return patch_32() + pig_head("pinky", 500, 600, 160, "normal")


@frame("anim_32_sweat")
def anim_32_sweat():
    return sweat(330, 540, 2.0) + sweat(660, 480, 2.0) + sweat(680, 610, 1.7)


@frame("anim_32_left")
def anim_32_left():
    return arm(400, 770, 300, 600)


@frame("anim_32_right")
def anim_32_right():
    return arm(600, 770, 700, 600)


@frame("anim_32_cover")
def anim_32_cover():
    return pinky_torso() + desk_front()


@frame("anim_32_1")
def anim_32_1():
    return (patch_32() + arm(400, 790, 400, 950) + arm(600, 790, 600, 950) + pinky_torso() +
            pig_head("pinky", 500, 600, 160, "happy") + desk_front() +
            rect(300, 930, 400, 50, "#d9dde1", OUT, 4, rx=8) + pig_hand("pinky", 400, 950, 30) +
            pig_hand("pinky", 600, 950, 30) + text(780, 800, "\u266a", 80, BLUE))


# --- back 40: the bookshelf ---------------------------------------------------------------------

FIG_KINDS = {1: "pinky", 2: "kuro", 3: "shiro"}


@frame("back_40")
def back_40():
    out = [rect(0, 0, 1000, 1100, "#efdcc2", None), rect(80, 60, 840, 980, WOOD, OUT, 4)]
    out.append(rect(100, 80, 800, 250, "#a8744f", None))
    out.append(rect(100, 350, 800, 330, "#a8744f", None))
    out.append(rect(100, 700, 800, 320, "#a8744f", None))
    for y in (330, 680, 1020):
        out.append(rect(90, y, 820, 20, WOOD_DARK, OUT, 3))
    titles = ["ESCAPE\nBAKERY", "ESCAPE\nSCHOOL", "ESCAPE\nSEA"]
    for i, x in enumerate(room.GAME_BOX_X):
        out.append(rect(x, 150, 160, 170, ["#3f8fe0", "#3cae63", "#9b7bc4"][i], OUT, 4, rx=6))
        out.append(pig_head(["pinky", "kuro", "shiro"][i], x + 80, 215, 34))
        out.append(text(x + 80, 290, "ESCAPE", 22, WHITE))
    for i in range(5):
        out.append(rect(770 + i * 26, 130 + (i % 2) * 10, 22, 190 - (i % 2) * 10,
                        ["#e5484d", "#f2c14e", "#4a90d9", "#3cae63", "#f48fab"][i], OUT, 3))
    # glass case with the pedestals
    out.append(rect(200, 380, 600, 310, "#5c3d28", OUT, 4))
    for x in room.PEDESTAL_X:
        out.append(rect(x - 60, room.PEDESTAL_TOP, 120, 70, "#e9d8b6", OUT, 4))
    out.append(rect(400, 382, 200, 44, "#e0b24a", OUT, 3, rx=6))
    out.append(rect(430, 392, 50, 24, "#cfe8f7", OUT, 2))
    out.append(text(540, 404, "= ?", 22, OUT))
    # nose panel and lever
    out.append(rect(250, 770, 500, 140, "#d6a676", OUT, 4, rx=20))
    # Each nose's pig by its initial, as the notebook names them: not by the snout's colour alone.
    for x, initial in zip(room.NOSE_X, room.NOSE_INITIALS):
        out.append(circle(x, 748, 20, WHITE, OUT, 3) + text(x, 749, initial, 26, OUT))
    out.append(rect(800, 800, 20, 100, METAL_DARK, OUT, 3))
    out.append(circle(810, 790, 22, RED, OUT, 4))
    return "".join(out)


def nose(n, pressed):
    kind = ["pinky", "kuro", "shiro"][n]
    x, y = room.NOSE_X[n], room.NOSE_Y
    p = PIGS[kind]
    r = 44 if pressed else 50
    return (ellipse(x, y + (4 if pressed else 0), r, r * 0.72, p["dark"] if pressed else p["snout"], OUT, 4) +
            ellipse(x - r * 0.35, y, r * 0.13, r * 0.26, p["dark"] if not pressed else OUT, None) +
            ellipse(x + r * 0.35, y, r * 0.13, r * 0.26, p["dark"] if not pressed else OUT, None))


for _n in range(3):
    for _s in (0, 1):
        FRAMES["sw_40_nose_%d_%d" % (_n, _s)] = (V, (lambda n, s: lambda: nose(n, s == 1))(_n, _s))
for _n in range(3):
    for _k in (1, 2, 3):
        FRAMES["ord_40_%d_%d" % (_n, _k)] = (V, (lambda n, k: lambda: figurine(FIG_KINDS[k], room.PEDESTAL_X[n],
                                                                               room.PEDESTAL_TOP + 4))(_n, _k))


@frame("sup_40_glass")
def sup_40_glass():
    return (rect(205, 430, 590, 256, "#cfeaff", OUT, 4, opacity=0.45) + line(260, 460, 330, 640, WHITE, 10) +
            line(300, 460, 350, 590, WHITE, 6) + rect(480, 660, 40, 24, "#e0b24a", OUT, 3, rx=4))


@frame("sup_40_drawer")
def sup_40_drawer():
    return rect(430, 640, 140, 50, "#2d2622", OUT, 4) + rect(425, 686, 150, 26, "#e9d8b6", OUT, 3)


@frame("sup_40_cardkey")
def sup_40_cardkey():
    return card_key(500, 660, 0.45)


# --- back 42: the drawer lock ----------------------------------------------------------------------

SLIDER_COLOURS = ["#f48fab", "#77707d", "#fff4e2"]


@frame("back_42")
def back_42():
    out = [rect(0, 0, 1000, 1100, WOOD_LIGHT, None), rect(100, 200, 800, 700, "#a06a44", OUT, 4, rx=14),
           rect(240, 290, 520, 520, "#d8dde2", OUT, 4, rx=12)]
    for x in room.SLIDER_X:
        out.append(rect(x - 22, 330, 44, 430, "#5b6770", OUT, 3, rx=18))
        for mark, y in enumerate(room.SLIDER_STOPS):
            out.append(text(x - 60, y, str(mark), 28, OUT))
            out.append(line(x - 40, y, x - 26, y, OUT, 3))
    out.append(rect(450, 840, 100, 26, "#f2c14e", OUT, 3, rx=10))
    return "".join(out)


def slider_block(i):
    return (rect(445, 510, 110, 80, SLIDER_COLOURS[i], OUT, 4, rx=14) +
            ellipse(500, 550, 24, 16, PIGS[["pinky", "kuro", "shiro"][i]]["snout"], OUT, 3))


for _i in range(3):
    FRAMES["sld_42_%d" % _i] = (V, (lambda i: lambda: slider_block(i))(_i))


@frame("sup_42_open")
def sup_42_open():
    return (rect(100, 200, 800, 700, "#5a3c28", OUT, 4, rx=14) + rect(140, 240, 720, 620, "#7c5638", OUT, 3, rx=8) +
            rect(160, 300, 120, 30, "#3f8fe0", OUT, 3, rx=6) + circle(760, 320, 26, "#f2c14e", OUT, 3))


@frame("sup_42_notebook")
def sup_42_notebook():
    return (rect(360, 470, 280, 210, "#e07a5f", OUT, 4, rx=10) + rect(380, 540, 240, 50, "#f4f4f2", OUT, 3, rx=6) +
            "".join(rect(392 + i * 58, 548, 44, 34, WHITE, OUT, 2) for i in range(4)))


# --- back 43: under the desk ------------------------------------------------------------------------

def box(cx, cy):
    return (rect(cx - 150, cy - 110, 300, 220, "#d9a86c", OUT, 4, rx=6) + line(cx - 150, cy - 60, cx + 150, cy - 60,
                                                                              "#b88a52", 4) +
            rect(cx - 30, cy - 110, 60, 50, "#e8c48e", OUT, 3) + text(cx, cy + 20, "\u2192", 60, "#8b5a3c"))


@frame("back_43")
def back_43():
    return (rect(0, 0, 1000, 620, "#6e4a30", None) + rect(0, 0, 1000, 70, WOOD, OUT, 4) +
            rect(0, 620, 1000, 480, "#a87a52", None) + "".join(line(0, y, 1000, y, "#946a45", 3)
                                                                for y in range(660, 1100, 60)) +
            rect(40, 70, 70, 900, WOOD_DARK, OUT, 4) + rect(890, 70, 70, 900, WOOD_DARK, OUT, 4) +
            path("M600 70 q-40 200 60 300 q60 60 20 250", stroke="#2b2b2b", sw=8) +
            rect(620, 600, 120, 60, "#44484f", OUT, 3, rx=8))


@frame("drg_43_box")
def drg_43_box():
    return box(500, 550)


@frame("sup_43_box_moved")
def sup_43_box_moved():
    return box(*room.BOX_GOAL)


@frame("sup_43_dark")
def sup_43_dark():
    # Only the gap the box left, under the desk's shadow: the desk lamp above lights it.
    return rect(120, 630, 360, 260, "#0c1230", None, 0, rx=24, opacity=0.88)


@frame("sup_43_pack")
def sup_43_pack():
    return (rect(220, 720, 160, 120, "#dff4ff", OUT, 4, rx=10) + battery(240, 740, 120, 34, BLUE) +
            battery(240, 790, 120, 34, RED) + star(390, 710, 16, YELLOW))


# --- back 47: Kuro's big monitor --------------------------------------------------------------------

TV = (80, 120, 840, 600)


def game_sky():
    x, y, w, h = TV
    return rect(x, y, w, h, "#8fd3ff", None) + rect(x, y + h - 130, w, 130, "#6cc16c", None) + \
        line(x, y + h - 130, x + w, y + h - 130, "#3f8a3f", 6)


def game_sun(glasses=False):
    out = circle(795, 225, 55, YELLOW, "#e0a800", 5)
    if glasses:
        out += rect(752, 205, 40, 26, "#222", None, rx=8) + rect(798, 205, 40, 26, "#222", None, rx=8) + \
            line(790, 214, 800, 214, "#222", 5)
    return out


@frame("back_47")
def back_47():
    x, y, w, h = TV
    return (rect(0, 0, 1000, 1100, "#efdcc2", None) + rect(50, 90, 900, 660, "#1c1f24", OUT, 4, rx=20) +
            rect(x, y, w, h, "#3a4a66", None) + text(500, 330, "PIG RUN", 110, "#ffd23f", stroke=OUT, sw=8) +
            text(500, 500, "\u25b6 PRESS START", 48, WHITE) + rect(380, 760, 240, 50, "#2d3036", OUT, 4, rx=10) +
            rect(0, 900, 1000, 200, WOOD_DARK, OUT, 4))


def run_frame(step):
    out = [game_sky(), game_sun()]
    legs = ((430, 560), (470, 560)) if step == 0 else ((410, 545), (490, 545))
    for lx, ly in legs:
        out.append(line(450, 520, lx, ly + 30, "#e88aa2", 16))
    out.append(ellipse(450, 500, 70, 46, "#f9b4c4", OUT, 4))
    out.append(pig_head("pinky", 530, 440 - (10 if step else 0), 50, "happy"))
    for i in range(3):
        out.append(line(330 - i * 10, 470 + i * 25, 370 - i * 10, 470 + i * 25, WHITE, 6))
    return "".join(out)


FRAMES["anim_47_run_0"] = (V, lambda: run_frame(0))
FRAMES["anim_47_run_1"] = (V, lambda: run_frame(1))


@frame("sup_47_screen_1")
def sup_47_screen_1():
    out = [game_sky(), game_sun(), text(440, 260, "STAGE CLEAR!", 70, "#ff6f91", stroke=WHITE, sw=8)]
    # The lamps' answer in their own 2 x 2 layout, each lit one with its colour and its shape.
    colours = [RED, YELLOW, BLUE]
    for i, state in enumerate(room.LAMP_ANSWER):
        x, y = 440 + (i % 2) * 120, 420 + (i // 2) * 110
        c = colours[state - 1] if state else None
        out.append(circle(x, y, 44, c or "#d8dde2", OUT, 5))
        if c:
            out.append(circle(x, y, 60, c, None, 0, 0.3) + mark(room.LAMP_SHAPES[state - 1], x, y, 20, WHITE, OUT, 3))
    out.append(line(160, 590, 160, 480, OUT, 5) + poly([(160, 480), (220, 500), (160, 520)], RED, OUT, 3))
    return "".join(out)


# --- back 50: the work room ("clear") --------------------------------------------------------------

SEATS = [(280, "shiro"), (500, "pinky"), (720, "kuro")]


def table():
    return (rect(150, 680, 700, 70, WOOD, OUT, 4, rx=10) + rect(190, 750, 40, 200, WOOD_DARK, OUT, 4) +
            rect(770, 750, 40, 200, WOOD_DARK, OUT, 4))


def laptop(x, lit):
    return (rect(x - 70, 600, 140, 90, "#c7ccd1", OUT, 4, rx=8) + rect(x - 60, 610, 120, 70,
                                                                       "#8fd0ff" if lit else "#48525e", None) +
            rect(x - 86, 684, 172, 14, "#aab0b6", OUT, 3, rx=4))


@frame("back_50")
def back_50():
    return (art_walls.room_shell("#f4e4cf") + rect(350, 120, 300, 180, WHITE, "#9aa4ac", 8) +
            path("M380 250 q30 -40 60 0 t60 0", stroke=BLUE, sw=4) + rect(700, 120, 220, 200, "#bfe3fb", WHITE, 12) +
            rect(60, 280, 180, 620, "#b07a52", OUT, 4) + table() + "".join(laptop(x, False) for x, _ in SEATS))


@frame("sup_50_pigs")
def sup_50_pigs():
    out = []
    for x, kind in SEATS:
        out.append(pig_sitting(kind, x, 500, 64, "happy"))
    return "".join(out) + table() + "".join(laptop(x, False) for x, _ in SEATS)


def ending_seat(i):
    x, _ = SEATS[i]
    return laptop(x, True) + text(x - 60, 560, "!", 50, RED) + text(x + 70, 560, "\u266a", 44, BLUE)


for _i in range(3):
    FRAMES["ending_%d" % _i] = (V, (lambda i: lambda: ending_seat(i))(_i))


@frame("ending_3")
def ending_3():
    return (rect(310, 200, 380, 700, "#222831", OUT, 6, rx=40) + rect(330, 260, 340, 580, "#ffe6ee", None) +
            text(500, 330, "Escape from", 34, OUT) + text(500, 380, "Tamarku", 56, "#e5484d") +
            pig_head("shiro", 410, 520, 46, "happy") + pig_head("pinky", 500, 500, 46, "happy") +
            pig_head("kuro", 590, 520, 46, "happy") + rect(380, 640, 240, 70, GREEN, OUT, 4, rx=20) +
            text(500, 675, "COMPLETE!", 34, WHITE) + star(360, 780, 24, YELLOW) + star(640, 780, 24, YELLOW))


# --- mysteries ------------------------------------------------------------------------------------

def mystery(mid, odd, fixed):
    FRAMES["mys_%d" % mid] = (V, odd)
    x, y, w, h = room.MYSTERIES[mid]["rect"]
    FRAMES["mys_%d_ok" % mid] = (V, lambda: fixed() + ring(x, y, w, h))


mystery(1, lambda: ellipse(500, 170, 24, 17, "#f48fab", OUT, 3) + ellipse(492, 170, 4, 7, OUT, None) +
        ellipse(508, 170, 4, 7, OUT, None),
        lambda: art_walls.clock(500, 170, 58))
mystery(2, lambda: patch("m2", 795, 596, 100, 108, art_walls.room_shell()) + poly([(850, 710), (826, 620), (874, 620)], "#ff8c2a", OUT, 4) +
        path("M838 620 l-12 -24 M850 620 l0 -28 M862 620 l12 -24", stroke="#3cae63", sw=7),
        lambda: patch("m2ok", 795, 596, 100, 108, art_walls.room_shell()) + art_walls.umbrella_handle())
mystery(3, lambda: art_walls.mug(880, 490, tail=True),
        lambda: patch("m3ok", 868, 478, 96, 94, art_walls.back_5() + art_walls.sup_5_pinky_work()) +
        art_walls.mug(880, 490))
mystery(4, lambda: ellipse(320, 176, 40, 24, "#f9b4c4", OUT, 3) + pig_head("pinky", 360, 160, 22) +
        path("M300 160 q-20 -40 20 -30 q10 10 0 30", "#ffffff", OUT, 3),
        lambda: rect(262, 125, 120, 95, "#bfe3fb", None) + path("M300 176 q10 -14 20 0 q10 -14 20 0", stroke=OUT, sw=4))
mystery(5, lambda: art_walls.cushion(snout=True), lambda: art_walls.cushion())
mystery(6, lambda: patch("m6", 712, 580, 66, 66, art_walls.room_shell("#efdcc2")) + circle(745, 606, 26, "#ff6f91", OUT, 4) +
        path("M726 594 q19 -10 38 0 M724 612 q21 10 42 0", stroke=WHITE, sw=4),
        lambda: patch("m6ok", 712, 580, 66, 66, art_walls.room_shell("#efdcc2")) + art_walls.plant())
mystery(7, lambda: game_sun(glasses=True), lambda: game_sun())
mystery(8, lambda: text(500, 190, "1+1=3", 60, RED),
        lambda: rect(356, 146, 288, 90, WHITE, None) + text(500, 190, "1+1=2", 60, BLUE))
