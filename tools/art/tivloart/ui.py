"""Tiles, buttons, panels and small icons of the game's interface."""
import math

from .svg import (OUT, Svg, arc_pt, circle, darker, ellipse, group, lighter, line, luminance, n, path,
                  poly_d, polygon, rect, rotate, round_rect_d, smooth_closed, star_points,
                  stroke, translate)

# The interface's own colours.
CREAM = "#fff4d2"
GOLD = "#ffc93c"
GOLD_DARK = "#d98a1c"
PANEL_TOP = "#3b3785"
PANEL_BOTTOM = "#221f55"
GREEN = "#38c75a"
RED = "#f0483e"
BLUE = "#3a9bf0"
ORANGE = "#ff8a1f"
PURPLE = "#9b5cf0"
TEAL = "#1fb5a8"
HERO_HEART = "#ff3d5e"
MONSTER_HEART = "#a24df2"


def label(font, svg, text, cx, cy, cap, width, fill="#ffffff", outline=OUT, ow=None):
    """A button's label: capitals centred on (cx, cy), outlined, as glyph paths."""
    d = font.text_path(text, cx, cy + cap / 2, cap, spacing=0.06, max_width=width)
    ow = cap * 0.22 if ow is None else ow
    return [path(d, fill=outline, **stroke(ow, outline)), path(d, fill=fill)]


def button(font, w, h, text, colour, cap=None, radius=None):
    """A raised button: a dark rim, a thick lower edge and a bright face with its label."""
    s = Svg(w, h)
    m = 3
    bw, bh = w - 2 * m, h - 2 * m
    r = bh / 2 if radius is None else radius
    depth = max(5, round(bh * 0.1))
    face_h = bh - depth
    top = s.linear([(0, lighter(colour, 0.3)), (1, colour)])
    s.add(rect(m, m, bw, bh, r, fill=darker(colour, 0.35), **stroke(4)))
    s.add(rect(m + 2, m + 2, bw - 4, face_h - 2, max(r - 2, 0), fill=top))
    s.add(rect(m + r * 0.4 + 6, m + 5, bw - r * 0.8 - 12, face_h * 0.3, face_h * 0.15,
               fill="#ffffff", opacity=0.28))
    s.add(rect(m, m, bw, bh, r, fill="none", **stroke(4)))
    cap = cap or face_h * 0.46
    s.add(*label(font, s, text, w / 2, m + face_h / 2 + 1, cap, bw - r - 16))
    return s


def tile(font, w, h, letter, face, face2, edge, ink, corner=None):
    """A letter tile (or the empty box when letter is None): an ivory face, a thick lower edge."""
    s = Svg(w, h)
    m = 4
    tw, th = w - 2 * m, h - 2 * m
    r = corner if corner is not None else tw * 0.18
    depth = th * 0.1
    g = s.linear([(0, face), (1, face2)])
    s.add(rect(m, m, tw, th, r, fill=edge, **stroke(4)))
    s.add(rect(m + 2, m + 2, tw - 4, th - depth - 3, r - 2, fill=g))
    s.add(ellipse(m + tw * 0.3, m + th * 0.17, tw * 0.2, th * 0.07, fill="#ffffff", opacity=0.7))
    if letter:
        cap = th * 0.56
        cy = m + (th - depth) / 2 + 1
        d = font.glyph_centred(letter, w / 2, cy, cap, max_width=tw * 0.78)
        s.add(path(d, fill=ink))
    s.add(rect(m, m, tw, th, r, fill="none", **stroke(4)))
    return s


def letter_box(font, w, h, letter):
    return tile(font, w, h, letter, "#fffaf0", "#ffe6a6", "#e0a040", OUT)


