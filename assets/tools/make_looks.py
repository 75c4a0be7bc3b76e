"""Makeup tools and the item thumbnails of the makeup and wardrobe grids.

Every piece is drawn in the item placeholder colours (#FF5C8A main, #E0466F shade),
so one file gives every colour of its kind: the game substitutes the variant's
colours, as for the character parts.
"""
from art_common import (ITEM, ITEM_SH, OUT, WHITE, GOLD, C, E, G, P, R, svg, write)

SIDE = 120  # thumbnails: 120 x 120


def thumb(items):
    return svg(SIDE, SIDE, G(items))


def lipstick():
    # A tool that the finger holds at its tip: 200 x 200, the bullet at the top left.
    body = [R(92, 96, 56, 86, 12, GOLD, OUT, 5), R(100, 104, 12, 70, 6, WHITE, extra='opacity="0.5"'),
            R(86, 78, 68, 26, 9, "#FFE27A", OUT, 5),
            P("M98,80 L98,30 C98,12 122,0 142,14 L142,80 Z", ITEM, OUT, 5),
            P("M108,74 L108,32 C108,24 114,18 122,16", "none", WHITE, 6, 'opacity="0.5"')]
    return svg(200, 200, G(body, 'transform="rotate(-35 120 100)"'))


def brush(tip_fill, tip_shade):
    body = [P("M100,190 L100,80", "none", OUT, 22), P("M100,190 L100,80", "none", "#7C5CFF", 13),
            R(86, 60, 28, 26, 6, "#D8DEE8", OUT, 4),
            P("M86,62 C78,30 94,8 100,2 C106,8 122,30 114,62 Z", tip_fill, OUT, 5),
            P("M92,56 C88,36 96,20 100,14", "none", tip_shade, 5, 'opacity="0.7"')]
    return svg(200, 200, G(body, 'transform="rotate(-35 100 100)"'))


# ----------------------------------------------------------------------- thumbnails
def t_lips():
    return thumb([P("M22,58 Q40,38 60,52 Q80,38 98,58 Q90,90 60,92 Q30,90 22,58 Z", ITEM, OUT, 5),
                  P("M22,58 Q60,70 98,58", "none", ITEM_SH, 5), P("M46,80 Q60,86 74,80", "none", WHITE, 4, 'opacity="0.6"')])


def t_blush():
    return thumb([C(60, 64, 44, "#FFF3F7", OUT, 5), C(60, 64, 30, ITEM, extra='opacity="0.85"'),
                  P("M44,56 L38,72 M58,56 L52,72 M72,56 L66,72", "none", ITEM_SH, 4)])


def t_shade():
    return thumb([E(60, 62, 46, 34, WHITE, OUT, 5), P("M18,62 C24,22 96,22 102,62 C86,44 34,44 18,62 Z", ITEM, OUT, 4),
                  C(60, 66, 16, OUT), C(54, 60, 5, WHITE)])


def t_lashes():
    return thumb([P("M16,66 Q60,30 104,66", "none", ITEM, 9)] +
                 [P(f"M{x},{y} L{x + dx},{y - 20}", "none", ITEM, 6) for x, y, dx in
                  ((26, 56, -8), (42, 46, -4), (60, 42, 0), (78, 46, 4), (94, 56, 8))])


def t_lens():
    return thumb([E(60, 60, 48, 36, WHITE, OUT, 5), C(60, 60, 28, ITEM, ITEM_SH, 5), C(60, 60, 12, OUT),
                  C(50, 50, 7, WHITE)])


def t_earrings():
    return thumb([P("M40,20 Q40,34 40,40", "none", OUT, 4), P("M80,20 Q80,34 80,40", "none", OUT, 4),
                  C(40, 62, 18, ITEM, OUT, 4), C(80, 62, 18, ITEM, OUT, 4), C(34, 56, 5, WHITE), C(74, 56, 5, WHITE),
                  P("M40,80 L40,96 M80,80 L80,96", "none", ITEM_SH, 6)])


def t_necklace():
    return thumb([P("M18,20 Q60,100 102,20", "none", OUT, 7), P("M18,20 Q60,100 102,20", "none", ITEM_SH, 4),
                  C(60, 84, 16, ITEM, OUT, 4), C(55, 79, 5, WHITE)])


def t_dress():
    return thumb([P("M44,14 L76,14 L80,40 Q100,80 106,106 L14,106 Q20,80 40,40 Z", ITEM, OUT, 5),
                  P("M40,40 Q60,48 80,40", "none", ITEM_SH, 6), P("M36,80 Q60,88 84,80", "none", WHITE, 4, 'opacity="0.4"')])


def t_shirt():
    return thumb([P("M40,16 L80,16 L106,38 L94,56 L84,48 L84,104 L36,104 L36,48 L26,56 L14,38 Z", ITEM, OUT, 5),
                  P("M48,16 Q60,30 72,16", "none", ITEM_SH, 5)])


def t_skirt():
    return thumb([R(30, 20, 60, 16, 6, ITEM_SH, OUT, 5),
                  P("M30,36 L90,36 L108,98 Q60,110 12,98 Z", ITEM, OUT, 5),
                  P("M48,40 L40,100 M72,40 L80,100", "none", ITEM_SH, 4)])


def t_legs():
    return thumb([P("M34,14 L86,14 L90,106 L66,106 L60,46 L54,106 L30,106 Z", ITEM, OUT, 5),
                  P("M34,26 L86,26", "none", ITEM_SH, 5)])


def t_shoes():
    return thumb([P("M14,70 Q16,50 34,52 Q50,60 66,70 L104,78 Q110,96 96,98 L20,98 Q12,90 14,70 Z", ITEM, OUT, 5),
                  P("M20,92 L100,92", "none", ITEM_SH, 6), C(40, 66, 5, WHITE)])


def main():
    write("makeup/lipstick.svg", lipstick())
    write("makeup/shade_brush.svg", brush(ITEM, ITEM_SH))
    write("makeup/blush_brush.svg", brush("#FFB3CF", "#F090AA"))
    for name, fn in (("lips", t_lips), ("blush", t_blush), ("shade", t_shade), ("lashes", t_lashes),
                     ("lens", t_lens), ("earrings", t_earrings), ("necklace", t_necklace), ("dress", t_dress),
                     ("shirt", t_shirt), ("skirt", t_skirt), ("legs", t_legs), ("shoes", t_shoes)):
        write(f"ui/items/{name}.svg", fn())


if __name__ == "__main__":
    main()
