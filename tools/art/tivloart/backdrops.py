"""The combat backdrops (a fight scene on top, a calm play area below) and the menus' backdrop.

Drawn in the 640 x 1136 design; the ground line, where the hero and the monster stand, is at
y = 420. Everything below y = 440 is the play area: dark, even and low in contrast, so the
letters, the word row and the light texts drawn there stay readable. Below the word row the
tray, the rating, the pad and the bonuses keep to a middle lane (x 164 to 476); the words
played run down the two side lanes.
"""
import math
import random

from .svg import (OUT, Svg, circle, darker, ellipse, group, lighter, mix, n, path, poly_d,
                  polygon, rect, scale_about, smooth_closed, smooth_open, star_points)
from .ui import cloud_d

W, H = 640, 1136
GROUND = 420
PLAY = 440


def _scaled(s, w, h, items):
    if (w, h) == (W, H):
        s.add(*items)
    else:
        s.add(group(items, transform=f"scale({n(w / W)} {n(h / H)})"))
    return s


def ridge(y_of_x, x0=-10, x1=W + 10, step=40, bottom=GROUND + 10):
    """A smooth skyline from a height function, closed down to `bottom`."""
    xs = [x0 + i * step for i in range(math.ceil((x1 - x0) / step) + 1)]
    top = [(x, y_of_x(x)) for x in xs]
    d = smooth_open(top)
    return d + f"L{n(x1)} {n(bottom)}L{n(x0)} {n(bottom)}Z"


def hills(rng, base, amp, step, phase=0.0):
    waves = [(rng.uniform(0.006, 0.014), rng.uniform(0, 6.28), rng.uniform(0.5, 1)) for _ in range(3)]

    def y(x):
        return base - amp * sum(a * (0.5 + 0.5 * math.sin(f * x + p + phase))
                                for f, p, a in waves) / sum(a for _, _, a in waves)
    return y


def cloud(x, y, w, h, fill="#ffffff", edge="#8fb8dc", opacity=1.0):
    return path(cloud_d(x, y, w, h), fill=fill, stroke=edge, stroke_width=3,
                stroke_linejoin="round", opacity=opacity if opacity < 1 else None)


def ground(s, top, mid, edge, deco):
    """The strip the fighters stand on: a bold line at y = 420, then the soil."""
    g = s.linear([(0, top), (1, mid)])
    items = [rect(-5, GROUND, W + 10, PLAY - GROUND + 6, fill=g),
             path(f"M-5 {GROUND}H{W + 5}", stroke=OUT, stroke_width=4)]
    items += deco
    return items


def play_area(s, top, bottom, accent):
    """The calm lower part: an even, dark board with a slightly lighter tray and shelf."""
    g = s.linear([(0, top), (1, bottom)])
    items = [rect(-5, PLAY, W + 10, H - PLAY + 5, fill=g),
             path(f"M-5 {PLAY}H{W + 5}", stroke=OUT, stroke_width=5),
             path(f"M-5 {PLAY + 4}H{W + 5}", stroke=accent, stroke_width=2, stroke_opacity=0.35)]
    # faint wide diagonal bands, for a little texture that never competes with letters
    for i in range(7):
        x = -300 + i * 170
        items.append(polygon([(x, H), (x + 60, H), (x + 60 + 700, PLAY + 8), (x + 700, PLAY + 8)],
                             fill="#ffffff", opacity=0.025))
    # the word row's shelf, behind the small letters centred on y = 468
    items.append(rect(6, PLAY + 6, W - 12, 50, 12, fill="#000000", opacity=0.2))
    # the tray's board, just round the boxes in the middle lane (164 to 476, y 513 to 825);
    # the words played run down the side lanes, left and right of it
    items.append(rect(163, 509, 314, 320, 16, fill=lighter(top, 0.06), stroke=darker(bottom, 0.4),
                      stroke_width=3, opacity=0.9))
    items.append(rect(163, 509, 314, 320, 16, fill="none", stroke=accent, stroke_width=1.5,
                      stroke_opacity=0.25))
    # the rating's, the pad's and the bonuses' corner, in the middle lane too
    items.append(rect(164, 848, 312, 282, 30, fill="#000000", opacity=0.12))
    return items


