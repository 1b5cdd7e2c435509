"""The monsters, five to a chapter (as the game's chapter table has them), facing left, built
from a few body shapes and features.

Each chapter has its own theme (palette, bodies, features); the fifth monster of a chapter is
its boss: bigger, angrier, crowned. Menace grows with the chapters: each chapter's monsters
stand a little taller than the last's, and from chapter 6 on none smiles or blushes. The
chapters fought on a dark backdrop (the night, the volcano) give their monsters a light rim,
so the dark outline does not sink into the sky (tools/art/check.sh measures it). Everything is
drawn in a 200 x 200 frame with the feet at the bottom and the front at x = 36 (the table's
origin), then scaled: ordinary monsters stand smaller in the same box. Deterministic: each
monster draws from a random source seeded by its number.
"""
import math
import random
import re

from .svg import (OUT, Svg, circle, darker, ellipse, fine, group, lighter, mix, n, path, poly_d,
                  polygon, rect, smooth_closed, smooth_open, star_points)

FW, FH, FOX, FOY = 200, 200, 36, 200
GROUND = 194
LW = 5

# --- chapter themes ---------------------------------------------------------------------
# bodies: the body shape of monsters 1..4 of the chapter, then the boss's.
THEMES = {
    1: dict(name="slimes", colours=["#7ed957", "#4cc9a0", "#b4e04a", "#5fd08a", "#3fb84a"],
            bodies=["blob", "boxy", "ball", "egg", "blob"], eyes=["round", "sleepy", "round",
                                                               "cyclops", "angry"],
            mouths=["fangs", "smile", "grin", "fangs", "grin"],
            tops=["antennae", None, "leaf", "antennae", "antennae"],
            backs=[None, None, None, "spikes", "spikes"], pattern="spots", accent="#ffe36b"),
    2: dict(name="desert", colours=["#f2b84b", "#e8893a", "#4fb36a", "#d9a35a", "#e0702e"],
            bodies=["bug", "boxy", "cactus", "egg", "bug"], eyes=["round", "angry", "sleepy",
                                                               "slit", "angry"],
            mouths=["mandibles", "fangs", "smile", "fangs", "mandibles"],
            tops=["antennae", "spike", "flower", "ears", "spike"],
            backs=["stinger", "spikes", "needles", "spikes", "stinger"], pattern="stripes",
            accent="#8a4b22"),
    3: dict(name="night", colours=["#8e6ee8", "#b388ff", "#6a5acd", "#c9b8ff", "#7b3fd0"],
            bodies=["bat", "ghost", "bird", "ghost", "bat"], eyes=["round", "round", "angry",
                                                              "sleepy", "angry"],
            mouths=["fangs", "open", "beak", "smile", "grin"],
            tops=["ears", None, "ears", None, "ears"], backs=[None, None, None, None, None],
            pattern="belly", accent="#ffe36b", rim="#d6ccff"),
    4: dict(name="mushrooms", colours=["#f25c54", "#ff8fb1", "#ff9f43", "#e84a8a", "#d63a3a"],
            bodies=["egg", "ball", "egg", "blob", "egg"], eyes=["round", "sleepy", "angry",
                                                           "round", "angry"],
            mouths=["smile", "fangs", "grin", "open", "grin"],
            tops=["cap", "cap", "cap", "cap", "cap"], backs=[None, None, None, None, "spikes"],
            pattern="belly", accent="#fff4d2"),
    5: dict(name="fire", colours=["#ff7a1a", "#ff4d2e", "#ffb52e", "#e8442a", "#d9361f"],
            bodies=["blob", "boxy", "ball", "egg", "boxy"], eyes=["angry", "angry", "round",
                                                             "slit", "angry"],
            mouths=["grin", "zigzag", "fangs", "open", "zigzag"],
            tops=["flame", "spike", "flame", "bull", "flame"],
            backs=[None, "spikes", None, "spikes", "spikes"], pattern="cracks", accent="#ffe14d",
            rim="#ffdca8"),
    6: dict(name="ice", colours=["#8fd8ff", "#c8f0ff", "#5fb8ff", "#e8f8ff", "#4aa3e8"],
            bodies=["bird", "ball", "boxy", "egg", "ball"], eyes=["angry", "slit", "angry",
                                                             "slit", "angry"],
            mouths=["beak", "fangs", "zigzag", "fangs", "grin"],
            tops=[None, "ears", "crystal", "crystal", "bull"],
            backs=[None, None, "crystals", "crystals", "crystals"], pattern="belly",
            accent="#ffffff", rim="#d6ccff"),
    7: dict(name="jungle", colours=["#1f9488", "#c99a1e", "#a8327a", "#3f9a36", "#136b5c"],
            bodies=["bird", "bug", "bird", "boxy", "bird"], eyes=["angry", "slit", "angry",
                                                             "cyclops", "angry"],
            mouths=["beak", "mandibles", "beak", "fangs", "beak"],
            tops=["crest", "antennae", "crest", "leaf", "crest"],
            backs=[None, None, None, "plates", None], pattern="spots", accent="#ff7a1a"),
    8: dict(name="stone", colours=["#a39a8c", "#8d8fa3", "#c2a37a", "#7f8a7a", "#8a7f9a"],
            bodies=["boxy", "ball", "boxy", "egg", "boxy"], eyes=["angry", "slit", "cyclops",
                                                             "angry", "glow"],
            mouths=["zigzag", "fangs", "zigzag", "fangs", "zigzag"],
            tops=["spike", None, "crystal", "bull", "crystal"],
            backs=["plates", None, "plates", "spikes", "plates"], pattern="cracks",
            accent="#7ed957"),
    9: dict(name="shadow", colours=["#5b4b9b", "#4a4090", "#6a4a8a", "#46559a", "#3d2f7a"],
            bodies=["ghost", "blob", "boxy", "egg", "ghost"], eyes=["glow", "three", "glow",
                                                               "cyclops", "three"],
            mouths=["zigzag", "grin", "fangs", "open", "zigzag"],
            tops=[None, "spike", "bull", "antennae", "bull"],
            backs=[None, "spikes", "wings", "spikes", "spikes"], pattern="stars", accent="#4ff0ff",
            rim="#d6ccff"),
    10: dict(name="demons", colours=["#c0263a", "#8a1f3a", "#e23a2a", "#6a1a4a", "#9e1a2e"],
             bodies=["egg", "boxy", "bat", "ball", "dragon"], eyes=["slit", "angry", "glow",
                                                                 "slit", "slit"],
             mouths=["fangs", "zigzag", "fangs", "grin", "fangs"],
             tops=["bull", "bull", "ears", "spike", "bull"],
             backs=["wings", "spikes", None, "spikes", "wings"], pattern="belly",
             accent="#ffc93c", rim="#ffdca8"),
}

