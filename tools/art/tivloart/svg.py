"""A tiny SVG writer limited to what nanosvg (SDL2_image) and browsers both draw.

Only plain shapes, <g> with a transform, presentation attributes and gradients in <defs>.
Every number is rounded to one decimal so the files stay small and byte-for-byte stable.
"""
import math

OUT = "#2b1a3d"  # the dark outline of every picture


def n(v):
    """A number with at most one decimal, without a trailing '.0'."""
    r = round(float(v) + 0.0, 1)
    if r == 0:
        r = 0.0
    s = f"{r:.1f}"
    return s[:-2] if s.endswith(".0") else s


def fine(v):
    """A factor (a scale) with up to three decimals."""
    s = f"{float(v):.3f}".rstrip("0").rstrip(".")
    return s if s not in ("-0", "") else "0"


def pts(points):
    return " ".join(f"{n(x)},{n(y)}" for x, y in points)


def _attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, float) or isinstance(v, int) and not isinstance(v, bool):
            v = n(v)
        out.append(f' {k}="{v}"')
    return "".join(out)


def stroke(width=4, color=OUT):
    return {"stroke": color, "stroke_width": width, "stroke_linejoin": "round",
            "stroke_linecap": "round"}


class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._ids = 0

    def add(self, *elems):
        for e in elems:
            if e:
                self.body.append(e)
        return self

    def gradient_id(self):
        self._ids += 1
        return f"g{self._ids}"

    # Gradients over the shape's box are written in percent: nanosvg (SDL2_image) reads plain
    # numbers there as user units, and would squash the gradient into one unit.
    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        """A linear gradient (over the shape's box unless user=True); returns 'url(#id)'."""
        gid = self.gradient_id()
        c = (lambda v: n(v)) if user else _pct
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        s = "".join(_stop(o, col) for o, col in stops)
        self.defs.append(f'<linearGradient id="{gid}" x1="{c(x1)}" y1="{c(y1)}" x2="{c(x2)}" '
                         f'y2="{c(y2)}"{units}>{s}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, user=False):
        gid = self.gradient_id()
        c = (lambda v: n(v)) if user else _pct
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        s = "".join(_stop(o, col) for o, col in stops)
        self.defs.append(f'<radialGradient id="{gid}" cx="{c(cx)}" cy="{c(cy)}" r="{c(r)}"'
                         f'{units}>{s}</radialGradient>')
        return f"url(#{gid})"

    def text(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{n(self.w)}" height="{n(self.h)}" '
                f'viewBox="0 0 {n(self.w)} {n(self.h)}">')
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return head + defs + "".join(self.body) + "</svg>\n"


def _pct(v):
    return n(v * 100) + "%"


def _stop(offset, color):
    if isinstance(color, tuple):
        c, a = color
        return f'<stop offset="{n(offset)}" stop-color="{c}" stop-opacity="{n(a)}"/>'
    return f'<stop offset="{n(offset)}" stop-color="{color}"/>'


# --- elements --------------------------------------------------------------------------

def path(d, **kw):
    return f'<path d="{d}"{_attrs(kw)}/>' if d else ""


def rect(x, y, w, h, rx=0, **kw):
    r = f' rx="{n(rx)}"' if rx else ""
    return f'<rect x="{n(x)}" y="{n(y)}" width="{n(w)}" height="{n(h)}"{r}{_attrs(kw)}/>'


def circle(cx, cy, r, **kw):
    return f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}"{_attrs(kw)}/>'


def ellipse(cx, cy, rx, ry, **kw):
    return f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(rx)}" ry="{n(ry)}"{_attrs(kw)}/>'


def polygon(points, **kw):
    return f'<polygon points="{pts(points)}"{_attrs(kw)}/>'


def polyline(points, **kw):
    kw.setdefault("fill", "none")
    return f'<polyline points="{pts(points)}"{_attrs(kw)}/>'


def line(x1, y1, x2, y2, **kw):
    return f'<line x1="{n(x1)}" y1="{n(y1)}" x2="{n(x2)}" y2="{n(y2)}"{_attrs(kw)}/>'


