"""Stacks the parts of one character into a single SVG, as the game does at run time.

    python3 compose_character.py NAME OUT.svg [--all] [--show Obj,Obj] [--variant Obj=i,...]

Reads assets/characters/characters.json; substitutes the character's skin and hair into
every part and each item part's palette variant (its default, or the one given).
"""
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, ".."))


def substitute(text, mapping):
    for src, dst in mapping.items():
        text = re.sub(re.escape(src), dst, text, flags=re.IGNORECASE)
    return text


def compose(name, show=(), variants=None, show_all=False):
    variants = variants or {}
    man = json.load(open(os.path.join(ASSETS, "characters", "characters.json")))
    ch = next(c for c in man["characters"] if c["name"] == name)
    gen = man["genders"][ch["gender"]]
    ph = man["placeholders"]
    out = []
    for i, part in enumerate(gen["parts"]):
        if not (part["visible"] or show_all or part["object"] in show):
            continue
        path = os.path.join(ASSETS, gen["folder"], part["file"].format(style=ch["hair_style"]))
        text = open(path, encoding="utf-8").read()
        mapping = {ph["skin"]: ch["skin"], ph["skin_shadow"]: ch["skin_shadow"],
                   ph["hair"]: ch["hair"], ph["hair_shadow"]: ch["hair_shadow"]}
        pal = part["palette"]
        if pal != "character":
            idx = variants.get(part["object"], ch.get("outfit", {}).get(part["object"], part.get("default_variant", 0)))
            main, shade_ = man["palettes"][pal][idx]
            if pal == "mask":
                mapping.update({ph["mask"]: main, ph["mask_shade"]: shade_})
            else:
                mapping.update({ph["item"]: main, ph["item_shade"]: shade_})
        # placeholders may not overlap each other: use tokens first
        tokens = {}
        for k, (src, dst) in enumerate(mapping.items()):
            tokens[f"@@{k}@@"] = dst
            text = re.sub(re.escape(src), f"@@{k}@@", text, flags=re.IGNORECASE)
        for tok, dst in tokens.items():
            text = text.replace(tok, dst)
        inner = re.sub(r"^.*?<svg[^>]*>", "", text, flags=re.S)
        inner = re.sub(r"</svg>\s*$", "", inner)
        inner = re.sub(r'id="([^"]+)"', rf'id="p{i}_\1"', inner)
        inner = re.sub(r"url\(#([^)]+)\)", rf"url(#p{i}_\1)", inner)
        out.append(f'<g id="{part["object"]}">{inner}</g>')
    vb = " ".join(str(v) for v in man["viewBox"])
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{man["viewBox"][2]}" '
            f'height="{man["viewBox"][3]}" viewBox="{vb}">' + "".join(out) + "</svg>\n")


def main(argv):
    name, dst = argv[1], argv[2]
    show, variants, show_all = [], {}, False
    for a in argv[3:]:
        if a == "--all":
            show_all = True
        elif a.startswith("--show="):
            show = a[7:].split(",")
        elif a.startswith("--variant="):
            for kv in a[10:].split(","):
                k, v = kv.split("=")
                variants[k] = int(v)
    with open(dst, "w", encoding="utf-8") as fh:
        fh.write(compose(name, show, variants, show_all))


if __name__ == "__main__":
    main(sys.argv)
