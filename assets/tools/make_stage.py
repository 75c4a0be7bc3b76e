"""Writes the art of the stage, the award and the achievements (assets/stage, the
trophy icon): trophies, podium, stage layers with palette variants, move icons."""
from art_common import (BRONZE, G, GOLD, GOLD_DARK, ITEM, ITEM_SH, OUT, PINK, PINK_DARK, PURPLE, PURPLE_DARK,
                        SILVER, WHITE, C, E, P, R, f, lin_grad, rad_grad, sparkle_path, star_path, svg, write)
from make_ui import icon


# ---------------------------------------------------------------- trophy (gold; silver and bronze by palette)
def trophy_shape(c, dark, outline=OUT, sw=6):
    cup = "M34,22 L126,22 C126,74 110,100 80,106 C50,100 34,74 34,22 Z"
    return [P("M36,34 C6,34 8,74 44,78", "none", outline, sw + 10), P("M124,34 C154,34 152,74 116,78", "none", outline, sw + 10),
            P("M36,34 C6,34 8,74 44,78", "none", c, sw + 2), P("M124,34 C154,34 152,74 116,78", "none", c, sw + 2),
            P(cup, c, outline, sw),
            P("M52,32 C52,64 62,84 76,92", "none", WHITE, 8, 'opacity="0.55"'),
            R(68, 104, 24, 26, 6, dark, outline, sw),
            R(44, 128, 72, 22, 8, c, outline, sw),
            R(36, 148, 88, 16, 6, dark, outline, sw),
            P(star_path(80, 56, 18, 8, round_k=0.2), WHITE, extra='opacity="0.9"')]


def trophy():
    return svg(160, 170, "".join(trophy_shape(GOLD, GOLD_DARK)))


def ic_trophy(c):
    cup = "M30,18 L66,18 C66,46 58,58 48,60 C38,58 30,46 30,18 Z"
    return [P(cup, c), P("M30,24 C16,24 16,44 34,46", "none", c, 7), P("M66,24 C80,24 80,44 62,46", "none", c, 7),
            R(42, 58, 12, 14, 3, c), R(30, 70, 36, 10, 4, c)]


def star_badge():
    """A gold star (achievement icon; grey when incomplete by palette)."""
    return svg(160, 160, "".join([P(star_path(80, 84, 70, 32, round_k=0.18), GOLD, OUT, 6),
                                   P(star_path(80, 84, 44, 20, round_k=0.18), GOLD_DARK, extra='opacity="0.35"'),
                                   P(sparkle_path(56, 56, 12), WHITE, extra='opacity="0.85"')]))


# ---------------------------------------------------------------- stage layers
def backdrop():
    """The stage's back wall and curtains, behind everything (1920 x 1080)."""
    w, h = 1920, 1080
    body = ["<defs>", lin_grad("wall", [(0, "#5A3FC8"), (0.6, "#8C6CF0"), (1, "#B9A8FF")]),
            rad_grad("glow", [(0, "#FFFFFF", 0.55), (0.6, "#FFFFFF", 0.12), (1, "#FFFFFF", 0)]),
            lin_grad("cur", [(0, PINK_DARK), (0.5, PINK), (1, PINK_DARK)], 0, 0, 1, 0),
            "</defs>",
            R(0, 0, w, h, 0, "url(#wall)"),
            E(960, 560, 760, 420, "url(#glow)")]
    for x, y, r in ((420, 200, 14), (1500, 240, 18), (700, 120, 10), (1260, 140, 12), (960, 300, 16),
                    (560, 420, 10), (1360, 430, 12), (300, 520, 8), (1640, 560, 10)):
        body.append(P(sparkle_path(x, y, r), WHITE, extra='opacity="0.8"'))
    # side curtains, gathered, with gold tie-backs
    for side in (0, 1):
        x0 = 0 if side == 0 else w
        k = 1 if side == 0 else -1
        d = (f"M{x0},0 L{x0 + k * 300},0 C{x0 + k * 250},300 {x0 + k * 120},520 {x0 + k * 170},620 "
             f"C{x0 + k * 210},760 {x0 + k * 260},900 {x0 + k * 240},{h} L{x0},{h} Z")
        body.append(P(d, "url(#cur)", OUT, 6))
        for i in range(1, 4):
            body.append(P(f"M{x0 + k * 70 * i},0 C{x0 + k * 60 * i},300 {x0 + k * 30 * i},520 {x0 + k * 44 * i},620 "
                          f"L{x0 + k * 60 * i},{h}", "none", PINK_DARK, 6, 'opacity="0.6"'))
        body.append(E(x0 + k * 165, 620, 40, 22, GOLD, OUT, 5))
    # the valance along the top
    scallop = "M0,0 L1920,0 L1920,120 " + "".join(
        f"Q{f(1920 - 120 * i - 60)},190 {f(1920 - 120 * (i + 1))},120 " for i in range(16)) + "Z"
    body.append(P(scallop, PINK, OUT, 6))
    body.append(P("M0,110 " + "".join(f"Q{f(120 * i + 60)},176 {f(120 * (i + 1))},110 " for i in range(16)),
                  "none", GOLD, 8))
    return svg(w, h, "".join(body))