def word_letter(font, w, h, letter):
    # Drawn at 0.6 x 0.7 in the word row: a sky-blue tile, a big letter.
    s = Svg(w, h)
    m = 4
    tw, th = w - 2 * m, h - 2 * m
    r = tw * 0.2
    depth = th * 0.1
    g = s.linear([(0, "#f2fbff"), (1, "#a9e3ff")])
    s.add(rect(m, m, tw, th, r, fill="#3c8fd8", **stroke(5)))
    s.add(rect(m + 2.5, m + 2.5, tw - 5, th - depth - 4, r - 2, fill=g))
    d = font.glyph_centred(letter, w / 2, m + (th - depth) / 2 + 1, th * 0.64, max_width=tw * 0.86)
    s.add(path(d, fill=OUT))
    s.add(rect(m, m, tw, th, r, fill="none", **stroke(5)))
    return s


def empty_box(w, h):
    s = Svg(w, h)
    m = 4
    tw, th = w - 2 * m, h - 2 * m
    r = tw * 0.18
    s.add(rect(m, m, tw, th, r, fill="#0d0a1f", fill_opacity=0.45, stroke="#ffffff",
               stroke_opacity=0.35, stroke_width=3, stroke_dasharray="9 6"))
    s.add(rect(m + 6, m + 6, tw - 12, th * 0.16, th * 0.08, fill="#000000", opacity=0.25))
    return s


def panel(w, h, top=PANEL_TOP, bottom=PANEL_BOTTOM, rim=GOLD, rim_dark=GOLD_DARK, studs=True,
          frame_width=None):
    """A board behind texts: a gold frame around a deep, even face, light text reads on it."""
    s = Svg(w, h)
    m = 4
    r = min(w, h) * 0.09
    frame = s.linear([(0, lighter(rim, 0.25)), (1, rim_dark)])
    face = s.linear([(0, top), (1, bottom)])
    s.add(rect(m, m, w - 2 * m, h - 2 * m, r, fill=frame, **stroke(5)))
    t = frame_width or max(12, min(w, h) * 0.045)
    s.add(rect(m + t, m + t, w - 2 * (m + t), h - 2 * (m + t), r * 0.7, fill=face, **stroke(3.5)))
    # a soft sheen along the top of the face
    s.add(rect(m + t + 10, m + t + 8, w - 2 * (m + t) - 20, min((h - 2 * (m + t)) * 0.12, 36),
               r * 0.4,
               fill="#ffffff", opacity=0.07 if luminance(top) < 0.6 else 0.5))
    if studs:
        for x in (m + t / 2, w - m - t / 2):
            for y in (m + t / 2, h - m - t / 2):
                s.add(circle(x, y, t * 0.32, fill=lighter(rim, 0.6), **stroke(2)))
    return s, m + t


def heart_d(cx, cy, size, half=False):
    """A heart of the given width, centred; half=True: its left half only."""
    k = size / 16
    P = lambda x, y: f"{n(cx + (x - 8) * k)} {n(cy + (y - 8.5) * k)}"
    if half:
        return (f"M{P(8, 15)}C{P(2.5, 11)} {P(0, 8)} {P(0.5, 5)}C{P(1, 2)} {P(4, 0.8)} "
                f"{P(6, 1.6)}C{P(7, 2)} {P(7.7, 2.8)} {P(8, 3.6)}Z")
    return (f"M{P(8, 15)}C{P(2.5, 11)} {P(0, 8)} {P(0.5, 5)}C{P(1, 2)} {P(4, 0.8)} {P(6, 1.6)}"
            f"C{P(7, 2)} {P(7.7, 2.8)} {P(8, 3.6)}C{P(8.3, 2.8)} {P(9, 2)} {P(10, 1.6)}"
            f"C{P(12, 0.8)} {P(15, 2)} {P(15.5, 5)}C{P(16, 8)} {P(13.5, 11)} {P(8, 15)}Z")


