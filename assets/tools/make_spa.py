"""Writes the spa art (assets/spa): tools, fruit plates and slices, steamer, tool button
backgrounds, particles, and the spa room backgrounds. Tool drawings are also reused by
the hub cards (make_ui)."""
from art_common import *

S = 256


def soap_g(col="#FF8FB8", dark="#E0608F", light="#FFC2DA"):
    return G([E(128, 196, 92, 18, "#000000", extra='opacity="0.12"'),
              R(40, 96, 176, 92, 40, dark, OUT, 5),
              R(40, 78, 176, 92, 40, col, OUT, 5),
              R(58, 88, 140, 60, 28, light, extra='opacity="0.8"'),
              P(heart_path(128, 116, 20), dark, extra='opacity="0.55"'),
              R(70, 92, 60, 12, 6, "#FFFFFF", extra='opacity="0.7"'),
              C(62, 70, 20, "#FFFFFF", "#C9D6EE", 3.5), C(56, 64, 5, "#E8F6FF"),
              C(96, 56, 13, "#FFFFFF", "#C9D6EE", 3), C(198, 72, 16, "#FFFFFF", "#C9D6EE", 3.5),
              C(216, 46, 9, "#FFFFFF", "#C9D6EE", 3), C(194, 66, 4, "#E8F6FF")])


def shower_g(head="#6CC8FF", head_dark="#3FA4E8", drops=True):
    items = [  # handle from the lower left up to the head
        P("M60,220 L118,130", "none", OUT, 30), P("M60,220 L118,130", "none", "#FFFFFF", 20),
        P("M66,208 L112,138", "none", "#E3E8F2", 5),
        R(100, 118, 40, 28, 10, head_dark, OUT, 4.5, 'transform="rotate(-57 120 132)"'),
        # head: a round cup facing down-left
        P("M118,118 C100,70 140,28 188,38 C226,46 244,92 222,128 Z", head, OUT, 5),
        P("M122,114 C112,84 132,52 168,48", "none", "#FFFFFF", 8, 'opacity="0.55"'),
        E(170, 124, 60, 24, "#FFFFFF", OUT, 5, 'transform="rotate(30 170 124)"'),
    ]
    for (x, y) in ((150, 108), (170, 116), (190, 126), (160, 128), (180, 138), (140, 118), (200, 140)):
        items.append(C(x, y, 3.5, head_dark))
    if drops:
        for (x, y, s) in ((120, 176, 1.0), (150, 196, 0.8), (180, 178, 0.9), (206, 206, 0.7)):
            h, w = 20 * s, 11 * s
            items.append(P(f"M{f(x)},{f(y - h)} C{f(x + w)},{f(y - h * 0.2)} {f(x + w)},{f(y + h * 0.6)} {f(x)},{f(y + h * 0.6)} "
                           f"C{f(x - w)},{f(y + h * 0.6)} {f(x - w)},{f(y - h * 0.2)} {f(x)},{f(y - h)} Z",
                           "#9FDCFF", "#4DA3E0", 3))
    return G(items)


def towel_g(col="#7FD3FF", dark="#52B4EC"):
    return G([E(128, 214, 100, 16, "#000000", extra='opacity="0.12"'),
              # lower fold
              R(30, 128, 196, 80, 26, dark, OUT, 5),
              R(30, 128, 196, 70, 26, col, OUT, 5),
              R(30, 150, 196, 16, 0, "#FFFFFF", extra='opacity="0.9"'),
              # upper fold, shifted
              R(44, 58, 176, 80, 26, dark, OUT, 5),
              R(44, 58, 176, 70, 26, "#FF9EC4", OUT, 5),
              R(44, 80, 176, 16, 0, "#FFFFFF", extra='opacity="0.9"'),
              R(60, 64, 80, 10, 5, "#FFFFFF", extra='opacity="0.6"'),
              P("M58,194 L58,206 M80,196 L80,208 M102,196 L102,208 M124,196 L124,208 M146,196 L146,208 "
                "M168,196 L168,208 M190,196 L190,208", "none", dark, 4)])


