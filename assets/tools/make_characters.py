"""Writes the character part SVGs (assets/characters/girl, assets/characters/boy).

Every part shares viewBox 0 0 600 1000 and is drawn at its place in that frame, so the
parts of one character stacked at one origin give the whole figure. Colours that vary
are placeholders (see art_common): skin, hair and the item's main colour and shade.
"Left" and "right" mean the viewer's left and right (smaller x is left).
"""
from art_common import *

W, H = 600, 1000
SW = 5.5           # outline width in the figure frame
EYE_Y = 262
EYE_LX, EYE_RX = 240, 360


def part(body):
    return svg(W, H, body)


def both(items_left, cx=300):
    """Draw a left-side drawing and its mirror image."""
    return G(items_left) + mirror(items_left, cx)


# ---------------------------------------------------------------- head
FACE = ("M300,92 C394,92 446,152 446,246 C446,322 402,388 300,392 "
        "C198,388 154,322 154,246 C154,152 206,92 300,92 Z")


def head(gender):
    ear = [E(160, 264, 24, 32, SKIN, OUT, SW),
           P("M156,248 Q146,264 158,282", SKIN_SH),
           P("M152,250 Q144,266 156,282", "none", OUT, 3, 'opacity="0.35"')]
    items = [both(ear)]
    items.append(P(FACE, SKIN, OUT, SW))
    # soft shade under the hairline and along the jaw
    items.append(P("M178,330 C205,370 250,386 300,388 C350,386 395,370 422,330 "
                   "C400,366 352,382 300,382 C248,382 200,366 178,330 Z", SKIN_SH))
    # default cheeks
    items.append(E(214, 318, 28, 15, "#FF8FA8", extra='opacity="0.35"'))
    items.append(E(386, 318, 28, 15, "#FF8FA8", extra='opacity="0.35"'))
    # nose
    items.append(E(300, 300, 9, 6, SKIN_SH))
    items.append(P("M293,303 Q300,308 307,303", "none", OUT, 3.5, 'opacity="0.45"'))
    # brows in the hair colour
    if gender == "girl":
        brow = P("M214,206 Q238,192 264,202", "none", HAIR_SH, 7)
    else:
        brow = P("M208,206 Q236,192 268,200", "none", HAIR_SH, 10)
    items.append(both([brow]))
    # open smile
    items.append(P("M270,330 Q300,338 330,330 Q328,362 300,363 Q272,362 270,330 Z",
                   "#A8385A", OUT, 4.5))
    items.append(P("M284,352 Q300,343 316,352 Q310,361 300,361 Q290,361 284,352 Z", "#FF8FA3"))
    items.append(P("M276,333 Q300,339 324,333 L322,339 Q300,344 278,339 Z", WHITE, extra='opacity="0.9"'))
    return part("".join(items))


# ---------------------------------------------------------------- eyes
def sclera_path(cx, cy, grow=0.0):
    g = grow
    x0, x1 = cx - 34 - g, cx + 34 + g
    t, b = cy - 42 - g, cy + 42 + g
    return (f"M{f(x0)},{f(cy - 10)} C{f(x0)},{f(t + 6)} {f(cx - 18)},{f(t)} {f(cx)},{f(t)} "
            f"C{f(cx + 18)},{f(t)} {f(x1)},{f(t + 6)} {f(x1)},{f(cy - 10)} "
            f"L{f(x1)},{f(cy + 6)} C{f(x1)},{f(b - 6)} {f(cx + 18)},{f(b)} {f(cx)},{f(b)} "
            f"C{f(cx - 18)},{f(b)} {f(x0)},{f(b - 6)} {f(x0)},{f(cy + 6)} Z")


def iris(cx, cy, pid, col_top, col_bottom, ring):
    """Iris with pupil and highlights, clipped to the white of the eye."""
    defs = (f'<defs><clipPath id="{pid}c"><path d="{sclera_path(cx, cy, -1)}"/></clipPath>'
            + lin_grad(f"{pid}g", [(0, col_top), (1, col_bottom)]) + "</defs>")
    body = [E(cx + 1, cy + 6, 28, 34, f"url(#{pid}g)", ring, 4),
            E(cx + 1, cy + 9, 14, 17, "#2A1B33"),
            E(cx + 1, cy + 26, 18, 8, WHITE, extra='opacity="0.22"'),
            E(cx - 11, cy - 10, 11, 12, WHITE),
            C(cx + 12, cy + 22, 5.5, WHITE),
            C(cx - 15, cy + 14, 3, WHITE, extra='opacity="0.8"')]
    return defs + G(body, f'clip-path="url(#{pid}c)"')


def eyes(gender, with_iris=True):
    items = []
    for side, cx in (("l", EYE_LX), ("r", EYE_RX)):
        items.append(P(sclera_path(cx, EYE_Y), WHITE, OUT, 4))
        if with_iris:
            items.append(iris(cx, EYE_Y, f"eye{side}", "#8A5A3C", "#4A2C1E", "#3A2418"))
        # upper lid line, a little heavier towards the outer corner
        outer = -1 if cx < 300 else 1
        x0, x1 = cx - 37, cx + 37
        lid = (f"M{f(x0)},{EYE_Y - 6} C{f(x0 + 2)},{EYE_Y - 38} {f(cx - 18)},{EYE_Y - 46} {f(cx)},{EYE_Y - 46} "
               f"C{f(cx + 18)},{EYE_Y - 46} {f(x1 - 2)},{EYE_Y - 38} {f(x1)},{EYE_Y - 6}")
        items.append(P(lid, "none", OUT, 8 if gender == "girl" else 6.5))
        if gender == "girl":
            ox = cx + outer * 37
            items.append(P(f"M{f(ox)},{EYE_Y - 8} L{f(ox + outer * 9)},{EYE_Y - 18}", "none", OUT, 6))
    return part("".join(items))


def lens(side):
    cx = EYE_LX if side == "left" else EYE_RX
    return part(iris(cx, EYE_Y, f"lens{side[0]}", ITEM, ITEM_SH, OUT))


def lashes():
    items = []
    for cx in (EYE_LX, EYE_RX):
        o = -1 if cx < 300 else 1
        ox = cx + o * 37
        lash = [P(f"M{f(ox)},{EYE_Y - 10} Q{f(ox + o * 12)},{EYE_Y - 18} {f(ox + o * 18)},{EYE_Y - 30}", "none", ITEM, 6),
                P(f"M{f(ox - o * 6)},{EYE_Y - 24} Q{f(ox + o * 4)},{EYE_Y - 36} {f(ox + o * 8)},{EYE_Y - 48}", "none", ITEM, 6),
                P(f"M{f(ox - o * 18)},{EYE_Y - 36} Q{f(ox - o * 12)},{EYE_Y - 50} {f(ox - o * 10)},{EYE_Y - 60}", "none", ITEM, 5.5),
                # thicker lid line in the lash colour
                P(f"M{f(cx - o * 20)},{EYE_Y - 45} C{f(cx + o * 10)},{EYE_Y - 47} {f(ox - o * 2)},{EYE_Y - 36} {f(ox + o * 2)},{EYE_Y - 8}",
                  "none", ITEM, 7)]
        items += lash
    return part("".join(items))


