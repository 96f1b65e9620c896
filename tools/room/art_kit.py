"""Drawing kit for the room's SVG art: flat shapes, the office palette and the three pigs.

Every function returns SVG markup as a string; coordinates are those of the drawing (y down).
"""
import math

OUT = "#4a3428"  # outline
WALL = "#f5e1c4"
WALL_2 = "#f1d9b8"
FLOOR = "#c8956a"
FLOOR_LINE = "#b5825a"
SKIRT = "#9c6b45"
WOOD = "#b98152"
WOOD_DARK = "#8b5a3c"
WOOD_LIGHT = "#d6a676"
METAL = "#8d99a3"
METAL_DARK = "#5b6770"
SCREEN_OFF = "#27303d"
WHITE = "#ffffff"
RED = "#e5484d"
GREEN = "#3cae63"
BLUE = "#3f8fe0"
YELLOW = "#ffd23f"
RING = "#e5202a"
FONT = "DejaVu Sans"

PIGS = {
    "pinky": {"skin": "#f9b4c4", "dark": "#e88aa2", "snout": "#f48fab", "cloth": "#4a90d9"},
    "kuro": {"skin": "#77707d", "dark": "#57515d", "snout": "#908897", "cloth": "#f2c14e"},
    "shiro": {"skin": "#fff4e2", "dark": "#ead3b3", "snout": "#f7dcc8", "cloth": "#9b7bc4"},
}


def svg(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
            % (w, h, w, h, body))


def _style(fill, stroke, sw, opacity):
    s = 'fill="%s"' % fill
    if stroke:
        s += ' stroke="%s" stroke-width="%g" stroke-linejoin="round" stroke-linecap="round"' % (stroke, sw)
    if opacity is not None:
        s += ' opacity="%g"' % opacity
    return s


def rect(x, y, w, h, fill, stroke=OUT, sw=4, rx=0, opacity=None):
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" %s/>' % (x, y, w, h, rx,
                                                                      _style(fill, stroke, sw, opacity))


def circle(cx, cy, r, fill, stroke=OUT, sw=4, opacity=None):
    return '<circle cx="%g" cy="%g" r="%g" %s/>' % (cx, cy, r, _style(fill, stroke, sw, opacity))


def ellipse(cx, cy, rx, ry, fill, stroke=OUT, sw=4, opacity=None):
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" %s/>' % (cx, cy, rx, ry, _style(fill, stroke, sw, opacity))


def path(d, fill="none", stroke=OUT, sw=4, opacity=None):
    return '<path d="%s" %s/>' % (d, _style(fill, stroke, sw, opacity))


def poly(points, fill, stroke=OUT, sw=4, opacity=None):
    pts = " ".join("%g,%g" % p for p in points)
    return '<polygon points="%s" %s/>' % (pts, _style(fill, stroke, sw, opacity))


def line(x1, y1, x2, y2, stroke=OUT, sw=4, opacity=None):
    return path("M%g %gL%g %g" % (x1, y1, x2, y2), stroke=stroke, sw=sw, opacity=opacity)


def text(x, y, s, size, fill=OUT, anchor="middle", weight="bold", stroke=None, sw=0, rotate=None):
    extra = ' stroke="%s" stroke-width="%g" paint-order="stroke"' % (stroke, sw) if stroke else ""
    tr = ' transform="rotate(%g %g %g)"' % (rotate, x, y) if rotate else ""
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    return ('<text x="%g" y="%g" font-family="%s" font-size="%g" font-weight="%s" fill="%s" '
            'text-anchor="%s" dominant-baseline="central"%s%s>%s</text>' % (x, y, FONT, size, weight, fill, anchor,
                                                                            extra, tr, s))


def group(body, transform=None, opacity=None):
    attrs = ""
    if transform:
        attrs += ' transform="%s"' % transform
    if opacity is not None:
        attrs += ' opacity="%g"' % opacity
    return "<g%s>%s</g>" % (attrs, body)


def mark(shape, cx, cy, r, fill, stroke=OUT, sw=3):
    """A shape that tells a colour clue apart without its colour: "circle", "triangle", "square" or
    "diamond", about 2 r across."""
    if shape == "circle":
        return circle(cx, cy, r, fill, stroke, sw)
    if shape == "triangle":
        return poly([(cx, cy - r * 1.1), (cx + r * 1.05, cy + r * 0.75), (cx - r * 1.05, cy + r * 0.75)], fill, stroke, sw)
    if shape == "square":
        return rect(cx - r * 0.85, cy - r * 0.85, r * 1.7, r * 1.7, fill, stroke, sw)
    return poly([(cx, cy - r * 1.15), (cx + r, cy), (cx, cy + r * 1.15), (cx - r, cy)], fill, stroke, sw)