BONE = "#fff4d2"


class Body:
    """A body outline and the points where features attach, in the frame."""

    def __init__(self, d, cx, cy, rx, ry, face, top_front, top_back, back_arc, feet=(),
                 floating=False, arms=(), wing=None, tail=None, belly=None, head=None):
        self.d, self.cx, self.cy, self.rx, self.ry = d, cx, cy, rx, ry
        self.face = face              # (x, y, size) of the face's middle
        self.top_front, self.top_back = top_front, top_back
        self.back_arc = back_arc      # points along the upper back, for spikes
        self.feet, self.arms = feet, arms
        self.floating = floating
        self.wing = wing or (cx + rx * 0.3, cy - ry * 0.6)
        self.tail = tail or (cx + rx * 0.95, cy + ry * 0.45)
        self.belly = belly            # (cx, cy, rx, ry)
        self.head = head              # an extra head circle (bugs, dragons): (cx, cy, r, d)


def polar(cx, cy, rx, ry, f=lambda a: 1.0, k=28, clamp=None):
    pts = []
    for i in range(k):
        a = 2 * math.pi * i / k
        r = f(a)
        x, y = cx + rx * r * math.cos(a), cy + ry * r * math.sin(a)
        if clamp is not None and y > clamp:
            y = clamp
        pts.append((x, y))
    return pts


def on(cx, cy, rx, ry, deg, f=lambda a: 1.0):
    a = math.radians(deg)
    return (cx + rx * f(a) * math.cos(a), cy + ry * f(a) * math.sin(a))


def arc_points(cx, cy, rx, ry, a0, a1, k, f=lambda a: 1.0):
    return [on(cx, cy, rx, ry, a0 + (a1 - a0) * i / (k - 1), f) for i in range(k)]


def make_body(kind, rng):
    if kind == "blob":
        cx, cy, rx, ry = 112, 142, 76, 64
        f = lambda a: 1 + 0.03 * math.sin(3 * a)
        pts = polar(cx, cy, rx, ry, f, 30, clamp=GROUND - 2)
        return Body(smooth_closed(pts, 0.9), cx, cy, rx, ry, (74, 128, 1.0),
                    on(cx, cy, rx, ry, 245, f), on(cx, cy, rx, ry, 290, f),
                    arc_points(cx, cy, rx, ry, 275, 345, 5, f), arms=[(40, 178)],
                    belly=(104, 162, 48, 26))
    if kind == "ball":
        cx, cy, rx, ry = 112, 126, 60, 60
        f = lambda a: 1 + 0.045 * math.sin(16 * a)
        pts = polar(cx, cy, rx, ry, f, 64)
        return Body(smooth_closed(pts, 0.8), cx, cy, rx, ry, (82, 118, 0.95),
                    on(cx, cy, rx, ry, 240), on(cx, cy, rx, ry, 295),
                    arc_points(cx, cy, rx, ry, 280, 350, 5), feet=[(88, 188), (136, 188)],
                    arms=[(54, 160)], belly=(104, 146, 36, 28))
    if kind == "cactus":
        cx, cy, rx, ry = 112, 122, 48, 66
        f = lambda a: 1 + 0.03 * math.sin(10 * a)
        pts = polar(cx, cy, rx, ry, f, 40)
        return Body(smooth_closed(pts, 0.9), cx, cy, rx, ry, (90, 108, 0.85),
                    on(cx, cy, rx, ry, 250), on(cx, cy, rx, ry, 290),
                    arc_points(cx, cy, rx, ry, 200, 340, 9), feet=[(96, 190), (130, 190)],
                    arms=[(62, 152)], belly=None)
    if kind == "egg":
        cx, cy, rx, ry = 112, 118, 56, 70
        f = lambda a: 1 - 0.12 * max(0.0, -math.sin(a)) ** 2
        pts = polar(cx, cy, rx, ry, f, 30)
        return Body(smooth_closed(pts, 0.9), cx, cy, rx, ry, (84, 100, 0.95),
                    on(cx, cy, rx, ry, 245, f), on(cx, cy, rx, ry, 292, f),
                    arc_points(cx, cy, rx, ry, 285, 350, 5, f), feet=[(92, 190), (132, 190)],
                    arms=[(60, 156)], belly=(104, 140, 36, 36))
    if kind == "ghost":
        cx, cy, r = 112, 98, 54
        top = arc_points(cx, cy, r, r, 180, 360, 11)
        bottom = []
        for i in range(7):
            x = cx + r - i * (2 * r / 6)
            bottom.append((x, 170 + (8 if i % 2 else -2)))
        pts = top + [(cx + r + 2, 140)] + bottom + [(cx - r - 4, 140)]
        return Body(smooth_closed(pts, 0.8), cx, cy, r, r, (86, 100, 0.95),
                    on(cx, cy, r, r, 245), on(cx, cy, r, r, 292),
                    arc_points(cx, cy, r, r, 280, 350, 5), floating=True, arms=[(54, 142)],
                    tail=(cx + r, 160), belly=None)
    if kind == "boxy":
        cx, cy, rx, ry = 114, 124, 64, 60
        def f(a):
            c, s_ = abs(math.cos(a)), abs(math.sin(a))
            return (c ** 4 + s_ ** 4) ** -0.25
        pts = polar(cx, cy, rx, ry, f, 32)
        return Body(smooth_closed(pts, 0.7), cx, cy, rx, ry, (84, 110, 1.0),
                    on(cx, cy, rx, ry, 240, f), on(cx, cy, rx, ry, 295, f),
                    arc_points(cx, cy, rx, ry, 280, 340, 5, f), feet=[(90, 190), (140, 190)],
                    arms=[(50, 168)], belly=(108, 146, 38, 26))
    if kind == "bug":
        cx, cy, rx, ry = 122, 128, 58, 42
        pts = polar(cx, cy, rx, ry, lambda a: 1.0, 26)
        hx, hy, hr = 62, 124, 32
        return Body(smooth_closed(pts, 0.9), cx, cy, rx, ry, (58, 120, 0.85),
                    (50, 96), (72, 94), arc_points(cx, cy, rx, ry, 240, 330, 6),
                    feet="legs", arms=(), tail=(cx + rx - 4, cy - 6),
                    head=(hx, hy, hr, smooth_closed(polar(hx, hy, hr, hr * 0.95, k=20), 0.9)))
    if kind in ("bat", "bird"):
        cx, cy, rx, ry = 112, 116, 50, 50
        f = (lambda a: 1.0) if kind == "bird" else (lambda a: 1 + 0.03 * math.sin(12 * a))
        pts = polar(cx, cy, rx, ry * 1.05, f, 40 if kind == "bat" else 24)
        return Body(smooth_closed(pts, 0.9), cx, cy, rx, ry, (88, 108, 0.92),
                    on(cx, cy, rx, ry, 240), on(cx, cy, rx, ry, 290),
                    arc_points(cx, cy, rx, ry, 280, 340, 4), floating=(kind == "bat"),
                    feet=[(100, 182), (124, 182)] if kind == "bird" else [(102, 172), (122, 172)],
                    wing=(cx + 10, cy - 14), belly=(106, 132, 30, 26))
    if kind == "dragon":
        cx, cy, rx, ry = 124, 132, 58, 56
        pts = polar(cx, cy, rx, ry, lambda a: 1 - 0.1 * max(0.0, -math.sin(a)), 28)
        hx, hy, hr = 64, 84, 34
        head = smooth_closed([(hx - 38, hy + 6), (hx - 36, hy - 12), (hx - 10, hy - 30),
                              (hx + 20, hy - 30), (hx + 38, hy - 8), (hx + 34, hy + 24),
                              (hx + 4, hy + 32), (hx - 30, hy + 22)], 0.9)
        return Body(smooth_closed(pts, 0.9), cx, cy, rx, ry, (56, 82, 0.9),
                    (58, 56), (84, 58), arc_points(cx, cy, rx, ry, 260, 340, 5),
                    feet=[(98, 190), (146, 190)], arms=[(70, 150)], tail=(cx + rx - 16, cy + 30),
                    belly=(112, 150, 34, 34), head=(hx, hy, hr, head))
    raise ValueError(kind)