def eye_shade():
    items = []
    for cx in (EYE_LX, EYE_RX):
        d = (f"M{f(cx - 38)},{EYE_Y - 10} C{f(cx - 40)},{EYE_Y - 62} {f(cx + 40)},{EYE_Y - 62} {f(cx + 38)},{EYE_Y - 10} "
             f"C{f(cx + 34)},{EYE_Y - 44} {f(cx - 34)},{EYE_Y - 44} {f(cx - 38)},{EYE_Y - 10} Z")
        items.append(P(d, ITEM, extra='opacity="0.75"'))
        items.append(P(f"M{f(cx - 22)},{EYE_Y - 52} Q{f(cx)},{EYE_Y - 58} {f(cx + 22)},{EYE_Y - 52}", "none", WHITE, 4, 'opacity="0.45"'))
    return part("".join(items))


def lid_shade(cx):
    d = (f"M{f(cx - 40)},{EYE_Y + 2} C{f(cx - 40)},{EYE_Y - 44} {f(cx + 40)},{EYE_Y - 44} {f(cx + 40)},{EYE_Y + 2} "
         f"Q{f(cx)},{EYE_Y + 26} {f(cx - 40)},{EYE_Y + 2} Z")
    return P(d, ITEM, extra='opacity="0.7"')


def closed_lids(gender, shade_only=False, shaded=False):
    """The closed lids; `shade_only` the shade alone, `shaded` the lids with their shade."""
    items = []
    for cx in (EYE_LX, EYE_RX):
        o = -1 if cx < 300 else 1
        if not shade_only:
            items.append(P(sclera_path(cx, EYE_Y, 7), SKIN))
            if shaded:
                items.append(lid_shade(cx))
            items.append(P(f"M{f(cx - 40)},{EYE_Y - 20} Q{f(cx)},{EYE_Y - 56} {f(cx + 40)},{EYE_Y - 20}", "none", SKIN_SH, 10))
            items.append(P(f"M{f(cx - 34)},{EYE_Y + 4} Q{f(cx)},{EYE_Y + 30} {f(cx + 34)},{EYE_Y + 4}", "none", OUT, 7))
            if gender == "girl":
                ox = cx + o * 34
                items.append(P(f"M{f(ox)},{EYE_Y + 4} L{f(ox + o * 12)},{EYE_Y - 2}", "none", OUT, 5.5))
                items.append(P(f"M{f(ox - o * 10)},{EYE_Y + 14} L{f(ox + o * 0)},{EYE_Y + 24}", "none", OUT, 5))
        else:
            items.append(lid_shade(cx))
    return part("".join(items))


def blush():
    items = []
    for cx in (214, 386):
        items.append(f'<defs>{rad_grad(f"bl{cx}", [(0, ITEM, 0.75), (0.7, ITEM, 0.45), (1, ITEM, 0)])}</defs>')
        items.append(E(cx, 318, 40, 24, f"url(#bl{cx})"))
        for i in range(3):
            x = cx - 14 + i * 14
            items.append(P(f"M{f(x + 3)},310 L{f(x - 3)},324", "none", ITEM_SH, 3.5, 'opacity="0.6"'))
    return part("".join(items))


def lips():
    items = [P("M270,330 Q285,325 300,331 Q315,325 330,330 Q328,362 300,363 Q272,362 270,330 Z",
               "none", ITEM, 9),
             P("M270,330 Q285,323 300,330 Q315,323 330,330", "none", ITEM_SH, 5),
             P("M287,360 Q300,364 313,360", "none", WHITE, 3.5, 'opacity="0.7"')]
    return part("".join(items))


def earrings():
    items = []
    for cx in (158, 442):
        items += [P(f"M{cx},292 L{cx},302", "none", GOLD_DARK, 4),
                  C(cx, 314, 13, ITEM, OUT, 3.5),
                  C(cx - 4, 309, 4, WHITE, extra='opacity="0.85"')]
    return part("".join(items))


def necklace(gender):
    y0 = 436
    chain = P(f"M266,{y0} Q300,{y0 + 44} 334,{y0}", "none", GOLD, 4)
    beads = []
    for i in range(1, 8):
        t = i / 8
        x = (1 - t) ** 2 * 266 + 2 * (1 - t) * t * 300 + t * t * 334
        y = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * (y0 + 44) + t * t * y0
        beads.append(C(x, y, 5.5, ITEM, ITEM_SH, 2))
    pend = [P(heart_path(300, y0 + 36, 14), ITEM, OUT, 3.5), C(295, y0 + 30, 3.5, WHITE, extra='opacity="0.8"')]
    return part(chain + "".join(beads) + "".join(pend))


# ---------------------------------------------------------------- body
def body(gender):
    items = []
    # neck
    items.append(P("M278,360 L278,436 Q300,446 322,436 L322,360 Z", SKIN, OUT, SW))
    items.append(P("M279,372 Q300,402 321,372 L321,398 Q300,414 279,398 Z", SKIN_SH))
    if gender == "girl":
        torso = ("M300,428 C262,428 236,430 226,444 C216,458 218,482 224,506 C230,538 238,562 238,588 "
                 "C234,608 230,628 230,652 L370,652 C370,628 366,608 362,588 C362,562 370,538 376,506 "
                 "C382,482 384,458 374,444 C364,430 338,428 300,428 Z")
        top = ("M262,432 Q300,458 338,432 C352,432 366,434 372,446 C370,470 366,490 364,512 "
               "C360,540 360,565 362,590 L238,590 C240,565 240,540 236,512 C234,490 230,470 228,446 "
               "C234,434 248,432 262,432 Z")
        shorts = ("M236,586 L364,586 C368,610 372,630 374,664 Q336,672 304,664 L300,640 L296,664 "
                  "Q264,672 226,664 C228,630 232,610 236,586 Z")
    else:
        torso = ("M300,426 C258,426 228,428 218,444 C208,460 212,486 218,512 C224,544 232,570 232,596 "
                 "C230,616 228,634 228,656 L372,656 C372,634 370,616 368,596 C368,570 376,544 382,512 "
                 "C388,486 392,460 382,444 C372,428 342,426 300,426 Z")
        top = ("M262,430 Q300,456 338,430 C356,430 372,434 378,448 C376,474 372,494 370,516 "
               "C366,546 366,574 368,600 L232,600 C234,574 234,546 230,516 C228,494 224,474 222,448 "
               "C228,434 244,430 262,430 Z")
        shorts = ("M232,594 L368,594 C372,618 374,638 376,670 Q336,678 304,670 L300,646 L296,670 "
                  "Q264,678 224,670 C226,638 228,618 232,594 Z")
    items.append(P(torso, SKIN, OUT, SW))
    # under-clothes the figure always wears
    items.append(P(top, "#FFFFFF", OUT, 4))
    items.append(P(shorts, "#C9B8FF", OUT, 4))
    items.append(P("M240,598 L360,598", "none", "#A996F0", 6))
    return part("".join(items))