def star(cx, cy, r, fill, stroke=OUT, sw=3, opacity=None):
    pts = []
    for i in range(10):
        a = math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a), cy - rr * math.sin(a)))
    return poly(pts, fill, stroke, sw, opacity)


def ring(x, y, w, h):
    """The red ring drawn around a corrected mystery."""
    return ellipse(x + w / 2, y + h / 2, w / 2 + 6, h / 2 + 6, "none", RING, 8)


def sweat(cx, cy, s=1.0):
    return path("M%g %g q%g %g 0 %g q%g %g 0 %g z" % (cx, cy, 9 * s, 14 * s, 22 * s, -9 * s, 0, -22 * s),
                "#8fd0ff", "#3b8ccf", 3)


# ---------------------------------------------------------------------------------------------
# Pigs
# ---------------------------------------------------------------------------------------------

def pig_head(kind, cx, cy, r, mood="normal"):
    p = PIGS[kind]
    out = []
    # ears
    for side in (-1, 1):
        # a pig's ear: a rounded flap leaning outwards, its tip folded forward
        b1 = (cx + side * r * 0.28, cy - r * 0.9)
        b2 = (cx + side * r * 0.86, cy - r * 0.48)
        tip = (cx + side * r * 1.02, cy - r * 1.08)
        out.append(path("M%g %g Q%g %g %g %g Q%g %g %g %g Z" % (b1[0], b1[1], tip[0] - side * r * 0.3, tip[1] - r * 0.12,
                                                             tip[0], tip[1], tip[0] + side * r * 0.06, tip[1] + r * 0.3,
                                                             b2[0], b2[1]), p["dark"], OUT, 4))
        out.append(poly([tip, (tip[0] - side * r * 0.26, tip[1] + r * 0.12), (tip[0] - side * r * 0.04, tip[1] + r * 0.3)],
                        p["snout"], OUT, 3))
    if kind == "kuro":  # headphones band behind the head
        out.append(path("M%g %g A%g %g 0 0 1 %g %g" % (cx - r * 0.98, cy, r * 0.98, r * 1.05, cx + r * 0.98, cy),
                        stroke="#2f7d4c", sw=r * 0.14))
    face = p["skin"]
    if mood == "hot":
        face = "#f88a8a" if kind == "pinky" else face
    out.append(circle(cx, cy, r, face, OUT, 4))
    if kind == "kuro":
        for side in (-1, 1):
            out.append(ellipse(cx + side * r * 0.98, cy + r * 0.05, r * 0.2, r * 0.3, "#3fae6b", OUT, 4))
        # red cap
        out.append(path("M%g %g A%g %g 0 0 1 %g %g Z" % (cx - r * 0.9, cy - r * 0.38, r * 0.9, r * 0.78,
                                                           cx + r * 0.9, cy - r * 0.38), RED, OUT, 4))
        out.append(path("M%g %g Q%g %g %g %g" % (cx + r * 0.2, cy - r * 0.4, cx + r * 1.0, cy - r * 0.5,
                                                   cx + r * 1.25, cy - r * 0.28), RED, OUT, 4))
    # cheeks
    for side in (-1, 1):
        out.append(ellipse(cx + side * r * 0.58, cy + r * 0.25, r * 0.15, r * 0.09,
                           "#ff7f9e" if mood != "hot" else "#e23d3d", None, 0, 0.6))
    # eyes
    ey = cy - r * 0.12
    for side in (-1, 1):
        ex = cx + side * r * 0.36
        if mood == "happy":
            out.append(path("M%g %g q%g %g %g 0" % (ex - r * 0.12, ey + r * 0.02, r * 0.12, -r * 0.16, r * 0.24),
                            stroke=OUT, sw=max(3, r * 0.05)))
        elif mood in ("hot", "hungry"):
            out.append(path("M%g %g l%g %g" % (ex - r * 0.12, ey - side * r * 0.03, r * 0.24, side * r * 0.06),
                            stroke=OUT, sw=max(3, r * 0.05)))
        else:
            out.append(circle(ex, ey, r * 0.07, OUT, None))
            out.append(circle(ex + r * 0.025, ey - r * 0.025, r * 0.022, WHITE, None))
    if kind == "pinky":  # round glasses
        for side in (-1, 1):
            out.append(circle(cx + side * r * 0.36, ey, r * 0.2, "none", "#333333", max(3, r * 0.05)))
        out.append(line(cx - r * 0.16, ey, cx + r * 0.16, ey, "#333333", max(3, r * 0.04)))
    # snout
    sy = cy + r * 0.3
    out.append(ellipse(cx, sy, r * 0.34, r * 0.24, p["snout"], OUT, 4))
    for side in (-1, 1):
        out.append(ellipse(cx + side * r * 0.12, sy, r * 0.05, r * 0.09, p["dark"], None))
    # mouth
    my = cy + r * 0.66
    if mood == "happy":
        out.append(path("M%g %g q%g %g %g 0" % (cx - r * 0.16, my - r * 0.05, r * 0.16, r * 0.18, r * 0.32),
                        "#c9455e", OUT, 3))
    elif mood == "hot":
        out.append(path("M%g %g q%g %g %g 0 q%g %g %g 0" % (cx - r * 0.18, my, r * 0.09, -r * 0.08, r * 0.18,
                                                              r * 0.09, r * 0.08, r * 0.18), stroke=OUT, sw=3))
    elif mood == "hungry":
        out.append(ellipse(cx, my, r * 0.09, r * 0.06, "#c9455e", OUT, 3))
        out.append(path("M%g %g q%g %g 0 %g" % (cx + r * 0.12, my, r * 0.06, r * 0.1, r * 0.2), "#9fdcff", "#3b8ccf", 2))
    else:
        out.append(path("M%g %g q%g %g %g 0" % (cx - r * 0.12, my, r * 0.12, r * 0.1, r * 0.24), stroke=OUT, sw=3))
    if mood == "hot":
        out.append(sweat(cx - r * 0.95, cy - r * 0.2, r / 80))
        out.append(sweat(cx + r * 0.9, cy - r * 0.45, r / 80))
        out.append(sweat(cx + r * 1.0, cy + r * 0.2, r / 90))
    return "".join(out)