def _meadow(s, rng):
    sky = s.linear([(0, "#3fa9f0"), (0.75, "#a8e2ff"), (1, "#d4f3ff")])
    it = [rect(-5, -5, W + 10, GROUND + 10, fill=sky)]
    cx, cy = 560, 150
    for i in range(10):
        a = math.radians(i * 36 + 8)
        b = math.radians(i * 36 + 22)
        it.append(polygon([(cx, cy), (cx + 100 * math.cos(a), cy + 100 * math.sin(a)),
                           (cx + 100 * math.cos(b), cy + 100 * math.sin(b))], fill="#fff6b0",
                          opacity=0.3))
    it.append(circle(cx, cy, 44, fill="#ffe45c", stroke="#f2a81d", stroke_width=4))
    it.append(circle(cx - 12, cy - 14, 12, fill="#fff7c8", opacity=0.8))
    it += [cloud(40, 140, 150, 64), cloud(250, 175, 120, 48), cloud(400, 240, 100, 40,
                                                                    opacity=0.9)]
    it.append(path(ridge(hills(rng, 330, 70, 40)), fill="#a6e384", stroke="#79c25e",
                   stroke_width=3))
    it.append(path(ridge(hills(rng, 380, 50, 40, 1.0)), fill="#79cf56", stroke="#55a93d",
                   stroke_width=3))
    for x, y, r in ((190, 352, 26), (236, 340, 34), (300, 356, 22), (620, 330, 30)):
        it.append(path(f"M{x - 5} {y + r - 4}L{x - 4} {y + r + 26}L{x + 4} {y + r + 26}L{x + 5} "
                       f"{y + r - 4}Z", fill="#8a5a2c", stroke="#5e3b1b", stroke_width=2.5))
        it.append(circle(x, y, r, fill="#4fb03a", stroke="#2f7d25", stroke_width=3))
        it.append(circle(x - r * 0.3, y - r * 0.35, r * 0.35, fill="#7fd45f", opacity=0.8))
    deco = []
    for i in range(26):
        x = 6 + i * 25 + rng.uniform(-6, 6)
        deco.append(path(f"M{n(x)} {GROUND + 1}l4 -9l3 9l4 -7l2 7", fill="#3f9c2c",
                         stroke="#2d7a20", stroke_width=1.5, stroke_linejoin="round"))
    for i in range(9):
        x = rng.uniform(150, 360)
        deco.append(circle(x, GROUND + rng.uniform(6, 18), 3.2,
                           fill=rng.choice(["#ffffff", "#ffe45c", "#ff7aa8"]), stroke="#2d7a20",
                           stroke_width=1))
    it += ground(s, "#58b83c", "#3e8f2a", OUT, deco)
    it += play_area(s, "#234540", "#152c2a", "#8fe0b0")
    return it


def _desert(s, rng):
    sky = s.linear([(0, "#ff8c5a"), (0.6, "#ffc27a"), (1, "#ffe7b0")])
    it = [rect(-5, -5, W + 10, GROUND + 10, fill=sky)]
    it.append(circle(170, 240, 100, fill="#fff3c0", opacity=0.3))
    it.append(circle(170, 240, 66, fill="#fff1b8", stroke="#ffb45a", stroke_width=4))
    for x, y, w in ((420, 110, 120), (40, 80, 100)):
        it.append(cloud(x, y, w, w * 0.35, fill="#ffe2c0", edge="#e8946a", opacity=0.85))
    # mesas, with their strata
    for x0, x1, top, col in ((330, 560, 250, "#d9714a"), (-20, 150, 290, "#e08459"),
                             (520, 700, 300, "#cf6a45")):
        pts = [(x0, GROUND), (x0 + 24, top + 18), (x0 + 40, top), (x1 - 40, top),
               (x1 - 22, top + 20), (x1, GROUND)]
        it.append(polygon(pts, fill=col, stroke=darker(col, 0.25), stroke_width=3))
        for k in range(1, 4):
            y = top + k * (GROUND - top) / 4.4
            it.append(path(f"M{n(x0 + 30 + k * 4)} {n(y)}H{n(x1 - 30 - k * 4)}",
                           stroke=darker(col, 0.15), stroke_width=3, opacity=0.6))
    it.append(path(ridge(hills(rng, 392, 40, 40)), fill="#f2b860", stroke="#d49440",
                   stroke_width=3))
    for x, h_ in ((250, 70), (308, 46), (600, 56)):
        it += cactus(x, 412, h_)
    deco = []
    for i in range(16):
        x = rng.uniform(0, W)
        deco.append(ellipse(x, GROUND + rng.uniform(8, 20), rng.uniform(3, 6), 2.5,
                            fill="#c98a3a", opacity=0.8))
    it += ground(s, "#f0b256", "#d8933a", OUT, deco)
    it += play_area(s, "#43302e", "#2b1d1f", "#ffc27a")
    return it


