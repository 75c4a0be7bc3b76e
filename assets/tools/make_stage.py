"""Writes the art of the stage, the award and the achievements (assets/stage, the
trophy icon): trophies, podium, stage layers with palette variants, move icons."""
from art_common import (G, GOLD, GOLD_DARK, ITEM, ITEM_SH, OUT, PINK, PINK_DARK, PURPLE, PURPLE_DARK,
                        WHITE, C, E, P, R, lin_grad, rad_grad, sparkle_path, star_path, svg, write)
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


def main():
    write("stage/trophy.svg", trophy())
    write("stage/star_badge.svg", star_badge())
    write("ui/icons/trophy.svg", icon(ic_trophy))


if __name__ == "__main__":
    main()