# --- features ---------------------------------------------------------------------------

def eyes(style, fx, fy, k, colour, glow_colour):
    out = []
    if style == "cyclops":
        spots = [(fx, fy - 4 * k, 17 * k)]
    elif style == "three":
        spots = [(fx - 14 * k, fy - 2 * k, 8 * k), (fx + 12 * k, fy - 4 * k, 8 * k),
                 (fx - 1 * k, fy - 18 * k, 7 * k)]
    else:
        spots = [(fx - 14 * k, fy, 10.5 * k), (fx + 14 * k, fy - 2 * k, 11.5 * k)]
    for x, y, r in spots:
        if style == "glow" or style == "three":
            out.append(ellipse(x, y, r * 1.6, r * 1.4, fill=glow_colour, opacity=0.3))
            out.append(ellipse(x, y, r, r * 0.8, fill=glow_colour, stroke=OUT, stroke_width=3))
            out.append(ellipse(x - r * 0.3, y - r * 0.25, r * 0.3, r * 0.2, fill="#ffffff"))
            continue
        if style == "slit":
            out.append(ellipse(x, y, r, r * 0.9, fill="#ffe14d", stroke=OUT, stroke_width=3.5))
            out.append(ellipse(x - r * 0.2, y, r * 0.2, r * 0.7, fill=OUT))
            continue
        out.append(ellipse(x, y, r, r * 1.1, fill="#ffffff", stroke=OUT, stroke_width=3.5))
        pr = r * 0.55
        out.append(circle(x - r * 0.3, y + r * 0.1, pr, fill=OUT))
        out.append(circle(x - r * 0.45, y - r * 0.15, pr * 0.38, fill="#ffffff"))
        if style == "sleepy":
            lid = (f"M{n(x - r - 1.5)} {n(y)}A{n(r + 1.5)} {n(r * 1.1 + 1.5)} 0 0 1 "
                   f"{n(x + r + 1.5)} {n(y)}Z")
            out.append(path(lid, fill=colour, stroke=OUT, stroke_width=3.5,
                            stroke_linejoin="round"))
    if style in ("angry", "slit", "glow"):
        # brows slanting down towards the middle of the face
        if style != "cyclops":
            (x1, y1, r1), (x2, y2, r2) = spots[0], spots[1]
            out.append(path(poly_d([(x1 - r1 - 3, y1 - r1 * 1.3), (x1 + r1 + 1, y1 - r1 * 0.55),
                                    (x1 + r1 + 1, y1 - r1 * 1.1), (x1 - r1 - 3, y1 - r1 * 1.8)]),
                            fill=OUT, stroke=OUT, stroke_width=2, stroke_linejoin="round"))
            out.append(path(poly_d([(x2 - r2 - 1, y2 - r2 * 0.55), (x2 + r2 + 3, y2 - r2 * 1.3),
                                    (x2 + r2 + 3, y2 - r2 * 1.8), (x2 - r2 - 1, y2 - r2 * 1.1)]),
                            fill=OUT, stroke=OUT, stroke_width=2, stroke_linejoin="round"))
    if style == "cyclops":
        x, y, r = spots[0]
        out.append(path(f"M{n(x - r - 4)} {n(y - r * 0.9)}L{n(x + r + 4)} {n(y - r * 1.2)}",
                        stroke=OUT, stroke_width=5, stroke_linecap="round"))
    return out


