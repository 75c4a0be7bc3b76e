"""Shared helpers for the SVG art generators (python3 standard library only).

Every generator writes plain SVG text; these helpers keep the look consistent:
one outline colour, rounded joins, the palette and the colour placeholders that the
game substitutes at load time.
"""
import math
import os

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

# Palette
OUT = "#3A2A4D"          # outlines and text on light
WHITE = "#FFFFFF"
PINK = "#FF5C8A"
PINK_DARK = "#E0466F"
PURPLE = "#7C5CFF"
PURPLE_DARK = "#6344E6"
GOLD = "#FFC93C"
GOLD_DARK = "#D99A00"
SILVER = "#C9D1DC"
BRONZE = "#D08A4E"
WARM_TOP, WARM_BOTTOM = "#FFE4EF", "#FFC9DE"
COOL_TOP, COOL_BOTTOM = "#DDEBFF", "#B9D3FF"

# Placeholders replaced by the game (see docs/art.md)
SKIN, SKIN_SH = "#FFE0C8", "#F2C9AC"
HAIR, HAIR_SH = "#8B4A2B", "#6B3520"
ITEM, ITEM_SH = "#FF5C8A", "#E0466F"
MASK_COL, MASK_SH = "#9BD67A", "#7FBF5E"


def f(v):
    """Number formatting: short, no trailing zeros."""
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


def svg(w, h, body, vb=None):
    vb = vb or f"0 0 {w} {h}"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{vb}">\n'
            f"{body}\n</svg>\n")


def write(rel, text):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as fh:
        fh.write(text)
    return path


def P(d, fill="none", stroke=None, sw=None, extra=""):
    """A path; a stroke gets round caps and joins."""
    s = f'<path d="{d}" fill="{fill}"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{f(sw or 5)}" stroke-linecap="round" stroke-linejoin="round"'
    if extra:
        s += " " + extra
    return s + "/>"


def C(cx, cy, r, fill="none", stroke=None, sw=None, extra=""):
    s = f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{f(sw or 5)}"'
    if extra:
        s += " " + extra
    return s + "/>"


def E(cx, cy, rx, ry, fill="none", stroke=None, sw=None, extra=""):
    s = f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="{fill}"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{f(sw or 5)}"'
    if extra:
        s += " " + extra
    return s + "/>"


def R(x, y, w, h, r, fill="none", stroke=None, sw=None, extra=""):
    s = f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(r)}" fill="{fill}"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{f(sw or 5)}" stroke-linejoin="round"'
    if extra:
        s += " " + extra
    return s + "/>"


def G(items, extra=""):
    return f"<g {extra}>" + "".join(items) + "</g>" if extra else "<g>" + "".join(items) + "</g>"


def mirror(items, cx=300):
    """The same drawing flipped about the vertical line x = cx."""
    return G(items, f'transform="translate({f(2 * cx)},0) scale(-1,1)"')


def cloud(cx, cy, r, n, bump, start=0.0, rx=None, ry=None):
    """A closed bumpy outline (curls, foam, clouds): n bulges around an ellipse."""
    rx = rx or r
    ry = ry or r
    pts = []
    for i in range(n + 1):
        a = start + 2 * math.pi * i / n
        pts.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    d = f"M{f(pts[0][0])},{f(pts[0][1])}"
    for i in range(n):
        a0 = start + 2 * math.pi * i / n
        a1 = start + 2 * math.pi * (i + 1) / n
        am = (a0 + a1) / 2
        k = 1 + bump / max(rx, ry) * 2.1
        qx = cx + rx * k * math.cos(am)
        qy = cy + ry * k * math.sin(am)
        d += f" Q{f(qx)},{f(qy)} {f(pts[i + 1][0])},{f(pts[i + 1][1])}"
    return d + " Z"


def star_path(cx, cy, r_out, r_in, n=5, rot=-90, round_k=0.0):
    """A star; round_k > 0 softens the points with quadratic joins."""
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + 180.0 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    if round_k <= 0:
        return "M" + " L".join(f"{f(x)},{f(y)}" for x, y in pts) + " Z"
    d = ""
    m = len(pts)
    for i in range(m):
        p0 = pts[i - 1]
        p1 = pts[i]
        p2 = pts[(i + 1) % m]
        a = (p1[0] + (p0[0] - p1[0]) * round_k, p1[1] + (p0[1] - p1[1]) * round_k)
        b = (p1[0] + (p2[0] - p1[0]) * round_k, p1[1] + (p2[1] - p1[1]) * round_k)
        d += (("M" if i == 0 else " L") + f"{f(a[0])},{f(a[1])} Q{f(p1[0])},{f(p1[1])} {f(b[0])},{f(b[1])}")
    return d + " Z"