def mask_brush_g():
    return G([P("M44,226 L134,122", "none", OUT, 28), P("M44,226 L134,122", "none", "#FF9EC4", 18),
              P("M52,212 L122,130", "none", "#FFFFFF", 4, 'opacity="0.5"'),
              C(44, 226, 6, OUT),
              R(112, 94, 60, 40, 8, "#D8DEE8", OUT, 5, 'transform="rotate(-49 142 114)"'),
              P("M126,96 L136,106 M140,82 L150,92", "none", "#FFFFFF", 4, 'opacity="0.7"'),
              P("M148,62 C170,30 210,22 232,36 C240,62 226,98 194,120 Z", "#F4E2C0", OUT, 5),
              P("M182,44 C204,32 224,30 232,36 C240,62 226,98 194,120 L176,104 C200,88 212,64 182,44 Z",
                MASK_COL, MASK_SH, 3),
              C(214, 52, 5, "#FFFFFF", extra='opacity="0.6"')])


def cucumber_slice_g(cx=128, cy=128, r=100):
    items = [C(cx, cy, r, "#2E8B3A", OUT, 5),
             C(cx, cy, r * 0.86, "#C9F08E"),
             C(cx, cy, r * 0.7, "#E6FFC2"),
             C(cx - r * 0.3, cy - r * 0.32, r * 0.14, "#FFFFFF", extra='opacity="0.5"')]
    import math as m
    for i in range(6):
        a = m.radians(i * 60 + 30)
        items.append(E(cx + r * 0.34 * m.cos(a), cy + r * 0.34 * m.sin(a), r * 0.07, r * 0.12, "#A8D86A",
                       extra=f'transform="rotate({i * 60 + 120} {f(cx + r * 0.34 * m.cos(a))} {f(cy + r * 0.34 * m.sin(a))})"'))
    return G(items)


def orange_slice_g(cx=128, cy=128, r=100):
    import math as m
    items = [C(cx, cy, r, "#FF9A1F", OUT, 5), C(cx, cy, r * 0.88, "#FFF3D6")]
    for i in range(8):
        a0 = m.radians(i * 45 + 4)
        a1 = m.radians(i * 45 + 41)
        ri, ro = r * 0.1, r * 0.8
        d = (f"M{f(cx + ri * m.cos(a0))},{f(cy + ri * m.sin(a0))} L{f(cx + ro * m.cos(a0))},{f(cy + ro * m.sin(a0))} "
             f"A{f(ro)},{f(ro)} 0 0 1 {f(cx + ro * m.cos(a1))},{f(cy + ro * m.sin(a1))} "
             f"L{f(cx + ri * m.cos(a1))},{f(cy + ri * m.sin(a1))} Z")
        items.append(P(d, "#FFB438", "#FFB438", r * 0.06))
    items.append(C(cx - r * 0.34, cy - r * 0.34, r * 0.12, "#FFFFFF", extra='opacity="0.55"'))
    return G(items)


def plate_g(slice_fn):
    items = [E(128, 170, 118, 54, "#000000", extra='opacity="0.12"'),
             E(128, 156, 118, 58, "#FFFFFF", OUT, 5),
             E(128, 156, 84, 38, "#EEF2FA"),
             E(128, 156, 84, 38, "none", "#D6DEEE", 3)]
    for (x, y, r) in ((88, 140, 40), (168, 140, 40), (128, 170, 40)):
        items.append(G([slice_fn(x, y, r)], f'transform="translate({x},{y}) scale(1,0.62) translate({-x},{-y})"'))
    return G(items)


def steamer_g():
    return G([E(128, 232, 92, 14, "#000000", extra='opacity="0.12"'),
              # base and body
              R(56, 196, 144, 36, 16, "#C9B8FF", OUT, 5),
              P("M76,200 C64,150 70,110 128,104 C186,110 192,150 180,200 Z", "#FFFFFF", OUT, 5),
              P("M86,190 C80,156 86,126 112,116", "none", "#E9E2F7", 8),
              R(100, 150, 56, 26, 13, "#7EDCCB", OUT, 4),
              C(116, 163, 5, "#FFFFFF"), C(140, 163, 5, GOLD),
              # neck and nozzle pointing up-right
              P("M128,106 L128,82 C128,60 150,50 170,56", "none", OUT, 24),
              P("M128,106 L128,82 C128,60 150,50 170,56", "none", "#FFFFFF", 14),
              P(round_poly([(160, 44), (200, 30), (210, 76), (164, 72)], 0.28), "#7EDCCB", OUT, 5),
              E(206, 53, 9, 23, "#4FC2AE", OUT, 4, 'transform="rotate(-16 206 53)"'),
              # steam
              P(cloud(228, 44, 12, 8, 2.5), "#FFFFFF", "#D6DEEE", 3, 'opacity="0.9"'),
              P(cloud(238, 20, 8, 7, 2, start=0.5), "#FFFFFF", "#D6DEEE", 3, 'opacity="0.8"')])