def arm(gender, side):
    # drawn for the left arm, mirrored for the right; the top end is round about the pivot
    sx, sy = (238, 456) if gender == "girl" else (234, 458)
    ex, ey = (214, 618) if gender == "girl" else (208, 622)
    r = 20 if gender == "girl" else 22
    hx, hy = ex - 4, ey + 24
    items = [P(f"M{sx},{sy} L{ex},{ey}", "none", OUT, 2 * r + SW),
             P(f"M{sx},{sy} L{ex},{ey}", "none", SKIN, 2 * r),
             P(f"M{sx + 10},{sy + 40} L{ex + 12},{ey - 10}", "none", SKIN_SH, 8, 'opacity="0.9"'),
             # hand: palm and thumb
             E(hx + 12, hy - 4, 10, 13, SKIN, OUT, 4.5, f'transform="rotate(-20 {hx + 12} {hy - 4})"'),
             C(hx, hy, r + 4, SKIN, OUT, SW),
             P(f"M{sx},{sy} L{ex},{ey - 2}", "none", SKIN, 2 * r - 2),
             E(hx + 12, hy - 5, 7, 10, SKIN, extra=f'transform="rotate(-20 {hx + 12} {hy - 5})"'),
             P(f"M{hx - 12},{hy + 8} Q{hx},{hy + 16} {hx + 12},{hy + 10}", "none", SKIN_SH, 4)]
    g = G(items)
    return part(g if side == "left" else mirror([g]))


def shirt(gender):
    items = []
    if gender == "girl":
        d = ("M258,428 Q300,466 342,428 C360,428 374,432 380,446 C382,470 376,492 372,514 "
             "C366,544 366,570 370,600 Q336,614 300,610 Q264,614 230,600 C234,570 234,544 228,514 "
             "C224,492 218,470 220,446 C226,432 240,428 258,428 Z")
        items.append(P(d, ITEM, OUT, SW))
        items.append(P("M232,520 C236,550 236,575 234,598 Q250,604 262,606 C254,580 252,548 248,520 Z", ITEM_SH))
        items.append(P("M368,520 C364,550 364,575 366,598 Q350,604 338,606 C346,580 348,548 352,520 Z", ITEM_SH))
        # collar
        items.append(P("M258,430 Q300,468 342,430 L350,436 Q300,486 250,436 Z", WHITE, OUT, 4))
        items.append(P(star_path(300, 534, 30, 14, round_k=0.18), WHITE, extra='opacity="0.95"'))
        items.append(P("M236,596 Q300,620 364,596", "none", ITEM_SH, 6))
    else:
        d = ("M256,426 Q300,458 344,426 C364,426 380,432 386,446 C388,472 382,496 378,518 "
             "C372,550 372,580 376,618 Q338,632 300,628 Q262,632 224,618 C228,580 228,550 222,518 "
             "C218,496 212,472 214,446 C220,432 236,426 256,426 Z")
        items.append(P(d, ITEM, OUT, SW))
        items.append(P("M226,530 C230,560 230,590 228,616 Q244,622 258,624 C250,596 248,560 244,530 Z", ITEM_SH))
        items.append(P("M374,530 C370,560 370,590 372,616 Q356,622 342,624 C350,596 352,560 356,530 Z", ITEM_SH))
        items.append(P("M256,428 Q300,462 344,428", "none", WHITE, 9))
        items.append(P("M252,426 Q300,466 348,426", "none", OUT, 3))
        # chest stripe
        items.append(P("M226,556 Q300,564 374,556 L374,578 Q300,586 226,578 Z", WHITE, extra='opacity="0.92"'))
        items.append(P(star_path(300, 510, 24, 11, round_k=0.18), WHITE, extra='opacity="0.95"'))
        items.append(P("M230,614 Q300,636 370,614", "none", ITEM_SH, 6))
    return part("".join(items))


def dress():
    d = ("M258,428 Q300,466 342,428 C360,428 374,432 380,446 C382,470 376,492 372,514 "
         "C366,540 364,560 366,582 C386,630 404,680 414,724 Q402,738 386,730 Q368,744 350,732 "
         "Q332,746 314,734 Q300,744 286,734 Q268,746 250,732 Q232,744 214,730 Q198,738 186,724 "
         "C196,680 214,630 234,582 C236,560 234,540 228,514 C224,492 218,470 220,446 C226,432 240,428 258,428 Z")
    items = [P(d, ITEM, OUT, SW),
             P("M240,600 C226,640 212,690 200,728 Q208,734 214,730 C224,690 238,644 252,602 Z", ITEM_SH),
             P("M300,606 L300,740", "none", ITEM_SH, 5),
             P("M360,600 C374,640 388,690 400,728 Q392,734 386,730 C376,690 362,644 348,602 Z", ITEM_SH),
             P("M234,580 Q300,596 366,580 L368,600 Q300,616 232,600 Z", ITEM_SH, OUT, 3.5),
             P("M258,430 Q300,468 342,430 L350,436 Q300,486 250,436 Z", WHITE, OUT, 4),
             P(heart_path(300, 528, 20), WHITE, extra='opacity="0.95"')]
    return part("".join(items))


def sleeve(gender, side):
    if gender == "girl":
        items = [P("M206,470 C198,436 232,422 256,434 C274,446 272,476 264,496 "
                   "C254,512 224,514 210,500 C204,492 204,482 206,470 Z", ITEM, OUT, SW),
                 P("M212,496 C224,510 252,510 262,494 L266,504 C254,522 222,522 208,506 Z", WHITE, OUT, 3.5),
                 P("M222,446 C230,440 244,440 252,446", "none", WHITE, 5, 'opacity="0.55"'),
                 P("M238,470 C240,482 240,492 236,502", "none", ITEM_SH, 4)]
    else:
        items = [P("M214,446 C220,430 246,426 262,438 C268,460 268,490 262,520 "
                   "L204,514 C202,490 206,464 214,446 Z", ITEM, OUT, SW),
                 P("M204,506 L263,512 L261,526 L203,520 Z", WHITE, OUT, 3.5),
                 P("M238,450 C244,470 246,490 244,510", "none", ITEM_SH, 5)]
    g = G(items)
    return part(g if side == "left" else mirror([g]))


def skirt():
    d = ("M238,584 L362,584 C376,622 396,670 410,712 Q398,726 384,718 Q368,734 350,722 "
         "Q334,738 316,726 Q300,738 284,726 Q266,738 250,722 Q232,734 216,718 Q202,726 190,712 "
         "C204,670 224,622 238,584 Z")
    items = [P(d, ITEM, OUT, SW),
             P("M246,600 C232,640 216,684 206,716 Q212,722 216,718 C228,684 242,640 258,602 Z", ITEM_SH),
             P("M300,604 L300,730", "none", ITEM_SH, 5),
             P("M354,600 C368,640 384,684 394,716 Q388,722 384,718 C372,684 358,640 342,602 Z", ITEM_SH),
             P("M236,580 L364,580 L368,604 L232,604 Z", ITEM_SH, OUT, 4),
             C(300, 592, 6, WHITE, extra='opacity="0.9"'),
             P("M258,622 C248,650 240,676 234,696", "none", WHITE, 5, 'opacity="0.35"')]
    return part("".join(items))