def floor(kind):
    """The stage floor (1920 x 440), in the item colours: planks, checks or stars."""
    w, h = 1920, 440
    body = ["<defs>", lin_grad("fl", [(0, ITEM_SH), (1, ITEM)]), "</defs>",
            P(f"M160,0 L1760,0 L1920,360 L0,360 Z", "url(#fl)", OUT, 6)]
    if kind == 0:
        for i in range(1, 12):
            t = i / 12
            body.append(P(f"M{f(160 + 1600 * t)},0 L{f(1920 * t)},360", "none", OUT, 3, 'opacity="0.35"'))
    elif kind == 1:
        for r in range(4):
            y0, y1 = 90 * r, 90 * (r + 1)
            for c in range(12):
                if (r + c) % 2:
                    continue
                def x(t, y):
                    left = 160 - 160 * y / 360
                    right = 1760 + 160 * y / 360
                    return left + (right - left) * t
                pts = [(x(c / 12, y0), y0), (x((c + 1) / 12, y0), y0), (x((c + 1) / 12, y1), y1), (x(c / 12, y1), y1)]
                body.append(P("M" + " L".join(f"{f(a)},{f(b)}" for a, b in pts) + " Z", WHITE, extra='opacity="0.28"'))
    else:
        for x, y, r in ((300, 280, 26), (620, 120, 20), (900, 250, 30), (1240, 90, 18), (1500, 260, 28),
                        (1760, 300, 20), (420, 60, 14), (1100, 320, 16), (760, 330, 14), (1650, 110, 16)):
            body.append(P(star_path(x, y, r, r * 0.45, round_k=0.2), WHITE, extra='opacity="0.5"'))
    body.append(E(960, 150, 520, 90, WHITE, extra='opacity="0.18"'))
    body.append(R(0, 350, w, 80, 20, GOLD, OUT, 6))
    body.append(R(24, 362, w - 48, 14, 7, WHITE, extra='opacity="0.45"'))
    return svg(w, h, "".join(body))


def audience():
    """Fans in front of the stage (1920 x 320): heads and shoulders, signs in the item colours."""
    w, h = 1920, 320
    body = []
    tones = ["#4B3A78", "#5A4790", "#43346B"]
    for row, (y, n, off) in enumerate(((150, 11, 0), (215, 12, 80))):
        for i in range(n):
            cx = off + 40 + i * 170
            tone = tones[(i + row) % 3]
            if (i + row) % 3 == 0:
                arm_x = cx + 40
                body.append(P(f"M{cx + 20},{y + 40} L{arm_x + 10},{y - 60}", "none", tone, 22))
                body.append(R(arm_x - 40, y - 130, 110, 72, 18, ITEM, OUT, 5))
                body.append(P(heart_like(arm_x + 15, y - 94), WHITE))
            elif (i + row) % 3 == 1:
                body.append(P(f"M{cx - 20},{y + 40} L{cx - 50},{y - 50}", "none", tone, 20))
                body.append(R(cx - 60, y - 120, 18, 80, 9, ITEM, OUT, 4))
                body.append(C(cx - 51, y - 124, 14, WHITE, extra='opacity="0.8"'))
            body.append(P(f"M{cx - 80},{h} C{cx - 80},{y + 40} {cx + 80},{y + 40} {cx + 80},{h} Z", tone))
            body.append(C(cx, y, 48, tone))
    return svg(w, h, "".join(body))


def heart_like(cx, cy):
    return (f"M{cx},{cy + 16} C{cx - 30},{cy - 4} {cx - 16},{cy - 26} {cx},{cy - 10} "
            f"C{cx + 16},{cy - 26} {cx + 30},{cy - 4} {cx},{cy + 16} Z")


