"""Art of the four walls (backs 4 to 7) and the overlays drawn on them."""
from art_kit import *  # noqa: F401,F403
import room

FRAMES = {}
V = (room.VIEW_W, room.VIEW_H)


def frame(name, size=V):
    def register(fn):
        FRAMES[name] = (size, fn)
        return fn
    return register


# --- back 4: the door --------------------------------------------------------------------------

def clock(cx, cy, r, centre=True):
    out = [circle(cx, cy, r, WHITE, WOOD_DARK, 8)]
    for i in range(12):
        a = math.radians(i * 30)
        out.append(line(cx + math.sin(a) * r * 0.78, cy - math.cos(a) * r * 0.78, cx + math.sin(a) * r * 0.9,
                        cy - math.cos(a) * r * 0.9, OUT, 4 if i % 3 == 0 else 2))
    # five past nine
    out.append(line(cx, cy, cx - r * 0.48, cy + r * 0.04, OUT, 7))
    out.append(line(cx, cy, cx + r * 0.35, cy - r * 0.62, OUT, 4))
    if centre:
        out.append(circle(cx, cy, 6, OUT, None))
    return "".join(out)


def umbrella_handle():
    return path("M850 705 L850 640 Q850 612 826 612 Q806 612 806 632", stroke="#2f5fa8", sw=12)


@frame("back_4")
def back_4():
    out = [room_shell()]
    out.append(clock(500, 170, 58))
    # poster OINK
    out.append(rect(70, 200, 200, 260, "#ffd6e0", WOOD_DARK, 6))
    out.append(pig_head("pinky", 170, 320, 62, "happy"))
    out.append(text(170, 420, "OINK!", 40, RED, stroke=WHITE, sw=6))
    # photo: Shiro, Pinky, Kuro
    out.append(rect(730, 230, 200, 150, "#cfe8f7", WOOD_DARK, 8))
    for i, kind in enumerate(("shiro", "pinky", "kuro")):
        out.append(pig_head(kind, 780 + i * 50, 310, 22))
    # door
    out.append(rect(378, 288, 244, 612, WOOD_DARK, OUT, 4))
    out.append(rect(390, 300, 220, 600, "#b07a52", OUT, 4))
    out.append(rect(415, 330, 170, 230, "#c28a5f", OUT, 3))
    out.append(rect(415, 600, 170, 260, "#c28a5f", OUT, 3))
    out.append(circle(585, 620, 13, "#f2c14e", OUT, 4))
    # card reader
    out.append(rect(630, 520, 50, 80, METAL_DARK, OUT, 4, rx=6))
    out.append(rect(640, 565, 30, 6, "#222", None))
    out.append(circle(655, 540, 7, "#aa3333", OUT, 2))
    # mat
    out.append(ellipse(500, 930, 150, 26, "#7aa36b", OUT, 4))
    # cabinet with three small dials
    out.append(rect(60, 640, 280, 260, "#c08552", OUT, 4, rx=6))
    out.append(line(200, 650, 200, 890, OUT, 3))
    for i, c in enumerate((RED, GREEN, BLUE)):
        out.append(rect(150 + i * 35, 700, 28, 36, WHITE, c, 5, rx=4))
    out.append(rect(60, 630, 280, 14, WOOD_DARK, OUT, 3))
    # umbrella stand
    out.append(umbrella_handle())
    out.append(rect(800, 700, 100, 200, "#6a8caf", OUT, 4, rx=10))
    out.append(line(800, 740, 900, 740, "#4d6f93", 4))
    return "".join(out)


@frame("sup_4_door_open")
def sup_4_door_open():
    return (rect(390, 300, 220, 600, "#fff3c4", OUT, 4) + rect(390, 820, 220, 80, "#e9c98f", None) +
            poly([(390, 300), (440, 330), (440, 880), (390, 900)], "#9a6a45", OUT, 4) +
            circle(655, 540, 7, "#4ad36a", OUT, 2) + circle(655, 540, 16, "#4ad36a", None, 0, 0.4))