def leg(gender, side):
    if gender == "girl":
        items = [P("M246,640 L294,640 C294,720 292,820 290,934 L250,934 C250,820 246,720 246,640 Z", SKIN, OUT, SW),
                 P("M282,660 C284,740 282,820 282,930 L290,930 C292,820 294,740 294,660 Z", SKIN_SH),
                 # knee sock
                 P("M248,820 L292,820 L291,936 L249,936 Z", ITEM, OUT, 4.5),
                 P("M248,820 L292,820 L292,842 L248,842 Z", ITEM_SH, OUT, 4),
                 P("M258,862 L258,926", "none", WHITE, 4, 'opacity="0.35"')]
    else:
        items = [P("M232,630 L298,630 C298,720 298,820 298,936 Q268,944 238,936 C236,820 232,720 232,630 Z", ITEM, OUT, SW),
                 P("M284,650 C286,740 288,840 288,934 L298,934 C298,820 298,720 298,650 Z", ITEM_SH),
                 P("M237,904 Q268,912 298,904 L298,936 Q268,944 238,936 Z", ITEM_SH, OUT, 4),
                 P("M250,690 C252,760 252,830 252,890", "none", WHITE, 4, 'opacity="0.3"')]
    g = G(items)
    return part(g if side == "left" else mirror([g]))


def nikersp():
    d = ("M226,596 L374,596 C378,624 380,650 380,694 Q340,706 306,694 L300,664 L294,694 "
         "Q260,706 220,694 C220,650 222,624 226,596 Z")
    items = [P(d, ITEM, OUT, SW),
             P("M226,596 L374,596 L376,618 L224,618 Z", ITEM_SH, OUT, 4),
             P("M300,618 L300,664", "none", ITEM_SH, 4),
             R(250, 600, 12, 16, 3, WHITE, extra='opacity="0.7"'),
             R(338, 600, 12, 16, 3, WHITE, extra='opacity="0.7"'),
             P("M320,630 Q336,636 352,630", "none", ITEM_SH, 4)]
    return part("".join(items))


def shoe(gender, side):
    if gender == "girl":
        items = [P("M246,928 L294,928 C302,944 304,962 298,976 Q292,986 272,986 L226,986 "
                   "Q204,986 206,968 C208,950 226,934 246,928 Z", ITEM, OUT, SW),
                 P("M206,970 Q208,986 226,986 L272,986 Q292,986 298,976 L298,972 Q290,978 272,978 L226,978 Q210,978 206,970 Z", ITEM_SH),
                 P("M244,938 L296,938", "none", ITEM_SH, 8),
                 C(288, 938, 5, WHITE, OUT, 2.5),
                 E(226, 958, 10, 6, WHITE, extra='opacity="0.55" transform="rotate(-25 226 958)"')]
    else:
        items = [P("M238,926 L298,926 C306,940 308,956 304,970 L204,970 C200,950 214,932 238,926 Z", ITEM, OUT, SW),
                 P("M200,966 L306,966 Q310,986 292,986 L214,986 Q196,986 200,966 Z", WHITE, OUT, 4.5),
                 P("M204,970 Q204,950 222,940 L230,946 Q214,954 214,968 Z", WHITE, extra='opacity="0.9"'),
                 P("M250,936 L270,946 M262,930 L282,940 M274,926 L290,934", "none", WHITE, 4.5),
                 P("M210,978 L300,978", "none", "#D7DDEA", 3)]
    g = G(items)
    return part(g if side == "left" else mirror([g]))


# ---------------------------------------------------------------- hair
HAIR_SHINE = 'fill="#FFFFFF" opacity="0.28"'


def back_cap(top=64, side=468, tuck=300):
    """Back of the head: a dome behind the face whose lower corners hide behind the cheeks."""
    l = 600 - side
    return (f"M300,{top} C{402},{top} {side - 2},{top + 60} {side},{top + 150} "
            f"C{side + 2},{tuck - 50} {side - 10},{tuck - 18} {side - 32},{tuck} Q300,{tuck + 16} {l + 32},{tuck} "
            f"C{l + 10},{tuck - 18} {l - 2},{tuck - 50} {l},{top + 150} C{l + 2},{top + 60} {198},{top} 300,{top} Z")


SHINE_GIRL = "M198,112 C224,86 262,76 300,76 C280,86 250,98 228,122 C214,134 200,128 198,112 Z"


