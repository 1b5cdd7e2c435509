"""Tivlo, the hero: a small adventurer in a green hat, facing right.

Drawn in a 180 x 240 frame with his feet at the bottom and his front at x = 118 (the table's
origin); the game draws him at 0.57, so the outlines here are thicker than elsewhere. Pose 0 is
at rest; poses 1 to 5 are the attacks, each with a bigger swing and more light than the last.
"""
import math

from .svg import (OUT, Svg, circle, darker, ellipse, fine, group, lighter, n, path, poly_d, polygon,
                  rect, rotate, smooth_closed, star_points, translate)

FW, FH, FOX, FOY = 180, 240, 118, 240
LW = 6  # outline width in the frame

SKIN, SKIN_SH = "#ffd6ad", "#f2b98b"
HAIR = "#d2692e"
HAT, HAT_DARK, BAND = "#34b56a", "#208a4e", "#e8414e"
TUNIC, TUNIC_LIGHT = "#3a86f0", "#73b0ff"
BELT, BUCKLE = "#7a4a22", "#ffc93c"
SCARF = "#ff5a3c"
LEGS, BOOTS = "#34408f", "#8a4b22"
HIP = (94, 196)

# pose: lean (degrees), legs, back hand, front hand, sword angle, blade length, face
POSES = {
    0: dict(lean=0, run=False, back=(66, 186), hand=(124, 180), angle=-45, blade=50, face="happy"),
    1: dict(lean=4, run=True, back=(52, 176), hand=(134, 164), angle=-4, blade=42, face="set"),
    2: dict(lean=5, run=True, back=(50, 172), hand=(134, 160), angle=-25, blade=44, face="set"),
    3: dict(lean=6, run=True, back=(48, 168), hand=(136, 166), angle=16, blade=42, face="shout"),
    4: dict(lean=7, run=True, back=(48, 164), hand=(134, 152), angle=-36, blade=48, face="shout"),
    5: dict(lean=7, run=True, back=(46, 160), hand=(136, 150), angle=-56, blade=52, face="shout"),
}


def _rot(p, a, c=HIP):
    r = math.radians(a)
    x, y = p[0] - c[0], p[1] - c[1]
    return (c[0] + x * math.cos(r) - y * math.sin(r), c[1] + x * math.sin(r) + y * math.cos(r))


def limb(points, width, colour):
    d = "M" + " L".join(f"{n(x)} {n(y)}" for x, y in points)
    return [path(d, fill="none", stroke=OUT, stroke_width=width + 2 * LW * 0.8,
                 stroke_linecap="round", stroke_linejoin="round"),
            path(d, fill="none", stroke=colour, stroke_width=width, stroke_linecap="round",
                 stroke_linejoin="round")]


def boot(x, y, a=0):
    d = "M-10 -6C-10 -12 4 -12 6 -6C14 -5 18 -1 18 4C18 8 14 9 10 9L-10 9C-13 9 -13 -2 -10 -6Z"
    return group([path(d, fill=BOOTS, stroke=OUT, stroke_width=LW * 0.8, stroke_linejoin="round"),
                  path("M-6 -5C-2 -7 2 -7 4 -5", fill="none", stroke="#b06a36", stroke_width=2.5,
                       stroke_linecap="round")],
                 transform=f"translate({n(x)} {n(y)}) rotate({n(a)})")


def sword(s, hx, hy, angle, blade, glow=0):
    """The sword in the hand at (hx, hy), its blade pointing at `angle` degrees (0: right)."""
    items = []
    if glow:
        items.append(path(f"M4 0L{n(blade - 8)} 0", stroke="#fff27a", stroke_width=10 + 6 * glow,
                          stroke_linecap="round", opacity=0.35 + 0.08 * glow))
    bl = "#ffffff" if glow >= 2 else "#e9eef7"
    items += [
        path(f"M5 -5.5L{n(blade - 9)} -5.5L{n(blade)} 0L{n(blade - 9)} 5.5L5 5.5Z", fill=bl,
             stroke=OUT, stroke_width=4, stroke_linejoin="round"),
        path(f"M8 -1L{n(blade - 10)} -1", stroke="#a9b7cc", stroke_width=2.2,
             stroke_linecap="round"),
        rect(-13, -4.5, 14, 9, 3, fill="#8a4b22", stroke=OUT, stroke_width=3.5),
        rect(1, -12, 7, 24, 3, fill=BUCKLE, stroke=OUT, stroke_width=3.5),
        circle(-15, 0, 4.5, fill=BUCKLE, stroke=OUT, stroke_width=3),
    ]
    return group(items, transform=f"translate({n(hx)} {n(hy)}) rotate({n(angle)})")


