"""Letters as SVG path outlines, taken from a Debian font with fontTools.

The default font is DejaVu Sans Bold (fonts-dejavu-core), whose licence lets its outlines be
reproduced; see assets/images/README.md.
"""
import os

from fontTools.pens.basePen import BasePen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

from .svg import n

FONT_DIRS = ["/usr/share/fonts/truetype/dejavu"]
DEFAULT_FONT = "DejaVuSans-Bold.ttf"


class _PathPen(BasePen):
    """Collects path data with coordinates rounded to one decimal."""

    def __init__(self, glyphset):
        super().__init__(glyphset)
        self.d = []

    def _moveTo(self, p):
        self.d.append(f"M{n(p[0])} {n(p[1])}")

    def _lineTo(self, p):
        self.d.append(f"L{n(p[0])} {n(p[1])}")

    def _curveToOne(self, p1, p2, p3):
        self.d.append(f"C{n(p1[0])} {n(p1[1])} {n(p2[0])} {n(p2[1])} {n(p3[0])} {n(p3[1])}")

    def _qCurveToOne(self, p1, p2):
        self.d.append(f"Q{n(p1[0])} {n(p1[1])} {n(p2[0])} {n(p2[1])}")

    def _closePath(self):
        self.d.append("Z")

    def _endPath(self):
        pass


class Font:
    def __init__(self, filename=DEFAULT_FONT):
        path = filename
        if not os.path.isabs(path):
            for d in FONT_DIRS:
                if os.path.exists(os.path.join(d, filename)):
                    path = os.path.join(d, filename)
                    break
        self.tt = TTFont(path)
        self.glyphs = self.tt.getGlyphSet()
        self.cmap = self.tt.getBestCmap()
        self.upem = self.tt["head"].unitsPerEm
        from fontTools.pens.boundsPen import BoundsPen
        bp = BoundsPen(self.glyphs)
        self.glyphs[self.cmap[ord("H")]].draw(bp)
        self.cap_height = bp.bounds[3]

    def _glyph(self, ch):
        return self.cmap[ord(ch)]

    def advance(self, ch):
        return self.tt["hmtx"][self._glyph(ch)][0]

    def bounds(self, text):
        """Ink bounds (xmin, xmax) of the text laid at 0 with its advances, in font units."""
        from fontTools.pens.boundsPen import BoundsPen
        x, lo, hi = 0, None, None
        for ch in text:
            bp = BoundsPen(self.glyphs)
            self.glyphs[self._glyph(ch)].draw(bp)
            if bp.bounds:
                a, _, b, _ = bp.bounds
                lo = x + a if lo is None else min(lo, x + a)
                hi = x + b if hi is None else max(hi, x + b)
            x += self.advance(ch)
        return lo or 0, hi or 0

    def text_path(self, text, cx, baseline, cap, spacing=0.0, max_width=None):
        """Path data of the text, its ink centred on cx, its capitals `cap` units tall standing
        on the baseline. spacing adds that fraction of the cap height between letters.
        max_width narrows the text (horizontally only) when it would be wider."""
        s = cap / self.cap_height
        extra = spacing * self.cap_height
        lo, hi = self.bounds(text)
        hi += extra * (len(text) - 1)
        sx = s
        if max_width and (hi - lo) * s > max_width:
            sx = max_width / (hi - lo)
        x0 = cx - (lo + hi) / 2 * sx
        pen = _PathPen(self.glyphs)
        x = 0
        for ch in text:
            tp = TransformPen(pen, (sx, 0, 0, -s, x0 + x * sx, baseline))
            self.glyphs[self._glyph(ch)].draw(tp)
            x += self.advance(ch) + extra
        return "".join(pen.d)

    def glyph_centred(self, ch, cx, cy, cap, max_width=None):
        """One capital, its ink box centred on (cx, cy); cap is the capitals' height. A glyph
        wider than max_width is narrowed to it (W, M)."""
        from fontTools.pens.boundsPen import BoundsPen
        s = cap / self.cap_height
        bp = BoundsPen(self.glyphs)
        self.glyphs[self._glyph(ch)].draw(bp)
        xmin, ymin, xmax, ymax = bp.bounds
        # Centre horizontally on the ink, and vertically on the cap height, so that a letter
        # that dips below the line (Q's tail, J's hook) keeps its body level with the others.
        sx = s
        if max_width and (xmax - xmin) * s > max_width:
            sx = max_width / (xmax - xmin)
        x0 = cx - (xmin + xmax) / 2 * sx
        y0 = cy + self.cap_height / 2 * s
        pen = _PathPen(self.glyphs)
        self.glyphs[self._glyph(ch)].draw(TransformPen(pen, (sx, 0, 0, -s, x0, y0)))
        return "".join(pen.d)