def mouth(style, fx, fy, k, colour, boss):
    out = []
    my = fy + 24 * k
    w = (30 if boss else 24) * k
    x0, x1 = fx - w / 2 - 4 * k, fx + w / 2 - 4 * k
    if style == "smile":
        out.append(path(f"M{n(x0)} {n(my - 2 * k)}C{n(x0 + w * 0.3)} {n(my + 8 * k)} "
                        f"{n(x1 - w * 0.3)} {n(my + 8 * k)} {n(x1)} {n(my - 2 * k)}", fill="none",
                        stroke=OUT, stroke_width=4, stroke_linecap="round"))
    elif style == "fangs":
        d = (f"M{n(x0)} {n(my)}C{n(x0 + w * 0.3)} {n(my + 6 * k)} {n(x1 - w * 0.3)} "
             f"{n(my + 6 * k)} {n(x1)} {n(my)}")
        for fxx in (x0 + w * 0.25, x1 - w * 0.25):
            out.append(polygon([(fxx - 4 * k, my + 3 * k), (fxx + 4 * k, my + 3 * k),
                                (fxx, my + 13 * k)], fill="#ffffff", stroke=OUT, stroke_width=3))
        out.append(path(d, fill="none", stroke=OUT, stroke_width=4, stroke_linecap="round"))
    elif style in ("grin", "open"):
        h = (14 if style == "grin" else 18) * k
        d = (f"M{n(x0)} {n(my - 3 * k)}C{n(x0 + w * 0.2)} {n(my + h)} {n(x1 - w * 0.2)} "
             f"{n(my + h)} {n(x1)} {n(my - 3 * k)}C{n(x1 - w * 0.3)} {n(my + 1 * k)} "
             f"{n(x0 + w * 0.3)} {n(my + 1 * k)} {n(x0)} {n(my - 3 * k)}Z")
        out.append(path(d, fill="#7a1a2e", stroke=OUT, stroke_width=3.5, stroke_linejoin="round"))
        if style == "open":
            out.append(ellipse(fx - 4 * k, my + h * 0.5, w * 0.22, h * 0.2, fill="#ff6a8a"))
        teeth = 4 if boss else 3
        tw = w * 0.7 / teeth
        for i in range(teeth):
            tx = x0 + w * 0.15 + i * tw
            out.append(polygon([(tx, my - 1 * k), (tx + tw, my - 1 * k), (tx + tw / 2, my + 6 * k)],
                               fill="#ffffff", stroke=OUT, stroke_width=2))
    elif style == "zigzag":
        pts = [(x0 + i * w / 6, my + (5 * k if i % 2 else -2 * k)) for i in range(7)]
        base = pts + [(x1, my + 9 * k), (x0, my + 9 * k)]
        out.append(path(poly_d(base), fill="#ffffff", stroke=OUT, stroke_width=3.5,
                        stroke_linejoin="round"))
        out.append(path(poly_d(pts, closed=False), fill="none", stroke=OUT, stroke_width=3,
                        stroke_linejoin="round"))
    elif style == "mandibles":
        for sgn in (-1, 1):
            y = my + sgn * 5 * k
            out.append(path(f"M{n(fx - 6 * k)} {n(y)}C{n(fx - 20 * k)} {n(y + sgn * 2 * k)} "
                            f"{n(fx - 30 * k)} {n(y - sgn * 2 * k)} {n(fx - 34 * k)} "
                            f"{n(y - sgn * 9 * k)}C{n(fx - 26 * k)} {n(y - sgn * 2 * k)} "
                            f"{n(fx - 18 * k)} {n(y - sgn * 1 * k)} {n(fx - 6 * k)} "
                            f"{n(y - sgn * 5 * k)}Z", fill="#5a3a2a", stroke=OUT,
                            stroke_width=3, stroke_linejoin="round"))
    elif style == "beak":
        bx, by = fx - 14 * k, fy + 18 * k
        out.append(path(f"M{n(bx + 8 * k)} {n(by - 10 * k)}L{n(bx - 26 * k)} {n(by + 2 * k)}"
                        f"L{n(bx + 10 * k)} {n(by + 10 * k)}Z", fill="#ffb52e", stroke=OUT,
                        stroke_width=3.5, stroke_linejoin="round"))
        out.append(path(f"M{n(bx - 24 * k)} {n(by + 2 * k)}L{n(bx + 8 * k)} {n(by + 1 * k)}",
                        stroke=OUT, stroke_width=2.5, stroke_linecap="round"))
    return out


