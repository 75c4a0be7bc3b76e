"""Writes the interface art (assets/ui): logo, backgrounds, buttons, icons, panels,
progress bar, hub cards, pedestal, lock and video badges, hands, loading picture."""
import random
from art_common import *
from lettering import lettering_path


# ---------------------------------------------------------------- backgrounds
def background(warm):
    top, bottom = (WARM_TOP, WARM_BOTTOM) if warm else (COOL_TOP, COOL_BOTTOM)
    rnd = random.Random(7 if warm else 11)
    deco = "#FFFFFF"
    accent = "#FF9EC0" if warm else "#9DB8FF"
    body = ["<defs>", lin_grad("bg", [(0, top), (1, bottom)]),
            rad_grad("glow", [(0, "#FFFFFF", 0.55), (1, "#FFFFFF", 0)]),
            rad_grad("bub", [(0, "#FFFFFF", 0.05), (0.8, "#FFFFFF", 0.18), (1, "#FFFFFF", 0.5)]),
            "</defs>",
            R(0, 0, 1920, 1080, 0, "url(#bg)"),
            E(960, 380, 900, 520, "url(#glow)")]
    # soft big circles in the corners
    for (x, y, r, op) in ((120, 160, 260, 0.22), (1820, 120, 220, 0.2), (1760, 980, 300, 0.22),
                          (140, 1000, 240, 0.2), (980, 1160, 360, 0.16)):
        body.append(C(x, y, r, deco, extra=f'opacity="{op}"'))
    # a wavy band along the bottom
    wave = "M0,900 C240,850 420,950 700,910 C980,870 1140,960 1420,915 C1640,880 1800,930 1920,900 L1920,1080 L0,1080 Z"
    body.append(P(wave, deco, extra='opacity="0.28"'))
    # bubbles, kept to the edges so the centre stays calm
    spots = [(90, 420, 44), (250, 300, 26), (310, 700, 34), (160, 820, 22), (1660, 380, 40), (1780, 560, 26),
             (1600, 760, 36), (1850, 300, 18), (520, 140, 24), (1400, 120, 30), (720, 980, 20), (1220, 1000, 26),
             (420, 520, 16), (1500, 540, 18), (60, 620, 18), (1880, 760, 20)]
    for x, y, r in spots:
        body.append(C(x, y, r, "url(#bub)", "#FFFFFF", 3, 'stroke-opacity="0.7"'))
        body.append(P(f"M{f(x - r * 0.55)},{f(y - r * 0.2)} A{f(r * 0.6)},{f(r * 0.6)} 0 0 1 {f(x - r * 0.1)},{f(y - r * 0.6)}",
                      "none", "#FFFFFF", max(3, r * 0.14), 'opacity="0.9"'))
    # sparkles
    for x, y, r in ((380, 230, 22), (1530, 250, 26), (230, 560, 16), (1720, 660, 18), (860, 110, 14),
                    (1080, 80, 18), (600, 860, 16), (1320, 860, 20), (90, 260, 12), (1860, 900, 14)):
        body.append(P(sparkle_path(x, y, r), "#FFFFFF", extra='opacity="0.85"'))
    # hearts (warm) or stars (cool), faint
    for i, (x, y, s, a) in enumerate(((200, 120, 22, -15), (1700, 220, 18, 12), (330, 930, 20, 10),
                                      (1560, 960, 24, -8), (1840, 460, 16, 18), (60, 760, 16, -12),
                                      (660, 320, 12, 8), (1260, 300, 12, -10))):
        shape = heart_path(x, y, s) if warm else star_path(x, y, s * 1.2, s * 0.55, round_k=0.2)
        body.append(P(shape, accent, extra=f'opacity="0.35" transform="rotate({a} {x} {y})"'))
    return svg(1920, 1080, "".join(body))


# ---------------------------------------------------------------- buttons
def button_rect(col, dark, pressed=False):
    w, h, r = 360, 120, 32
    off = 4 if pressed else 0
    body = ["<defs>", lin_grad("b", [(0, shade(col, 0.18)), (1, col)]) if not pressed else lin_grad("b", [(0, dark), (1, shade(dark, -0.05))]),
            lin_grad("hl", [(0, "#FFFFFF", 0.6), (1, "#FFFFFF", 0.0)]), "</defs>"]
    body.append(R(4, 14, w - 8, h - 20, r, "#000000", extra='opacity="0.19"'))             # drop shadow
    body.append(R(4, 8 + off, w - 8, h - 20, r, shade(dark, -0.12)))                      # rim
    body.append(R(4, 2 + off, w - 8, h - 22, r, "url(#b)"))
    body.append(R(18, 8 + off, w - 36, 34, 17, "url(#hl)"))                               # top highlight
    body.append(C(40, 30 + off, 6, "#FFFFFF", extra='opacity="0.7"'))
    return svg(w, h, "".join(body))