@frame("sup_4_reader_ng")
def sup_4_reader_ng():
    return (circle(655, 540, 40, RED, None, 0, 0.35) + circle(655, 540, 10, "#ff3030", OUT, 2) +
            text(655, 470, "\u00d7", 60, RED, stroke=WHITE, sw=6))


# --- back 5: Pinky's desk -----------------------------------------------------------------------

def calendar():
    out = [rect(60, 90, 260, 300, WHITE, OUT, 4), rect(60, 90, 260, 56, RED, OUT, 4),
           text(190, 118, "JUNE", 30, WHITE)]
    marked = {d: (shape, colour) for d, shape, colour in zip(room.DIAL_ANSWER, room.DIAL_SHAPES, (RED, GREEN, BLUE))}
    for d in range(1, 31):
        col, row = (d - 1) % 7, (d - 1) // 7
        x, y = 80 + col * 35, 170 + row * 44
        if d in marked:
            out.append(mark(marked[d][0], x + 2, y - 2, 19, "none", marked[d][1], 5))
        out.append(text(x + 2, y, str(d), 18, OUT, weight="normal"))
    return "".join(out)


def aircon(x, y, w, h, on=False):
    out = [rect(x, y, w, h, "#fbfbf8", OUT, 4, rx=24), rect(x + 20, y + h - 40, w - 40, 22, "#e1e4e6", OUT, 3, rx=8)]
    out.append(circle(x + w - 40, y + 34, 9, GREEN if on else "#a8b0b6", OUT, 3))
    return "".join(out)


def desk(top_y=560):
    return (rect(80, top_y, 860, 40, WOOD, OUT, 4, rx=6) + rect(100, top_y + 40, 50, 300, WOOD_DARK, OUT, 4) +
            rect(870, top_y + 40, 50, 300, WOOD_DARK, OUT, 4) + rect(620, top_y + 40, 300, 110, WOOD_DARK, OUT, 4))


def mug(x, y, tail=False):
    out = [rect(x, y, 50, 70, "#f7f7f7", OUT, 4, rx=6), rect(x + 8, y + 25, 34, 14, BLUE, None)]
    if tail:
        out.append(path("M%g %g c20 -6 26 14 12 20 c-12 6 -14 -10 -2 -10 c10 0 14 14 -6 22" % (x + 50, y + 18),
                        stroke="#f48fab", sw=7))
    else:
        out.append(path("M%g %g q26 4 0 36" % (x + 50, y + 16), stroke=OUT, sw=7))
    return "".join(out)


def pinky_at_desk(mood):
    return pig_sitting("pinky", 790, 372, 78, mood)


@frame("back_5")
def back_5():
    out = [room_shell()]
    out.append(calendar())
    out.append(aircon(560, 70, 380, 140))
    out.append(pinky_at_desk("hot"))
    out.append(desk())
    out.append(rect(640, 610, 260, 80, "#a06a44", OUT, 4))  # drawer front
    out.append(rect(745, 640, 50, 14, "#f2c14e", OUT, 3, rx=6))
    out.append(rect(160, 610, 420, 280, "#6e4a30", None, 0, opacity=0.5))  # under the desk
    # monitor and keyboard
    out.append(rect(490, 500, 40, 60, METAL_DARK, OUT, 4))
    out.append(rect(390, 300, 260, 210, "#222831", OUT, 4, rx=10))
    out.append(rect(405, 315, 230, 170, SCREEN_OFF, None))
    out.append(rect(400, 532, 240, 24, "#d9dde1", OUT, 3, rx=4))
    # desk lamp
    out.append(rect(110, 540, 110, 20, METAL_DARK, OUT, 4, rx=6))
    out.append(path("M165 540 L140 450 L200 400", stroke=METAL_DARK, sw=10))
    out.append(poly([(160, 380), (240, 360), (250, 420), (180, 430)], "#f2c14e", OUT, 4))
    # pen stand with scissors
    out.append(line(270, 470, 262, 420, "#3f7fd9", 6))
    out.append(line(290, 470, 300, 418, RED, 6))
    out.append(circle(292, 452, 11, "none", RED, 5))
    out.append(circle(310, 458, 11, "none", RED, 5))
    out.append(rect(255, 470, 60, 90, "#8dbf8a", OUT, 4, rx=6))
    out.append(mug(880, 490))
    return "".join(out)