def heart(w, h, colour, half):
    s = Svg(w, h)
    # as large as the picture allows inside its outline (half the stroke's width on each side)
    size = min(w, h) - 2
    cx, cy = w / 2, h / 2 + 0.3
    if half:
        s.add(path(heart_d(cx, cy, size), fill="#2b1a3d", fill_opacity=0.45))
        s.add(path(heart_d(cx, cy, size, half=True), fill=colour))
    else:
        s.add(path(heart_d(cx, cy, size), fill=colour))
        s.add(ellipse(cx - size * 0.22, cy - size * 0.2, size * 0.12, size * 0.08,
                      fill="#ffffff", opacity=0.75))
    s.add(path(heart_d(cx, cy, size), fill="none", **stroke(1.8)))
    return s


def star(w, h):
    s = Svg(w, h)
    cx, cy = w / 2, h / 2 + 1.5
    r = min(w, h) / 2 - 3
    g = s.radial([(0, "#fff7b0"), (0.6, GOLD), (1, "#f39a12")], cx=0.42, cy=0.35, r=0.7)
    s.add(path(smooth_star(cx, cy, r, r * 0.5), fill=g, **stroke(3)))
    s.add(path(smooth_star(cx, cy - 1, r * 0.45, r * 0.22), fill="#ffffff", opacity=0.45))
    return s


def smooth_star(cx, cy, ro, ri, k=5):
    return poly_d(star_points(cx, cy, ro, ri, k))


def lamp(w, h, on):
    s = Svg(w, h)
    cx, cy = w / 2, h / 2
    r = min(w, h) * 0.3
    if on:
        s.add(circle(cx, cy, min(w, h) / 2 - 1, fill=s.radial([(0, ("#fff36b", 0.9)),
                                                           (1, ("#ff9d00", 0))])))
        for i in range(8):
            a = i * 45
            x1, y1 = arc_pt(cx, cy, r + 2.5, a)
            x2, y2 = arc_pt(cx, cy, r + 5.5, a)
            s.add(line(x1, y1, x2, y2, stroke="#fff5a0", stroke_width=2, stroke_linecap="round"))
        g = s.radial([(0, "#ffffff"), (0.35, "#fff36b"), (1, "#ff9d00")], cx=0.4, cy=0.35, r=0.7)
    else:
        g = s.radial([(0, "#9aa3b8"), (1, "#4a5068")], cx=0.4, cy=0.35, r=0.7)
    s.add(circle(cx, cy, r, fill=g, **stroke(2.5)))
    s.add(ellipse(cx - r * 0.35, cy - r * 0.4, r * 0.3, r * 0.18, fill="#ffffff",
                  opacity=0.8 if on else 0.35))
    return s


def round_button(s, cx, cy, r, colour):
    face = s.linear([(0, lighter(colour, 0.35)), (1, colour)])
    r -= 1
    return [circle(cx, cy + 1, r, fill=darker(colour, 0.35), **stroke(4)),
            circle(cx, cy - 2, r - 4, fill=face),
            ellipse(cx - r * 0.2, cy - r * 0.5, r * 0.45, r * 0.2, fill="#ffffff", opacity=0.3),
            circle(cx, cy + 1, r, fill="none", **stroke(4))]


def count_badge(cx, cy, r):
    # The game draws the count of bonuses here, light on dark: 25 units right of and below the
    # button's middle (kBonusCountDX, kBonusCountDY). Its radius keeps it 2 units inside the
    # button's 80 x 80 box.
    return [circle(cx, cy, r, fill="#2b1a3d", fill_opacity=0.85, stroke="#ffffff",
                   stroke_width=2)]