def hair_girl(style):
    back, front = [], []
    if style == "long":
        back.append(P("M300,66 C404,66 474,122 480,222 C486,300 472,380 484,468 "
                      "C490,516 500,556 480,582 C464,600 442,594 434,578 C420,596 396,592 390,572 "
                      "C384,540 388,486 378,450 L222,450 C212,486 216,540 210,572 "
                      "C204,592 180,596 166,578 C158,594 136,600 120,582 C100,556 110,516 116,468 "
                      "C128,380 114,300 120,222 C126,122 196,66 300,66 Z", HAIR, OUT, SW))
        back.append(P("M170,240 C160,330 166,420 160,520 C170,540 186,548 194,530 C196,470 190,400 200,330 Z", HAIR_SH))
        back.append(P("M430,240 C440,330 434,420 440,520 C430,540 414,548 406,530 C404,470 410,400 400,330 Z", HAIR_SH))
        front.append(P("M300,56 C398,56 462,116 464,204 C466,236 458,258 446,276 "
                       "C440,248 430,222 416,204 Q414,218 398,228 Q398,208 386,192 "
                       "Q376,212 348,222 Q348,204 332,188 Q320,212 290,224 Q288,206 272,190 "
                       "Q260,214 232,224 Q230,206 216,196 Q200,214 184,232 Q170,254 154,276 "
                       "C142,256 136,232 136,204 C138,116 202,56 300,56 Z", HAIR, OUT, SW))
        front.append(P("M332,188 Q324,160 332,128 M272,190 Q262,166 270,136 M386,192 Q384,170 392,150 "
                       "M216,196 Q212,178 222,156", "none", HAIR_SH, 5))
        front.append(P(SHINE_GIRL, WHITE, extra='opacity="0.32"'))
        front.append(P("M334,78 C372,84 404,100 420,126", "none", WHITE, 8, 'opacity="0.3"'))
    elif style == "pigtails":
        tail = ("M150,132 C96,136 62,200 66,280 C70,360 104,400 96,470 C94,500 84,516 70,528 "
                "C108,534 140,506 150,462 C160,416 150,360 160,300 C168,250 176,200 168,150 Z")
        tail_sh = ("M130,180 C104,220 98,280 108,340 C116,380 128,420 120,470 C140,440 146,400 140,350 "
                   "C134,300 136,240 150,190 Z")
        tails = [P(tail, HAIR, OUT, SW), P(tail_sh, HAIR_SH),
                 P("M112,190 C96,230 94,270 100,300", "none", WHITE, 7, 'opacity="0.25"')]
        back.append(G(tails))
        back.append(mirror(tails))
        back.append(P(back_cap(64, 468, 300), HAIR, OUT, SW))
        front.append(P("M300,58 C398,58 460,116 464,202 C466,236 460,256 450,272 "
                       "C444,246 438,222 428,206 Q410,216 394,206 Q378,218 360,208 Q342,220 322,208 "
                       "Q302,220 282,208 Q262,220 242,208 Q224,218 206,206 Q190,216 172,206 "
                       "C162,222 156,246 150,272 C140,256 134,236 136,202 C140,116 202,58 300,58 Z",
                       HAIR, OUT, SW))
        front.append(P("M242,208 Q250,190 244,172 Q236,196 222,210 Z M360,208 Q368,190 362,172 Q354,196 340,212 Z", HAIR_SH))
        front.append(P(SHINE_GIRL, WHITE, extra='opacity="0.32"'))
        for cx in (156, 444):
            s = -1 if cx < 300 else 1
            front.append(C(cx + s * 20, 160, 13, "#FF7BA5", OUT, 4))
            front.append(C(cx, 146, 20, "#FF7BA5", OUT, 4.5))
            front.append(C(cx - 6, 140, 6, WHITE, extra='opacity="0.8"'))
    elif style == "puffs":
        for cx in (168, 432):
            back.append(P(cloud(cx, 108, 66, 11, 9, start=0.3), HAIR, OUT, SW))
            back.append(P(cloud(cx + (8 if cx < 300 else -8), 116, 42, 9, 6, start=0.6), HAIR_SH))
            back.append(C(cx - 22, 82, 10, WHITE, extra='opacity="0.25"'))
        outer = arc_pts(300, 214, 168, 150, 150, 30 + 360, 20)
        back.append(P(f"M{f(outer[0][0])},{f(outer[0][1])}" + bumpy(outer, 9) +
                      " Q300,330 " + f"{f(outer[0][0])},{f(outer[0][1])} Z", HAIR, OUT, SW))
        top = arc_pts(300, 214, 166, 158, 165, 375, 14)
        line = [(454, 252), (440, 228), (420, 206), (392, 190), (362, 182), (331, 178), (300, 177),
                (269, 178), (238, 182), (208, 190), (180, 206), (160, 228), (146, 252)]
        d = (f"M{f(top[0][0])},{f(top[0][1])}" + bumpy(top, 7) + f" L{line[0][0]},{line[0][1]}" +
             bumpy(line, 10) + " Z")
        front.append(P(d, HAIR, OUT, SW))
        for (x, y) in ((220, 130), (270, 110), (330, 110), (380, 130), (300, 150), (246, 160), (356, 160)):
            front.append(P(f"M{x - 12},{y + 4} Q{x},{y - 12} {x + 12},{y + 4}", "none", HAIR_SH, 5))
        front.append(P(SHINE_GIRL, WHITE, extra='opacity="0.28"'))
        for cx in (206, 394):
            front.append(R(cx - 20, 92, 40, 24, 12, GOLD, OUT, 4,
                           f'transform="rotate({-38 if cx < 300 else 38} {cx} 104)"'))
    return part("".join(back)), part("".join(front))


def hair_boy(style):
    back, front = [], []
    if style == "spiky":
        back.append(P(back_cap(66, 466, 296), HAIR, OUT, SW))
        pts = [(146, 238), (138, 180), (150, 128), (128, 104), (184, 86), (176, 50), (240, 58), (256, 20),
               (304, 46), (340, 16), (370, 58), (412, 42), (428, 92), (468, 96), (456, 140), (468, 190),
               (454, 242), (428, 194), (402, 224), (392, 172), (342, 208), (340, 162), (272, 206),
               (280, 164), (214, 210), (218, 176), (170, 210)]
        front.append(P(round_poly(pts, 0.22), HAIR, OUT, SW))
        front.append(P("M280,168 Q282,186 272,202 Q300,194 322,180 Q300,178 280,168 Z "
                       "M392,176 Q402,196 402,220 Q418,208 424,196 Q410,186 392,176 Z", HAIR_SH))
        front.append(P("M198,112 C230,84 270,72 310,74 C286,86 252,100 228,128 C214,140 198,132 198,112 Z",
                       WHITE, extra='opacity="0.28"'))
    elif style == "swept":
        back.append(P(back_cap(66, 464, 298), HAIR, OUT, SW))
        front.append(P("M150,240 C132,200 132,150 160,110 C196,60 270,40 340,48 C410,56 462,100 466,170 "
                       "C468,204 462,228 452,246 C446,222 438,204 426,192 C416,206 402,214 386,216 "
                       "C398,196 398,176 390,160 C360,188 310,204 254,206 C286,190 300,172 302,156 "
                       "C268,180 220,196 182,204 C168,214 158,226 150,240 Z", HAIR, OUT, SW))
        front.append(P("M302,156 C300,172 286,190 254,206 C300,204 346,190 372,172 C346,168 322,162 302,156 Z", HAIR_SH))
        front.append(P("M190,110 C230,70 290,56 350,64 C312,70 268,86 236,116 C216,134 194,132 190,110 Z",
                       WHITE, extra='opacity="0.3"'))
        front.append(P("M390,84 C420,100 440,126 446,156", "none", WHITE, 8, 'opacity="0.28"'))
    elif style == "curly":
        outer = arc_pts(300, 206, 172, 150, 150, 390, 22)
        back.append(P(f"M{f(outer[0][0])},{f(outer[0][1])}" + bumpy(outer, 10) +
                      " Q300,330 " + f"{f(outer[0][0])},{f(outer[0][1])} Z", HAIR, OUT, SW))
        top = arc_pts(300, 200, 168, 160, 162, 378, 13)
        line = [(456, 248), (440, 222), (414, 200), (386, 188), (356, 182), (328, 180), (300, 180),
                (272, 180), (244, 182), (214, 188), (186, 200), (160, 222), (144, 248)]
        d = (f"M{f(top[0][0])},{f(top[0][1])}" + bumpy(top, 13) + f" L{line[0][0]},{line[0][1]}" +
             bumpy(line, 9) + " Z")
        front.append(P(d, HAIR, OUT, SW))
        for (x, y) in ((214, 122), (262, 96), (320, 94), (376, 112), (240, 158), (300, 140), (362, 156),
                       (418, 170), (182, 172)):
            front.append(P(f"M{x - 13},{y + 5} Q{x},{y - 12} {x + 13},{y + 5}", "none", HAIR_SH, 5.5))
        front.append(C(232, 88, 11, WHITE, extra='opacity="0.25"'))
        front.append(C(284, 72, 8, WHITE, extra='opacity="0.25"'))
    return part("".join(back)), part("".join(front))