def cactus(x, base, h):
    col, edge = "#4aa85a", "#2a6e38"
    w = h * 0.26
    body = (f"M{n(x - w / 2)} {base}V{n(base - h + w / 2)}A{n(w / 2)} {n(w / 2)} 0 0 1 "
            f"{n(x + w / 2)} {n(base - h + w / 2)}V{base}Z")
    arm_l = (f"M{n(x - w / 2)} {n(base - h * 0.4)}H{n(x - w * 1.3)}V{n(base - h * 0.7)}")
    arm_r = (f"M{n(x + w / 2)} {n(base - h * 0.55)}H{n(x + w * 1.3)}V{n(base - h * 0.85)}")
    out = []
    for d in (arm_l, arm_r):
        out.append(path(d, fill="none", stroke=edge, stroke_width=w * 0.7 + 6,
                        stroke_linecap="round", stroke_linejoin="round"))
        out.append(path(d, fill="none", stroke=col, stroke_width=w * 0.7,
                        stroke_linecap="round", stroke_linejoin="round"))
    out.append(path(body, fill=col, stroke=edge, stroke_width=3))
    out.append(path(f"M{n(x)} {n(base - h + w * 0.4)}V{n(base - 4)}", stroke=edge,
                    stroke_width=2, opacity=0.6))
    return out


def pine(x, base, h, col, edge):
    w = h * 0.5
    pts = []
    tiers = 3
    for t in range(tiers):
        y0 = base - h * t / tiers * 0.8
        y1 = y0 - h * 0.45
        ww = w * (1 - t * 0.22)
        pts.append(polygon([(x - ww / 2, y0 - h * 0.12), (x, y1), (x + ww / 2, y0 - h * 0.12)],
                           fill=col, stroke=edge, stroke_width=3))
    trunk = rect(x - w * 0.07, base - h * 0.14, w * 0.14, h * 0.14, fill=darker(col, 0.4))
    return [trunk] + pts


def _night(s, rng):
    sky = s.linear([(0, "#12154a"), (0.7, "#3d2f80"), (1, "#6a4a9a")])
    it = [rect(-5, -5, W + 10, GROUND + 10, fill=sky)]
    for _ in range(46):
        x, y = rng.uniform(0, W), rng.uniform(10, 300)
        r = rng.choice([1.2, 1.6, 2.2])
        it.append(circle(x, y, r, fill="#ffffff", opacity=round(rng.uniform(0.4, 0.9), 1)))
    for x, y, r in ((120, 90, 7), (300, 160, 6), (600, 240, 5)):
        it.append(path(poly_d(star_points(x, y, r, r * 0.3, 4, rot=0)), fill="#fff6c0"))
    mx, my = 520, 130
    it.append(circle(mx, my, 70, fill="#fff6d0", opacity=0.12))
    it.append(circle(mx, my, 44, fill="#fff3c4", stroke="#d9c27a", stroke_width=3))
    for dx, dy, r in ((-14, -8, 8), (12, 10, 6), (6, -18, 4)):
        it.append(circle(mx + dx, my + dy, r, fill="#eadba0"))
    it.append(path(ridge(hills(rng, 330, 60, 40)), fill="#33307a", stroke="#282568",
                   stroke_width=3))
    for i in range(11):
        x = -10 + i * 66 + rng.uniform(-10, 10)
        it += pine(x, 400, rng.uniform(110, 150), "#2a3a7a", "#1c2658")
    for i in range(8):
        x = 150 + i * 30 + rng.uniform(-8, 8)
        if 150 < x < 360:
            it += pine(x, 424, rng.uniform(80, 110), "#1d3a5e", "#11233d")
    for _ in range(10):
        x, y = rng.uniform(140, 380), rng.uniform(250, 400)
        it.append(circle(x, y, 6, fill="#eaff7a", opacity=0.2))
        it.append(circle(x, y, 2.2, fill="#f4ff9a"))
    deco = []
    for i in range(26):
        x = 6 + i * 25 + rng.uniform(-6, 6)
        deco.append(path(f"M{n(x)} {GROUND + 1}l4 -8l3 8l4 -6l2 6", fill="#2f7a66",
                         stroke="#1f564a", stroke_width=1.5, stroke_linejoin="round"))
    it += ground(s, "#2f7564", "#1f4f46", OUT, deco)
    it += play_area(s, "#1f2146", "#131530", "#a89cff")
    return it


