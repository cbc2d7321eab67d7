"""Small SVG writing helpers and the palette shared by every sprite generator.

Only features that SDL_image's nanosvg renders are used: rect/circle/ellipse/path/polygon, fills,
strokes, opacity, transforms and linear/radial gradients with % coordinates. Colours are hex only;
there is no <text>, <use> or clipPath.
"""

# One palette for the whole game; README.md lists it.
PAL = {
    "outline": "#5a3a1e",    # warm dark brown outline on every shape
    "ink": "#3b2412",        # eyes, darkest details
    "white": "#ffffff",
    "cream": "#fff4dc",
    "cream_dark": "#f0d9ae",
    "grass": "#7cc242",
    "grass_dark": "#4e9a2a",
    "grass_light": "#a8dc6a",
    "wood": "#c98a4b",
    "wood_dark": "#9a5f2c",
    "wood_light": "#e8b77a",
    "gold": "#ffcc33",
    "gold_dark": "#e09a12",
    "gold_light": "#fff08a",
    "red": "#e8412c",
    "red_dark": "#b02318",
    "red_light": "#ff7a5c",
    "sky": "#8fd6f5",
    "sky_light": "#d4f1ff",
    "blue": "#3a96e0",
    "blue_light": "#7cc8ff",
    "blue_dark": "#2768a8",
    "grey": "#b8b0a4",
    "grey_light": "#e0dcd6",
    "grey_dark": "#7d746a",
    "pink": "#f7a8b8",
    "pink_dark": "#e07890",
    "orange": "#ffa726",
    "orange_dark": "#e07b0c",
    "purple": "#9b6ee0",
    "purple_dark": "#6a45b0",
    "water": "#5ec4f0",
}
OL = PAL["outline"]


def num(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def _attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        out.append(f'{k.rstrip("_").replace("_", "-")}="{num(v) if isinstance(v, (int, float)) else v}"')
    return (" " + " ".join(out)) if out else ""


def _paint(fill, stroke, sw, kw):
    kw = dict(kw)
    kw.setdefault("fill", fill if fill is not None else "none")
    if stroke:
        kw["stroke"] = stroke
        kw["stroke_width"] = sw
        kw.setdefault("stroke_linejoin", "round")
        kw.setdefault("stroke_linecap", "round")
    return kw


def rect(x, y, w, h, r=0, fill=None, stroke=None, sw=3, **kw):
    kw = _paint(fill, stroke, sw, kw)
    if r:
        kw = {"rx": r, "ry": r, **kw}
    return f"<rect{_attrs({'x': x, 'y': y, 'width': w, 'height': h, **kw})}/>"


def circle(cx, cy, r, fill=None, stroke=None, sw=3, **kw):
    return f"<circle{_attrs({'cx': cx, 'cy': cy, 'r': r, **_paint(fill, stroke, sw, kw)})}/>"


def ellipse(cx, cy, rx, ry, fill=None, stroke=None, sw=3, **kw):
    return f"<ellipse{_attrs({'cx': cx, 'cy': cy, 'rx': rx, 'ry': ry, **_paint(fill, stroke, sw, kw)})}/>"


def path(d, fill=None, stroke=None, sw=3, **kw):
    return f"<path{_attrs({'d': d, **_paint(fill, stroke, sw, kw)})}/>"


def poly(points, fill=None, stroke=None, sw=3, **kw):
    pts = " ".join(f"{num(float(x))},{num(float(y))}" for x, y in points)
    return f"<polygon{_attrs({'points': pts, **_paint(fill, stroke, sw, kw)})}/>"


def line(x1, y1, x2, y2, stroke=OL, sw=3, **kw):
    return f"<line{_attrs({'x1': x1, 'y1': y1, 'x2': x2, 'y2': y2, **_paint(None, stroke, sw, kw)})}/>"


def group(children, transform=None, **kw):
    body = "".join(children) if isinstance(children, (list, tuple)) else children
    return f"<g{_attrs({'transform': transform, **kw})}>{body}</g>"


def lin_grad(gid, stops, x1="0%", y1="0%", x2="0%", y2="100%"):
    """Vertical by default; stops = [(offset_percent, colour[, opacity])]."""
    s = "".join(
        f'<stop offset="{o}%" stop-color="{c}"' + (f' stop-opacity="{num(rest[0])}"' if rest else "") + "/>"
        for o, c, *rest in stops
    )
    return f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def rad_grad(gid, stops, cx="50%", cy="50%", r="50%"):
    s = "".join(
        f'<stop offset="{o}%" stop-color="{c}"' + (f' stop-opacity="{num(rest[0])}"' if rest else "") + "/>"
        for o, c, *rest in stops
    )
    return f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">{s}</radialGradient>'


def doc(w, h, body, defs=()):
    d = f"<defs>{''.join(defs)}</defs>" if defs else ""
    b = "".join(body) if isinstance(body, (list, tuple)) else body
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{d}{b}</svg>\n')


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    import math
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_star_path(cx, cy, r_out, r_in, n=5, rot=-90.0):
    """A star with softened tips: quadratic curves through the inner points."""
    pts = star_points(cx, cy, r_out, r_in, n, rot)
    # start at midpoint between last inner point and first tip
    import math
    d = []
    m = len(pts)
    for i in range(0, m, 2):
        tip = pts[i]
        prev_in = pts[i - 1]
        next_in = pts[(i + 1) % m]
        a = (tip[0] * 0.82 + prev_in[0] * 0.18, tip[1] * 0.82 + prev_in[1] * 0.18)
        b = (tip[0] * 0.82 + next_in[0] * 0.18, tip[1] * 0.82 + next_in[1] * 0.18)
        if i == 0:
            d.append(f"M{num(a[0])},{num(a[1])}")
        else:
            d.append(f"L{num(a[0])},{num(a[1])}")
        d.append(f"Q{num(tip[0])},{num(tip[1])} {num(b[0])},{num(b[1])}")
        d.append(f"L{num(next_in[0])},{num(next_in[1])}")
    d.append("Z")
    del math
    return " ".join(d)