@frame("sup_5_battery")
def sup_5_battery():
    return battery(325, 536, 80, 24, RED)


@frame("sup_5_pinky_work")
def sup_5_pinky_work():
    return (patch("p5", 666, 270, 250, 290, room_shell()) + pinky_at_desk("happy") +
            pig_hand("pinky", 720, 540) + pig_hand("pinky", 860, 540) + mug(880, 490))


@frame("sup_5_aircon_on")
def sup_5_aircon_on():
    out = [circle(900, 104, 9, GREEN, OUT, 3)]
    for i in range(4):
        x = 620 + i * 80
        out.append(path("M%g 222 q10 20 0 40 q-10 20 0 40" % x, stroke="#8fd0ff", sw=6))
    return "".join(out)


@frame("sup_5_screen_on")
def sup_5_screen_on():
    out = [rect(405, 315, 230, 170, "#1b2430", None)]
    for i in range(6):
        out.append(rect(420 + (i % 2) * 16, 330 + i * 25, [150, 110, 170, 90, 140, 120][i], 10,
                        ["#8fd0ff", "#ffd23f", "#9be39b"][i % 3], None, opacity=0.85))
    return "".join(out)


@frame("sup_5_lamp_on")
def sup_5_lamp_on():
    return (poly([(180, 430), (250, 420), (330, 560), (90, 560)], "#fff2a8", None, 0, 0.55) +
            ellipse(215, 425, 30, 10, "#fff7c2", OUT, 3))


# --- back 6: sofa, window, fridge ---------------------------------------------------------------

STAR_DIGITS = {  # 3 x 5 dot patterns
    "4": ["101", "101", "111", "001", "001"],
    "1": ["010", "110", "010", "010", "111"],
    "8": ["111", "101", "111", "101", "111"],
    "6": ["111", "100", "111", "101", "111"],
}


def window_frame():
    return (rect(70, 110, 320, 280, "#bfe3fb", WHITE, 14) + ellipse(160, 200, 50, 20, WHITE, None) +
            ellipse(300, 300, 60, 22, WHITE, None) + line(230, 110, 230, 390, WHITE, 10) +
            rect(60, 98, 340, 26, "#e9e4da", OUT, 3) + rect(60, 390, 340, 14, WHITE, OUT, 3))


def sofa():
    return (rect(60, 600, 520, 170, "#e07a5f", OUT, 4, rx=30) + rect(40, 700, 560, 130, "#d0654b", OUT, 4, rx=26) +
            rect(60, 830, 30, 50, WOOD_DARK, OUT, 3) + rect(550, 830, 30, 50, WOOD_DARK, OUT, 3))


def cushion(snout=False):
    out = rect(80, 640, 100, 90, "#f2c14e", OUT, 4, rx=18)
    if snout:
        out += ellipse(130, 690, 26, 18, "#f48fab", OUT, 3) + ellipse(122, 690, 4, 7, OUT, None) + \
            ellipse(138, 690, 4, 7, OUT, None)
    return out


def fridge():
    return (rect(650, 180, 260, 720, "#e3f1ef", OUT, 4, rx=16) + line(650, 400, 910, 400, OUT, 4) +
            rect(670, 250, 16, 110, METAL, OUT, 3, rx=6) + rect(670, 440, 16, 180, METAL, OUT, 3, rx=6) +
            rect(760, 460, 110, 90, "#fff59d", OUT, 3) + text(815, 488, "DIET!", 24, RED) +
            star(815, 523, 14, YELLOW) + rect(840, 600, 50, 70, METAL_DARK, OUT, 3, rx=4))