def hand(x, y):
    return circle(x, y, 8, fill=SKIN, stroke=OUT, stroke_width=LW * 0.8)


def head(face):
    cx, cy, r = 96, 98, 44
    items = [circle(cx, cy, r, fill=SKIN, stroke=OUT, stroke_width=LW)]
    items.append(path(f"M{cx - 24} {cy + 30}C{cx - 6} {cy + 42} {cx + 18} {cy + 42} {cx + 32} "
                      f"{cy + 28}", fill="none", stroke=SKIN_SH, stroke_width=5,
                      stroke_linecap="round", opacity=0.6))
    # hair over the back of the head, down to the nape
    items.append(path("M58 62C46 80 46 108 60 126C66 122 70 116 72 110C76 112 80 112 84 108"
                      "C80 96 84 80 96 68Z", fill=HAIR, stroke=OUT, stroke_width=LW * 0.8,
                      stroke_linejoin="round"))
    items.append(path("M58 84C56 96 58 106 62 114", fill="none", stroke="#ee8a4a",
                      stroke_width=3.5, stroke_linecap="round"))
    # a small ear
    items.append(path("M80 100C72 96 68 104 72 112C74 117 80 118 84 114Z", fill=SKIN, stroke=OUT,
                      stroke_width=LW * 0.7, stroke_linejoin="round"))
    # fringe under the brim
    items.append(path("M92 64C96 76 104 80 110 72C114 80 122 82 128 74C132 78 136 78 138 74"
                      "L134 62L94 60Z", fill=HAIR, stroke=OUT, stroke_width=LW * 0.7,
                      stroke_linejoin="round"))
    # eyes (he looks right)
    for ex, ey, k in ((107, 100, 0.92), (126, 98, 1.0)):
        ry = 7 if face == "shout" else 8.5
        items.append(ellipse(ex, ey, 5.5 * k, ry * k, fill=OUT))
        items.append(circle(ex + 1.8, ey - 3, 2.2 * k, fill="#ffffff"))
    # brows
    brows = {
        "set": ("M99 86L113 91", "M120 89L134 83"),
        "shout": ("M99 84L113 90", "M120 88L134 81"),
        "worried": ("M100 89L113 84", "M120 83L133 88"),
        "happy": ("M100 86C104 82 110 82 113 85", "M120 84C124 80 130 80 133 84"),
    }[face]
    for d in brows:
        items.append(path(d, fill="none", stroke=OUT, stroke_width=4, stroke_linecap="round"))
    # cheek and a hint of a nose
    items.append(ellipse(132, 113, 6.5, 4.2, fill="#ff8a8a", opacity=0.6))
    items.append(path("M136 103C139 105 139 108 136 109", fill="none", stroke=SKIN_SH,
                      stroke_width=3, stroke_linecap="round"))
    # mouth
    if face == "shout":
        items.append(path("M108 116C110 130 126 132 130 115C122 118 114 118 108 116Z",
                          fill="#8a2434", stroke=OUT, stroke_width=3.5, stroke_linejoin="round"))
        items.append(path("M113 124C116 127 122 127 125 123", fill="none", stroke="#ff7a8a",
                          stroke_width=3, stroke_linecap="round"))
    elif face == "worried":
        items.append(ellipse(118, 120, 4, 3.5, fill="#8a2434", stroke=OUT, stroke_width=3))
    elif face == "set":
        items.append(path("M110 119C115 122 121 122 127 118", fill="none", stroke=OUT,
                          stroke_width=4, stroke_linecap="round"))
    else:
        items.append(path("M108 115C111 126 125 127 129 114C122 117 114 117 108 115Z",
                          fill="#8a2434", stroke=OUT, stroke_width=3.5, stroke_linejoin="round"))
        items.append(path("M113 121C116 123 121 123 124 121", fill="none", stroke="#ff7a8a",
                          stroke_width=2.5, stroke_linecap="round"))
    # hat: feather, crown, band, brim
    items.append(path("M64 46C54 26 44 16 32 10C42 24 48 36 52 50Z", fill="#ffd23c", stroke=OUT,
                      stroke_width=LW * 0.7, stroke_linejoin="round"))
    items.append(path("M62 60C60 30 74 16 98 16C122 16 134 30 132 60Z", fill=HAT, stroke=OUT,
                      stroke_width=LW, stroke_linejoin="round"))
    items.append(path("M76 24C84 19 94 18 102 19", fill="none", stroke=lighter(HAT, 0.4),
                      stroke_width=4, stroke_linecap="round"))
    items.append(path("M63 46L131 46L132 58L62 58Z", fill=BAND, stroke=OUT, stroke_width=LW * 0.7,
                      stroke_linejoin="round"))
    items.append(ellipse(97, 62, 58, 10, fill=HAT_DARK, stroke=OUT, stroke_width=LW,
                         transform=rotate(-5, 97, 62)))
    items.append(path("M50 62C70 56 122 54 146 56", fill="none", stroke=lighter(HAT, 0.25),
                      stroke_width=3, stroke_linecap="round"))
    return items