def pig_body(kind, cx, top, w, h):
    """Upper body (sitting): clothes and shoulders, drawn below the head."""
    p = PIGS[kind]
    out = [rect(cx - w / 2, top, w, h, p["cloth"], OUT, 4, rx=w * 0.3)]
    if kind == "shiro":  # bow tie
        out.append(poly([(cx, top + 18), (cx - 34, top + 2), (cx - 34, top + 36)], RED, OUT, 3))
        out.append(poly([(cx, top + 18), (cx + 34, top + 2), (cx + 34, top + 36)], RED, OUT, 3))
        out.append(circle(cx, top + 18, 8, "#b3262b", OUT, 3))
    if kind == "pinky":  # hoodie strings
        out.append(line(cx - 16, top + 10, cx - 16, top + 50, WHITE, 4))
        out.append(line(cx + 16, top + 10, cx + 16, top + 50, WHITE, 4))
    if kind == "kuro":  # a pig on the tee
        out.append(circle(cx, top + h * 0.38, w * 0.12, "#f7a8b8", OUT, 3))
    return "".join(out)


def pig_hand(kind, cx, cy, r=16):
    return circle(cx, cy, r, PIGS[kind]["skin"], OUT, 4)


def pig_sitting(kind, cx, head_y, r, mood="normal"):
    """A pig seen from the front, head and upper body."""
    body_w = r * 2.1
    return pig_body(kind, cx, head_y + r * 0.7, body_w, r * 1.7) + pig_head(kind, cx, head_y, r, mood)


def figurine(kind, cx, base_y, h=130):
    """A small standing pig on a round base (the figurines of the bookshelf)."""
    r = h * 0.28
    out = [ellipse(cx, base_y - 6, h * 0.36, 10, "#d9c9a8", OUT, 3)]
    out.append(rect(cx - r * 0.9, base_y - h * 0.55, r * 1.8, h * 0.48, PIGS[kind]["cloth"], OUT, 3, rx=r * 0.6))
    out.append(pig_head(kind, cx, base_y - h * 0.7, r))
    return "".join(out)


# ---------------------------------------------------------------------------------------------
# Room pieces
# ---------------------------------------------------------------------------------------------

def room_shell(wall=WALL, floor_y=900, w=1000, h=1100):
    out = [rect(0, 0, w, floor_y, wall, None)]
    for x in range(0, w, 125):  # faint wallpaper stripes
        out.append(rect(x + 60, 0, 8, floor_y, WALL_2, None))
    out.append(rect(0, floor_y, w, h - floor_y, FLOOR, None))
    for y in range(floor_y + 45, h, 55):
        out.append(line(0, y, w, y, FLOOR_LINE, 3))
    out.append(rect(0, floor_y - 14, w, 18, SKIRT, None))
    return "".join(out)


def battery(x, y, w, h, colour, vertical=False):
    if vertical:
        return (rect(x, y + h * 0.08, w, h * 0.92, colour, OUT, 4, rx=w * 0.2) +
                rect(x + w * 0.3, y, w * 0.4, h * 0.1, METAL, OUT, 3) +
                rect(x, y + h * 0.6, w, h * 0.2, "#222222", None, 0, opacity=0.35) +
                text(x + w / 2, y + h * 0.4, "+", w * 0.6, WHITE))
    return (rect(x + w * 0.08, y, w * 0.92, h, colour, OUT, 4, rx=h * 0.2) +
            rect(x, y + h * 0.3, w * 0.1, h * 0.4, METAL, OUT, 3) +
            text(x + w * 0.4, y + h / 2, "+", h * 0.6, WHITE))