def group(children, transform=None, **kw):
    inner = "".join(c for c in children if c)
    if not inner:
        return ""
    t = f' transform="{transform}"' if transform else ""
    return f"<g{t}{_attrs(kw)}>{inner}</g>"


def translate(x, y):
    return f"translate({n(x)} {n(y)})"


def rotate(a, cx=0, cy=0):
    return f"rotate({n(a)} {n(cx)} {n(cy)})"


def scale_about(s, cx, cy, sy=None):
    sy = s if sy is None else sy
    return f"translate({n(cx)} {n(cy)}) scale({n(s) if s == sy else n(s) + ' ' + n(sy)}) " \
           f"translate({n(-cx)} {n(-cy)})"


def matrix(a, b, c, d, e, f):
    return "matrix(" + " ".join(f"{v:.4f}".rstrip("0").rstrip(".") if abs(v) < 10 else n(v)
                                for v in (a, b, c, d, e, f)) + ")"


# --- path data -------------------------------------------------------------------------

def smooth_closed(points, tension=1.0):
    """A closed smooth path through the points (Catmull-Rom turned into cubic curves)."""
    k = len(points)
    d = [f"M{n(points[0][0])} {n(points[0][1])}"]
    for i in range(k):
        p0, p1 = points[(i - 1) % k], points[i]
        p2, p3 = points[(i + 1) % k], points[(i + 2) % k]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6, p1[1] + (p2[1] - p0[1]) * tension / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6, p2[1] - (p3[1] - p1[1]) * tension / 6)
        d.append(f"C{n(c1[0])} {n(c1[1])} {n(c2[0])} {n(c2[1])} {n(p2[0])} {n(p2[1])}")
    return "".join(d) + "Z"


def smooth_open(points, tension=1.0):
    k = len(points)
    d = [f"M{n(points[0][0])} {n(points[0][1])}"]
    for i in range(k - 1):
        p0 = points[max(i - 1, 0)]
        p1, p2 = points[i], points[i + 1]
        p3 = points[min(i + 2, k - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6, p1[1] + (p2[1] - p0[1]) * tension / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6, p2[1] - (p3[1] - p1[1]) * tension / 6)
        d.append(f"C{n(c1[0])} {n(c1[1])} {n(c2[0])} {n(c2[1])} {n(p2[0])} {n(p2[1])}")
    return "".join(d)


def poly_d(points, closed=True):
    d = "M" + " L".join(f"{n(x)} {n(y)}" for x, y in points)
    return d + ("Z" if closed else "")


def star_points(cx, cy, r_out, r_in, k=5, rot=-90):
    out = []
    for i in range(2 * k):
        a = math.radians(rot + i * 180 / k)
        r = r_out if i % 2 == 0 else r_in
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def round_rect_d(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return (f"M{n(x + r)} {n(y)}H{n(x + w - r)}A{n(r)} {n(r)} 0 0 1 {n(x + w)} {n(y + r)}"
            f"V{n(y + h - r)}A{n(r)} {n(r)} 0 0 1 {n(x + w - r)} {n(y + h)}H{n(x + r)}"
            f"A{n(r)} {n(r)} 0 0 1 {n(x)} {n(y + h - r)}V{n(y + r)}A{n(r)} {n(r)} 0 0 1 "
            f"{n(x + r)} {n(y)}Z")


def arc_pt(cx, cy, r, deg):
    a = math.radians(deg)
    return (cx + r * math.cos(a), cy + r * math.sin(a))


# --- colours ---------------------------------------------------------------------------

def _rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#" + "".join(f"{max(0, min(255, int(round(v)))):02x}" for v in rgb)


def mix(a, b, t):
    ra, rb = _rgb(a), _rgb(b)
    return _hex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def lighter(c, t=0.35):
    return mix(c, "#ffffff", t)


def darker(c, t=0.3):
    return mix(c, "#000000", t)


def luminance(c):
    r, g, b = _rgb(c)
    return (0.299 * r + 0.587 * g + 0.114 * b) / 255