def torso(s, run):
    items = []
    # scarf tail, flying back when he runs
    tail = ("M74 142C60 140 40 138 22 146C32 150 40 152 46 156C38 160 30 166 24 172C44 170 62 162 "
            "78 152Z") if run else ("M76 142C64 150 56 164 54 182C62 180 66 178 70 176C70 168 74 "
                                    "158 82 150Z")
    items.append(path(tail, fill=SCARF, stroke=OUT, stroke_width=LW * 0.8,
                      stroke_linejoin="round"))
    g = s.linear([(0, TUNIC_LIGHT), (1, TUNIC)], x1=0.7, y1=0, x2=0.2, y2=1)
    body = smooth_closed([(72, 146), (96, 140), (118, 146), (124, 176), (128, 206), (96, 212),
                          (62, 206), (66, 176)], tension=0.7)
    items.append(path(body, fill=g, stroke=OUT, stroke_width=LW))
    items.append(path("M74 184L122 184L123 194L72 194Z", fill=BELT, stroke=OUT,
                      stroke_width=LW * 0.6, stroke_linejoin="round"))
    items.append(rect(103, 181, 14, 16, 3, fill=BUCKLE, stroke=OUT, stroke_width=3))
    items.append(ellipse(96, 145, 28, 9, fill=SCARF, stroke=OUT, stroke_width=LW * 0.8))
    return items


def swoosh(s, cx, cy, r_out, r_in, a0, a1, colours, opacity=0.9):
    """A crescent of light that follows the swing, from angle a0 to a1 around (cx, cy)."""
    k = 16
    outer, inner = [], []
    for i in range(k + 1):
        t = i / k
        a = math.radians(a0 + (a1 - a0) * t)
        outer.append((cx + r_out * math.cos(a), cy + r_out * math.sin(a)))
        r = r_out - (r_out - r_in) * math.sin(math.pi * t) ** 0.7
        inner.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    g = s.linear([(0, (colours[0], 0.25)), (0.5, (colours[0], 0.85)), (1, (colours[1], 1))],
                 x1=outer[0][0], y1=outer[0][1], x2=outer[-1][0], y2=outer[-1][1], user=True)
    return path(poly_d(outer + inner[::-1]), fill=g, stroke=darker(colours[1], 0.15),
                stroke_width=2.5, stroke_opacity=0.8, opacity=opacity)


def spark(x, y, r, colour="#fff27a"):
    return path(poly_d(star_points(x, y, r, r * 0.32, 4, rot=0)), fill=colour, stroke=OUT,
                stroke_width=2)


def speed_lines(count, y0=132, colour="#ffffff"):
    out = []
    for i in range(count):
        y = y0 + i * 20
        x0 = 8 + (i % 2) * 12
        out.append(path(f"M{x0} {y}H{x0 + 26 + (i % 3) * 8}", stroke=colour, stroke_width=5,
                        stroke_linecap="round", opacity=0.75))
    return out


def slash(s, level):
    """The trail of the blow, a crescent in front of the hero that grows with the level."""
    span, r_out, r_in, c0, c1 = {
        2: (40, 66, 56, "#ffffff", "#dff0ff"),
        3: (58, 70, 56, "#fff6b0", "#ffe14d"),
        4: (72, 72, 54, "#ffe07a", "#ffb020"),
        5: (86, 74, 52, "#fff27a", "#ff8a1f"),
    }[level]
    return swoosh(s, 100, 130, r_out, r_in, -span, span * 0.9, (c0, c1), 0.9)


