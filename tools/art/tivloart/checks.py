"""Checks of the monsters as a player meets them: each on its own chapter's backdrop, where it
stands in a fight, and all fifty side by side.

    python3 -m tivloart.checks TABLE IMAGES [--sheet OUT.png] [--check]

TABLE is what tivlo-art-table prints (the image table, then each chapter's backdrop and the
monster's place); IMAGES the folder of SVGs. Pictures are drawn by rsvg-convert and read back
through ImageMagick's convert.

Contrast: the monster's edge (its outermost 3 pixels: the outline, or a rim around it) and its
body (what lies 8 pixels and more inside the edge) against the backdrop just around it (2 to 10
pixels outside, above the ground line), each the median luminance of its pixels, as a contrast
ratio (L1 + 0.05) / (L2 + 0.05). A monster passes when its edge or its body reaches 3 : 1.

Distance: each monster drawn alone on a grey card, shrunk to 4 x 4 pixel blocks, and the root
mean square of the difference between two cards (0: the same picture; two different monsters of
the same build score about 0.1 and more). The closest pair of all fifty must stay above
MIN_DISTANCE, and the closest pair of one chapter above MIN_DISTANCE_IN_CHAPTER.
"""
import os
import subprocess
import sys
import tempfile

import numpy as np

MIN_CONTRAST = 3.0
MIN_DISTANCE = 0.09
MIN_DISTANCE_IN_CHAPTER = 0.10
GROUND = 420


def read_table(path):
    """The image table, monster number -> chapter, chapter -> backdrop, and the monster's place."""
    images, chapters, backdrops, place = {}, {}, {}, None
    with open(path) as f:
        for ln in f:
            p = ln.split()
            if len(p) == 5:
                images[p[0]] = tuple(map(float, p[1:]))
            elif len(p) == 4 and p[0] == "chapter":
                chap, first, last = map(int, p[1:])
                for i in range(first, last + 1):
                    chapters[i] = chap
            elif len(p) == 3 and p[0] == "backdrop":
                backdrops[int(p[1])] = p[2]
            elif len(p) == 3 and p[0] == "monster":
                place = (float(p[1]), float(p[2]))
    return images, chapters, backdrops, place


def raster(svg, w, h):
    """The SVG drawn at w x h, as an array of floats in [0, 1], shape (h, w, 4)."""
    png = subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), svg], check=True,
                         capture_output=True).stdout
    raw = subprocess.run(["convert", "png:-", "-depth", "8", "rgba:-"], input=png, check=True,
                         capture_output=True).stdout
    return np.frombuffer(raw, dtype=np.uint8).reshape(h, w, 4).astype(np.float64) / 255.0


def luminance(rgb):
    c = np.where(rgb <= 0.04045, rgb / 12.92, ((rgb + 0.055) / 1.055) ** 2.4)
    return c[..., 0] * 0.2126 + c[..., 1] * 0.7152 + c[..., 2] * 0.0722


def ratio(a, b):
    hi, lo = max(a, b), min(a, b)
    return (hi + 0.05) / (lo + 0.05)


def grow(mask, r):
    """The mask grown by r pixels (a square reach, which is plenty for rings a few wide)."""
    out = mask.copy()
    for _ in range(r):
        m = out.copy()
        m[1:, :] |= out[:-1, :]
        m[:-1, :] |= out[1:, :]
        m[:, 1:] |= out[:, :-1]
        m[:, :-1] |= out[:, 1:]
        out = m
    return out


def shrink(mask, r):
    return ~grow(~mask, r)


def over(back, fore):
    a = fore[..., 3:4]
    return back[..., :3] * (1 - a) + fore[..., :3] * a


class Scene:
    def __init__(self, table, images):
        self.images, self.chapters, self.backdrops, self.place = read_table(table)
        self.dir = images
        self._backs = {}

    def svg(self, name):
        return os.path.join(self.dir, name + ".svg")

    def backdrop(self, name):
        if name not in self._backs:
            w, h, _, _ = self.images[name]
            self._backs[name] = raster(self.svg(name), int(w), int(h))
        return self._backs[name]

    def monster(self, i):
        name = f"spr_monstre{i}"
        w, h, ox, oy = self.images[name]
        return raster(self.svg(name), int(w), int(h)), (ox, oy)

    def on_backdrop(self, i):
        """The backdrop with monster i standing in its place: (picture, monster's mask)."""
        chap = self.chapters[i]
        back = self.backdrop(self.backdrops[chap])
        pic, (ox, oy) = self.monster(i)
        x0, y0 = int(round(self.place[0] - ox)), int(round(self.place[1] - oy))
        h, w = pic.shape[:2]
        scene = back[..., :3].copy()
        scene[y0:y0 + h, x0:x0 + w] = over(back[y0:y0 + h, x0:x0 + w], pic)
        mask = np.zeros(back.shape[:2], dtype=bool)
        mask[y0:y0 + h, x0:x0 + w] = pic[..., 3] > 0.5
        return scene, mask, back[..., :3]


def contrast(scene, mask, back):
    lum = luminance(scene)
    edge = mask & ~shrink(mask, 3)
    body = shrink(mask, 8)
    around = grow(mask, 10) & ~grow(mask, 2)
    around[GROUND:, :] = False
    bl = float(np.median(luminance(back)[around]))
    return ratio(float(np.median(lum[edge])), bl), ratio(float(np.median(lum[body])), bl)