def tool_button(state):
    ring = {"normal": PURPLE, "active": GOLD, "disabled": "#B9B3C9"}[state]
    fill = {"normal": "#FFFFFF", "active": "#FFFBEA", "disabled": "#ECE9F2"}[state]
    body = [R(10, 20, 180, 176, 44, "#000000", extra='opacity="0.18"'),
            R(10, 10, 180, 176, 44, ring),
            R(20, 20, 160, 156, 36, fill),
            R(32, 28, 136, 30, 15, "#FFFFFF", extra='opacity="0.7"')]
    if state == "active":
        body.insert(0, R(0, 0, 200, 200, 52, GOLD, extra='opacity="0.35"'))
    return svg(200, 200, "".join(body))


def particle(kind):
    if kind == "foam":
        body = [C(32, 32, 26, "#FFFFFF", "#C9D3EE", 3),
                P("M14,40 A18,18 0 0 0 42,52", "none", "#DCE4F7", 4),
                C(22, 22, 6, "#E8F6FF")]
    elif kind == "drop":
        body = [P("M32,4 C40,18 52,30 52,42 C52,54 43,60 32,60 C21,60 12,54 12,42 C12,30 24,18 32,4 Z",
                  "#9FDCFF", "#4DA3E0", 3),
                E(24, 40, 5, 8, "#FFFFFF", extra='opacity="0.9"'), C(40, 50, 2.5, "#FFFFFF", extra='opacity="0.7"')]
    elif kind == "sparkle":
        body = [P(sparkle_path(32, 32, 30, 0.22), GOLD, GOLD_DARK, 2), P(sparkle_path(32, 32, 14, 0.3), "#FFFFFF")]
    else:  # steam
        body = [f'<defs>{rad_grad("st", [(0, "#FFFFFF", 0.95), (0.7, "#FFFFFF", 0.7), (1, "#FFFFFF", 0)])}</defs>',
                P(cloud(32, 34, 20, 7, 4), "url(#st)")]
    return svg(64, 64, "".join(body))


