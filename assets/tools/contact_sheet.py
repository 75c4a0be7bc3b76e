"""Renders every SVG under assets/ and the six composed characters into one contact sheet.

    python3 contact_sheet.py OUT_DIR

For looking at the art only: it needs rsvg-convert (librsvg2-bin) and montage
(imagemagick), which the game itself does not use. Writes PNGs to OUT_DIR, never
into the repository.
"""
import json
import os
import subprocess
import sys

import compose_character
from art_common import ASSETS


def main(out):
    os.makedirs(out, exist_ok=True)
    pngs = {}
    for root, _, files in sorted(os.walk(ASSETS)):
        for name in sorted(files):
            if not name.endswith(".svg"):
                continue
            src = os.path.join(root, name)
            rel = os.path.relpath(src, ASSETS)
            if rel.startswith("characters" + os.sep) and "mask_mark" not in name:
                continue  # parts are shown composed below
            dst = os.path.join(out, rel.replace(os.sep, "_")[:-4] + ".png")
            subprocess.run(["rsvg-convert", "-w", "240", "-h", "240", "--keep-aspect-ratio", src, "-o", dst],
                           check=True)
            pngs.setdefault(rel.split(os.sep)[0], []).append(dst)
    man = json.load(open(os.path.join(ASSETS, "characters", "characters.json")))
    chars = []
    for c in man["characters"]:
        svg = os.path.join(out, f"char_{c['name']}.svg")
        with open(svg, "w", encoding="utf-8") as fh:
            fh.write(compose_character.compose(c["name"]))
        png = svg[:-4] + ".png"
        subprocess.run(["rsvg-convert", "-h", "480", svg, "-o", png], check=True)
        chars.append(png)
    subprocess.run(["montage", *chars, "-tile", "6x1", "-geometry", "+6+6", "-background", "#FFE4EF",
                    os.path.join(out, "sheet_figures.png")], check=True)
    for group, files in pngs.items():
        subprocess.run(["montage", *files, "-tile", "8x", "-geometry", "240x240+6+6", "-background", "#C9B8FF",
                        os.path.join(out, f"sheet_{group}.png")], check=True)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "/tmp/makeover-art")