def bonus_shuffle(w, h):
    s = Svg(w, h)
    k = min(w, h) / 80
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 3
    s.add(*round_button(s, cx, cy, r, BLUE))
    # two crossing arrows
    g = []
    a1 = [(18, 30), (30, 30), (46, 50), (54, 50)]
    a2 = [(18, 50), (30, 50), (46, 30), (54, 30)]
    for width, colour in ((11, OUT), (5.5, "#ffffff")):
        for a in (a2, a1):
            d = (f"M{n(a[0][0])} {n(a[0][1])}L{n(a[1][0])} {n(a[1][1])}C{n(40)} {n(a[1][1])} "
                 f"{n(36)} {n(a[2][1])} {n(a[2][0])} {n(a[2][1])}L{n(a[3][0])} {n(a[3][1])}")
            g.append(path(d, fill="none", stroke=colour, stroke_width=width,
                          stroke_linecap="round", stroke_linejoin="round"))
        if colour == OUT:
            continue
    for y in (30, 50):
        g.append(polygon([(52, y - 9), (64, y), (52, y + 9)], fill="#ffffff", **stroke(3)))
    s.add(group(g, transform=f"translate({n(cx - 40 * k - 2 * k)} {n(cy - 40 * k - 2 * k)}) "
                             f"scale({n(k)})"))
    s.add(*count_badge(w / 2 + 25 * k, h / 2 + 25 * k, 12 * k))
    return s


def bolt_d(cx, cy, hgt):
    k = hgt / 40
    p = [(4, -20), (-10, 2), (-1, 2), (-5, 20), (10, -4), (1, -4), (6, -20)]
    return poly_d([(cx + x * k, cy + y * k) for x, y in p])


def bonus_boost(w, h):
    s = Svg(w, h)
    k = min(w, h) / 80
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 3
    s.add(*round_button(s, cx, cy, r, ORANGE))
    g = s.linear([(0, "#fffbd0"), (1, "#ffd500")])
    s.add(path(bolt_d(cx - 3 * k, cy - 3 * k, 46 * k), fill=g, **stroke(3.5)))
    s.add(*count_badge(w / 2 + 25 * k, h / 2 + 25 * k, 12 * k))
    return s


def attack_pad(w, h, active):
    s = Svg(w, h)
    m = 7
    bw, bh = w - 2 * m, h - 2 * m
    r = bh / 2
    if active:
        s.add(rect(1, 1, w - 2, h - 2, h / 2 - 1, fill="#ffe14d", opacity=0.35))
        s.add(rect(3.5, 3.5, w - 7, h - 7, h / 2 - 3.5, fill="#ffe14d", opacity=0.5))
        colour, edge = "#ff6a1a", "#b8321a"
        top = s.linear([(0, "#ffb347"), (0.55, "#ff6a1a"), (1, "#e8431c")])
    else:
        colour, edge = "#8d93a6", "#5a5f70"
        top = s.linear([(0, "#b4b9c8"), (1, "#7f8598")])
    s.add(rect(m, m + 2, bw, bh, r, fill=edge, **stroke(4)))
    s.add(rect(m + 2, m + 2, bw - 4, bh - 8, r - 2, fill=top))
    s.add(rect(m + r, m + 6, bw - 2 * r, bh * 0.22, bh * 0.11, fill="#ffffff", opacity=0.25))
    s.add(rect(m, m + 2, bw, bh, r, fill="none", **stroke(4)))
    # the whole face is left plain: the game writes its label across most of it
    if active:
        for x, y, r in ((16, 14, 8), (w - 16, h - 14, 8), (w - 34, 9, 5), (32, h - 9, 5)):
            s.add(path(poly_d(star_points(x, y, r, r * 0.32, 4, rot=0)), fill="#fffbe0",
                       **stroke(1.8)))
    return s


def speaker(w, h, on):
    s = Svg(w, h)
    k = min(w, h) / 80
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 3
    s.add(*round_button(s, cx, cy, r, GREEN if on else "#8d93a6"))
    g = [path("M18 32L28 32L40 21L40 59L28 48L18 48Z", fill="#ffffff", **stroke(3.5))]
    if on:
        for rr in (9, 17):
            a, b = arc_pt(42, 40, rr, -48), arc_pt(42, 40, rr, 48)
            d = f"M{n(a[0])} {n(a[1])}A{rr} {rr} 0 0 1 {n(b[0])} {n(b[1])}"
            g.append(path(d, fill="none", stroke=OUT, stroke_width=8, stroke_linecap="round"))
            g.append(path(d, fill="none", stroke="#ffffff", stroke_width=4, stroke_linecap="round"))
    else:
        for d in ("M46 31L62 49", "M62 31L46 49"):
            g.append(path(d, stroke=OUT, stroke_width=10, stroke_linecap="round"))
            g.append(path(d, stroke="#ff4b4b", stroke_width=5.5, stroke_linecap="round"))
    s.add(group(g, transform=f"translate({n(cx - 40 * k)} {n(cy - 40 * k)}) scale({n(k)})"))
    return s