def horn_pair(style, a, b, colour, accent, size):
    """Features on top of the head at the two top points a (front) and b (back)."""
    out = []
    s = size
    if style == "antennae":
        for (x, y), lean in ((a, -14), (b, 10)):
            tip = (x + lean * s, y - 34 * s)
            out.append(path(f"M{n(x)} {n(y + 4)}Q{n(x + lean * 0.2 * s)} {n(y - 20 * s)} "
                            f"{n(tip[0])} {n(tip[1])}", fill="none", stroke=OUT,
                            stroke_width=4, stroke_linecap="round"))
            out.append(circle(tip[0], tip[1], 7 * s, fill=accent, stroke=OUT, stroke_width=3.5))
    elif style in ("spike", "bull", "crystal"):
        for (x, y), sgn in ((a, -1), (b, 1)):
            if style == "spike":
                pts = [(x - 10 * s, y + 6), (x + sgn * 6 * s, y - 34 * s), (x + 10 * s, y + 6)]
                out.append(path(poly_d(pts), fill=BONE, stroke=OUT, stroke_width=3.5,
                                stroke_linejoin="round"))
            elif style == "crystal":
                pts = [(x - 9 * s, y + 6), (x - 8 * s, y - 18 * s), (x + sgn * 2 * s, y - 36 * s),
                       (x + 9 * s, y - 16 * s), (x + 9 * s, y + 6)]
                out.append(path(poly_d(pts), fill=accent if accent != "#ffffff" else "#bff4ff",
                                stroke=OUT, stroke_width=3.5, stroke_linejoin="round"))
                out.append(path(f"M{n(x - 3 * s)} {n(y - 14 * s)}L{n(x + sgn * 1 * s)} "
                                f"{n(y - 28 * s)}", stroke="#ffffff", stroke_width=3,
                                stroke_linecap="round", opacity=0.8))
            else:
                # a curved bull's horn, drawn for the right side and mirrored for the left
                P = lambda dx, dy: f"{n(x + sgn * dx * s)} {n(y + dy * (s if dy < 0 else 1))}"
                d = (f"M{P(-11, 6)}C{P(-6, -20)} {P(18, -32)} {P(26, -36)}"
                     f"C{P(24, -22)} {P(10, -12)} {P(11, 6)}Z")
                out.append(path(d, fill=BONE, stroke=OUT, stroke_width=3.5,
                                stroke_linejoin="round"))
    elif style == "ears":
        for (x, y), sgn in ((a, -1), (b, 1)):
            pts = [(x - 14 * s, y + 10), (x + sgn * 8 * s, y - 34 * s), (x + 16 * s, y + 8)]
            out.append(path(poly_d(pts), fill=colour, stroke=OUT, stroke_width=4,
                            stroke_linejoin="round"))
            inner = [(x - 6 * s, y + 4), (x + sgn * 6 * s, y - 20 * s), (x + 8 * s, y + 4)]
            out.append(path(poly_d(inner), fill="#ff9ac0", opacity=0.8))
    elif style == "leaf":
        x, y = (a[0] + b[0]) / 2, min(a[1], b[1])
        out.append(path(f"M{n(x)} {n(y + 6)}Q{n(x + 2)} {n(y - 10 * s)} {n(x + 6 * s)} "
                        f"{n(y - 18 * s)}", fill="none", stroke=OUT, stroke_width=4,
                        stroke_linecap="round"))
        out.append(path(f"M{n(x + 6 * s)} {n(y - 18 * s)}C{n(x + 10 * s)} {n(y - 38 * s)} "
                        f"{n(x + 34 * s)} {n(y - 40 * s)} {n(x + 40 * s)} {n(y - 34 * s)}"
                        f"C{n(x + 34 * s)} {n(y - 18 * s)} {n(x + 16 * s)} {n(y - 12 * s)} "
                        f"{n(x + 6 * s)} {n(y - 18 * s)}Z", fill="#5fd04a", stroke=OUT,
                        stroke_width=3.5, stroke_linejoin="round"))
    elif style == "flower":
        x, y = (a[0] + b[0]) / 2, min(a[1], b[1]) + 4
        for i in range(5):
            px, py = x + 9 * s * math.cos(i * 1.2566 - 1.57), y - 12 * s + 9 * s * math.sin(
                i * 1.2566 - 1.57)
            out.append(circle(px, py, 7 * s, fill="#ff7ab0", stroke=OUT, stroke_width=3))
        out.append(circle(x, y - 12 * s, 6 * s, fill="#ffe14d", stroke=OUT, stroke_width=3))
    elif style == "flame":
        x, y = (a[0] + b[0]) / 2, min(a[1], b[1]) + 8
        for w_, h_, c in ((30, 52, "#ff4d1a"), (20, 38, "#ffb52e"), (10, 22, "#fff27a")):
            d = (f"M{n(x - w_ * s)} {n(y)}C{n(x - w_ * s)} {n(y - h_ * 0.5 * s)} "
                 f"{n(x - w_ * 0.2 * s)} {n(y - h_ * 0.6 * s)} {n(x + 2 * s)} {n(y - h_ * s)}"
                 f"C{n(x + 4 * s)} {n(y - h_ * 0.6 * s)} {n(x + w_ * s)} {n(y - h_ * 0.5 * s)} "
                 f"{n(x + w_ * s)} {n(y)}Z")
            out.append(path(d, fill=c, stroke=OUT if c == "#ff4d1a" else "none",
                            stroke_width=3.5, stroke_linejoin="round"))
    elif style == "crest":
        x, y = (a[0] + b[0]) / 2 - 6, min(a[1], b[1]) + 6
        for i, (dx, h_) in enumerate(((-10, 30), (0, 40), (10, 32))):
            d = (f"M{n(x + dx * s - 5 * s)} {n(y)}Q{n(x + dx * s - 8 * s)} {n(y - h_ * 0.7 * s)} "
                 f"{n(x + dx * s + 6 * s)} {n(y - h_ * s)}Q{n(x + dx * s + 4 * s)} "
                 f"{n(y - h_ * 0.5 * s)} {n(x + dx * s + 6 * s)} {n(y)}Z")
            out.append(path(d, fill=[accent, "#ffe14d", accent][i], stroke=OUT, stroke_width=3,
                            stroke_linejoin="round"))
    return out


def cap(body, colour):
    """A mushroom cap over the top of the body, with white spots."""
    cx, top = body.cx + 2, body.cy - body.ry * 0.55
    w = body.rx * 1.35
    h = body.ry * 0.95
    d = (f"M{n(cx - w)} {n(top + 6)}C{n(cx - w)} {n(top - h)} {n(cx + w)} {n(top - h)} "
         f"{n(cx + w)} {n(top + 6)}C{n(cx + w * 0.5)} {n(top + 18)} {n(cx - w * 0.5)} "
         f"{n(top + 18)} {n(cx - w)} {n(top + 6)}Z")
    out = [path(d, fill=colour, stroke=OUT, stroke_width=LW, stroke_linejoin="round")]
    for dx, dy, r in ((-0.55, -0.35, 11), (0.1, -0.62, 13), (0.62, -0.3, 10), (-0.1, -0.15, 8)):
        out.append(ellipse(cx + dx * w, top + dy * h, r, r * 0.8, fill="#fff8ec", stroke=OUT,
                           stroke_width=2.5))
    out.append(path(f"M{n(cx - w * 0.62)} {n(top - h * 0.22)}C{n(cx - w * 0.5)} "
                    f"{n(top - h * 0.45)} {n(cx - w * 0.3)} {n(top - h * 0.55)} "
                    f"{n(cx - w * 0.12)} {n(top - h * 0.6)}", fill="none", stroke="#ffffff",
                    stroke_width=4, stroke_linecap="round", opacity=0.5))
    return out


def back_features(style, body, colour, accent, size, rng):
    out = []
    arc = body.back_arc
    if style == "spikes":
        for i, (x, y) in enumerate(arc):
            ang = math.atan2(y - body.cy, x - body.cx)
            L = (16 + 4 * (i % 2)) * size
            tip = (x + L * math.cos(ang) * 1.2, y + L * math.sin(ang) * 1.2)
            nx, ny = -math.sin(ang) * 8 * size, math.cos(ang) * 8 * size
            out.append(polygon([(x + nx - 6 * math.cos(ang), y + ny - 6 * math.sin(ang)), tip,
                                (x - nx - 6 * math.cos(ang), y - ny - 6 * math.sin(ang))],
                               fill=accent if accent not in ("#ffffff", "#fff4d2") else BONE,
                               stroke=OUT, stroke_width=3.5, stroke_linejoin="round"))
    elif style in ("plates", "crystals"):
        for i, (x, y) in enumerate(arc[1:-1]):
            ang = math.atan2(y - body.cy, x - body.cx)
            L = (24 if i % 2 == 0 else 18) * size
            ux, uy = math.cos(ang), math.sin(ang)
            nx, ny = -uy, ux
            if style == "plates":
                pts = [(x + nx * 11 * size - ux * 8, y + ny * 11 * size - uy * 8),
                       (x + ux * L + nx * 6 * size, y + uy * L + ny * 6 * size),
                       (x + ux * L * 1.1 - nx * 4 * size, y + uy * L * 1.1 - ny * 4 * size),
                       (x - nx * 11 * size - ux * 8, y - ny * 11 * size - uy * 8)]
                fill = darker(colour, 0.2)
            else:
                pts = [(x + nx * 8 * size - ux * 8, y + ny * 8 * size - uy * 8),
                       (x + ux * L * 0.7 + nx * 7 * size, y + uy * L * 0.7 + ny * 7 * size),
                       (x + ux * L * 1.3, y + uy * L * 1.3),
                       (x + ux * L * 0.7 - nx * 7 * size, y + uy * L * 0.7 - ny * 7 * size),
                       (x - nx * 8 * size - ux * 8, y - ny * 8 * size - uy * 8)]
                fill = "#bff4ff" if accent == "#ffffff" else lighter(accent, 0.3)
            out.append(polygon(pts, fill=fill, stroke=OUT, stroke_width=3.5,
                               stroke_linejoin="round"))
    elif style == "needles":
        for x, y in arc:
            ang = math.atan2(y - body.cy, x - body.cx)
            out.append(path(f"M{n(x)} {n(y)}L{n(x + 12 * math.cos(ang))} "
                            f"{n(y + 12 * math.sin(ang))}", stroke=BONE, stroke_width=2.5,
                            stroke_linecap="round"))
    return out


