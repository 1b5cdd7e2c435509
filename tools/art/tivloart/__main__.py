"""Writes every picture of the game's image table as an SVG file.

    python3 -m tivloart TABLE OUTDIR [--only NAME...]

TABLE holds one image a line: name width height originX originY, then one chapter a line:
"chapter" number firstMonster lastMonster (what tivlo-art-table prints). Each monster is drawn
in the theme of the chapter the table puts it in.
"""
import os
import re
import sys

from . import backdrops, hero, monsters, ui
from .glyphs import Font


def drawers(font):
    """Image name -> function(width, height, originX, originY) returning an Svg."""
    L = {}
    for c in "abcdefghijklmnopqrstuvwxyz":
        C = c.upper()
        L[f"spr_lette{c}"] = lambda w, h, ox, oy, C=C: ui.letter_box(font, w, h, C)
        L[f"spr_min{c}"] = lambda w, h, ox, oy, C=C: ui.word_letter(font, w, h, C)
    for i in range(1, 5):
        L[f"spr_back{i}"] = lambda w, h, ox, oy, i=i: backdrops.combat(i, w, h)
    L["spr_fondmenu"] = lambda w, h, ox, oy: backdrops.menu(w, h)
    L["spr_tivlorepos"] = lambda w, h, ox, oy: hero.hero(0, w, h, ox, oy)
    for i in range(1, 6):
        L[f"spr_attaque{i}"] = lambda w, h, ox, oy, i=i: hero.hero(i, w, h, ox, oy)
    L["spr_tivloacc"] = lambda w, h, ox, oy: hero.story_hero(w, h, ox, oy)

    def button(text, colour, cap=None):
        return lambda w, h, ox, oy: ui.button(font, w, h, text, colour, cap)

    L.update({
        "spr_casevide": lambda w, h, ox, oy: ui.empty_box(w, h),
        "spri_fondattack": lambda w, h, ox, oy: ui.attack_pad(w, h, False),
        "spri_fondattack1": lambda w, h, ox, oy: ui.attack_pad(w, h, True),
        "spr_note": lambda w, h, ox, oy: ui.star(w, h),
        "booston": lambda w, h, ox, oy: ui.lamp(w, h, True),
        "boostoff": lambda w, h, ox, oy: ui.lamp(w, h, False),
        "spr_bonusmelanger": lambda w, h, ox, oy: ui.bonus_shuffle(w, h),
        "spr_bonusforce": lambda w, h, ox, oy: ui.bonus_boost(w, h),
        "spr_vietivlo": lambda w, h, ox, oy: ui.heart(w, h, ui.HERO_HEART, False),
        "spr_demivietivlo": lambda w, h, ox, oy: ui.heart(w, h, ui.HERO_HEART, True),
        "spr_viemonstre": lambda w, h, ox, oy: ui.heart(w, h, ui.MONSTER_HEART, False),
        "spr_demiviemonstre": lambda w, h, ox, oy: ui.heart(w, h, ui.MONSTER_HEART, True),
        # the game writes the quit question in light ink, outlined in dark: a dark board
        "spr_quitter": lambda w, h, ox, oy: ui.panel(w, h)[0],
        "spr_oui": button("OUI", ui.GREEN),
        "spr_non": button("NON", ui.RED),
        "spr_nuage": lambda w, h, ox, oy: ui.cloud(w, h),
        "spr_bullepenser": lambda w, h, ox, oy: ui.thought_bubble(font, w, h),
        "spr_continuer": button("CONTINUER", ui.GREEN),
        "spr_titre": lambda w, h, ox, oy: ui.title(font, w, h),
        "spr_start": button("JOUER", ui.GREEN),
        "spr_apropos": button("AIDE", ui.BLUE),
        "spr_boutonscore": button("SCORES", ui.PURPLE),
        "spr_volon": lambda w, h, ox, oy: ui.speaker(w, h, True),
        "spr_voloff": lambda w, h, ox, oy: ui.speaker(w, h, False),
        "spr_retour": button("RETOUR", ui.ORANGE),
        # the face of the help board runs from 48 to w - 48 (kHelpFaceLeft, kHelpFaceRight)
        "spr_aide": lambda w, h, ox, oy: ui.panel(w, h, frame_width=24)[0],
        "spr_boutonchap": lambda w, h, ox, oy: ui.chapter_button(w, h),
        "spr_lock": lambda w, h, ox, oy: ui.padlock(w, h),
        "spr_panneau": lambda w, h, ox, oy: ui.panel(w, h)[0],
        "spr_ouicontinuer": button("OUI", ui.GREEN),
        "spr_noncontinuer": button("NON", ui.RED),
        "spr_coupe": lambda w, h, ox, oy: ui.trophy_panel(w, h),
        "spr_gameover": lambda w, h, ox, oy: ui.game_over_panel(w, h),
        "spr_eclair": lambda w, h, ox, oy: ui.flash(w, h),
    })
    return L


def find(table, chapters, name):
    m = re.fullmatch(r"spr_monstre(\d+)", name)
    if m:
        i = int(m.group(1))
        if i not in chapters:
            return None
        chap, slot = chapters[i]
        return lambda w, h, ox, oy: monsters.monster(i, chap, slot, w, h, ox, oy)
    return table.get(name)


def monster_chapters(rows):
    """Monster number -> (chapter, place in the chapter from 0), from the table's chapter rows."""
    out = {}
    for chap, first, last in rows:
        for i in range(first, last + 1):
            out[i] = (chap, i - first)
    return out


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    table_file, out = argv[0], argv[1]
    only = set(argv[3:]) if len(argv) > 2 and argv[2] == "--only" else None
    rows = []
    chapter_rows = []
    with open(table_file) as f:
        for ln in f:
            parts = ln.split()
            if len(parts) == 4 and parts[0] == "chapter":
                chapter_rows.append(tuple(map(int, parts[1:])))
            elif len(parts) == 5:
                rows.append((parts[0], *map(float, parts[1:])))
    if not rows:
        print("the image table is empty", file=sys.stderr)
        return 1
    themeless = [c for c, first, last in chapter_rows if c not in monsters.THEMES
                 or last - first + 1 != len(monsters.THEMES[c]["colours"])]
    if themeless:
        print("no monster theme of the right size for chapter " + ", ".join(map(str, themeless)),
              file=sys.stderr)
        return 1
    chapters = monster_chapters(chapter_rows)
    table = drawers(Font())
    missing = [r[0] for r in rows if find(table, chapters, r[0]) is None]
    if missing:
        print("no drawing for: " + ", ".join(missing), file=sys.stderr)
        return 1
    os.makedirs(out, exist_ok=True)
    total = 0
    for name, w, h, ox, oy in rows:
        if only and name not in only:
            continue
        text = find(table, chapters, name)(w, h, ox, oy).text()
        with open(os.path.join(out, name + ".svg"), "w") as f:
            f.write(text)
        total += len(text)
    print(f"{len(rows) if not only else len(only)} images, {total} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