def card(pic):
    grey = np.full(pic.shape[:2] + (3,), 0.5)
    rgb = over(grey, pic)
    h, w = rgb.shape[0] // 4 * 4, rgb.shape[1] // 4 * 4
    return rgb[:h, :w].reshape(h // 4, 4, w // 4, 4, 3).mean(axis=(1, 3))


def distance(a, b):
    return float(np.sqrt(((a - b) ** 2).mean()))


def sheet(scene, out):
    """Every monster, each in a crop of its own fight scene: a chapter a column, numbered."""
    by_chapter = {}
    for i in sorted(scene.chapters):
        by_chapter.setdefault(scene.chapters[i], []).append(i)
    x, y = int(scene.place[0]), int(scene.place[1])
    th, tw = 250, 280
    cols, rows = len(by_chapter), max(len(v) for v in by_chapter.values())
    grid = np.ones(((th + 4) * rows, (tw + 4) * cols, 3))
    args = ["convert", "-size", f"{grid.shape[1]}x{grid.shape[0]}", "-depth", "8", "rgb:-",
            "-resize", "50%", "-font", "DejaVu-Sans-Bold", "-pointsize", "13", "-fill", "white",
            "-stroke", "#2b1a3d", "-strokewidth", "1"]
    for c, chap in enumerate(sorted(by_chapter)):
        for r, i in enumerate(by_chapter[chap]):
            pic, _, _ = scene.on_backdrop(i)
            grid[r * (th + 4):r * (th + 4) + th, c * (tw + 4):c * (tw + 4) + tw] = \
                pic[y - 230:y + 20, x - 75:x + 205]
            args += ["-annotate", f"+{c * (tw + 4) // 2 + 4}+{r * (th + 4) // 2 + 16}", f"m{i}"]
    raw = (np.clip(grid, 0, 1) * 255).astype(np.uint8).tobytes()
    subprocess.run(args + [out], input=raw, check=True)


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    table, images = argv[0], argv[1]
    out_sheet = argv[argv.index("--sheet") + 1] if "--sheet" in argv else None
    scene = Scene(table, images)
    failures = []

    monsters = sorted(scene.chapters)
    print(f"{'monster':>8} {'chapter':>8} {'backdrop':>10} {'edge':>7} {'body':>7}")
    worst = (99.0, 0)
    for i in monsters:
        chap = scene.chapters[i]
        pic, mask, back = scene.on_backdrop(i)
        e, b = contrast(pic, mask, back)
        best = max(e, b)
        worst = min(worst, (best, i))
        flag = "" if best >= MIN_CONTRAST else "  < 3 : 1"
        print(f"{'m' + str(i):>8} {chap:>8} {scene.backdrops[chap]:>10} {e:6.2f}:1 {b:6.2f}:1"
              f"{flag}")
        if best < MIN_CONTRAST:
            failures.append(f"m{i}: contrast {best:.2f} : 1 on {scene.backdrops[chap]}")
    print(f"\nleast contrast: m{worst[1]}, {worst[0]:.2f} : 1 (edge or body, the better)")

    # Nothing drawn may reach the edge of its box: the game would show it cut straight.
    boxed = [f"spr_monstre{i}" for i in monsters] + \
        ["spr_tivlorepos", "spr_tivloacc", "spr_bonusmelanger", "spr_bonusforce"] + \
        [f"spr_attaque{i}" for i in range(1, 6)]
    cut = []
    for name in boxed:
        w, h, _, _ = scene.images[name]
        a = raster(scene.svg(name), int(w), int(h))[..., 3]
        # a monster's feet stand on its box's bottom, which is the ground line
        bottom = 0.0 if name.startswith("spr_monstre") else a[-1, :].max()
        edge = max(a[0, :].max(), bottom, a[:, 0].max(), a[:, -1].max())
        if edge > 0.1:
            cut.append(f"{name} ({edge:.2f})")
    print("cut at the box's edge:", ", ".join(cut) if cut else f"none of {len(boxed)} pictures")
    if cut:
        failures.append("pictures reaching the edge of their box: " + ", ".join(cut))

    cards = {i: card(scene.monster(i)[0]) for i in monsters}
    pairs = sorted((distance(cards[a], cards[b]), a, b)
                   for a in monsters for b in monsters if a < b)
    same = [p for p in pairs if scene.chapters[p[1]] == scene.chapters[p[2]]]
    print("closest pairs:", ", ".join(f"m{a}/m{b} {d:.3f}" for d, a, b in pairs[:5]))
    print("closest in a chapter:", ", ".join(f"m{a}/m{b} {d:.3f}" for d, a, b in same[:5]))
    if pairs[0][0] < MIN_DISTANCE:
        failures.append(f"m{pairs[0][1]}/m{pairs[0][2]} are {pairs[0][0]:.3f} apart, "
                        f"under {MIN_DISTANCE}")
    if same[0][0] < MIN_DISTANCE_IN_CHAPTER:
        failures.append(f"m{same[0][1]}/m{same[0][2]} are {same[0][0]:.3f} apart in one "
                        f"chapter, under {MIN_DISTANCE_IN_CHAPTER}")

    if out_sheet:
        sheet(scene, out_sheet)
        print("contact sheet:", out_sheet)
    for f in failures:
        print("FAIL " + f)
    return 1 if ("--check" in argv and failures) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