def stinger(body, colour, size):
    x, y = body.tail
    pts = [(x, y), (x + 12 * size, y - 26 * size), (x + 6 * size, y - 56 * size),
           (x - 18 * size, y - 74 * size), (x - 42 * size, y - 66 * size)]
    d = smooth_open(pts)
    out = [path(d, fill="none", stroke=OUT, stroke_width=22 * size, stroke_linecap="round"),
           path(d, fill="none", stroke=colour, stroke_width=14 * size, stroke_linecap="round")]
    for px, py in pts[1:-1]:
        out.append(circle(px, py, 3 * size, fill=darker(colour, 0.2)))
    tx, ty = pts[-1]
    out.append(path(f"M{n(tx + 4 * size)} {n(ty - 8 * size)}L{n(tx - 20 * size)} "
                    f"{n(ty + 6 * size)}L{n(tx + 6 * size)} {n(ty + 8 * size)}Z", fill=BONE,
                    stroke=OUT, stroke_width=3.5, stroke_linejoin="round"))
    return out


def devil_tail(body, colour, size):
    x, y = body.tail
    d = smooth_open([(x - 6, y), (x + 12 * size, y + 2 * size), (x + 20 * size, y - 14 * size),
                     (x + 20 * size, y - 34 * size)])
    tx, ty = x + 20 * size, y - 34 * size
    return [path(d, fill="none", stroke=OUT, stroke_width=13 * size, stroke_linecap="round"),
            path(d, fill="none", stroke=colour, stroke_width=6 * size, stroke_linecap="round"),
            polygon([(tx - 10 * size, ty + 4 * size), (tx + 2 * size, ty - 16 * size),
                     (tx + 10 * size, ty + 4 * size), (tx, ty)], fill=colour, stroke=OUT,
                    stroke_width=3.5, stroke_linejoin="round")]


def wings(kind, body, colour, size, rng):
    """A pair of spread wings behind the body: bat (membrane), bird (feathers) or dragon. The
    far wing is the near one mirrored, so it spreads towards the front."""
    x, y = body.wing
    size *= 0.8
    out = []
    for far in (True, False):
        c = darker(colour, 0.25) if far else colour
        bx, by = x, y
        if kind == "bird":
            pts = [(bx, by + 10), (bx + 30 * size, by - 40 * size), (bx + 66 * size, by - 58 * size),
                   (bx + 62 * size, by - 30 * size), (bx + 74 * size, by - 26 * size),
                   (bx + 58 * size, by - 6 * size), (bx + 66 * size, by), (bx + 30 * size, by + 18)]
            shape = [path(smooth_closed(pts, 0.6), fill=c, stroke=OUT, stroke_width=4,
                          stroke_linejoin="round")]
        else:
            tip = (bx + 74 * size, by - 62 * size)
            top = (bx + 30 * size, by - 58 * size)
            d = (f"M{n(bx)} {n(by + 6)}L{n(top[0])} {n(top[1])}L{n(tip[0])} {n(tip[1])}"
                 f"Q{n(bx + 66 * size)} {n(by - 30 * size)} {n(bx + 76 * size)} "
                 f"{n(by - 14 * size)}Q{n(bx + 56 * size)} {n(by - 14 * size)} "
                 f"{n(bx + 50 * size)} {n(by + 4 * size)}Q{n(bx + 34 * size)} "
                 f"{n(by - 4 * size)} {n(bx + 22 * size)} {n(by + 16 * size)}Z")
            shape = [path(d, fill=c, stroke=OUT, stroke_width=4, stroke_linejoin="round")]
            for tx, ty in ((bx + 50 * size, by + 4 * size), (bx + 76 * size, by - 14 * size)):
                shape.append(path(f"M{n(top[0])} {n(top[1])}L{n(tx)} {n(ty)}", stroke=OUT,
                                  stroke_width=2.5, opacity=0.6))
        if far:
            # mirrored about a line a little behind the body's middle, and raised
            mx = body.cx - 4
            out.append(group(shape, transform=f"matrix(-1 0 0 1 {n(2 * mx)} {n(-6)})"))
        else:
            out += shape
    return out


def crown(x, y, size):
    w, h = 30 * size, 26 * size
    pts = [(x - w, y), (x - w - 3 * size, y - h), (x - w * 0.5, y - h * 0.45), (x, y - h * 1.2),
           (x + w * 0.5, y - h * 0.45), (x + w + 3 * size, y - h), (x + w, y)]
    out = [path(poly_d(pts), fill="#ffc93c", stroke=OUT, stroke_width=4, stroke_linejoin="round"),
           rect(x - w - 2, y - 4 * size, 2 * w + 4, 9 * size, 3, fill="#f39a12", stroke=OUT,
                stroke_width=3.5)]
    for gx, col in ((x - w * 0.55, "#3a9bf0"), (x, "#f0483e"), (x + w * 0.55, "#38c75a")):
        out.append(circle(gx, y + 0.5 * size, 3.2 * size, fill=col, stroke=OUT, stroke_width=2))
    for tx, ty in ((x - w - 3 * size, y - h), (x, y - h * 1.2), (x + w + 3 * size, y - h)):
        out.append(circle(tx, ty, 3.5 * size, fill="#fff3a0", stroke=OUT, stroke_width=2))
    return [group(out, transform=f"rotate(-12 {n(x)} {n(y)})")]