def _volcano(s, rng):
    sky = s.linear([(0, "#24091d"), (0.6, "#7a1f2a"), (1, "#d0522e")])
    it = [rect(-5, -5, W + 10, GROUND + 10, fill=sky)]
    for x, y, w in ((30, 60, 170), (380, 90, 200), (220, 20, 140)):
        it.append(cloud(x, y, w, w * 0.34, fill="#4a2233", edge="#2e1322", opacity=0.85))
    # the volcano, its glowing crater and lava streams
    vx = 300
    cone = [(60, GROUND), (vx - 50, 170), (vx + 50, 170), (590, GROUND)]
    it.append(circle(vx, 160, 90, fill="#ff8a2a", opacity=0.2))
    it.append(polygon(cone, fill="#4a2030", stroke="#2a0f1c", stroke_width=3))
    it.append(polygon([(vx - 50, 170), (vx - 40, 160), (vx + 40, 160), (vx + 50, 170)],
                      fill="#ff7a1a", stroke="#2a0f1c", stroke_width=3))
    for d in (f"M{vx - 30} 170C{vx - 40} 230 {vx - 80} 260 {vx - 110} 330",
              f"M{vx + 20} 170C{vx + 30} 240 {vx + 70} 290 {vx + 90} 360",
              f"M{vx - 5} 170C{vx} 220 {vx - 20} 270 {vx - 10} 320"):
        it.append(path(d, fill="none", stroke="#ff5a1a", stroke_width=10, stroke_linecap="round"))
        it.append(path(d, fill="none", stroke="#ffc04a", stroke_width=4, stroke_linecap="round"))
    for _ in range(16):
        x, y = vx + rng.uniform(-70, 70), rng.uniform(60, 160)
        it.append(circle(x, y, rng.uniform(2, 4.5), fill=rng.choice(["#ffd24a", "#ff7a1a"])))
    it.append(path(ridge(hills(rng, 395, 45, 40)), fill="#3a1a26", stroke="#220c16",
                   stroke_width=3))
    for _ in range(22):
        x, y = rng.uniform(0, W), rng.uniform(180, 410)
        it.append(circle(x, y, rng.uniform(1.2, 2.6), fill="#ffb04a",
                         opacity=round(rng.uniform(0.5, 1), 1)))
    deco = []
    x = 10
    while x < W:
        w_ = rng.uniform(40, 90)
        d = f"M{n(x)} {GROUND + 8}l{n(w_ * 0.3)} 6l{n(w_ * 0.3)} -4l{n(w_ * 0.4)} 8"
        deco.append(path(d, fill="none", stroke="#ff6a1a", stroke_width=3, stroke_linecap="round",
                         stroke_linejoin="round"))
        x += w_ + rng.uniform(30, 80)
    it += ground(s, "#5a3a44", "#3a2430", OUT, deco)
    it += play_area(s, "#2e1a24", "#1c0f16", "#ff9a6a")
    return it