@frame("back_6")
def back_6():
    out = [room_shell("#f7e6cc")]
    out.append(window_frame())
    for (x, y) in ((420, 120), (620, 130), (600, 250), (415, 250)):
        out.append(star(x, y, 9, "#fbf3d0", "#e8dcae", 2))
    out.append(sofa())
    out.append(cushion())
    out.append(pig_sitting("shiro", 320, 500, 92, "hungry"))
    out.append(fridge())
    out.append(ellipse(330, 960, 260, 40, "#d7b98f", OUT, 3))
    return "".join(out)


@frame("sup_6_shiro_work")
def sup_6_shiro_work():
    return (patch("p6", 180, 400, 280, 200, room_shell("#f7e6cc")) + sofa() + cushion() +
            pig_sitting("shiro", 320, 500, 92, "happy") +
            rect(250, 700, 150, 90, "#d9dde1", OUT, 4, rx=6) + rect(262, 712, 126, 66, "#8fd0ff", None) +
            pig_hand("shiro", 240, 760) + pig_hand("shiro", 400, 760))


@frame("sup_6_blind_down")
def sup_6_blind_down():
    out = [rect(70, 110, 320, 280, "#e9e4da", OUT, 3)]
    for y in range(126, 390, 22):
        out.append(line(74, y, 386, y, "#c9c2b4", 3))
    return "".join(out)


@frame("sup_6_dark")
def sup_6_dark():
    return rect(0, 0, 1000, 1100, "#0c1230", None, 0, opacity=0.78)


def glow_digits(colour, halo):
    out = []
    for i, d in enumerate("4186"):
        x = 440 + i * 52
        if halo:
            out.append(text(x, 185, d, 78, "none", stroke=halo, sw=14))
        out.append(text(x, 185, d, 78, colour))
    return "".join(out)


@frame("sup_6_glow")
def sup_6_glow():
    return glow_digits("#f4ffb0", "#d8ff60") + "".join(star(x, y, 7, "#fffbd0", None)
                                                     for x, y in ((420, 120), (620, 130), (600, 250), (415, 250)))


# --- back 7: the game corner ---------------------------------------------------------------------

def gashapon():
    return (rect(820, 570, 140, 210, RED, OUT, 4, rx=12) + circle(890, 500, 70, "#dff4ff", OUT, 4) +
            circle(865, 505, 20, YELLOW, OUT, 3) + circle(905, 480, 20, BLUE, OUT, 3) +
            circle(915, 525, 18, GREEN, OUT, 3) + circle(870, 465, 16, "#f48fab", OUT, 3) +
            rect(830, 560, 120, 16, "#b3262b", OUT, 3) + circle(890, 650, 40, "#b3262b", OUT, 4) +
            rect(860, 720, 60, 40, "#3a2a22", OUT, 3, rx=6) + rect(930, 600, 18, 30, "#3a2a22", OUT, 2, rx=3))


def plant(flower=True):
    out = [path("M745 800 L745 620", stroke="#3f8a3f", sw=8),
           ellipse(720, 720, 26, 12, "#5bb35b", OUT, 3), ellipse(770, 690, 26, 12, "#5bb35b", OUT, 3),
           rect(710, 800, 70, 100, "#c76b3e", OUT, 4, rx=8)]
    if flower:
        for i in range(5):
            a = math.radians(i * 72)
            out.append(circle(745 + 16 * math.sin(a), 612 - 16 * math.cos(a), 12, "#ff9ec4", OUT, 3))
        out.append(circle(745, 612, 9, YELLOW, OUT, 3))
    return "".join(out)


def kuro_on_beanbag(mood, playing=False):
    out = [ellipse(560, 790, 130, 70, "#3fae6b", OUT, 4)]
    out.append(pig_sitting("kuro", 560, 600, 72, mood))
    out.append(rect(510, 715, 100, 48, "#44484f", OUT, 4, rx=18))
    out.append(circle(535, 739, 7, RED if playing else "#888", None))
    out.append(circle(585, 739, 7, BLUE if playing else "#888", None))
    out.append(pig_hand("kuro", 512, 745) + pig_hand("kuro", 608, 745))
    return "".join(out)


def tv_screen(content):
    return rect(400, 150, 400, 250, "#1c1f24", OUT, 4, rx=12) + content