def pattern(style, body, colour, rng):
    out = []
    c = lighter(colour, 0.3)
    # Spots and stars keep well inside the outline: each sits on an ellipse through at most
    # 0.62 of the body's half-widths, and is small beside them, so none reaches the edge
    # whatever the body's width.
    if style == "spots":
        for _ in range(5):
            a = rng.uniform(200, 340)
            rr = rng.uniform(0.35, 0.62)
            x, y = on(body.cx, body.cy, body.rx * rr, body.ry * rr, a)
            k = min(body.rx, body.ry) / 60
            out.append(ellipse(x, y, rng.uniform(5, 9) * k, rng.uniform(4, 7) * k, fill=c,
                               opacity=0.8))
    elif style == "stripes":
        for i in range(3):
            x = body.cx + body.rx * (0.05 + i * 0.28)
            out.append(path(f"M{n(x)} {n(body.cy - body.ry * 0.85 + i * 4)}Q{n(x + 10)} "
                            f"{n(body.cy)} {n(x)} {n(body.cy + body.ry * 0.8 - i * 4)}",
                            fill="none", stroke=darker(colour, 0.25), stroke_width=6,
                            stroke_linecap="round", opacity=0.7))
    elif style == "cracks":
        for _ in range(3):
            x = body.cx + rng.uniform(-0.1, 0.6) * body.rx
            y = body.cy + rng.uniform(-0.5, 0.4) * body.ry
            d = f"M{n(x)} {n(y)}l{n(rng.uniform(6, 10))} {n(rng.uniform(6, 10))}" \
                f"l{n(rng.uniform(-6, 2))} {n(rng.uniform(8, 12))}l{n(rng.uniform(4, 8))} 6"
            out.append(path(d, fill="none", stroke=darker(colour, 0.45), stroke_width=3,
                            stroke_linecap="round", stroke_linejoin="round"))
    elif style == "stars":
        for _ in range(6):
            a = rng.uniform(200, 350)
            rr = rng.uniform(0.35, 0.7)
            x, y = on(body.cx, body.cy, body.rx * rr, body.ry * rr, a)
            out.append(circle(x, y, rng.uniform(1.5, 2.8), fill="#c9d8ff", opacity=0.8))
    return out


def legs(body, colour, boss):
    out = []
    dark = darker(colour, 0.25)
    if body.feet == "legs":
        for i, x in enumerate((body.cx - 44, body.cx - 8, body.cx + 30, body.cx + 54)):
            far = i % 2 == 1
            y0 = body.cy + 20
            d = f"M{n(x)} {n(y0)}L{n(x - 14)} {n(y0 + 22)}L{n(x - 20)} {GROUND - 2}"
            out.append(path(d, fill="none", stroke=OUT, stroke_width=11, stroke_linecap="round",
                            stroke_linejoin="round"))
            out.append(path(d, fill="none", stroke=dark if far else "#5a3a2a", stroke_width=5,
                            stroke_linecap="round", stroke_linejoin="round"))
        return out
    for i, (x, y) in enumerate(body.feet):
        y = min(y, GROUND - 10)
        top = body.cy + body.ry * 0.7
        c = dark if i == 1 else colour
        if body.floating:
            out.append(path(f"M{n(x)} {n(y - 14)}L{n(x)} {n(y)}", stroke=OUT, stroke_width=9,
                            stroke_linecap="round"))
            out.append(path(f"M{n(x - 6)} {n(y + 4)}L{n(x)} {n(y)}L{n(x + 6)} {n(y + 4)}",
                            fill="none", stroke=OUT, stroke_width=4, stroke_linecap="round",
                            stroke_linejoin="round"))
            continue
        out.append(rect(x - 11, top, 22, y - top, 8, fill=c, stroke=OUT, stroke_width=4))
        out.append(ellipse(x - 6, y + 1, 19, 8.5, fill=c, stroke=OUT, stroke_width=4))
        for k in range(3):
            out.append(ellipse(x - 20 + k * 7, y + 4, 2.8, 2.4, fill=BONE, stroke=OUT,
                               stroke_width=1.5))
    return out


def arm(body, colour, size):
    """A short arm reaching forward, ending in a round hand with claws."""
    out = []
    hand_c = darker(colour, 0.12)
    for (x, y) in body.arms:
        sx, sy = x + 22, y - 8
        hx, hy = x - 2, y + 4
        d = f"M{n(sx)} {n(sy)}Q{n(x + 8)} {n(y + 6)} {n(hx)} {n(hy)}"
        out.append(path(d, fill="none", stroke=OUT, stroke_width=20 * size,
                        stroke_linecap="round"))
        out.append(path(d, fill="none", stroke=colour, stroke_width=12 * size,
                        stroke_linecap="round"))
        for k in range(3):
            a = math.radians(150 + k * 35)
            out.append(polygon([(hx + 6 * math.cos(a - 0.35), hy + 6 * math.sin(a - 0.35)),
                                (hx + 16 * math.cos(a), hy + 16 * math.sin(a)),
                                (hx + 6 * math.cos(a + 0.35), hy + 6 * math.sin(a + 0.35))],
                               fill=BONE, stroke=OUT, stroke_width=2.5, stroke_linejoin="round"))
        out.append(circle(hx, hy, 9 * size, fill=hand_c, stroke=OUT, stroke_width=3.5))
    return out