# ---------------------------------------------------------------- spa overlays
def dirt():
    col = "#6E4E36"
    blobs = [cloud(192, 330, 22, 7, 5, start=0.4), cloud(410, 318, 24, 8, 5, start=1.0),
             cloud(300, 382, 17, 7, 4, start=0.2), cloud(248, 372, 12, 6, 3),
             cloud(300, 290, 10, 5, 2, start=0.5), cloud(424, 236, 13, 6, 3, start=0.9),
             cloud(176, 232, 11, 6, 3, start=0.1)]
    items = [P(b, col, extra='opacity="0.5"') for b in blobs]
    for (x, y, r) in ((214, 352, 4), (172, 306, 3.5), (430, 344, 4), (386, 296, 3), (330, 392, 3.5),
                      (270, 384, 3), (316, 300, 3), (440, 258, 3)):
        items.append(C(x, y, r, "#4E3424", extra='opacity="0.55"'))
    return part("".join(items))


def dark_circles():
    items = []
    for cx in (EYE_LX, EYE_RX):
        d = (f"M{f(cx - 34)},{EYE_Y + 24} Q{f(cx)},{EYE_Y + 70} {f(cx + 34)},{EYE_Y + 24} "
             f"Q{f(cx)},{EYE_Y + 54} {f(cx - 34)},{EYE_Y + 24} Z")
        items.append(P(d, "#4E3A80", extra='opacity="0.5"'))
        items.append(P(f"M{f(cx - 24)},{EYE_Y + 50} Q{f(cx)},{EYE_Y + 62} {f(cx + 24)},{EYE_Y + 50}",
                       "none", "#4E3A80", 3, 'opacity="0.4"'))
    return part("".join(items))


# positions of the water drops on the face (also written to the manifest)
DROPS = [(212, 176, 1.0), (392, 190, 0.85), (300, 150, 0.7), (186, 300, 0.8), (420, 286, 1.0),
         (262, 348, 0.65), (352, 360, 0.8), (300, 224, 0.55)]


def drop_shape(x, y, s):
    h = 26 * s
    w = 15 * s
    d = (f"M{f(x)},{f(y - h)} C{f(x + w * 0.4)},{f(y - h * 0.5)} {f(x + w)},{f(y - h * 0.1)} {f(x + w)},{f(y + h * 0.32)} "
         f"C{f(x + w)},{f(y + h * 0.72)} {f(x + w * 0.5)},{f(y + h * 0.92)} {f(x)},{f(y + h * 0.92)} "
         f"C{f(x - w * 0.5)},{f(y + h * 0.92)} {f(x - w)},{f(y + h * 0.72)} {f(x - w)},{f(y + h * 0.32)} "
         f"C{f(x - w)},{f(y - h * 0.1)} {f(x - w * 0.4)},{f(y - h * 0.5)} {f(x)},{f(y - h)} Z")
    return [P(d, "#9FDCFF", "#4DA3E0", 3, 'fill-opacity="0.85"'),
            E(x - w * 0.35, y + h * 0.2, w * 0.22, h * 0.26, WHITE, extra='opacity="0.9"'),
            C(x + w * 0.4, y + h * 0.55, w * 0.12, WHITE, extra='opacity="0.7"')]


def water_drops():
    items = []
    for x, y, s in DROPS:
        items += drop_shape(x, y, s)
    return part("".join(items))


FOAM = [(196, 330, 30), (168, 296, 20), (226, 362, 18), (404, 330, 30), (432, 296, 20), (374, 362, 18),
        (300, 384, 24), (268, 380, 16), (332, 380, 16), (300, 300, 14), (178, 240, 16), (422, 240, 16),
        (300, 226, 12)]


def foam_bubble(x, y, r):
    return [C(x, y, r, WHITE, "#C9D3EE", 3),
            P(f"M{f(x - r * 0.6)},{f(y + r * 0.35)} A{f(r * 0.7)},{f(r * 0.7)} 0 0 0 {f(x + r * 0.45)},{f(y + r * 0.62)}",
              "none", "#DCE4F7", max(2.5, r * 0.14)),
            C(x - r * 0.38, y - r * 0.38, r * 0.2, "#E8F6FF")]


def foam():
    items = []
    # soft blobs underneath tie the bubbles together
    for (x, y, r) in ((196, 326, 44), (404, 326, 44), (300, 378, 36)):
        items.append(E(x, y, r * 1.25, r * 0.6, WHITE, extra='opacity="0.75"'))
    for x, y, r in FOAM:
        items += foam_bubble(x, y, r)
    return part("".join(items))


def mask():
    face = ("M300,150 C380,150 430,190 434,248 C438,320 398,378 300,382 "
            "C202,378 162,320 166,248 C170,190 220,150 300,150 Z")
    holes = ""
    for cx in (EYE_LX, EYE_RX):
        holes += (f" M{cx - 46},{EYE_Y} C{cx - 46},{EYE_Y - 50} {cx + 46},{EYE_Y - 50} {cx + 46},{EYE_Y} "
                  f"C{cx + 46},{EYE_Y + 52} {cx - 46},{EYE_Y + 52} {cx - 46},{EYE_Y} Z")
    holes += " M262,334 C262,318 338,318 338,334 C338,374 262,374 262,334 Z"
    items = [P(face + holes, MASK_COL, MASK_SH, 4, 'fill-rule="evenodd" opacity="0.96"')]
    for (x, y, r) in ((206, 200, 5), (380, 190, 4), (228, 330, 5), (380, 330, 6), (300, 300, 4),
                      (410, 256, 4), (190, 256, 4), (300, 204, 5), (340, 368, 3.5), (262, 372, 3.5)):
        items.append(C(x, y, r, MASK_SH, extra='opacity="0.8"'))
    items.append(P("M216,180 C244,162 276,158 300,158", "none", WHITE, 8, 'opacity="0.4"'))
    return part("".join(items))


def mask_mark():
    body = [f'<defs>{rad_grad("mm", [(0, shade(MASK_COL, 0.25)), (0.7, MASK_COL), (1, MASK_SH)], fx=0.4, fy=0.35)}</defs>',
            P(cloud(32, 32, 25, 9, 2.5, start=0.2), "url(#mm)"),
            E(24, 23, 7, 5, WHITE, extra='opacity="0.45"')]
    return svg(64, 64, "".join(body))


