"""Contact sheets and mock screens of the generated art, for looking at it (not for the game).

    python3 tools/art/preview.py TABLE IMAGES OUTDIR [--raster[=]TIVLO_ART_RASTER]

Writes OUTDIR/*.svg that place the game's images (by file reference) and renders each to PNG
with rsvg-convert: sheet-*.png (every image on a grid, with its name) and screen-*.png (the
combat, welcome and chapter screens laid out roughly as the game lays them). With --raster,
the pictures are first drawn by tivlo-art-raster (SDL2_image's nanosvg, as the desktop game
draws them), so the sheets show what the game will show.
"""
import os
import shutil
import subprocess
import sys


def load(table):
    rows = {}
    with open(table) as f:
        for ln in f:
            p = ln.split()
            if len(p) == 5:
                rows[p[0]] = tuple(map(float, p[1:]))
    return rows


EXT = ".svg"


def img(images, name, x, y, w, h, extra=""):
    # librsvg loads only files beside or below the document: the images are copied there.
    href = "img/" + name + EXT
    return (f'<image href="{href}" x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" '
            f'height="{h:.1f}" {extra}/>')


def sheet(rows, images, names, cell, cols, title):
    k = len(names)
    rws = (k + cols - 1) // cols
    W, H = cols * cell, rws * (cell + 18) + 30
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}">',
           f'<rect width="{W}" height="{H}" fill="#6b7080"/>',
           f'<text x="8" y="22" font-size="18" font-family="sans-serif" fill="#fff">{title}</text>']
    for i, name in enumerate(names):
        w, h, _, _ = rows[name]
        cx, cy = (i % cols) * cell, 30 + (i // cols) * (cell + 18)
        s = min((cell - 8) / w, (cell - 8) / h, 2.0)
        out.append(f'<rect x="{cx + 2}" y="{cy + 2}" width="{cell - 4}" height="{cell - 4}" '
                   f'fill="#8a8fa0"/>')
        out.append(img(images, name, cx + (cell - w * s) / 2, cy + (cell - h * s) / 2, w * s,
                       h * s))
        out.append(f'<text x="{cx + 4}" y="{cy + cell + 13}" font-size="11" '
                   f'font-family="sans-serif" fill="#fff">{name} {w:g}x{h:g}</text>')
    out.append("</svg>")
    return "".join(out)


def place(rows, images, name, x, y, sx=1.0, sy=1.0, rot=0.0):
    """The image with its origin at (x, y), as the game draws a sprite."""
    w, h, ox, oy = rows[name]
    t = f'transform="translate({x:.1f} {y:.1f}) rotate({-rot:.1f}) scale({sx} {sy})"'
    return f'<g {t}>{img(images, name, -ox, -oy, w, h)}</g>'


def text(s, x, y, size, anchor="middle", fill="#fff"):
    return (f'<text x="{x}" y="{y}" font-size="{size}" font-family="DejaVu Sans" '
            f'font-weight="bold" text-anchor="{anchor}" fill="{fill}" stroke="#2b1a3d" '
            f'stroke-width="{size / 8:.1f}" paint-order="stroke">{s}</text>')


def combat_screen(rows, images, back, monster, pose, word, letters):
    P = lambda *a, **k: place(rows, images, *a, **k)
    o = ['<svg xmlns="http://www.w3.org/2000/svg" width="640" height="1136">', P(back, 0, 0)]
    for i in range(3):
        o.append(P("spr_vietivlo", 10 + 20 * i, 28))
    o.append(P("spr_demivietivlo", 70, 28))
    for i in range(4):
        o.append(P("spr_viemonstre", 470 - 20 * i, 28))
    o.append(P("spr_demiviemonstre", 390, 28))
    o.append(text("Chapitre 03", 320, 108, 34))
    hero_x = 56.7 if pose == "spr_tivlorepos" else 250
    o.append(P(pose, hero_x, 420, 0.57, 0.57))
    o.append(P(monster, 408, 420))
    for i, c in enumerate(word):
        o.append(P("spr_min" + c.lower(), 19.2 + i * 38.4 + 18, 468, 0.6, 0.7))
    for slot in range(16):
        x, y = 176 + (slot % 4) * 96, 564 + (slot // 4) * 96
        c = letters[slot]
        o.append(P("spr_casevide" if c == " " else "spr_lette" + c.lower(), x, y))
    o.append(text("MOTS TROUVES", 64, 522, 13))
    o.append(text("MOTS TROUVES", 576, 522, 13))
    for i, wd in enumerate(["maison", "chat", "route"]):
        o.append(text(wd, 64 if i % 2 == 0 else 576, 554 + 26 * (i // 2), 16))
    o.append(text("Bien", 320, 944, 28))
    o.append(P("spr_note", 470, 934))
    o.append(P("spri_fondattack1" if word else "spri_fondattack", 320, 1000))
    o.append(text("ATTAQUE", 320, 1012, 32))
    o.append(P("spr_bonusmelanger", 216, 1086))
    o.append(P("spr_bonusforce", 424, 1086))
    o.append(text("3", 246, 1114, 18))
    o.append(text("2", 454, 1114, 18))
    o.append(P("booston", 486, 1060))
    o.append("</svg>")
    return "".join(o)


def welcome_screen(rows, images):
    P = lambda *a, **k: place(rows, images, *a, **k)
    o = ['<svg xmlns="http://www.w3.org/2000/svg" width="640" height="1136">',
         P("spr_fondmenu", 0, 0), P("spr_nuage", 150, 120), P("spr_titre", 320, 250),
         P("spr_start", 320, 520), P("spr_apropos", 320, 650), P("spr_boutonscore", 320, 770),
         P("spr_volon", 560, 1060), P("spr_tivloacc", 110, 1100, 0.7, 0.7), "</svg>"]
    return "".join(o)


def story_screen(rows, images):
    P = lambda *a, **k: place(rows, images, *a, **k)
    o = ['<svg xmlns="http://www.w3.org/2000/svg" width="640" height="1136">',
         P("spr_fondmenu", 0, 0), P("spr_nuage", 480, 110), P("spr_bullepenser", 400, 560),
         P("spr_tivloacc", 180, 900)]
    for i, ln in enumerate(["Des monstres ont vole l'argent de Tivlo.",
                            "Il sait que vous connaissez leur cachette.",
                            "Partez avec lui a l'aventure !"]):
        o.append(text(ln, 320, 200 + 40 * i, 24))
    o += [P("spr_continuer", 320, 1020), "</svg>"]
    return "".join(o)


def chapter_screen(rows, images):
    P = lambda *a, **k: place(rows, images, *a, **k)
    o = ['<svg xmlns="http://www.w3.org/2000/svg" width="640" height="1136">',
         P("spr_fondmenu", 0, 0)]
    for c in range(10):
        x = 140 + (c % 3) * 180 if c < 9 else 320
        y = 260 + (c // 3) * 190
        o.append(P("spr_boutonchap", x, y))
        o.append(text(str(c + 1), x, y + 16, 44))
        if c >= 3:
            o.append(P("spr_lock", x + 44, y + 44))
    o += ["</svg>"]
    return "".join(o)


def panels_screen(rows, images):
    P = lambda *a, **k: place(rows, images, *a, **k)
    o = ['<svg xmlns="http://www.w3.org/2000/svg" width="1280" height="1136">',
         P("spr_fondmenu", 0, 0), P("spr_coupe", 320, 568), text("FELICITATIONS", 320, 420, 40),
         P("spr_fondmenu", 640, 0), P("spr_panneau", 960, 300), text("FELICITATIONS", 960, 230, 40),
         text("Voulez vous continuer l'aventure?", 960, 300, 22),
         P("spr_ouicontinuer", 860, 440), P("spr_noncontinuer", 1060, 440),
         P("spr_gameover", 960, 800), text("GAME OVER", 960, 815, 56), "</svg>"]
    return "".join(o)


def main(argv):
    global EXT
    table, images, out = argv[:3]
    images = os.path.abspath(images)
    rows = load(table)
    os.makedirs(os.path.join(out, "img"), exist_ok=True)
    # --raster PATH or --raster=PATH
    raster = None
    if len(argv) > 4 and argv[3] == "--raster":
        raster = argv[4]
    elif len(argv) > 3 and argv[3].startswith("--raster="):
        raster = argv[3][len("--raster="):]
    if raster:
        # the pictures as the desktop draws them (nanosvg), at twice their size
        EXT = ".png"
        subprocess.run([raster, "2", os.path.join(out, "img")] +
                       [os.path.join(images, name + ".svg") for name in rows], check=True)
    else:
        for name in rows:
            shutil.copy(os.path.join(images, name + ".svg"), os.path.join(out, "img"))
    names = sorted(rows)
    groups = {
        "monsters": sorted((n for n in names if n.startswith("spr_monstre")),
                           key=lambda n: int(n[len("spr_monstre"):])),
        "letters": [n for n in names if n.startswith(("spr_lette", "spr_min", "spr_casevide"))],
        "hero": [n for n in names if n.startswith(("spr_tivlo", "spr_attaque"))],
        "backdrops": [n for n in names if n.startswith(("spr_back", "spr_fondmenu"))],
    }
    used = set(sum(groups.values(), []))
    groups["ui"] = [n for n in names if n not in used]
    cells = {"monsters": (200, 10), "letters": (100, 13), "hero": (250, 7),
             "backdrops": (400, 5), "ui": (220, 8)}
    docs = {f"sheet-{g}": sheet(rows, images, ns, *cells[g], g) for g, ns in groups.items() if ns}
    tray = "MAISONETRECHIEPA"
    for chap, back in ((1, "spr_back1"), (2, "spr_back2"), (3, "spr_back3"), (5, "spr_back4")):
        boss = f"spr_monstre{5 * chap}"
        docs[f"screen-combat{chap}"] = combat_screen(
            rows, images, back, f"spr_monstre{5 * chap - 3}" if chap % 2 else boss,
            "spr_tivlorepos" if chap == 1 else f"spr_attaque{chap}", "chat" if chap > 1 else "",
            tray[:5] + " " + tray[6:9] + " " + tray[10:])
    docs["screen-welcome"] = welcome_screen(rows, images)
    docs["screen-story"] = story_screen(rows, images)
    docs["screen-chapters"] = chapter_screen(rows, images)
    docs["screen-panels"] = panels_screen(rows, images)
    for name, doc in docs.items():
        svg = os.path.join(out, name + ".svg")
        with open(svg, "w") as f:
            f.write(doc)
        subprocess.run(["rsvg-convert", "-o", os.path.join(out, name + ".png"), svg], check=True)
    print("\n".join(sorted(os.path.join(out, d + ".png") for d in docs)))


if __name__ == "__main__":
    main(sys.argv[1:])