def toplights():
    """A truss with lamps (1920 x 260); lamp glass and beams in the item colours."""
    w, h = 1920, 260
    body = ["<defs>", lin_grad("beam", [(0, ITEM, 0.55), (1, ITEM, 0)]), "</defs>",
            R(0, 30, w, 40, 12, "#C9D1DC", OUT, 5)]
    for i in range(0, w, 60):
        body.append(P(f"M{i},34 L{i + 30},66 L{i + 60},34", "none", OUT, 3, 'opacity="0.5"'))
    for i in range(7):
        cx = 180 + i * 260
        body.append(P(f"M{cx - 34},150 L{cx - 140},{h} L{cx + 140},{h} L{cx + 34},150 Z", "url(#beam)"))
        body.append(R(cx - 10, 66, 20, 30, 6, OUT))
        body.append(R(cx - 44, 90, 88, 70, 24, "#4B3A78", OUT, 5))
        body.append(E(cx, 156, 36, 14, ITEM, OUT, 4))
        body.append(E(cx - 10, 152, 12, 5, WHITE, extra='opacity="0.8"'))
    return svg(w, h, "".join(body))


def spotlight():
    """The light that follows a dancer (400 x 900): a soft cone and a pool at the feet."""
    w, h = 400, 900
    body = ["<defs>", lin_grad("cone", [(0, ITEM, 0.0), (0.3, ITEM, 0.3), (1, ITEM, 0.45)]),
            rad_grad("pool", [(0, WHITE, 0.7), (0.5, ITEM, 0.45), (1, ITEM, 0)]), "</defs>",
            P("M170,0 L230,0 L390,820 L10,820 Z", "url(#cone)"),
            E(200, 820, 195, 60, "url(#pool)")]
    return svg(w, h, "".join(body))


# ---------------------------------------------------------------- contest pieces
MOVE_COLOURS = [("#FF8AB0", PINK_DARK), ("#A08CFF", PURPLE_DARK), ("#FFC93C", GOLD_DARK),
                ("#6FD3B8", "#2E9C80"), ("#7FB8FF", "#3F7AD6"), ("#FFA46B", "#D9692E")]


def pose(k):
    """A little dancer in move k's pose, white, in a 160 x 160 frame."""
    c = WHITE
    head = C(80, 44, 17, c)
    body = P("M80,62 L80,104", "none", c, 16)
    arms = {
        0: "M80,72 L56,40 M80,72 L104,40",        # arms up
        1: "M80,74 L48,84 M80,74 L112,64",        # sway
        2: "M80,72 L52,58 M80,72 L108,58",        # hop
        3: "M80,74 L100,50 L112,34 M80,74 L56,90", # wave
        4: "M80,74 L66,60 L80,52 M80,74 L94,60 L80,52",  # clap
        5: "M80,72 L48,72 M80,72 L112,72",        # twirl
    }[k]
    legs = {
        0: "M80,104 L68,132 M80,104 L92,132",
        1: "M80,104 L64,130 M80,104 L96,130",
        2: "M80,104 L64,122 M80,104 L96,122",
        3: "M80,104 L70,132 M80,104 L90,132",
        4: "M80,104 L70,132 M80,104 L92,132",
        5: "M80,104 L80,132 M80,104 L98,120",
    }[k]
    items = [head, body, P(arms, "none", c, 11), P(legs, "none", c, 12)]
    if k == 2:
        items.append(P("M50,140 L110,140", "none", c, 6, 'opacity="0.6"'))
    if k == 4:
        items += [P(sparkle_path(80, 36 - 8, 9), GOLD), P(sparkle_path(60, 44, 6), GOLD)]
    if k == 5:
        items.append(P("M40,100 A44,20 0 1 0 120,100", "none", c, 5, 'opacity="0.7"'))
    if k == 1:
        items.append(P("M30,110 Q40,100 30,90 M130,110 Q120,100 130,90", "none", c, 5, 'opacity="0.7"'))
    return items


def move_icon(k):
    main, dark = MOVE_COLOURS[k]
    body = ["<defs>", lin_grad("g", [(0, main), (1, dark)]), "</defs>",
            C(80, 84, 70, "#000000", extra='opacity="0.15"'),
            C(80, 80, 70, "url(#g)", OUT, 5),
            E(62, 42, 34, 14, WHITE, extra='opacity="0.35"')] + pose(k)
    return svg(160, 160, "".join(body))


def bubble():
    """A thought bubble waiting for a move (160 x 160)."""
    body = [C(80, 84, 70, "#000000", extra='opacity="0.12"'),
            C(80, 80, 70, WHITE, OUT, 5),
            P("M62,62 C62,42 98,42 98,62 C98,76 80,78 80,94", "none", "#C9BDE6", 12),
            C(80, 116, 8, "#C9BDE6")]
    return svg(160, 160, "".join(body))