def chapter_button(w, h):
    s = Svg(w, h)
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2 - 4
    ring = s.linear([(0, "#ffe27a"), (1, GOLD_DARK)])
    face = s.radial([(0, "#4fd6c4"), (1, "#138a86")], cx=0.4, cy=0.35, r=0.7)
    r -= 1
    s.add(circle(cx, cy + 2, r, fill=darker(GOLD_DARK, 0.3), **stroke(4)))
    s.add(circle(cx, cy, r - 1, fill=ring))
    s.add(circle(cx, cy, r * 0.78, fill=face, **stroke(3.5)))
    s.add(ellipse(cx - r * 0.2, cy - r * 0.45, r * 0.4, r * 0.16, fill="#ffffff", opacity=0.25))
    for i in range(8):
        x, y = arc_pt(cx, cy, r * 0.89, -90 + i * 45)
        s.add(circle(x, y, r * 0.055, fill="#fff6c8", **stroke(1.5)))
    s.add(circle(cx, cy + 2, r, fill="none", **stroke(4)))
    return s


def padlock(w, h):
    s = Svg(w, h)
    bw, bh = w * 0.8, h * 0.52
    x0, y0 = (w - bw) / 2, h - bh - 4
    sr = bw * 0.3
    d = (f"M{n(w / 2 - sr)} {n(y0 + 2)}V{n(y0 - sr * 0.6)}"
         f"A{n(sr)} {n(sr)} 0 0 1 {n(w / 2 + sr)} {n(y0 - sr * 0.6)}V{n(y0 + 2)}")
    s.add(path(d, fill="none", stroke=OUT, stroke_width=bw * 0.26, stroke_linecap="round"))
    s.add(path(d, fill="none", stroke="#c9cfdc", stroke_width=bw * 0.15, stroke_linecap="round"))
    body = s.linear([(0, "#ffe07a"), (1, "#e89a1e")])
    s.add(rect(x0, y0, bw, bh, bw * 0.16, fill=body, **stroke(3.5)))
    s.add(rect(x0 + 5, y0 + 4, bw - 10, bh * 0.2, 3, fill="#ffffff", opacity=0.35))
    kx, ky = w / 2, y0 + bh * 0.45
    s.add(circle(kx, ky, bw * 0.1, fill=OUT))
    s.add(path(poly_d([(kx - bw * 0.05, ky), (kx + bw * 0.05, ky), (kx + bw * 0.08, ky + bh * 0.32),
                       (kx - bw * 0.08, ky + bh * 0.32)]), fill=OUT))
    return s


def cloud_d(x, y, w, h):
    """A puffy cloud filling the box, flat-ish at the bottom."""
    pts = []
    bumps = [(0.08, 0.78), (0.02, 0.6), (0.12, 0.4), (0.27, 0.3), (0.36, 0.12), (0.55, 0.05),
             (0.7, 0.2), (0.82, 0.22), (0.95, 0.42), (0.98, 0.66), (0.9, 0.86), (0.7, 0.92),
             (0.5, 0.94), (0.3, 0.92)]
    for bx, by in bumps:
        pts.append((x + bx * w, y + by * h))
    return smooth_closed(pts, tension=1.3)


