"""Words as SVG path outlines of the font the game draws its text with (DejaVu Sans
Bold), with the font's advances and kerning, so lettering in art needs no text layout
when it is rasterised. Needs fontTools (Debian: python3-fonttools), for regenerating
art by hand only."""
from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
_font = None


def _load():
    global _font
    if _font is None:
        _font = TTFont(FONT_FILE)
    return _font


def _kern_lookups(font):
    gpos = font["GPOS"].table
    ids = set()
    for record in gpos.FeatureList.FeatureRecord:
        if record.FeatureTag == "kern":
            ids.update(record.Feature.LookupListIndex)
    return [gpos.LookupList.Lookup[i] for i in sorted(ids)]


def _kerning(font, left, right):
    """The horizontal adjustment between two glyphs from the font's pair positioning:
    the first subtable that covers the left glyph decides, as a shaper does."""
    for lookup in _kern_lookups(font):
        for sub in lookup.SubTable:
            if lookup.LookupType == 9:
                sub = sub.ExtSubTable
            glyphs = sub.Coverage.glyphs
            if left not in glyphs:
                continue
            if sub.Format == 1:
                for pair in sub.PairSet[glyphs.index(left)].PairValueRecord:
                    if pair.SecondGlyph == right:
                        return getattr(pair.Value1, "XAdvance", 0) or 0
                continue
            first = sub.ClassDef1.classDefs.get(left, 0)
            second = sub.ClassDef2.classDefs.get(right, 0)
            return getattr(sub.Class1Record[first].Class2Record[second].Value1, "XAdvance", 0) or 0
    return 0


def _num(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("", "-0") else s


def lettering_path(text, x, y, size, anchor="middle"):
    """The outline of `text` at font size `size` with its baseline at `y`, anchored at
    `x` like SVG's text-anchor (start, middle, end), as path data in user units."""
    font = _load()
    cmap = font.getBestCmap()
    glyphs = font.getGlyphSet()
    names = [cmap[ord(ch)] for ch in text]
    k = size / font["head"].unitsPerEm
    pens, advance = [], 0
    for i, name in enumerate(names):
        pens.append((advance, name))
        advance += font["hmtx"][name][0]
        if i + 1 < len(names):
            advance += _kerning(font, name, names[i + 1])
    start = x - {"start": 0, "middle": advance * k / 2, "end": advance * k}[anchor]
    out = []
    for offset, name in pens:
        pen = SVGPathPen(glyphs, ntos=_num)
        glyphs[name].draw(TransformPen(pen, (k, 0, 0, -k, start + offset * k, y)))
        out.append(pen.getCommands())
    return "".join(out)