# ---------------------------------------------------------------- write
def main():
    for g in ("girl", "boy"):
        base = f"characters/{g}/"
        write(base + "head.svg", head(g))
        write(base + "body.svg", body(g))
        write(base + "arm_left.svg", arm(g, "left"))
        write(base + "arm_right.svg", arm(g, "right"))
        write(base + "eyes.svg", eyes(g))
        write(base + "close_eye.svg", closed_lids(g))
        write(base + "shirt.svg", shirt(g))
        write(base + "sleeve_left.svg", sleeve(g, "left"))
        write(base + "sleeve_right.svg", sleeve(g, "right"))
        write(base + "leg_left.svg", leg(g, "left"))
        write(base + "leg_right.svg", leg(g, "right"))
        write(base + "shoe_left.svg", shoe(g, "left"))
        write(base + "shoe_right.svg", shoe(g, "right"))
        write(base + "dirt.svg", dirt())
        write(base + "dark_circles.svg", dark_circles())
        write(base + "water_drops.svg", water_drops())
        write(base + "foam.svg", foam())
        write(base + "mask.svg", mask())
        write(base + "mask_mark.svg", mask_mark())
        styles = ("long", "pigtails", "puffs") if g == "girl" else ("spiky", "swept", "curly")
        for s in styles:
            b, fr = hair_girl(s) if g == "girl" else hair_boy(s)
            write(base + f"hair_back_{s}.svg", b)
            write(base + f"hair_front_{s}.svg", fr)
    girl = "characters/girl/"
    write(girl + "lens_left.svg", lens("left"))
    write(girl + "lens_right.svg", lens("right"))
    write(girl + "lashes.svg", lashes())
    write(girl + "eye_shade.svg", eye_shade())
    write(girl + "close_eye_shade.svg", closed_lids("girl", shade_only=True))
    write(girl + "close_eye_shaded.svg", closed_lids("girl", shaded=True))
    write(girl + "blush.svg", blush())
    write(girl + "lips.svg", lips())
    write(girl + "earrings.svg", earrings())
    write(girl + "necklace.svg", necklace("girl"))
    write(girl + "skirt.svg", skirt())
    write(girl + "dress.svg", dress())
    write("characters/boy/nikersp.svg", nikersp())


if __name__ == "__main__":
    main()


# ---------------------------------------------------------------- manifest
import json
import re

ITEM_VARIANTS = {
    "clothes": [["#FF5C8A", "#E0466F"], ["#7C5CFF", "#6344E6"], ["#4DB6FF", "#2E93E0"], ["#3CCB9A", "#23A67A"],
                ["#FFC93C", "#E0A400"], ["#FF8A5C", "#E0683A"], ["#C48BFF", "#A36AE6"], ["#4A5BD9", "#3545B8"],
                ["#FF4D5E", "#D93345"], ["#FFFFFF", "#DCD6EA"]],
    "lips": [["#FF5C8A", "#E0466F"], ["#E8344F", "#C21F3A"], ["#FF9AAE", "#F07A92"], ["#C2185B", "#9A0F47"],
             ["#FF7F5C", "#E0603F"], ["#D98873", "#BF6E5A"], ["#A23BB5", "#822A94"], ["#FF4FA3", "#E03A88"]],
    "eye_shade": [["#FF7BA5", "#E0608A"], ["#9C7BFF", "#7C5CFF"], ["#5CB8FF", "#3C98E0"], ["#3CCBB0", "#25A892"],
                  ["#FFC93C", "#E0A400"], ["#FFA27A", "#E0845C"], ["#7ED957", "#5FBA3A"], ["#D39BFF", "#B57BE6"]],
    "blush": [["#FF6F91", "#E0557A"], ["#FF8A7A", "#E06D5E"], ["#FF5C8A", "#E0466F"], ["#F78FB3", "#DA7398"],
              ["#E86A92", "#C9527A"], ["#FFA07A", "#E0835F"]],
    "lashes": [["#3A2A4D", "#3A2A4D"], ["#1E1424", "#1E1424"], ["#5A3A2A", "#5A3A2A"], ["#3D4BB8", "#3D4BB8"],
               ["#6A2C91", "#6A2C91"], ["#1F7A6A", "#1F7A6A"]],
    "lens": [["#8A5A3C", "#4A2C1E"], ["#5CB0FF", "#2E6FD0"], ["#4CD69E", "#1F9A6A"], ["#A07BFF", "#6A44E0"],
             ["#9AAABB", "#5E6E80"], ["#FF8AB0", "#D9507E"], ["#F0B040", "#B07810"], ["#45D0DE", "#1E95A8"]],
    "jewel": [["#FFC93C", "#D99A00"], ["#FF5C8A", "#E0466F"], ["#7C5CFF", "#6344E6"], ["#4DB6FF", "#2E93E0"],
              ["#3CCB9A", "#23A67A"], ["#C9D1DC", "#98A4B4"], ["#FF4D5E", "#D93345"], ["#FFF3F7", "#E6CFD8"]],
    "mask": [["#9BD67A", "#7FBF5E"], ["#FFB3C7", "#F090AA"], ["#9ED8F2", "#74BCE0"], ["#FFD36B", "#E8B23C"]],
}

GIRL_BONES = {"hip": [300, 640], "spine": [300, 600], "head": [300, 410],
              "arm_left": [238, 456], "arm_right": [362, 456], "leg_left": [270, 645], "leg_right": [330, 645]}
BOY_BONES = {"hip": [300, 640], "spine": [300, 605], "head": [300, 410],
             "arm_left": [234, 458], "arm_right": [366, 458], "leg_left": [265, 640], "leg_right": [335, 640]}
BONE_PARENT = {"hip": None, "spine": "hip", "head": "spine", "arm_left": "spine", "arm_right": "spine",
               "leg_left": "hip", "leg_right": "hip"}