def cloud(w, h):
    s = Svg(w, h)
    g = s.linear([(0, "#ffffff"), (1, "#d6e6ff")])
    s.add(path(cloud_d(5, 6, w - 10, h - 12), fill=g, stroke="#4a5f92", stroke_width=4,
               stroke_linejoin="round"))
    s.add(ellipse(w * 0.38, h * 0.36, w * 0.14, h * 0.08, fill="#ffffff", opacity=0.9))
    return s


def thought_bubble(font, w, h):
    s = Svg(w, h)
    g = s.linear([(0, "#ffffff"), (1, "#e4eeff")])
    # the trail of small bubbles, down towards the thinker at the lower left
    for cx, cy, r in ((w * 0.08, h * 0.93, h * 0.035), (w * 0.15, h * 0.83, h * 0.05)):
        s.add(circle(cx, cy, r, fill=g, **stroke(3.5)))
    s.add(path(cloud_d(w * 0.14, h * 0.03, w * 0.84, h * 0.76), fill=g, **stroke(4.5)))
    # what Tivlo thinks of: his bag of gold
    bx, by = w * 0.56, h * 0.44
    k = h / 200
    bag = s.linear([(0, "#c98a4b"), (1, "#8a5328")])
    d = smooth_closed([(bx - 40 * k, by + 40 * k), (bx - 44 * k, by + 5 * k),
                       (bx - 20 * k, by - 22 * k), (bx, by - 26 * k), (bx + 20 * k, by - 22 * k),
                       (bx + 44 * k, by + 5 * k), (bx + 40 * k, by + 40 * k),
                       (bx, by + 46 * k)], tension=1.1)
    s.add(path(d, fill=bag, **stroke(3.5)))
    s.add(path(smooth_closed([(bx - 14 * k, by - 24 * k), (bx - 22 * k, by - 44 * k),
                              (bx, by - 36 * k), (bx + 22 * k, by - 44 * k),
                              (bx + 14 * k, by - 24 * k)]), fill="#b57a40", **stroke(3.5)))
    s.add(rect(bx - 18 * k, by - 29 * k, 36 * k, 8 * k, 4 * k, fill="#e84a5f", **stroke(3)))
    s.add(circle(bx, by + 12 * k, 17 * k, fill=GOLD, **stroke(3)))
    s.add(path(font.glyph_centred("\u20ac", bx, by + 12 * k, 18 * k), fill=OUT))
    for cx, cy in ((bx - 62 * k, by + 34 * k), (bx + 60 * k, by + 30 * k), (bx + 72 * k, by + 14 * k)):
        s.add(ellipse(cx, cy, 13 * k, 6 * k, fill=GOLD, **stroke(2.5)))
        s.add(ellipse(cx, cy - 1.5 * k, 8 * k, 3 * k, fill="#fff1a8"))
    for x, y, r in ((bx - 58 * k, by - 28 * k, 8 * k), (bx + 62 * k, by - 20 * k, 6 * k)):
        s.add(path(poly_d(star_points(x, y, r, r * 0.35, 4, rot=0)), fill="#ffe55c",
                   **stroke(2)))
    return s