THEMES = {1: _meadow, 2: _desert, 3: _night, 4: _volcano}


def combat(i, w, h):
    s = Svg(w, h)
    rng = random.Random(f"backdrop{i}")
    return _scaled(s, w, h, THEMES[i](s, rng))


def menu(w, h):
    s = Svg(w, h)
    rng = random.Random("menu")
    sky = s.linear([(0, "#243a8c"), (0.45, "#4b78d6"), (0.8, "#8cc8f5"), (1, "#c8ecff")])
    it = [rect(-5, -5, W + 10, H + 10, fill=sky)]
    for _ in range(40):
        x, y = rng.uniform(0, W), rng.uniform(8, 380)
        it.append(circle(x, y, rng.choice([1.2, 1.8, 2.4]), fill="#ffffff",
                         opacity=round(rng.uniform(0.3, 0.8), 1)))
    for x, y, r in ((80, 70, 8), (560, 120, 10), (420, 40, 6)):
        it.append(path(poly_d(star_points(x, y, r, r * 0.3, 4, rot=0)), fill="#ffffff",
                       opacity=0.9))
    for x, y, cw in ((-40, 420, 200), (470, 560, 220), (60, 760, 160)):
        it.append(cloud(x, y, cw, cw * 0.38, fill="#ffffff", edge="#9cc0ea", opacity=0.5))
    # far hills, then near ones with a small castle on the right: low enough to stand clear
    # of the chapter buttons (the last row ends near y = 1020, left of x = 400) and of the
    # closing panels and their RETOUR button, so it is never half hidden behind them
    it.append(path(ridge(hills(rng, 900, 90, 40), bottom=H + 10), fill="#7b8fe0",
                   stroke="#6274c4", stroke_width=3))
    it.append(path(ridge(hills(rng, 980, 70, 40, 2.0), bottom=H + 10), fill="#6fcf56",
                   stroke="#4fa63d", stroke_width=3))
    it.append(group(castle(480, 1004), transform=scale_about(0.55, 480, 1004)))
    for x, y, r in ((90, 960, 30), (140, 975, 22), (600, 990, 24)):
        it.append(path(f"M{x - 5} {y + r - 4}V{y + r + 26}H{x + 5}V{y + r - 4}Z",
                       fill="#8a5a2c", stroke="#5e3b1b", stroke_width=2.5))
        it.append(circle(x, y, r, fill="#4fb03a", stroke="#2f7d25", stroke_width=3))
        it.append(circle(x - r * 0.3, y - r * 0.35, r * 0.35, fill="#7fd45f", opacity=0.8))
    it.append(path(ridge(hills(rng, 1060, 40, 40, 4.0), bottom=H + 10), fill="#45a83c",
                   stroke="#2f7d25", stroke_width=3))
    return _scaled(s, w, h, it)


def castle(x, base):
    col, edge, roof = "#5a64b8", "#414a96", "#d9546a"
    out = []
    for dx, tw, th in ((-70, 34, 110), (70, 34, 110), (0, 44, 150)):
        tx = x + dx
        out.append(rect(tx - tw / 2, base - th, tw, th, fill=col, stroke=edge, stroke_width=3))
        out.append(polygon([(tx - tw / 2 - 6, base - th), (tx, base - th - tw * 1.2),
                            (tx + tw / 2 + 6, base - th)], fill=roof, stroke=darker(roof, 0.3),
                           stroke_width=3))
        out.append(rect(tx - 4, base - th + 20, 8, 14, 4, fill="#ffe27a"))
        out.append(path(f"M{n(tx)} {n(base - th - tw * 1.2)}v-18l14 5l-14 5", fill="#ffe27a",
                        stroke=edge, stroke_width=2))
    out.append(rect(x - 66, base - 70, 132, 70, fill=col, stroke=edge, stroke_width=3))
    for i in range(6):
        out.append(rect(x - 64 + i * 23, base - 80, 14, 12, fill=col, stroke=edge,
                        stroke_width=2.5))
    out.append(path(f"M{x - 14} {base}V{base - 26}A14 14 0 0 1 {x + 14} {base - 26}V{base}Z",
                    fill="#2e3470"))
    return out