# ---------------------------------------------------------------- spa room
def spa_room(warm):
    if warm:
        wall_t, wall_b, tile, tile_line, accent, accent2 = "#FFE9F1", "#FFD3E4", "#FFF4F8", "#F6C6D9", "#FF9EC4", "#FFB3CF"
    else:
        wall_t, wall_b, tile, tile_line, accent, accent2 = "#E4F0FF", "#C5DCFF", "#F2F8FF", "#B9CFF2", "#7FB4FF", "#A9CBFF"
    body = ["<defs>", lin_grad("wall", [(0, wall_t), (1, wall_b)]),
            lin_grad("floor", [(0, shade(tile_line, 0.2)), (1, tile_line)]),
            rad_grad("glow", [(0, "#FFFFFF", 0.7), (1, "#FFFFFF", 0)]), "</defs>",
            R(0, 0, 1920, 1080, 0, "url(#wall)")]
    # wall tiles on the lower half
    body.append(R(0, 560, 1920, 400, 0, tile))
    for x in range(0, 1921, 120):
        body.append(P(f"M{x},560 L{x},960", "none", tile_line, 4))
    for y in range(560, 961, 100):
        body.append(P(f"M0,{y} L1920,{y}", "none", tile_line, 4))
    body.append(R(0, 546, 1920, 24, 0, accent, OUT, 0.1))
    body.append(R(0, 546, 1920, 8, 0, "#FFFFFF", extra='opacity="0.5"'))
    body.append(R(0, 960, 1920, 120, 0, "url(#floor)"))
    body.append(R(0, 956, 1920, 10, 0, OUT, extra='opacity="0.15"'))
    # soft light behind the character
    body.append(E(960, 480, 560, 420, "url(#glow)"))
    # window with a round top, left
    body.append(P("M150,470 L150,230 C150,120 390,120 390,230 L390,470 Z", "#FFFFFF", OUT, 6))
    body.append(P("M170,452 L170,236 C170,146 370,146 370,236 L370,452 Z", "#CFEFFF"))
    body.append(P("M270,150 L270,452 M170,300 L370,300", "none", "#FFFFFF", 10))
    body.append(P("M190,420 C230,380 260,360 300,330", "none", "#FFFFFF", 14, 'opacity="0.5"'))
    body.append(R(130, 466, 280, 26, 12, "#FFFFFF", OUT, 5))
    # shelf with rolled towels and bottles, right
    body.append(R(1480, 340, 340, 22, 10, "#E8C9A8", OUT, 5))
    body.append(R(1480, 520, 340, 22, 10, "#E8C9A8", OUT, 5))
    for i, col in enumerate((accent, "#FFFFFF", accent2)):
        x = 1520 + i * 92
        body.append(C(x + 40, 478, 42, col, OUT, 5))
        body.append(C(x + 40, 478, 22, shade(col, -0.1), OUT, 3))
        body.append(C(x + 40, 478, 8, shade(col, -0.2)))
    for i, (col, h) in enumerate((("#7EDCCB", 110), (accent, 86), ("#FFC93C", 98), ("#C9B8FF", 76))):
        x = 1510 + i * 80
        body.append(R(x, 340 - h, 56, h, 18, col, OUT, 5))
        body.append(R(x + 14, 340 - h - 24, 28, 28, 8, "#FFFFFF", OUT, 4))
        body.append(R(x + 10, 340 - h + 20, 12, h - 40, 6, "#FFFFFF", extra='opacity="0.45"'))
    # plants in pots at both sides of the floor
    for (x, flip) in ((120, 1), (1800, -1)):
        leaves = []
        for (a, l) in ((-40, 150), (-15, 190), (10, 170), (35, 140), (-60, 110), (55, 120)):
            leaves.append(E(0, -l / 2, 26, l / 2, "#6CCB7E", OUT, 5, f'transform="rotate({a * flip})"'))
            leaves.append(P(f"M0,-8 L0,{-l + 20}", "none", "#4FAE63", 4, f'transform="rotate({a * flip})"'))
        body.append(G(leaves, f'transform="translate({x},880)"'))
        body.append(P(f"M{x - 70},870 L{x + 70},870 L{x + 54},1000 L{x - 54},1000 Z", "#FFFFFF", OUT, 6))
        body.append(R(x - 78, 856, 156, 30, 12, accent, OUT, 6))
    # hanging sparkles and bubbles
    for (x, y, r) in ((620, 140, 22), (1320, 110, 26), (980, 70, 16), (520, 330, 14), (1420, 300, 16)):
        body.append(P(sparkle_path(x, y, r), "#FFFFFF", extra='opacity="0.9"'))
    for (x, y, r) in ((700, 240, 30), (1240, 220, 24), (460, 120, 18), (1560, 150, 20)):
        body.append(C(x, y, r, "#FFFFFF", "#FFFFFF", 3, 'fill-opacity="0.25" stroke-opacity="0.8"'))
        body.append(C(x - r * 0.35, y - r * 0.35, r * 0.2, "#FFFFFF", extra='opacity="0.9"'))
    return svg(1920, 1080, "".join(body))


def one(g):
    return svg(S, S, g)


def main():
    write("spa/soap.svg", one(soap_g()))
    write("spa/shower.svg", one(shower_g()))
    write("spa/rinse_shower.svg", one(shower_g("#7EE0B8", "#43BE8E")))
    write("spa/towel.svg", one(towel_g()))
    write("spa/mask_brush.svg", one(mask_brush_g()))
    write("spa/cucumber_slice.svg", one(cucumber_slice_g()))
    write("spa/orange_slice.svg", one(orange_slice_g()))
    write("spa/plate_cucumber.svg", one(plate_g(cucumber_slice_g)))
    write("spa/plate_orange.svg", one(plate_g(orange_slice_g)))
    write("spa/steamer.svg", one(steamer_g()))
    for st in ("normal", "active", "disabled"):
        write(f"spa/tool_button_{st}.svg", tool_button(st))
    for k in ("foam", "drop", "sparkle", "steam"):
        write(f"spa/particle_{k}.svg", particle(k))
    write("spa/room_warm.svg", spa_room(True))
    write("spa/room_cool.svg", spa_room(False))


if __name__ == "__main__":
    main()