# (file, object name, bone, palette, shown by default)
GIRL_PARTS = [
    ("hair_back_{style}.svg", "HairBack", "head", "character", True),
    ("leg_left.svg", "LeftLeg", "leg_left", "clothes", True),
    ("leg_right.svg", "RightLeg", "leg_right", "clothes", True),
    ("shoe_left.svg", "LeftShoeSp", "leg_left", "clothes", True),
    ("shoe_right.svg", "RightShoeSp", "leg_right", "clothes", True),
    ("arm_left.svg", "ArmLeft", "arm_left", "character", True),
    ("arm_right.svg", "ArmRight", "arm_right", "character", True),
    ("body.svg", "Body", "spine", "character", True),
    ("skirt.svg", "SkirtSp", "hip", "clothes", True),
    ("shirt.svg", "ShirtSp", "spine", "clothes", True),
    ("dress.svg", "DressSp", "spine", "clothes", False),
    ("sleeve_left.svg", "LefthShirt", "arm_left", "clothes", True),
    ("sleeve_right.svg", "RighthShirt", "arm_right", "clothes", True),
    ("necklace.svg", "NecklaceSp", "spine", "jewel", False),
    ("head.svg", "Head", "head", "character", True),
    ("dirt.svg", "FaceDust", "head", "character", False),
    ("dark_circles.svg", "DarkCircles", "head", "character", False),
    ("blush.svg", "BlushOnSp", "head", "blush", False),
    ("mask.svg", "FaceMask", "head", "mask", False),
    ("eyes.svg", "Eyes", "head", "character", True),
    ("lens_left.svg", "LeftLensSp", "head", "lens", False),
    ("lens_right.svg", "RightLensSp", "head", "lens", False),
    ("eye_shade.svg", "EyeShadeSp", "head", "eye_shade", False),
    ("lashes.svg", "EyeLashSp", "head", "lashes", True),
    ("close_eye.svg", "CloseEye", "head", "character", False),
    ("close_eye_shaded.svg", "CloseEyeShade", "head", "eye_shade", False),
    ("lips.svg", "LipsSp", "head", "lips", False),
    ("foam.svg", "Foam", "head", "character", False),
    ("water_drops.svg", "WaterDrops", "head", "character", False),
    ("hair_front_{style}.svg", "HairFront", "head", "character", True),
    ("earrings.svg", "EaringSp", "head", "jewel", False),
]
BOY_PARTS = [
    ("hair_back_{style}.svg", "HairBack", "head", "character", True),
    ("leg_left.svg", "LeftLeg", "leg_left", "clothes", True),
    ("leg_right.svg", "RightLeg", "leg_right", "clothes", True),
    ("shoe_left.svg", "LeftShoeSp", "leg_left", "clothes", True),
    ("shoe_right.svg", "RightShoeSp", "leg_right", "clothes", True),
    ("arm_left.svg", "ArmLeft", "arm_left", "character", True),
    ("arm_right.svg", "ArmRight", "arm_right", "character", True),
    ("body.svg", "Body", "spine", "character", True),
    ("nikersp.svg", "NikerSp", "hip", "clothes", True),
    ("shirt.svg", "ShirtSp", "spine", "clothes", True),
    ("sleeve_left.svg", "LefthShirt", "arm_left", "clothes", True),
    ("sleeve_right.svg", "RighthShirt", "arm_right", "clothes", True),
    ("head.svg", "Head", "head", "character", True),
    ("dirt.svg", "FaceDust", "head", "character", False),
    ("dark_circles.svg", "DarkCircles", "head", "character", False),
    ("mask.svg", "FaceMask", "head", "mask", False),
    ("eyes.svg", "Eyes", "head", "character", True),
    ("close_eye.svg", "CloseEye", "head", "character", False),
    ("foam.svg", "Foam", "head", "character", False),
    ("water_drops.svg", "WaterDrops", "head", "character", False),
    ("hair_front_{style}.svg", "HairFront", "head", "character", True),
]

# default look of a fresh figure: item palette index per part palette kind
GIRL_DEFAULTS = {"SkirtSp": 1, "ShirtSp": 0, "DressSp": 0, "LefthShirt": 0, "RighthShirt": 0,
                 "LeftLeg": 9, "RightLeg": 9, "LeftShoeSp": 0, "RightShoeSp": 0, "EyeLashSp": 0}
BOY_DEFAULTS = {"ShirtSp": 2, "LefthShirt": 2, "RighthShirt": 2, "LeftLeg": 7, "RightLeg": 7, "NikerSp": 7,
                "LeftShoeSp": 8, "RightShoeSp": 8}


def skin_shadow(c):
    if c.upper() == SKIN:
        return SKIN_SH
    h = c.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    return "#%02X%02X%02X" % (round(r * 0.95), round(g * 0.9), round(b * 0.86))


def hair_shadow(c):
    if c.upper() == HAIR:
        return HAIR_SH
    h = c.lstrip("#")
    return "#" + "".join("%02X" % round(int(h[i:i + 2], 16) * 0.76) for i in (0, 2, 4))


def girl_outfit(top, skirt, shoes):
    return {"ShirtSp": top, "LefthShirt": top, "RighthShirt": top, "DressSp": top, "SkirtSp": skirt,
            "LeftShoeSp": shoes, "RightShoeSp": shoes}


def boy_outfit(top, trousers, shoes):
    return {"ShirtSp": top, "LefthShirt": top, "RighthShirt": top, "LeftLeg": trousers, "RightLeg": trousers,
            "NikerSp": trousers, "LeftShoeSp": shoes, "RightShoeSp": shoes}


CHARACTERS = [
    ("Lily", "girl", "#FFE0C8", "#F5C451", "long", girl_outfit(0, 1, 0)),
    ("Mia", "girl", "#F1C27D", "#C0502E", "pigtails", girl_outfit(3, 0, 0)),
    ("Zara", "girl", "#C68642", "#33221F", "puffs", girl_outfit(6, 2, 1)),
    ("Leo", "boy", "#F1C27D", "#7A4A2A", "spiky", boy_outfit(2, 7, 8)),
    ("Sam", "boy", "#8D5524", "#2A1C19", "curly", boy_outfit(3, 7, 1)),
    ("Finn", "boy", "#FFE0C8", "#D9692E", "swept", boy_outfit(8, 7, 2)),
]


def manifest():
    def parts(lst, bones, defaults):
        out = []
        for file, obj, bone, pal, vis in lst:
            p = {"object": obj, "file": file, "bone": bone, "pivot": bones[bone], "palette": pal, "visible": vis}
            if obj in defaults:
                p["default_variant"] = defaults[obj]
            out.append(p)
        return out

    def bones(b):
        return {k: {"pivot": v, "parent": BONE_PARENT[k]} for k, v in b.items()}

    anchors = {"eye_left": [EYE_LX, EYE_Y], "eye_right": [EYE_RX, EYE_Y], "face_centre": [300, 250],
               "face_box": [166, 140, 434, 390], "mouth": [300, 345], "neck": [300, 410],
               "water_drops": [[x, y, s] for x, y, s in DROPS]}
    m = {
        "viewBox": [0, 0, W, H],
        "placeholders": {
            "skin": SKIN, "skin_shadow": SKIN_SH, "hair": HAIR, "hair_shadow": HAIR_SH,
            "item": ITEM, "item_shade": ITEM_SH, "mask": MASK_COL, "mask_shade": MASK_SH,
        },
        "palettes": ITEM_VARIANTS,
        "genders": {
            "girl": {"folder": "characters/girl", "hair_styles": ["long", "pigtails", "puffs"],
                     "bones": bones(GIRL_BONES), "parts": parts(GIRL_PARTS, GIRL_BONES, GIRL_DEFAULTS),
                     "anchors": anchors},
            "boy": {"folder": "characters/boy", "hair_styles": ["spiky", "swept", "curly"],
                    "bones": bones(BOY_BONES), "parts": parts(BOY_PARTS, BOY_BONES, BOY_DEFAULTS),
                    "anchors": anchors},
        },
        "characters": [
            {"name": n, "gender": g, "skin": s, "skin_shadow": skin_shadow(s), "hair": h,
             "hair_shadow": hair_shadow(h), "hair_style": st, "outfit": o}
            for n, g, s, h, st, o in CHARACTERS
        ],
    }
    text = json.dumps(m, indent=1)
    # keep short lists (pivots, colour pairs) on one line
    text = re.sub(r"\[\s*([^\[\]{}]*?)\s*\]", lambda mt: "[" + re.sub(r"\s*\n\s*", " ", mt.group(1)) + "]", text)
    return text + "\n"


if __name__ == "__main__":
    write("characters/characters.json", manifest())