def effects(s, level, p):
    """Behind the hero (speed lines, aura), over his body (the blow's trail) and in front of
    everything (sparks, lightning), for an attack level."""
    behind, middle, front = [], [], []
    if level == 1:
        behind += speed_lines(3, 140)
        front.append(path("M152 146H172M150 180H168", stroke="#ffffff", stroke_width=4,
                          stroke_linecap="round", opacity=0.9))
    elif level >= 2:
        behind += speed_lines(min(level + 1, 5), 132 - 4 * level,
                              ["#ffffff", "#ffffff", "#fff6b0", "#ffe07a", "#ffe07a"][level - 1])
        middle.append(slash(s, level))
    if level == 5:
        aura = s.radial([(0, ("#fff7a0", 0.8)), (0.6, ("#ffb020", 0.4)), (1, ("#ff7a00", 0))])
        # inside the frame (180 x 240) all round, so it fades out before any edge
        behind.insert(0, ellipse(92, 128, 82, 102, fill=aura))
        for d in ("M46 40L36 54L44 56L34 72", "M24 150L16 160L24 164L16 178"):
            front += bolt(d)
    sparks = {
        2: [(168, 210, 6)],
        3: [(166, 44, 8), (30, 100, 6), (160, 222, 6)],
        4: [(166, 40, 10), (146, 16, 7), (28, 80, 7), (20, 196, 6), (168, 222, 7), (60, 20, 6)],
        5: [(166, 36, 10), (146, 18, 8), (72, 18, 7), (14, 110, 7), (168, 224, 8), (26, 222, 7),
            (118, 228, 6), (170, 104, 6), (14, 32, 6), (100, 14, 5)],
    }.get(level, [])
    front += [spark(x, y, r, "#ffffff" if level == 2 else "#fff27a") for x, y, r in sparks]
    return behind, middle, front


def bolt(d):
    return [path(d, fill="none", stroke=OUT, stroke_width=7, stroke_linecap="round",
                 stroke_linejoin="round"),
            path(d, fill="none", stroke="#fff27a", stroke_width=3.5, stroke_linecap="round",
                 stroke_linejoin="round")]


def figure(s, pose, face=None):
    """The hero's picture in his own frame (180 x 240)."""
    p = dict(POSES[pose], face=face or POSES[pose]["face"])
    lean = p["lean"]
    items = [ellipse(96, 234, 40 if not p["run"] else 46, 4, fill="#000000", opacity=0.22)]
    behind, middle, front = effects(s, pose, p)
    items += behind
    # legs and boots
    if p["run"]:
        items += limb([(86, 194), (74, 212), (58, 220)], 13, LEGS)
        items.append(boot(54, 222, -30))
        items += limb([(104, 194), (124, 206), (120, 226)], 13, LEGS)
        items.append(boot(122, 227, 0))
    else:
        items += limb([(84, 196), (82, 226)], 13, LEGS)
        items.append(boot(82, 227))
        items += limb([(106, 196), (108, 226)], 13, LEGS)
        items.append(boot(108, 227))
    # the arm behind the body
    sb = _rot((78, 154), lean)
    items += limb([sb, ((sb[0] + p["back"][0]) / 2 - 4, (sb[1] + p["back"][1]) / 2 + 4), p["back"]],
                  11, TUNIC)
    items.append(hand(*p["back"]))
    # body and head lean together from the hips
    upper = torso(s, p["run"]) + head(p["face"])
    items.append(group(upper, transform=rotate(lean, *HIP)) if lean else group(upper))
    items += middle
    # the sword arm, then the sword in front of everything
    sf = _rot((110, 156), lean)
    hx, hy = p["hand"]
    elbow = ((sf[0] + hx) / 2 + 2, (sf[1] + hy) / 2 + 6)
    items += limb([sf, elbow, (hx, hy)], 11, TUNIC)
    items.append(sword(s, hx, hy, p["angle"], p["blade"], glow=max(0, pose - 2)))
    items.append(hand(hx, hy))
    items += front
    return items


def _placed(s, w, h, ox, oy, items, fw=FW, fh=FH, fox=FOX, foy=FOY):
    """Puts the frame into the table's box, the frame's origin on the table's origin."""
    k = min(w / fw, h / fh)
    if k == 1 and (ox, oy) == (fox, foy):
        s.add(*items)
    else:
        s.add(group(items, transform=f"translate({n(ox - fox * k)} {n(oy - foy * k)}) "
                                     f"scale({fine(k)})"))
    return s


def hero(pose, w, h, ox, oy):
    s = Svg(w, h)
    return _placed(s, w, h, ox, oy, figure(s, pose))


def story_hero(w, h, ox, oy):
    """Tivlo, big, on the story screen: at rest and worried (his money is gone)."""
    s = Svg(w, h)
    items = figure(s, 0, face="worried")
    # his body's middle (x = 96 in the frame) on the table's origin
    return _placed(s, w, h, ox, oy, items, fox=96)