def marker():
    """The ring around the move being danced (200 x 200)."""
    body = [C(100, 100, 86, "none", GOLD, 12), C(100, 100, 86, "none", WHITE, 4, 'opacity="0.7"')]
    for a in range(0, 360, 45):
        import math
        x = 100 + 94 * math.cos(math.radians(a))
        y = 100 + 94 * math.sin(math.radians(a))
        body.append(P(sparkle_path(x, y, 10), GOLD, OUT, 2))
    return svg(200, 200, "".join(body))


def board():
    """The name board above the stage (760 x 190): a marquee with bulbs."""
    w, h = 760, 190
    body = ["<defs>", lin_grad("face", [(0, "#FF8AB0"), (1, PINK_DARK)]), "</defs>",
            R(10, 18, w - 20, h - 24, 40, "#000000", extra='opacity="0.18"'),
            R(10, 10, w - 20, h - 24, 40, GOLD, OUT, 6),
            R(34, 32, w - 68, h - 68, 26, "url(#face)", OUT, 4)]
    for i in range(13):
        x = 40 + i * (w - 80) / 12
        body.append(C(x, 21, 7, WHITE, OUT, 2))
        body.append(C(x, h - 25, 7, WHITE, OUT, 2))
    return svg(w, h, "".join(body))


def podium():
    """The podium (1500 x 520): second at the left, first in the middle, third at the right."""
    w, h = 1500, 520
    steps = [(60, 200, SILVER, "#A9B3C2", 2), (520, 60, GOLD, GOLD_DARK, 3), (980, 280, BRONZE, "#A9683A", 1)]
    body = [E(750, 500, 720, 24, "#000000", extra='opacity="0.16"')]
    for x, top, col, dark, stars in steps:
        body.append(R(x, top, 460, h - top - 20, 24, col, OUT, 6))
        body.append(R(x, top, 460, 50, 24, dark, OUT, 6))
        body.append(R(x + 20, top + 8, 420, 12, 6, WHITE, extra='opacity="0.5"'))
        for s in range(stars):
            cx = x + 230 + (s - (stars - 1) / 2) * 80
            body.append(P(star_path(cx, top + 140, 32, 14, round_k=0.2), WHITE, OUT, 4))
    return svg(w, h, "".join(body))


# ---------------------------------------------------------------- white icons
def ic_floor(c):
    return [P("M20,50 L76,50 L88,80 L8,80 Z", c), P("M30,50 L24,80 M48,50 L48,80 M66,50 L72,80", "none", "#000000", 3, 'opacity="0.25"')]


def ic_audience(c):
    return [C(28, 40, 12, c), C(68, 40, 12, c), C(48, 30, 13, c),
            P("M8,84 C8,58 48,58 48,84 Z", c), P("M48,84 C48,58 88,58 88,84 Z", c), P("M24,84 C24,50 72,50 72,84 Z", c)]


def ic_lights(c):
    return [R(8, 12, 80, 12, 5, c), R(20, 24, 20, 22, 6, c), R(56, 24, 20, 22, 6, c),
            P("M22,48 L10,86 L50,86 L38,48 Z", c, extra='opacity="0.7"'), P("M58,48 L46,86 L86,86 L74,48 Z", c, extra='opacity="0.7"')]


def ic_skip(c):
    return [P("M14,22 L46,48 L14,74 Z", c), P("M46,22 L78,48 L46,74 Z", c), R(78, 22, 8, 52, 3, c)]


def ic_reset(c):
    return [P("M74,48 A26,26 0 1 1 62,26", "none", c, 11), P("M52,12 L74,24 L56,40 Z", c)]


def ic_dance(c):
    return [C(48, 20, 10, c), P("M48,32 L48,62 M48,40 L26,24 M48,40 L72,30 M48,62 L34,84 M48,62 L66,80", "none", c, 9)]


def main():
    write("stage/backdrop.svg", backdrop())
    for k in range(3):
        write(f"stage/floor_{k}.svg", floor(k))
    write("stage/audience.svg", audience())
    write("stage/toplights.svg", toplights())
    write("stage/spotlight.svg", spotlight())
    for k in range(6):
        write(f"stage/move_{k}.svg", move_icon(k))
    write("stage/bubble.svg", bubble())
    write("stage/marker.svg", marker())
    write("stage/board.svg", board())
    write("stage/podium.svg", podium())
    for name, fn in (("floor", ic_floor), ("audience", ic_audience), ("lights", ic_lights), ("skip", ic_skip),
                     ("reset", ic_reset), ("dance", ic_dance)):
        write(f"ui/icons/{name}.svg", icon(fn))
    write("stage/trophy.svg", trophy())
    write("stage/star_badge.svg", star_badge())
    write("ui/icons/trophy.svg", icon(ic_trophy))


if __name__ == "__main__":
    main()