def monster_items(i, chap, slot, s):
    """Monster i, the slot-th (from 0) of chapter chap, whose last is its boss."""
    t = THEMES[chap]
    boss = slot == len(t["colours"]) - 1
    rng = random.Random(f"monstre{i}")
    colour = t["colours"][slot]
    kind = t["bodies"][slot]
    body = make_body(kind, rng)
    accent = t["accent"]
    dark = darker(colour, 0.3)
    items = []
    # shadow on the ground
    items.append(ellipse(112, GROUND - 2, 66, 5, fill="#000000", opacity=0.25))
    # behind the body
    back = t["backs"][slot]
    if kind in ("bat", "dragon") or back == "wings":
        items += wings("bat", body, colour if kind != "dragon" else darker(colour, 0.1), 1.0, rng)
    if kind == "bird":
        items += wings("bird", body, colour, 1.0, rng)
    if back == "stinger":
        items += stinger(body, colour, 1.0)
    if chap == 10 and kind != "bat":
        items += devil_tail(body, colour, 1.0)
    if kind == "dragon":
        items += devil_tail(body, colour, 1.0)
    items += back_features(back, body, colour, accent, 1.0, rng)
    if t["tops"][slot] in ("bull", "spike", "ears", "crystal", "antennae") and body.head is None:
        items += horn_pair(t["tops"][slot], body.top_front, body.top_back, colour, accent, 1.0)
    feet_behind = legs(body, colour, boss)
    items += feet_behind
    # the body
    grad = s.radial([(0, lighter(colour, 0.35)), (0.7, colour), (1, darker(colour, 0.15))],
                    cx=0.35, cy=0.3, r=0.8)
    if kind == "ghost" and chap == 9:
        # a haze that fades out to nothing, round the whole ghost
        haze = s.radial([(0, (lighter(colour, 0.2), 0.55)), (0.55, (colour, 0.35)),
                         (1, (colour, 0))])
        items.append(ellipse(body.cx, body.cy + 20, body.rx + 34, body.ry + 44, fill=haze,
                             opacity=0.9))
    items.append(path(body.d, fill=grad, stroke=OUT, stroke_width=LW, stroke_linejoin="round"))
    if body.belly:
        bx, by, brx, bry = body.belly
        items.append(ellipse(bx, by, brx, bry, fill=lighter(colour, 0.45), opacity=0.9))
    items += pattern(t["pattern"] if slot % 2 == 0 or t["pattern"] != "spots" else "spots",
                     body, colour, rng)
    # a shine on the body
    items.append(ellipse(body.cx + body.rx * 0.25, body.cy - body.ry * 0.62, body.rx * 0.22,
                         body.ry * 0.09, fill="#ffffff", opacity=0.45,
                         transform=f"rotate(20 {n(body.cx + body.rx * 0.25)} "
                                   f"{n(body.cy - body.ry * 0.62)})"))
    if body.head:
        hx, hy, hr, hd = body.head
        hgrad = s.radial([(0, lighter(colour, 0.35)), (1, colour)], cx=0.35, cy=0.3, r=0.8)
        if t["tops"][slot] in ("bull", "spike", "ears", "crystal", "antennae"):
            items += horn_pair(t["tops"][slot], body.top_front, body.top_back, colour, accent,
                               0.9)
        items.append(path(hd, fill=hgrad, stroke=OUT, stroke_width=LW, stroke_linejoin="round"))
        if kind == "dragon":
            # a snout with nostrils, jutting forward
            items.append(path(smooth_closed([(hx - 18, hy + 2), (hx - 44, hy + 4), (hx - 50, hy + 16),
                                             (hx - 40, hy + 28), (hx - 14, hy + 28)], 0.8),
                              fill=lighter(colour, 0.15), stroke=OUT, stroke_width=4,
                              stroke_linejoin="round"))
            for nx in (hx - 44, hx - 34):
                items.append(ellipse(nx, hy + 10, 2.6, 3.6, fill=OUT))
    items += arm(body, colour, 1.0)
    if t["tops"][slot] == "cap":
        items += cap(body, ["#e8442a", "#ff5fa2", "#ff8a1f", "#c23ad9", "#d62828"][slot])
    elif t["tops"][slot] in ("leaf", "flower", "flame", "crest"):
        items += horn_pair(t["tops"][slot], body.top_front, body.top_back, colour, accent, 1.0)
    # the face
    fx, fy, fk = body.face
    if t["tops"][slot] == "cap":
        fy += 10
    eye_style = t["eyes"][slot]
    items += eyes(eye_style, fx, fy, fk * (1.08 if boss else 1.0), colour, accent)
    # From chapter 6 on the monsters mean it: no smile, no blush.
    grim = chap >= 6
    face_mouth = t["mouths"][slot]
    if grim and face_mouth == "smile":
        face_mouth = "fangs"
    items += mouth(face_mouth, fx, fy, fk, colour, boss)
    if eye_style not in ("glow", "three") and not grim:
        items.append(ellipse(fx + 20 * fk, fy + 14 * fk, 7 * fk, 4 * fk, fill="#ff6a8a",
                             opacity=0.45))
    if boss:
        if body.head:
            hx, hy, hr, _ = body.head
            cxr, cyr = hx + 4, hy - hr + 2
        else:
            cxr, cyr = (body.top_front[0] + body.top_back[0]) / 2 + 2, \
                min(body.top_front[1], body.top_back[1]) + 6
            if t["tops"][slot] == "cap":
                cyr = body.cy - body.ry * 0.55 - body.ry * 0.7
            if t["tops"][slot] == "flame":
                cyr -= 8
        items += crown(cxr, cyr, 1.0)
    return items, boss, body


RIM = 4  # frame units the rim reaches beyond the outline


def rimmed(items, colour):
    """A copy of the monster in one light colour, every stroke widened by the rim on each
    side, to lie behind it: a sticker's edge that keeps a dark outline apart from a dark sky.
    Soft touches (shadow, shine, haze, blush: everything drawn with an opacity) are left out."""
    out = []
    for it in items:
        it = re.sub(r'<[^<>]*\sopacity="[^"]*"[^<>]*/>', "", it)
        it = re.sub(r'(\s(?:fill|stroke))="(?!none)[^"]*"', rf'\1="{colour}"', it)
        it = re.sub(r'stroke-width="([0-9.]+)"',
                    lambda m: f'stroke-width="{n(float(m.group(1)) + 2 * RIM)}"', it)
        if it:
            out.append(it)
    return out


def monster(i, chap, slot, w, h, ox, oy):
    s = Svg(w, h)
    items, boss, body = monster_items(i, chap, slot, s)
    rim = THEMES[chap].get("rim")
    if rim:
        items = rimmed(items, rim) + items
    # Ordinary monsters stand smaller than the boss, on the same feet, and every chapter's
    # stand a little taller than the last's.
    grow = 0.012 * (chap - 1)
    k = (0.86 + grow * 0.6 if boss else 0.72 + 0.02 * slot + grow) * min(w / FW, h / FH)
    # the frame's origin (its front foot) goes on the table's origin
    s.add(group(items, transform=f"translate({n(ox - FOX * k + (1 - k) * 40)} {n(oy - FOY * k)}) "
                                 f"scale({fine(k)})"))
    return s