def cup(s, cx, top, k, mono=None):
    """The trophy: a gold cup with handles on a plinth, k times its natural size (118 tall).
    mono: the cup in that one colour, without outlines (for an emblem)."""
    gold = mono or s.linear([(0, "#fff2a0"), (0.5, GOLD), (1, "#e58a12")], x1=0, y1=0, x2=1, y2=0)
    line_ = (lambda w: {}) if mono else (lambda w: stroke(w))
    c = (lambda col: mono) if mono else (lambda col: col)
    out = []
    P = lambda x, y: (cx + x * k, top + y * k)
    for sgn in (-1, 1):
        d = (f"M{n(P(sgn * 34, 12)[0])} {n(P(0, 12)[1])}"
             f"C{n(P(sgn * 66, 6)[0])} {n(P(0, 6)[1])} {n(P(sgn * 64, 48)[0])} {n(P(0, 48)[1])} "
             f"{n(P(sgn * 28, 58)[0])} {n(P(0, 58)[1])}")
        if not mono:
            out.append(path(d, fill="none", stroke=OUT, stroke_width=13 * k,
                            stroke_linecap="round"))
        out.append(path(d, fill="none", stroke=c(GOLD), stroke_width=(6 if not mono else 9) * k,
                        stroke_linecap="round"))
    bowl = [P(-42, 4), P(42, 4), P(40, 36), P(24, 64), P(8, 74), P(-8, 74), P(-24, 64),
            P(-40, 36)]
    out.append(path(smooth_closed(bowl, tension=0.5), fill=gold, **line_(4.5)))
    if not mono:
        out.append(ellipse(*P(0, 4), 42 * k, 7 * k, fill="#d9871a", **stroke(4)))
    out.append(rect(*P(-7, 72), 14 * k, 20 * k, 2 * k, fill=gold, **line_(4)))
    out.append(rect(*P(-26, 90), 52 * k, 12 * k, 4 * k, fill=gold, **line_(4)))
    out.append(rect(*P(-36, 100), 72 * k, 18 * k, 5 * k, fill=c("#8a4b22"), **line_(4)))
    if not mono:
        out.append(path(poly_d(star_points(*P(0, 34), 15 * k, 6.5 * k)), fill="#ffffff",
                        **stroke(3)))
        out.append(ellipse(*P(-22, 26), 5 * k, 12 * k, fill="#ffffff", opacity=0.55))
    return out


def trophy_panel(w, h):
    """The score board, from the top: a gold cup in a soft glow, room for the heading, then ten
    faint stripes on which the game writes the high-score table. The board stands from y = 150
    on the screen: the cup from 196 to 326 (kCupTop, kCupBottom), the heading at 382, the
    table from 444 to 904 and from x = 110 to 530 (kTable*)."""
    s, inner = panel(w, h)
    top = 150  # the board's top on the screen
    cx = w / 2
    # the glow behind the cup, and rays
    glow = s.radial([(0, ("#fff3a8", 0.55)), (0.6, ("#ffc93c", 0.18)), (1, ("#ffc93c", 0))])
    cup_top, cup_h = 196 - top, 130
    gy = cup_top + cup_h * 0.45
    for i in range(12):
        a = math.radians(i * 30 + 15)
        b = math.radians(i * 30 + 27)
        s.add(polygon([(cx, gy), (cx + 120 * math.cos(a), gy + 78 * math.sin(a)),
                       (cx + 120 * math.cos(b), gy + 78 * math.sin(b))], fill="#fff2a0",
                      opacity=0.08))
    s.add(ellipse(cx, gy, 118, 76, fill=glow))
    # the cup, 118 units tall at k = 1
    k = cup_h / 118
    s.add(*cup(s, cx, cup_top, k))
    for x, y, r in ((cx - 104, gy - 30, 10), (cx + 100, gy - 44, 8), (cx + 112, gy + 22, 6),
                    (cx - 92, gy + 34, 7)):
        s.add(path(poly_d(star_points(x, y, r, r * 0.35, 4, rot=0)), fill="#fff6c8", **stroke(2)))
    # the table's stripes, one row in two a shade lighter
    left, right, t0, t1 = 110 - 30, 530 - 30, 444 - top, 904 - top
    row = (t1 - t0) / 10
    s.add(rect(left - 18, t0 - 8, right - left + 36, t1 - t0 + 16, 18, fill="#000000",
               opacity=0.18))
    for i in range(0, 10, 2):
        s.add(rect(left - 10, t0 + i * row + 3, right - left + 20, row - 6, 12, fill="#ffffff",
                   opacity=0.06))
    return s