def button_circle(col, dark, pressed=False):
    s = 140
    off = 4 if pressed else 0
    body = ["<defs>", lin_grad("b", [(0, shade(col, 0.18)), (1, col)]) if not pressed else lin_grad("b", [(0, dark), (1, shade(dark, -0.05))]),
            lin_grad("hl", [(0, "#FFFFFF", 0.65), (1, "#FFFFFF", 0)]), "</defs>",
            C(70, 76, 62, "#000000", extra='opacity="0.19"'),
            C(70, 72 + off * 0.5, 62, shade(dark, -0.12)),
            C(70, 66 + off, 62, "url(#b)"),
            E(70, 38 + off, 40, 22, "url(#hl)"),
            C(38, 46 + off, 5, "#FFFFFF", extra='opacity="0.7"')]
    return svg(s, s, "".join(body))


# ---------------------------------------------------------------- icons (white, 96 x 96)
def icon(items_fn):
    """Icon drawn twice: a soft dark copy 3 px lower, then the white one."""
    shadow = G(items_fn("#000000"), 'transform="translate(0,3)" opacity="0.18"')
    return svg(96, 96, shadow + G(items_fn("#FFFFFF")))


def ic_play(c):
    return [P(round_poly([(30, 14), (82, 48), (30, 82)], 0.2), c)]


def ic_next(c):
    return [P("M18,48 L70,48 M50,26 L74,48 L50,70", "none", c, 14)]


def ic_back(c):
    return [P("M78,48 L26,48 M46,26 L22,48 L46,70", "none", c, 14)]


def ic_home(c):
    return [P(round_poly([(48, 14), (84, 44), (74, 44), (74, 80), (22, 80), (22, 44), (12, 44)], 0.12), c),
            R(40, 56, 16, 24, 6, "#000000", extra='opacity="0.25"') if c == "#FFFFFF" else ""]


def speaker(c):
    return P(round_poly([(14, 38), (30, 38), (50, 20), (50, 76), (30, 58), (14, 58)], 0.15), c)


def ic_sound_on(c):
    return [speaker(c), P("M62,36 Q70,48 62,60", "none", c, 8), P("M72,26 Q88,48 72,70", "none", c, 8)]


def ic_sound_off(c):
    return [speaker(c), P("M62,36 L84,60 M84,36 L62,60", "none", c, 9)]


def ic_privacy(c):
    shield = "M48,12 C60,20 72,22 82,22 C82,52 72,74 48,86 C24,74 14,52 14,22 C24,22 36,20 48,12 Z"
    items = [P(shield, c)]
    if c == "#FFFFFF":
        items.append(P("M34,48 L44,58 L62,38", "none", PURPLE, 8))
    return items


def ic_rate(c):
    return [P(star_path(48, 50, 40, 18, round_k=0.16), c)]


def ic_close(c):
    return [P("M26,26 L70,70 M70,26 L26,70", "none", c, 15)]


def ic_confirm(c):
    return [P("M20,50 L40,70 L76,30", "none", c, 15)]


def ic_cancel(c):
    return [C(48, 48, 32, "none", c, 10), P("M36,36 L60,60 M60,36 L36,60", "none", c, 10)]