def remote(cx, cy, s=1.0, lit=False):
    w, h = 120 * s, 300 * s
    out = [rect(cx - w / 2, cy - h / 2, w, h, "#f4f4f2", OUT, 4, rx=30 * s)]
    out.append(rect(cx - w * 0.35, cy - h * 0.4, w * 0.7, h * 0.2, "#b8d8c8", OUT, 3, rx=8 * s))
    out.append(circle(cx, cy - h * 0.08, 18 * s, RED, OUT, 3))
    for i in range(3):
        for j in range(2):
            out.append(rect(cx - w * 0.3 + j * w * 0.36, cy + h * 0.05 + i * h * 0.12, w * 0.24, h * 0.07,
                            "#cfd6dc", OUT, 2, rx=4 * s))
    out.append(circle(cx + w * 0.3, cy - h * 0.46, 7 * s, GREEN if lit else "#9aa4ac", OUT, 2))
    if lit:
        out.append(circle(cx + w * 0.3, cy - h * 0.46, 16 * s, GREEN, None, 0, 0.35))
    return "".join(out)


def card_key(cx, cy, s=1.0, angle=0):
    w, h = 220 * s, 140 * s
    body = (rect(cx - w / 2, cy - h / 2, w, h, "#3f7fd9", OUT, 4, rx=14 * s) +
            rect(cx - w * 0.36, cy - h * 0.22, w * 0.22, h * 0.3, "#f2c14e", OUT, 3, rx=4 * s) +
            rect(cx - w / 2, cy + h * 0.18, w, h * 0.14, "#2b5aa0", None) +
            circle(cx + w * 0.22, cy - h * 0.08, h * 0.2, "#f9b4c4", OUT, 3) +
            ellipse(cx + w * 0.22, cy - h * 0.02, h * 0.08, h * 0.06, "#f48fab", OUT, 2))
    return group(body, "rotate(%g %g %g)" % (angle, cx, cy)) if angle else body


def pudding(cx, base_y, s=1.0):
    w, h = 120 * s, 90 * s
    return (path("M%g %g L%g %g L%g %g L%g %g Z" % (cx - w / 2, base_y, cx - w * 0.38, base_y - h, cx + w * 0.38,
                                                    base_y - h, cx + w / 2, base_y), "#ffd98a", OUT, 4) +
            path("M%g %g Q%g %g %g %g L%g %g Z" % (cx - w * 0.38, base_y - h, cx, base_y - h - 30 * s, cx + w * 0.38,
                                                    base_y - h, cx + w * 0.4, base_y - h * 0.8), "#8b4a1e", OUT, 4) +
            ellipse(cx, base_y, w / 2 + 12 * s, 10 * s, "#eaeaea", OUT, 3))


def capsule(cx, cy, r, top="#e5484d", open_=False):
    if open_:
        return (path("M%g %g a%g %g 0 0 1 %g 0 z" % (cx - r - 30, cy - 20, r, r, 2 * r), top, OUT, 4) +
                path("M%g %g a%g %g 0 0 0 %g 0 z" % (cx - r + 30, cy + 30, r, r, 2 * r), "#dff4ff", OUT, 4))
    return (path("M%g %g a%g %g 0 0 1 %g 0 z" % (cx - r, cy, r, r, 2 * r), top, OUT, 4) +
            path("M%g %g a%g %g 0 0 0 %g 0 z" % (cx - r, cy, r, r, 2 * r), "#dff4ff", OUT, 4) +
            line(cx - r, cy, cx + r, cy, OUT, 4))


def coin(cx, cy, r):
    return (circle(cx, cy, r, "#f5c542", OUT, 4) + circle(cx, cy, r * 0.78, "none", "#c9962a", 3) +
            text(cx, cy, "100", r * 0.62, "#a8731c"))


def cloud_bubble(w=400, h=300):
    """The outline of a speech cloud with its tail at the lower left."""
    d = ("M60 150 C20 120 40 50 110 60 C130 10 230 5 260 45 C320 10 390 60 360 120 C400 160 370 230 300 220 "
         "C270 265 180 260 160 225 C110 245 40 215 60 150 Z")
    return (path(d, WHITE, OUT, 5) + circle(95, 250, 16, WHITE, OUT, 4) + circle(60, 282, 10, WHITE, OUT, 4))


def patch(clip_id, x, y, w, h, background):
    """The background redrawn inside a rectangle, to cover what an overlay replaces."""
    return ('<defs><clipPath id="%s"><rect x="%g" y="%g" width="%g" height="%g"/></clipPath></defs>'
            '<g clip-path="url(#%s)">%s</g>' % (clip_id, x, y, w, h, clip_id, background))