def heart_path(cx, cy, s):
    """A heart of width about 2*s centred at (cx, cy)."""
    return (f"M{f(cx)},{f(cy + s * 0.9)} "
            f"C{f(cx - s * 0.2)},{f(cy + s * 0.72)} {f(cx - s)},{f(cy + s * 0.25)} {f(cx - s)},{f(cy - s * 0.3)} "
            f"C{f(cx - s)},{f(cy - s * 0.75)} {f(cx - s * 0.55)},{f(cy - s * 0.95)} {f(cx - s * 0.3)},{f(cy - s * 0.95)} "
            f"C{f(cx - s * 0.1)},{f(cy - s * 0.95)} {f(cx)},{f(cy - s * 0.8)} {f(cx)},{f(cy - s * 0.6)} "
            f"C{f(cx)},{f(cy - s * 0.8)} {f(cx + s * 0.1)},{f(cy - s * 0.95)} {f(cx + s * 0.3)},{f(cy - s * 0.95)} "
            f"C{f(cx + s * 0.55)},{f(cy - s * 0.95)} {f(cx + s)},{f(cy - s * 0.75)} {f(cx + s)},{f(cy - s * 0.3)} "
            f"C{f(cx + s)},{f(cy + s * 0.25)} {f(cx + s * 0.2)},{f(cy + s * 0.72)} {f(cx)},{f(cy + s * 0.9)} Z")


def sparkle_path(cx, cy, r, w=0.28):
    """A four-pointed twinkle with concave sides."""
    k = r * w
    return (f"M{f(cx)},{f(cy - r)} Q{f(cx + k)},{f(cy - k)} {f(cx + r)},{f(cy)} "
            f"Q{f(cx + k)},{f(cy + k)} {f(cx)},{f(cy + r)} Q{f(cx - k)},{f(cy + k)} {f(cx - r)},{f(cy)} "
            f"Q{f(cx - k)},{f(cy - k)} {f(cx)},{f(cy - r)} Z")


def lin_grad(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">'
    for off, col, *op in stops:
        s += f'<stop offset="{off}" stop-color="{col}"' + (f' stop-opacity="{op[0]}"' if op else "") + "/>"
    return s + "</linearGradient>"


def rad_grad(gid, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    s = f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}"'
    if fx is not None:
        s += f' fx="{fx}" fy="{fy}"'
    s += ">"
    for off, col, *op in stops:
        s += f'<stop offset="{off}" stop-color="{col}"' + (f' stop-opacity="{op[0]}"' if op else "") + "/>"
    return s + "</radialGradient>"


def shade(hex_col, k):
    """Darken (k < 0) or lighten (k > 0) a colour by a fraction."""
    h = hex_col.lstrip("#")
    rgb = [int(h[i:i + 2], 16) for i in (0, 2, 4)]
    if k < 0:
        rgb = [round(c * (1 + k)) for c in rgb]
    else:
        rgb = [round(c + (255 - c) * k) for c in rgb]
    return "#" + "".join(f"{max(0, min(255, c)):02X}" for c in rgb)


def round_poly(pts, k=0.3, closed=True):
    """A polygon whose corners are softened by quadratic curves (k = share of each side)."""
    m = len(pts)
    d = ""
    rng = range(m) if closed else range(1, m - 1)
    if not closed:
        d = f"M{f(pts[0][0])},{f(pts[0][1])}"
    for n, i in enumerate(rng):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % m]
        a = (p1[0] + (p0[0] - p1[0]) * k, p1[1] + (p0[1] - p1[1]) * k)
        b = (p1[0] + (p2[0] - p1[0]) * k, p1[1] + (p2[1] - p1[1]) * k)
        d += ("M" if (closed and n == 0) else " L") + f"{f(a[0])},{f(a[1])} Q{f(p1[0])},{f(p1[1])} {f(b[0])},{f(b[1])}"
    if closed:
        return d + " Z"
    return d + f" L{f(pts[-1][0])},{f(pts[-1][1])}"


def bumpy(pts, bump, sign=1):
    """Quadratic bulges along a polyline (no initial move): curls along a hairline."""
    d = ""
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        dx, dy = x1 - x0, y1 - y0
        ln = max(1e-6, math.hypot(dx, dy))
        nx, ny = dy / ln * sign, -dx / ln * sign
        d += f" Q{f((x0 + x1) / 2 + nx * bump)},{f((y0 + y1) / 2 + ny * bump)} {f(x1)},{f(y1)}"
    return d


def arc_pts(cx, cy, rx, ry, a0, a1, n):
    """n+1 points on an ellipse from angle a0 to a1 (degrees, y down)."""
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]