def ic_settings(c):
    import math as m
    pts = []
    for i in range(32):
        a = m.radians(i * 11.25 + 5.6)
        r = 40 if (i // 2) % 2 == 0 else 30
        pts.append((48 + r * m.cos(a), 48 + r * m.sin(a)))
    d = round_poly(pts, 0.2)
    return [P(d + f" M{48 + 13},48 A13,13 0 1 0 {48 - 13},48 A13,13 0 1 0 {48 + 13},48 Z", c,
              extra='fill-rule="evenodd"')]


def lock_badge():
    body = ["<defs>", lin_grad("g", [(0, "#FFE27A"), (1, GOLD)]), "</defs>",
            C(48, 52, 44, "#000000", extra='opacity="0.18"'),
            C(48, 48, 44, "#FFFFFF"),
            C(48, 48, 38, "#FFF3C4"),
            P("M34,44 L34,34 C34,22 62,22 62,34 L62,44", "none", GOLD_DARK, 9),
            P("M34,44 L34,34 C34,22 62,22 62,34 L62,44", "none", "#E8EDF4", 4),
            R(24, 40, 48, 38, 10, "url(#g)", GOLD_DARK, 4),
            R(30, 44, 36, 8, 4, "#FFFFFF", extra='opacity="0.55"'),
            C(48, 58, 6, "#8A5A00"), R(45, 58, 6, 12, 3, "#8A5A00")]
    return svg(96, 96, "".join(body))


def video_badge():
    body = ["<defs>", lin_grad("g", [(0, "#FF8AAE"), (1, PINK)]), "</defs>",
            R(6, 16, 84, 70, 20, "#000000", extra='opacity="0.18"'),
            R(6, 10, 84, 70, 20, "#FFFFFF"),
            R(12, 16, 72, 58, 16, "url(#g)"),
            R(18, 20, 60, 14, 7, "#FFFFFF", extra='opacity="0.35"'),
            P(round_poly([(40, 30), (62, 45), (40, 60)], 0.2), "#FFFFFF")]
    return svg(96, 96, "".join(body))


# ---------------------------------------------------------------- hands
HAND = ("M40,30 C40,14 62,14 62,30 L62,64 C64,56 80,56 80,66 C82,60 96,60 96,70 C98,66 110,66 110,78 "
        "L110,106 C110,128 96,142 74,142 L66,142 C52,142 42,134 36,124 L18,100 C10,88 26,78 36,88 L40,92 Z")


def hand_body(x=0, y=0, rot=0):
    g = [P(HAND, "#FFFFFF", OUT, 6),
         P("M80,68 L80,84 M96,72 L96,86", "none", OUT, 4, 'opacity="0.45"'),
         P("M46,34 C46,26 54,24 56,28", "none", "#DCD5EA", 4),
         R(52, 130, 48, 24, 9, PURPLE, OUT, 5),
         R(58, 135, 24, 5, 2.5, "#FFFFFF", extra='opacity="0.5"')]
    return G(g, f'transform="translate({x},{y}) rotate({rot} 60 90)"')


def hand():
    return svg(170, 190, hand_body(14, 16, -15))


def tap_hand():
    ripple = [C(62, 44, 26, "none", "#FFFFFF", 6, 'opacity="0.95"'),
              C(62, 44, 40, "none", "#FFFFFF", 4, 'opacity="0.6"'),
              C(62, 44, 12, "#FFFFFF", extra='opacity="0.9"'),
              P(sparkle_path(18, 20, 10), GOLD), P(sparkle_path(112, 26, 8), GOLD)]
    return svg(180, 220, G(ripple, 'transform="translate(1,-8)"') + hand_body(12, 14, 0))


# ---------------------------------------------------------------- panels, bars, pedestal
def panel():
    w, h = 800, 600
    body = [R(8, 20, w - 16, h - 28, 32, "#3A2A4D", extra='opacity="0.16"'),
            R(8, 8, w - 16, h - 28, 32, "#FFFFFF"),
            R(8, 8, w - 16, h - 28, 32, "none", "#F1E9FF", 4)]
    return svg(w, h, "".join(body))


def progress_frame():
    w, h = 600, 64
    body = ["<defs>", lin_grad("t", [(0, "#E9E2F5"), (1, "#FFFFFF")]), "</defs>",
            R(2, 8, w - 4, h - 10, 27, "#000000", extra='opacity="0.15"'),
            R(2, 2, w - 4, h - 10, 27, "#FFFFFF", "#FFFFFF", 2),
            R(12, 10, w - 24, h - 26, 19, "url(#t)"),
            R(12, 10, w - 24, h - 26, 19, "none", "#D8CCF0", 3)]
    return svg(w, h, "".join(body))


def progress_fill():
    w, h = 600, 64
    stripes = "".join(P(f"M{x},10 L{x + 22},10 L{x + 4},48 L{x - 18},48 Z", "#FFFFFF", extra='opacity="0.18"')
                      for x in range(30, 600, 48))
    body = ["<defs>", lin_grad("f", [(0, "#FF8AB0"), (1, PINK)], 0, 0, 1, 0),
            f'<clipPath id="c"><rect x="12" y="10" width="{w - 24}" height="{h - 26}" rx="19"/></clipPath>',
            "</defs>",
            G([R(12, 10, w - 24, h - 26, 19, "url(#f)"), stripes,
               R(22, 14, w - 44, 10, 5, "#FFFFFF", extra='opacity="0.45"'),
               R(12, 38, w - 24, 10, 0, PINK_DARK, extra='opacity="0.35"')], 'clip-path="url(#c)"')]
    return svg(w, h, "".join(body))


def pedestal():
    w, h = 520, 220
    body = ["<defs>", lin_grad("side", [(0, PURPLE), (1, PURPLE_DARK)]),
            lin_grad("top", [(0, "#FFFFFF"), (1, "#FFD9E8")]), "</defs>",
            E(260, 184, 240, 30, "#000000", extra='opacity="0.16"'),
            P("M30,80 L30,150 C30,190 490,190 490,150 L490,80 Z", "url(#side)", OUT, 5),
            P("M30,120 C30,160 490,160 490,120", "none", GOLD, 8),
            E(260, 80, 230, 52, "url(#top)", OUT, 5),
            E(260, 80, 190, 38, "none", "#FFB3CF", 5),
            E(200, 66, 70, 12, "#FFFFFF", extra='opacity="0.8"'),
            P(star_path(260, 150, 16, 7, round_k=0.2), GOLD, GOLD_DARK, 2),
            P(sparkle_path(120, 150, 8), "#FFFFFF", extra='opacity="0.8"'),
            P(sparkle_path(400, 150, 8), "#FFFFFF", extra='opacity="0.8"')]
    return svg(w, h, "".join(body))


# ---------------------------------------------------------------- logo
def logo():
    w, h = 1000, 460
    body = ["<defs>", lin_grad("pk", [(0, "#FF8FB5"), (0.55, PINK), (1, PINK_DARK)]),
            lin_grad("gd", [(0, "#FFF0A8"), (0.5, GOLD), (1, "#FFA800")]),
            lin_grad("st", [(0, "#FFF3B0"), (1, GOLD)]), "</defs>"]
    # a big soft star behind the second word
    body.append(P(star_path(770, 300, 150, 70, round_k=0.16), "#FFFFFF", extra='opacity="0.55"'))

    # The lettering as outlines of the game's bold font (no text layout when drawn):
    # each word's path once in <defs>, drawn four times.
    def word(name, text, x, y, size, fill):
        body.insert(body.index("</defs>"), f'<path id="{name}" d="{lettering_path(text, x, y, size)}"/>')
        join = 'stroke-linejoin="round"'
        return (f'<use href="#{name}" fill="{OUT}" stroke="{OUT}" stroke-width="30" {join} transform="translate(0,10)"/>'
                f'<use href="#{name}" fill="{OUT}" stroke="{OUT}" stroke-width="30" {join}/>'
                f'<use href="#{name}" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="16" {join}/>'
                f'<use href="#{name}" fill="{fill}"/>')

    body.append(word("w1", "Makeover", 500, 190, 170, "url(#pk)"))
    body.append(word("w2", "Star", 470, 390, 190, "url(#gd)"))
    # shine on the letters
    body.append(P("M110,104 Q300,70 520,92", "none", "#FFFFFF", 10, 'opacity="0.5"'))
    # star badge after "Star"
    body.append(P(star_path(800, 316, 84, 40, round_k=0.16), OUT, OUT, 26, 'transform="translate(0,8)"'))
    body.append(P(star_path(800, 316, 84, 40, round_k=0.16), "url(#st)", "#FFFFFF", 12))
    body.append(P(star_path(800, 316, 84, 40, round_k=0.16), "none", OUT, 4))
    body.append(E(780, 300, 8, 11, OUT))
    body.append(E(818, 300, 8, 11, OUT))
    body.append(C(777, 296, 3, "#FFFFFF"))
    body.append(C(815, 296, 3, "#FFFFFF"))
    body.append(P("M786,326 Q799,338 812,326", "none", OUT, 5))
    body.append(E(768, 322, 8, 5, "#FF8FA8", extra='opacity="0.7"'))
    body.append(E(830, 322, 8, 5, "#FF8FA8", extra='opacity="0.7"'))
    for (x, y, r) in ((70, 60, 26), (940, 70, 22), (930, 420, 18), (120, 400, 20), (640, 40, 16)):
        body.append(P(sparkle_path(x, y, r), "#FFFFFF", OUT, 4))
        body.append(P(sparkle_path(x, y, r * 0.55), GOLD))
    body.append(P(heart_path(60, 250, 16), PINK, OUT, 4))
    return svg(w, h, "".join(body))


# ---------------------------------------------------------------- hub cards (420 x 520)
import make_spa


def lipstick_g():
    return G([R(-30, 40, 60, 90, 12, GOLD, OUT, 5), R(-22, 48, 12, 74, 6, "#FFFFFF", extra='opacity="0.5"'),
              R(-36, 20, 72, 30, 10, "#FFE27A", OUT, 5),
              P("M-24,22 L-24,-40 C-24,-60 0,-80 24,-66 L24,22 Z", PINK, OUT, 5),
              P("M-14,14 L-14,-38 C-14,-48 -6,-56 2,-58", "none", "#FFFFFF", 6, 'opacity="0.5"')])


def palette_g():
    items = [E(0, 10, 110, 78, "#C9B8FF", OUT, 5), E(0, 0, 110, 78, "#FFFFFF", OUT, 5)]
    for (x, y, c) in ((-54, -22, "#FF7BA5"), (0, -34, "#9C7BFF"), (54, -22, "#5CB8FF"),
                      (-40, 28, "#FFC93C"), (40, 28, "#3CCBB0")):
        items += [C(x, y, 24, c, OUT, 4), C(x - 8, y - 8, 6, "#FFFFFF", extra='opacity="0.6"')]
    return G(items)


def brush_g():
    return G([P("M0,110 L0,0", "none", OUT, 22), P("M0,110 L0,0", "none", PURPLE, 13),
              R(-14, -24, 28, 30, 6, "#D8DEE8", OUT, 4),
              P("M-14,-24 C-20,-60 -6,-86 0,-92 C6,-86 20,-60 14,-24 Z", "#FFB3CF", OUT, 5)])


def dress_g(col=PINK, dark=PINK_DARK):
    return G([P("M0,-150 C-14,-150 -14,-130 0,-128", "none", OUT, 6),
              P("M-90,-96 L0,-128 L90,-96", "none", "#C9D1DC", 10),
              P("M-90,-96 L0,-128 L90,-96", "none", OUT, 3),
              P("M-40,-110 C-30,-96 30,-96 40,-110 C52,-80 50,-50 40,-20 C70,20 96,70 110,120 "
                "Q90,140 66,128 Q44,146 22,130 Q0,146 -22,130 Q-44,146 -66,128 Q-90,140 -110,120 "
                "C-96,70 -70,20 -40,-20 C-50,-50 -52,-80 -40,-110 Z", col, OUT, 6),
              P("M-42,-24 Q0,-10 42,-24 L44,0 Q0,14 -44,0 Z", dark, OUT, 4),
              P(star_path(0, -60, 18, 8, round_k=0.2), "#FFFFFF"),
              P("M-30,20 C-50,60 -66,90 -76,118", "none", "#FFFFFF", 6, 'opacity="0.4"'),
              P("M0,14 L0,136", "none", dark, 5)])


def mic_g():
    return G([P("M0,40 L0,120", "none", OUT, 16), P("M0,40 L0,120", "none", "#C9D1DC", 8),
              E(0, 124, 44, 12, "#C9D1DC", OUT, 5),
              P("M-22,26 L22,26 L10,56 L-10,56 Z", "#5A4A7A", OUT, 5),
              C(0, -6, 40, "#DCE2EC", OUT, 5),
              P("M-30,-18 L30,-18 M-38,-2 L38,-2 M-32,14 L32,14", "none", "#9AA5B4", 4),
              C(-14, -22, 8, "#FFFFFF", extra='opacity="0.8"')])


def card(kind):
    w, h = 420, 520
    cols = {"spa": ("#C8F5EA", "#7EDCCB"), "makeup": ("#FFD9EA", "#FF9EC7"),
            "dressup": ("#E6DCFF", "#B39DFF"), "stage": ("#7A68E6", "#3F2F8F")}[kind]
    label = {"spa": "Spa", "makeup": "Makeup", "dressup": "Dress Up", "stage": "Stage"}[kind]
    body = ["<defs>", lin_grad("bg", [(0, cols[0]), (1, cols[1])]),
            rad_grad("gl", [(0, "#FFFFFF", 0.8), (1, "#FFFFFF", 0)]),
            f'<clipPath id="in"><rect x="22" y="22" width="{w - 44}" height="{h - 58}" rx="26"/></clipPath>',
            "</defs>",
            R(8, 22, w - 16, h - 26, 36, "#000000", extra='opacity="0.2"'),
            R(8, 8, w - 16, h - 26, 36, "#FFFFFF"),
            R(22, 22, w - 44, h - 58, 26, "url(#bg)")]
    art = []
    if kind != "stage":
        art.append(C(210, 200, 150, "url(#gl)"))
    if kind == "spa":
        art += [C(300, 300, 70, "#FFFFFF", extra='opacity="0.3"'),
                G([make_spa.towel_g()], 'transform="translate(40,170) scale(0.9)"'),
                G([make_spa.soap_g()], 'transform="translate(90,60) scale(0.95)"'),
                G([make_spa.cucumber_slice_g(0, 0, 46)], 'transform="translate(330,330)"'),
                G([make_spa.cucumber_slice_g(0, 0, 34)], 'transform="translate(80,340)"')]
    elif kind == "makeup":
        art += [G([palette_g()], 'transform="translate(190,300) scale(0.95)"'),
                G([lipstick_g()], 'transform="translate(310,170) rotate(18) scale(1.1)"'),
                G([brush_g()], 'transform="translate(100,190) rotate(-20) scale(1.05)"')]
    elif kind == "dressup":
        art += [G([dress_g()], 'transform="translate(210,220) scale(1.05)"'),
                P(heart_path(340, 110, 22), "#FFFFFF", OUT, 4), P(heart_path(80, 330, 16), PINK, OUT, 4)]
    else:
        # spotlights, curtains, stars, a microphone
        art += [P("M90,22 L30,420 L190,420 Z", "#FFFFFF", extra='opacity="0.16"'),
                P("M330,22 L230,420 L390,420 Z", "#FFFFFF", extra='opacity="0.16"'),
                E(210, 400, 180, 40, "#FFE27A", extra='opacity="0.35"'),
                P("M22,22 L130,22 C120,80 90,120 60,140 C80,200 70,300 22,380 Z", "#FF5C7A", OUT, 5),
                P("M398,22 L290,22 C300,80 330,120 360,140 C340,200 350,300 398,380 Z", "#FF5C7A", OUT, 5),
                P("M50,40 C60,100 60,200 40,320 M370,40 C360,100 360,200 380,320", "none", "#E03A5E", 6),
                R(22, 22, 376, 34, 0, "#FFC93C", OUT, 4),
                G([mic_g()], 'transform="translate(210,250) scale(1.15)"')]
        for (x, y, r) in ((120, 200, 22), (310, 180, 18), (160, 110, 12), (270, 100, 14)):
            art.append(P(star_path(x, y, r, r * 0.45, round_k=0.18), GOLD, GOLD_DARK, 3))
    for (x, y, r) in ((60, 70, 14), (370, 260, 12), (250, 60, 10)):
        art.append(P(sparkle_path(x, y, r), "#FFFFFF"))
    body.append(G(art, 'clip-path="url(#in)"'))
    # label ribbon
    body.append(R(40, 400, w - 80, 84, 42, "#000000", extra='opacity="0.18" transform="translate(0,6)"'))
    body.append(R(40, 400, w - 80, 84, 42, PINK, OUT, 5))
    body.append(R(60, 408, w - 120, 24, 12, "#FFFFFF", extra='opacity="0.35"'))
    # The label as outlines of the game's bold font (no text layout when drawn): its path
    # once in <defs>, drawn as a soft shadow and in white.
    body.insert(body.index("</defs>"), f'<path id="label" d="{lettering_path(label, 210, 458, 46)}"/>')
    body.append('<use href="#label" fill="#000000" opacity="0.25" transform="translate(0,3)"/>')
    body.append('<use href="#label" fill="#FFFFFF"/>')
    return svg(w, h, "".join(body))


def loading():
    w, h = 800, 560
    body = ["<defs>", lin_grad("m", [(0, "#E9F6FF"), (1, "#C9E6FF")]),
            lin_grad("fr", [(0, "#FFB3CF"), (1, PINK)]), "</defs>",
            E(400, 520, 330, 26, "#000000", extra='opacity="0.12"'),
            # table
            R(80, 430, 640, 44, 22, "#FFFFFF", OUT, 6), R(100, 470, 600, 40, 16, "#F2D9E6", OUT, 6),
            # mirror with bulbs
            R(230, 40, 340, 380, 170, "url(#fr)", OUT, 6),
            R(260, 70, 280, 320, 140, "url(#m)", OUT, 5),
            P("M300,150 C320,110 360,96 400,96", "none", "#FFFFFF", 14, 'opacity="0.7"'),
            P("M300,190 L330,160", "none", "#FFFFFF", 10, 'opacity="0.6"'),
            P(star_path(400, 236, 84, 38, round_k=0.16), GOLD, GOLD_DARK, 5),
            E(382, 226, 7, 10, OUT), E(418, 226, 7, 10, OUT), C(380, 222, 3, "#FFFFFF"), C(416, 222, 3, "#FFFFFF"),
            P("M388,250 Q400,260 412,250", "none", OUT, 5)]
    import math as m
    for i in range(11):
        a = m.radians(180 + i * 18)
        x = 400 + 186 * m.cos(a) * (1 if i in (0, 10) else 1)
        y = 210 + 186 * m.sin(a)
        body += [C(x, y, 14, "#FFF6C9", GOLD_DARK, 3.5), C(x - 4, y - 4, 4, "#FFFFFF")]
    for y in (250, 310, 370):
        for x in (214, 586):
            body += [C(x, y, 14, "#FFF6C9", GOLD_DARK, 3.5), C(x - 4, y - 4, 4, "#FFFFFF")]
    body += [G([lipstick_g()], 'transform="translate(150,360) scale(0.75)"'),
             G([brush_g()], 'transform="translate(660,340) rotate(12) scale(0.8)"'),
             P("M600,430 L600,392 C600,372 640,372 640,392 L640,430 Z", "#C9B8FF", OUT, 5),
             R(610, 360, 20, 16, 4, GOLD, OUT, 4),
             C(700, 410, 18, "#FF9EC4", OUT, 4)]
    for (x, y, r) in ((150, 90, 22), (650, 70, 26), (690, 230, 16), (110, 250, 14)):
        body.append(P(sparkle_path(x, y, r), "#FFFFFF", OUT, 3.5))
    return svg(w, h, "".join(body))


def main():
    write("ui/background_warm.svg", background(True))
    write("ui/background_cool.svg", background(False))
    write("ui/button_primary.svg", button_rect(PINK, PINK_DARK))
    write("ui/button_primary_pressed.svg", button_rect(PINK, PINK_DARK, True))
    write("ui/button_secondary.svg", button_rect(PURPLE, PURPLE_DARK))
    write("ui/button_secondary_pressed.svg", button_rect(PURPLE, PURPLE_DARK, True))
    write("ui/button_circle_primary.svg", button_circle(PINK, PINK_DARK))
    write("ui/button_circle_primary_pressed.svg", button_circle(PINK, PINK_DARK, True))
    write("ui/button_circle_secondary.svg", button_circle(PURPLE, PURPLE_DARK))
    write("ui/button_circle_secondary_pressed.svg", button_circle(PURPLE, PURPLE_DARK, True))
    for name, fn in (("play", ic_play), ("next", ic_next), ("back", ic_back), ("home", ic_home),
                     ("sound_on", ic_sound_on), ("sound_off", ic_sound_off), ("privacy", ic_privacy),
                     ("rate", ic_rate), ("close", ic_close), ("confirm", ic_confirm), ("cancel", ic_cancel),
                     ("settings", ic_settings)):
        write(f"ui/icons/{name}.svg", icon(fn))
    write("ui/icons/lock.svg", lock_badge())
    write("ui/icons/video.svg", video_badge())
    write("ui/hand.svg", hand())
    write("ui/tap_hand.svg", tap_hand())
    write("ui/panel.svg", panel())
    write("ui/progress_frame.svg", progress_frame())
    write("ui/progress_fill.svg", progress_fill())
    write("ui/pedestal.svg", pedestal())
    write("ui/logo.svg", logo())
    for k in ("spa", "makeup", "dressup", "stage"):
        write(f"ui/cards/card_{k}.svg", card(k))
    write("ui/loading.svg", loading())


if __name__ == "__main__":
    main()