def game_over_panel(w, h):
    s, inner = panel(w, h, top="#5a1a3a", bottom="#2a0b1e", rim="#b7bfd0", rim_dark="#6b7288")
    # broken hearts in the corners
    for x, y, a in ((inner + 34, inner + 34, -14), (w - inner - 34, inner + 34, 14),
                    (inner + 34, h - inner - 34, 14), (w - inner - 34, h - inner - 34, -14)):
        g = [path(heart_d(0, 0, 40), fill="#7a2a4a", **stroke(3)),
             path("M0 -14L-4 -4L3 3L-2 14", fill="none", stroke=OUT, stroke_width=3,
                  stroke_linecap="round", stroke_linejoin="round")]
        s.add(group(g, transform=f"translate({n(x)} {n(y)}) rotate({n(a)})", opacity=0.9))
    return s


def title(font, w, h):
    """The TIVLO logo: bouncing, outlined capitals with a thick extruded edge and sparkles."""
    s = Svg(w, h)
    word = "TIVLO"
    cap = h * 0.56
    grad = s.linear([(0, "#fff7b0"), (0.45, "#ffd23c"), (1, "#ff8a1f")])
    # letter widths from the font, to lay them out by hand
    widths = [font.bounds(c) for c in word]
    adv = [(b - a) * cap / font.cap_height for a, b in widths]
    gap = cap * 0.1
    total = sum(adv) + gap * (len(word) - 1)
    x = (w - total) / 2
    tilts = [-7, 5, -4, 6, -5]
    lifts = [6, -6, 4, -8, 5]
    # a ribbon behind the word
    rb = s.linear([(0, "#ff5a7a"), (1, "#c8244a")])
    ry = h * 0.6
    ribbon = [(w * 0.04, ry - 12), (w * 0.5, ry + 4), (w * 0.96, ry - 12), (w * 0.93, ry + 34),
              (w * 0.5, ry + 50), (w * 0.07, ry + 34)]
    s.add(polygon([(8, ry + 6), (w * 0.09, ry + 2), (w * 0.1, ry + 42), (14, ry + 46),
                   (w * 0.06, ry + 26)], fill="#a11d3d", **stroke(4)))
    s.add(polygon([(w - 8, ry + 6), (w * 0.91, ry + 2), (w * 0.9, ry + 42), (w - 14, ry + 46),
                   (w * 0.94, ry + 26)], fill="#a11d3d", **stroke(4)))
    s.add(path(smooth_closed(ribbon, tension=0.4), fill=rb, **stroke(4.5)))
    letters = []
    for i, c in enumerate(word):
        cx = x + adv[i] / 2
        cy = h * 0.45 + lifts[i]
        d = font.glyph_centred(c, 0, 0, cap)
        t = f"translate({n(cx)} {n(cy)}) rotate({n(tilts[i])})"
        back = [path(d, fill=OUT, stroke=OUT, stroke_width=cap * 0.2, stroke_linejoin="round",
                     transform=f"translate(0 {n(cap * 0.09)})"),
                path(d, fill=OUT, stroke=OUT, stroke_width=cap * 0.2, stroke_linejoin="round"),
                path(d, fill="#d9541a", stroke="#d9541a", stroke_width=cap * 0.07,
                     stroke_linejoin="round", transform=f"translate(0 {n(cap * 0.06)})"),
                path(d, fill=grad)]
        letters.append(group(back, transform=t))
        x += adv[i] + gap
    s.add(*letters)
    for sx, sy, r in ((w * 0.07, h * 0.2, 14), (w * 0.93, h * 0.16, 18), (w * 0.82, h * 0.86, 10),
                      (w * 0.2, h * 0.9, 9)):
        s.add(path(poly_d(star_points(sx, sy, r, r * 0.35, 4, rot=0)), fill="#ffffff",
                   **stroke(2.5)))
    return s


def flash(w, h):
    """The red flash of a struck hero: a soft red glow, clear at its rim."""
    s = Svg(w, h)
    glow = s.radial([(0, ("#ff2a2a", 0.85)), (0.55, ("#ff3030", 0.45)), (1, ("#ff0000", 0))])
    s.add(ellipse(w / 2, h / 2, w / 2, h / 2, fill=glow))
    return s