def game_title_small():
    return (rect(415, 165, 370, 220, "#3a4a66", None) + text(600, 250, "PIG RUN", 46, "#8aa0c0") +
            text(600, 320, "\u25b6 START", 24, "#6a7a90"))


@frame("back_7")
def back_7():
    out = [room_shell("#efdcc2")]
    out.append(rect(80, 50, 250, 226, WOOD_DARK, OUT, 4, rx=10))
    for x, y in room.LAMPS:
        out.append(circle(x, y, 30, "#d8dde2", OUT, 4))
    hx, hy, hw, hh = room.HATCH_RECT
    out.append(rect(hx, hy, hw, hh, METAL, OUT, 4, rx=6))
    out.append(rect(hx + 90, hy + 42, 20, 20, METAL_DARK, OUT, 3, rx=4))
    # bookshelf
    out.append(rect(40, 420, 320, 480, WOOD, OUT, 4))
    for y in (540, 660, 780):
        out.append(rect(48, y, 304, 12, WOOD_DARK, None))
    colours = ["#e5484d", "#3f8fe0", "#f2c14e", "#3cae63", "#9b7bc4", "#e07a5f", "#4a90d9", "#f48fab"]
    for row, y in enumerate((440, 560, 680, 800)):
        for i in range(7):
            out.append(rect(60 + i * 40, y + 10 + (i % 3) * 6, 32, 88 - (i % 3) * 6, colours[(i + row * 3) % 8],
                            OUT, 3))
    # TV and its stand
    out.append(rect(380, 400, 440, 80, WOOD_DARK, OUT, 4))
    out.append(tv_screen(game_title_small()))
    out.append(kuro_on_beanbag("hot"))
    out.append(plant())
    out.append(gashapon())
    # poster frame for the panel advertisement
    out.append(rect(780, 90, 200, 120, "#fafafa", WOOD_DARK, 8))
    out.append(text(880, 150, "AD", 34, "#d0d0d0"))
    return "".join(out)


@frame("sup_7_kuro_play")
def sup_7_kuro_play():
    return (tv_screen(rect(415, 165, 370, 220, "#8fd3ff", None) + rect(415, 330, 370, 55, "#6cc16c", None) +
                      pig_head("pinky", 560, 290, 34, "happy") + circle(730, 210, 26, YELLOW, None)) +
            patch("p7", 440, 490, 240, 240, room_shell("#efdcc2")) + kuro_on_beanbag("happy", True))


@frame("sup_7_hatch_open")
def sup_7_hatch_open():
    hx, hy, hw, hh = room.HATCH_RECT
    return rect(hx, hy, hw, hh, "#2d2622", OUT, 4, rx=6) + poly([(hx, hy), (hx - 40, hy - 10), (hx - 40, hy + hh + 10),
                                                                 (hx, hy + hh)], METAL, OUT, 4)


@frame("sup_7_coin")
def sup_7_coin():
    hx, hy, hw, hh = room.HATCH_RECT
    return coin(hx + hw / 2, hy + hh * 0.64, 28)


LAMP_COLOURS = [RED, YELLOW, BLUE]  # states 1, 2, 3 of the lamps, each with the shape of room.LAMP_SHAPES


def lamp_state(n, k):
    x, y = room.LAMPS[n]
    c = LAMP_COLOURS[k - 1]
    return circle(x, y, 48, c, None, 0, 0.35) + circle(x, y, 30, c, OUT, 4) + \
        mark(room.LAMP_SHAPES[k - 1], x, y, 14, WHITE, OUT, 3)


for _n in range(4):
    for _k in (1, 2, 3):
        FRAMES["sw_7_lamp_%d_%d" % (_n, _k)] = (V, (lambda n, k: lambda: lamp_state(n, k))(_n, _k))


@frame("rot_7_handle")
def rot_7_handle():
    return (circle(890, 650, 32, "#f4f4f2", OUT, 4) + rect(878, 612, 24, 76, "#d8dde2", OUT, 4, rx=10) +
            circle(890, 650, 8, METAL_DARK, None))
