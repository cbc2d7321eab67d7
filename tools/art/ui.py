"""Interface atlas (assets/sprites/ui/): panels, buttons, bars, icons, avatars.

Panels and buttons are drawn at their usual size (buttons 200 x 80, panels 600 x 800) and keep
their corners modest and their shading in horizontal bands, so that stretching them to other
sizes still looks right.
"""

import math

from svgkit import (OL, PAL, circle, doc, ellipse, group, lin_grad, line, path, poly, rad_grad, rect,
                    rounded_star_path)

# ------------------------------------------------------------------ buttons and panels

BUTTONS = {
    # name: (top light, base, lip)
    "green": ("#a6e36a", "#5cb832", "#3a8a1e"),
    "yellow": ("#ffe680", "#ffbb1f", "#d98a0a"),
    "red": ("#ff8a6a", "#e8412c", "#a82416"),
    "blue": ("#8fd2ff", "#3a96e0", "#2768a8"),
    "orange": ("#ffc266", "#ff9320", "#c86a0a"),
    "grey": ("#ecE8e2".lower(), "#b8b0a4", "#8a8278"),
}


def button_svg(light, base, lip, w=200, h=80, icon=None):
    defs = [lin_grad("f", [(0, light), (100, base)])]
    body = [rect(2, 6, w - 4, h - 8, 30, fill=lip, stroke=OL, sw=3),
            rect(2, 2, w - 4, h - 12, 30, fill="url(#f)", stroke=OL, sw=3),
            rect(16, 8, w - 32, 16, 8, fill="#ffffff", opacity=0.35)]
    if icon:
        body.append(icon)
    return doc(w, h, body, defs)


def video_glyph(cx, cy, s=1.0, fill="#ffffff"):
    """A small film screen with a play triangle (rewarded video)."""
    w, h = 40 * s, 30 * s
    return group([rect(cx - w / 2, cy - h / 2, w, h, 7 * s, fill=fill, stroke=OL, sw=2.5),
                  poly([(cx - 6 * s, cy - 8 * s), (cx - 6 * s, cy + 8 * s), (cx + 9 * s, cy)], fill=PAL["red"])])


def panel_svg(w=600, h=800):
    defs = [lin_grad("wood", [(0, PAL["wood_light"]), (100, PAL["wood"])]),
            lin_grad("in", [(0, "#fffaf0"), (100, PAL["cream"])])]
    body = [rect(3, 3, w - 6, h - 6, 48, fill="url(#wood)", stroke=OL, sw=4),
            rect(10, 12, w - 20, 10, 5, fill="#ffffff", opacity=0.3),
            rect(22, 22, w - 44, h - 44, 34, fill=PAL["wood_dark"]),
            rect(26, 28, w - 52, h - 54, 30, fill="url(#in)", stroke=PAL["cream_dark"], sw=3)]
    return doc(w, h, body, defs)


def title_svg(w=440, h=100):
    """Ribbon banner for panel titles; the folded tails sit at the ends so it stretches sideways."""
    defs = [lin_grad("r", [(0, "#ff8a6a"), (100, PAL["red"])])]
    body = [poly([(2, 34), (44, 30), (44, 92), (2, 88), (18, 61)], fill=PAL["red_dark"], stroke=OL),
            poly([(w - 2, 34), (w - 44, 30), (w - 44, 92), (w - 2, 88), (w - 18, 61)], fill=PAL["red_dark"], stroke=OL),
            rect(28, 8, w - 56, 72, 20, fill="url(#r)", stroke=OL, sw=3.5),
            rect(44, 14, w - 88, 12, 6, fill="#ffffff", opacity=0.3),
            rect(40, 66, w - 80, 6, 3, fill=PAL["red_dark"], opacity=0.5)]
    return doc(w, h, body, defs)


def plate_svg(w, h, r, fill, stroke=None, sw=3, opacity=None, inner=None):
    body = [rect(sw / 2 + 1, sw / 2 + 1, w - sw - 2, h - sw - 2, r, fill=fill, stroke=stroke, sw=sw, opacity=opacity)]
    if inner:
        body.append(inner)
    return doc(w, h, body)


def gradient_plate(w, h, r, c1, c2, stroke=OL, sw=3, shine=True):
    defs = [lin_grad("g", [(0, c1), (100, c2)])]
    body = [rect(sw / 2 + 1, sw / 2 + 1, w - sw - 2, h - sw - 2, r, fill="url(#g)", stroke=stroke, sw=sw)]
    if shine:
        body.append(rect(r * 0.6 + 4, 6, w - r * 1.2 - 8, max(4, h * 0.16), max(2, h * 0.08), fill="#ffffff", opacity=0.35))
    return doc(w, h, body, defs)


def progress_fill(w, h, c1, c2):
    defs = [lin_grad("g", [(0, c1), (100, c2)])]
    body = [rect(1, 1, w - 2, h - 2, h / 2 - 1, fill="url(#g)"),
            rect(h / 2, 4, w - h, h * 0.22, h * 0.11, fill="#ffffff", opacity=0.45)]
    return doc(w, h, body, defs)


def tab_svg(on, w=160, h=72):
    if on:
        c1, c2, lip = "#ffe680", "#ffbb1f", PAL["gold_dark"]
    else:
        c1, c2, lip = "#f7e6c4", "#e3c48e", PAL["wood"]
    defs = [lin_grad("g", [(0, c1), (100, c2)])]
    d = f"M2,{h - 2} L2,26 Q2,2 26,2 L{w - 26},2 Q{w - 2},2 {w - 2},26 L{w - 2},{h - 2} Z"
    body = [path(d, fill=lip, stroke=OL, sw=3),
            path(f"M2,{h - 8} L2,26 Q2,2 26,2 L{w - 26},2 Q{w - 2},2 {w - 2},26 L{w - 2},{h - 8} Z", fill="url(#g)"),
            rect(20, 8, w - 40, 10, 5, fill="#ffffff", opacity=0.35)]
    return doc(w, h, body, defs)


def toggle_svg(on):
    w, h = 120, 64
    track = PAL["grass"] if on else PAL["grey"]
    kx = w - 32 if on else 32
    body = [rect(3, 5, w - 6, h - 10, (h - 10) / 2, fill=track, stroke=OL, sw=3),
            rect(14, 12, w - 28, 8, 4, fill="#ffffff", opacity=0.3),
            circle(kx, h / 2, 24, fill="#ffffff", stroke=OL, sw=3),
            circle(kx - 6, h / 2 - 8, 7, fill="#ffffff"),
            ellipse(kx, h / 2 + 10, 16, 6, fill="#000000", opacity=0.08)]
    return doc(w, h, body)


def cell_svg(today=False, w=140, h=170):
    """Sign-in day cell."""
    if today:
        defs = [lin_grad("g", [(0, "#fff6c4"), (100, "#ffd75a")])]
        stroke = PAL["gold_dark"]
    else:
        defs = [lin_grad("g", [(0, "#fffaf0"), (100, "#f7e4bf")])]
        stroke = PAL["wood"]
    body = [rect(3, 3, w - 6, h - 6, 20, fill="url(#g)", stroke=OL, sw=3),
            rect(9, 9, w - 18, h - 18, 15, fill=None, stroke=stroke, sw=3),
            rect(16, 12, w - 32, 30, 12, fill=PAL["red"] if today else PAL["wood_light"], opacity=0.9)]
    return doc(w, h, body, defs)


def tier_svg(on, w=180, h=110):
    """Withdrawal tier choice (a toggle in a group)."""
    if on:
        defs = [lin_grad("g", [(0, "#fff0d0"), (100, "#ffd09a")])]
        border = PAL["red"]
    else:
        defs = [lin_grad("g", [(0, "#ffffff"), (100, "#f3e6d0")])]
        border = PAL["cream_dark"]
    body = [rect(3, 3, w - 6, h - 6, 18, fill="url(#g)", stroke=OL if on else PAL["wood_light"], sw=3),
            rect(8, 8, w - 16, h - 16, 14, fill=None, stroke=border, sw=4 if on else 2)]
    if on:
        body += [path(f"M{w - 48},{h - 6} L{w - 6},{h - 48} L{w - 6},{h - 24} Q{w - 6},{h - 6} {w - 24},{h - 6} Z",
                      fill=PAL["red"]),
                 path(f"M{w - 30},{h - 22} l6,6 l10,-12", stroke="#ffffff", sw=4)]
    return doc(w, h, body, defs)


def light_svg():
    """Sun rays behind a reward icon; drawn while rotating."""
    defs = [rad_grad("g", [(0, "#fffbe0", 1.0), (45, "#ffe680", 0.7), (100, "#ffcc33", 0.0)])]
    rays = []
    for i in range(12):
        a0 = math.radians(i * 30 - 7)
        a1 = math.radians(i * 30 + 7)
        rays.append(poly([(200, 200), (200 + 200 * math.cos(a0), 200 + 200 * math.sin(a0)),
                          (200 + 200 * math.cos(a1), 200 + 200 * math.sin(a1))], fill="#fff3a0", opacity=0.55))
    body = rays + [circle(200, 200, 150, fill="url(#g)")]
    return doc(400, 400, body, defs)


# ------------------------------------------------------------------ icons

def coin(cx, cy, r, c_light=PAL["gold_light"], c=PAL["gold"], c_dark=PAL["gold_dark"], emboss=True):
    out = [circle(cx, cy + r * 0.08, r, fill=c_dark, stroke=OL, sw=3),
           circle(cx, cy, r * 0.98, fill=c),
           circle(cx, cy, r * 0.72, fill=c_light, stroke=c_dark, sw=max(1.5, r * 0.07))]
    if emboss:
        # a small wheat-ear mark: the farm's coin
        out.append(path(f"M{cx},{cy + r * 0.45} L{cx},{cy - r * 0.45}", stroke=c_dark, sw=max(2, r * 0.1)))
        for k in (-0.25, 0.0, 0.25):
            y = cy + k * r
            out.append(ellipse(cx - r * 0.17, y - r * 0.06, r * 0.16, r * 0.08, fill=c_dark,
                               transform=f"rotate(-35 {cx - r * 0.17} {y - r * 0.06})"))
            out.append(ellipse(cx + r * 0.17, y - r * 0.06, r * 0.16, r * 0.08, fill=c_dark,
                               transform=f"rotate(35 {cx + r * 0.17} {y - r * 0.06})"))
    out.append(path(f"M{cx - r * 0.55},{cy - r * 0.35} Q{cx - r * 0.45},{cy - r * 0.62} {cx - r * 0.15},{cy - r * 0.68}",
                    stroke="#ffffff", sw=max(2, r * 0.1), opacity=0.8))
    return out


def red_packet(cx, cy, w, h):
    x, y = cx - w / 2, cy - h / 2
    return [rect(x, y, w, h, w * 0.14, fill=PAL["red"], stroke=OL, sw=3),
            path(f"M{x + 2},{y + h * 0.3} Q{cx},{y + h * 0.58} {x + w - 2},{y + h * 0.3} L{x + w - 2},{y + w * 0.14} "
                 f"Q{x + w - 2},{y + 2} {x + w * 0.86},{y + 2} L{x + w * 0.14},{y + 2} Q{x + 2},{y + 2} {x + 2},{y + w * 0.14} Z",
                 fill=PAL["red_light"], stroke=OL, sw=2.5),
            circle(cx, y + h * 0.44, w * 0.16, fill=PAL["gold"], stroke=OL, sw=2.5),
            circle(cx, y + h * 0.44, w * 0.07, fill=PAL["gold_dark"]),
            rect(x + w * 0.2, y + h * 0.72, w * 0.6, h * 0.06, h * 0.03, fill=PAL["red_dark"], opacity=0.6)]


def star_icon(lit):
    c, cl = (PAL["gold"], PAL["gold_light"]) if lit else (PAL["grey"], PAL["grey_light"])
    ol = OL if lit else PAL["grey_dark"]
    return doc(64, 64, [path(rounded_star_path(32, 35, 30, 14), fill=c, stroke=ol, sw=3.5),
                        path(rounded_star_path(30, 31, 15, 7), fill=cl, opacity=0.9)])


def ad_coin(cx, cy, r):
    return [circle(cx, cy + r * 0.08, r, fill=PAL["purple_dark"], stroke=OL, sw=3),
            circle(cx, cy, r * 0.98, fill=PAL["purple"]),
            circle(cx, cy, r * 0.72, fill="#c7a8f5", stroke=PAL["purple_dark"], sw=2),
            poly([(cx - r * 0.22, cy - r * 0.36), (cx - r * 0.22, cy + r * 0.36), (cx + r * 0.4, cy)], fill="#ffffff",
                 stroke=PAL["purple_dark"], sw=2),
            path(f"M{cx - r * 0.55},{cy - r * 0.35} Q{cx - r * 0.45},{cy - r * 0.62} {cx - r * 0.15},{cy - r * 0.68}",
                 stroke="#ffffff", sw=max(2, r * 0.1), opacity=0.8)]


def icon(body, defs=(), size=96):
    return doc(size, size, body, defs)


def digit_path(d, x, y, s):
    """Stroke paths for the few digits the icons show (no text in sprites)."""
    shapes = {
        "2": f"M{x},{y + s * 0.25} Q{x},{y} {x + s * 0.3},{y} Q{x + s * 0.6},{y} {x + s * 0.6},{y + s * 0.3} "
             f"Q{x + s * 0.6},{y + s * 0.5} {x},{y + s} L{x + s * 0.62},{y + s}",
        "7": f"M{x},{y} L{x + s * 0.62},{y} L{x + s * 0.2},{y + s}",
        "1": f"M{x + s * 0.05},{y + s * 0.2} L{x + s * 0.3},{y} L{x + s * 0.3},{y + s}",
        "+": f"M{x},{y + s * 0.5} L{x + s * 0.5},{y + s * 0.5} M{x + s * 0.25},{y + s * 0.25} L{x + s * 0.25},{y + s * 0.75}",
        "?": f"M{x},{y + s * 0.25} Q{x},{y} {x + s * 0.3},{y} Q{x + s * 0.6},{y} {x + s * 0.6},{y + s * 0.27} "
             f"Q{x + s * 0.6},{y + s * 0.45} {x + s * 0.3},{y + s * 0.55} L{x + s * 0.3},{y + s * 0.68}",
    }
    return shapes[d]


def x2_mark(cx, cy, s, colour="#ffffff"):
    d = (f"M{cx - s * 0.7},{cy - s * 0.2} l{s * 0.4},{s * 0.45} M{cx - s * 0.3},{cy - s * 0.2} l{-s * 0.4},{s * 0.45} "
         + digit_path("2", cx, cy - s * 0.5, s))
    return [path(d, stroke=OL, sw=s * 0.34), path(d, stroke=colour, sw=s * 0.18)]


def clock(cx, cy, r):
    return [circle(cx, cy, r, fill="#ffffff", stroke=OL, sw=3.5),
            circle(cx, cy, r * 0.82, fill=None, stroke=PAL["sky"], sw=3),
            path(f"M{cx},{cy - r * 0.55} L{cx},{cy} L{cx + r * 0.4},{cy + r * 0.2}", stroke=OL, sw=4),
            circle(cx, cy, 3, fill=OL)]


def gear(cx, cy, r):
    pts = []
    teeth = 8
    for i in range(teeth * 4):
        a = math.radians(i * 360 / (teeth * 4))
        rr = r if (i % 4) in (0, 1) else r * 0.78
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return [poly(pts, fill=PAL["grey_light"], stroke=OL, sw=3), circle(cx, cy, r * 0.34, fill=PAL["grey_dark"], stroke=OL, sw=3)]


def calendar(cx, cy, s):
    x, y = cx - 32 * s, cy - 28 * s
    out = [rect(x, y, 64 * s, 60 * s, 10 * s, fill="#ffffff", stroke=OL, sw=3),
           path(f"M{x},{y + 20 * s} L{x},{y + 10 * s} Q{x},{y} {x + 10 * s},{y} L{x + 54 * s},{y} Q{x + 64 * s},{y} "
                f"{x + 64 * s},{y + 10 * s} L{x + 64 * s},{y + 20 * s} Z", fill=PAL["red"], stroke=OL, sw=3),
           rect(x + 14 * s, y - 8 * s, 7 * s, 16 * s, 3.5 * s, fill=PAL["grey_light"], stroke=OL, sw=2.5),
           rect(x + 43 * s, y - 8 * s, 7 * s, 16 * s, 3.5 * s, fill=PAL["grey_light"], stroke=OL, sw=2.5),
           path(f"M{x + 20 * s},{y + 40 * s} l9,9 l16,-18", stroke=PAL["grass_dark"], sw=6 * s)]
    return out


def clipboard(cx, cy, s):
    x, y = cx - 28 * s, cy - 34 * s
    out = [rect(x, y, 56 * s, 70 * s, 8 * s, fill=PAL["wood"], stroke=OL, sw=3),
           rect(x + 7 * s, y + 10 * s, 42 * s, 54 * s, 4 * s, fill="#ffffff", stroke=OL, sw=2),
           rect(x + 16 * s, y - 5 * s, 24 * s, 13 * s, 5 * s, fill=PAL["grey"], stroke=OL, sw=2.5)]
    for i in range(3):
        yy = y + (24 + i * 14) * s
        out.append(path(f"M{x + 13 * s},{yy} l3,3 l6,-7", stroke=PAL["grass_dark"], sw=3))
        out.append(line(x + 27 * s, yy, x + 42 * s, yy, stroke=PAL["grey"], sw=3))
    return out


def crate(x, y, w, h):
    """A wooden goods crate, the store's stock (top-left corner x, y)."""
    return [rect(x, y, w, h, 4, fill=PAL["wood_light"], stroke=OL, sw=3),
            rect(x, y, w, h * 0.26, 4, fill=PAL["wood"], stroke=OL, sw=3),
            path(f"M{x + 5},{y + h * 0.36} L{x + w - 5},{y + h - 5} M{x + w - 5},{y + h * 0.36} L{x + 5},{y + h - 5}",
                 stroke=PAL["wood_dark"], sw=3.5),
            rect(x, y, w, h, 4, fill=None, stroke=OL, sw=3)]


def gift_box(cx, cy, s, body=PAL["red"], ribbon=PAL["gold"]):
    x, y = cx - 30 * s, cy - 14 * s
    return [rect(x, y, 60 * s, 42 * s, 6 * s, fill=body, stroke=OL, sw=3),
            rect(x - 5 * s, y - 14 * s, 70 * s, 18 * s, 6 * s, fill=body, stroke=OL, sw=3),
            rect(cx - 7 * s, y - 14 * s, 14 * s, 56 * s, 2, fill=ribbon, stroke=OL, sw=2.5),
            path(f"M{cx},{y - 14 * s} C{cx - 24 * s},{y - 34 * s} {cx - 30 * s},{y - 10 * s} {cx},{y - 14 * s} "
                 f"C{cx + 30 * s},{y - 10 * s} {cx + 24 * s},{y - 34 * s} {cx},{y - 14 * s} Z", fill=ribbon, stroke=OL, sw=2.5)]


def lightning(cx, cy, s, fill=PAL["gold"]):
    pts = [(cx + 6 * s, cy - 34 * s), (cx - 18 * s, cy + 4 * s), (cx - 2 * s, cy + 4 * s), (cx - 8 * s, cy + 34 * s),
           (cx + 18 * s, cy - 6 * s), (cx + 2 * s, cy - 6 * s)]
    return [poly(pts, fill=fill, stroke=OL, sw=3)]


def lock(cx, cy, s):
    return [path(f"M{cx - 14 * s},{cy - 2 * s} L{cx - 14 * s},{cy - 14 * s} Q{cx - 14 * s},{cy - 30 * s} {cx},{cy - 30 * s} "
                 f"Q{cx + 14 * s},{cy - 30 * s} {cx + 14 * s},{cy - 14 * s} L{cx + 14 * s},{cy - 2 * s}",
                 stroke=OL, sw=11 * s),
            path(f"M{cx - 14 * s},{cy - 2 * s} L{cx - 14 * s},{cy - 14 * s} Q{cx - 14 * s},{cy - 30 * s} {cx},{cy - 30 * s} "
                 f"Q{cx + 14 * s},{cy - 30 * s} {cx + 14 * s},{cy - 14 * s} L{cx + 14 * s},{cy - 2 * s}",
                 stroke=PAL["grey_light"], sw=5 * s),
            rect(cx - 24 * s, cy - 6 * s, 48 * s, 38 * s, 9 * s, fill=PAL["gold"], stroke=OL, sw=3),
            circle(cx, cy + 10 * s, 5 * s, fill=OL), rect(cx - 2 * s, cy + 10 * s, 4 * s, 11 * s, 2 * s, fill=OL)]


def chat_bubbles(cx, cy, s):
    return [ellipse(cx - 8 * s, cy - 6 * s, 28 * s, 22 * s, fill=PAL["grass"], stroke=OL, sw=3),
            poly([(cx - 24 * s, cy + 10 * s), (cx - 30 * s, cy + 24 * s), (cx - 12 * s, cy + 14 * s)], fill=PAL["grass"],
                 stroke=OL, sw=3),
            ellipse(cx - 8 * s, cy - 6 * s, 26 * s, 20 * s, fill=PAL["grass"]),
            circle(cx - 18 * s, cy - 10 * s, 3.5 * s, fill=OL), circle(cx + 2 * s, cy - 10 * s, 3.5 * s, fill=OL),
            ellipse(cx + 16 * s, cy + 14 * s, 20 * s, 16 * s, fill="#ffffff", stroke=OL, sw=3),
            circle(cx + 9 * s, cy + 12 * s, 2.8 * s, fill=OL), circle(cx + 23 * s, cy + 12 * s, 2.8 * s, fill=OL)]


def wheel_glyph(cx, cy, r):
    out = [circle(cx, cy, r, fill=PAL["gold"], stroke=OL, sw=3)]
    cols = [PAL["red"], "#fff4dc", PAL["sky"], "#fff4dc", PAL["grass"], "#fff4dc", PAL["orange"], "#fff4dc"]
    for i in range(8):
        a0 = math.radians(i * 45 - 90)
        a1 = math.radians(i * 45 - 45)
        rr = r * 0.82
        out.append(path(f"M{cx},{cy} L{cx + rr * math.cos(a0)},{cy + rr * math.sin(a0)} "
                        f"A{rr},{rr} 0 0 1 {cx + rr * math.cos(a1)},{cy + rr * math.sin(a1)} Z", fill=cols[i]))
    out.append(circle(cx, cy, r * 0.82, fill=None, stroke=OL, sw=2))
    out.append(circle(cx, cy, r * 0.2, fill=PAL["red"], stroke=OL, sw=2.5))
    out.append(poly([(cx - r * 0.18, cy - r * 1.1), (cx + r * 0.18, cy - r * 1.1), (cx, cy - r * 0.72)], fill=PAL["red"],
                    stroke=OL, sw=2.5))
    return out


def round_button(inner, c1="#fff6dc", c2="#ffd98a", size=110):
    """Main-page feature button: a soft round badge with the glyph on top."""
    h = size / 2
    defs = [rad_grad("b", [(0, c1), (100, c2)], cy="35%", r="70%")]
    body = [circle(h, h + 3, h - 5, fill=PAL["wood"], stroke=OL, sw=3),
            circle(h, h, h - 6, fill="url(#b)", stroke=OL, sw=3),
            ellipse(h, h - h * 0.5, h * 0.5, h * 0.16, fill="#ffffff", opacity=0.5)]
    body += inner
    return doc(size, size, body, defs)


def avatar(k):
    """Player avatar "icon_head_<k>": a farmer's face on a coloured disc (15 variants)."""
    skins = ["#ffd9b8", "#f2c196", "#d9a070"]
    hairs = ["#5a3a1e", "#2e2a2a", "#c8782e", "#e8c060", "#8a4a2a"]
    bgs = [PAL["sky"], PAL["grass_light"], "#ffd75a", PAL["pink"], "#c7a8f5"]
    skin = skins[k % 3]
    hair = hairs[(k * 2) % 5]
    bg = bgs[(k + k // 5) % 5]
    hat = k % 4  # 0 none, 1 straw hat, 2 cap, 3 bow
    body = [circle(60, 60, 56, fill=bg, stroke=OL, sw=3.5),
            path("M24,112 Q26,84 60,82 Q94,84 96,112 Z", fill=[PAL["red"], PAL["blue"], PAL["grass_dark"], PAL["orange"]][k % 4],
                 stroke=OL, sw=3)]
    long_hair = k % 2 == 1
    if long_hair:
        # two side locks down to the shoulders
        body.append(path("M32,50 Q24,84 34,92 Q42,94 46,86 L44,56 Z", fill=hair, stroke=OL, sw=3))
        body.append(path("M88,50 Q96,84 86,92 Q78,94 74,86 L76,56 Z", fill=hair, stroke=OL, sw=3))
    body += [circle(60, 56, 28, fill=skin, stroke=OL, sw=3),
             path("M32,52 Q34,26 60,26 Q86,26 88,52 Q74,40 60,44 Q46,38 32,52 Z", fill=hair, stroke=OL, sw=3),
             ellipse(50, 58, 3.5, 4.2, fill=PAL["ink"]), ellipse(70, 58, 3.5, 4.2, fill=PAL["ink"]),
             ellipse(44, 66, 5, 3, fill="#ff8fa0", opacity=0.55), ellipse(76, 66, 5, 3, fill="#ff8fa0", opacity=0.55),
             path("M53,68 Q60,74 67,68", stroke=OL, sw=2.5)]
    if hat == 1:
        body += [ellipse(60, 34, 40, 9, fill="#f2cf6a", stroke=OL, sw=3),
                 path("M40,34 Q40,14 60,14 Q80,14 80,34 Z", fill="#f2cf6a", stroke=OL, sw=3),
                 rect(40, 27, 40, 6, 2, fill=PAL["red"])]
    elif hat == 2:
        body += [path("M34,40 Q34,18 60,18 Q86,18 86,40 Z", fill=PAL["blue"], stroke=OL, sw=3),
                 path("M60,40 L98,40 Q96,46 86,46 L60,46 Z", fill=PAL["blue_dark"], stroke=OL, sw=3)]
    elif hat == 3:
        body += [poly([(70, 30), (86, 20), (86, 40)], fill=PAL["pink_dark"], stroke=OL, sw=2.5),
                 poly([(70, 30), (54, 20), (54, 40)], fill=PAL["pink_dark"], stroke=OL, sw=2.5),
                 circle(70, 30, 5, fill=PAL["pink"], stroke=OL, sw=2)]
    return doc(120, 120, body)


def hand_pointer():
    body = [path("M40,96 Q22,80 18,64 Q16,56 24,56 Q30,56 36,66 L36,22 Q36,12 45,12 Q54,12 54,22 L54,50 "
                 "Q56,42 64,44 Q70,46 70,54 Q74,48 80,50 Q86,54 86,62 Q92,58 96,64 Q100,70 98,82 Q96,96 84,104 L48,104 Z",
                 fill="#ffffff", stroke=OL, sw=3.5),
            path("M54,54 L54,70 M70,56 L70,70 M86,64 L86,74", stroke=PAL["grey"], sw=2.5),
            rect(44, 100, 46, 14, 5, fill=PAL["blue"], stroke=OL, sw=3)]
    return doc(110, 120, body)


def bee():
    body = [ellipse(30, 22, 14, 12, fill="#ffffff", stroke=OL, sw=2.5, opacity=0.85),
            ellipse(46, 20, 12, 11, fill="#ffffff", stroke=OL, sw=2.5, opacity=0.85),
            ellipse(40, 44, 24, 18, fill=PAL["gold"], stroke=OL, sw=3),
            path("M34,28 Q30,44 34,60 M46,27 Q42,44 46,61", stroke=OL, sw=5),
            poly([(16, 44), (6, 40), (8, 50)], fill=OL),
            circle(58, 40, 12, fill=PAL["gold"], stroke=OL, sw=3),
            circle(61, 37, 3, fill=PAL["ink"]), circle(62, 36, 1, fill="#ffffff"),
            path("M60,29 Q62,18 70,16 M56,29 Q54,18 58,12", stroke=OL, sw=2.5),
            ellipse(62, 45, 3.5, 2, fill="#ff8fa0", opacity=0.7)]
    return doc(80, 70, body)


def roulette_wheel():
    size, c, r = 560, 280, 262
    cols = ["#ffe7a3", "#ff9d7a", "#fff4dc", "#8fd6f5", "#ffe7a3", "#a8dc6a", "#fff4dc", "#f7a8b8"]
    body = [circle(c, c + 6, r, fill=PAL["red_dark"], stroke=OL, sw=4),
            circle(c, c, r, fill=PAL["red"], stroke=OL, sw=4),
            circle(c, c, r - 26, fill=PAL["gold"], stroke=OL, sw=3)]
    rr = r - 36
    for i in range(8):
        # slot 0 is centred at the top; slots go clockwise
        a0 = math.radians(-90 - 22.5 + i * 45)
        a1 = math.radians(-90 + 22.5 + i * 45)
        body.append(path(f"M{c},{c} L{c + rr * math.cos(a0):.1f},{c + rr * math.sin(a0):.1f} "
                         f"A{rr},{rr} 0 0 1 {c + rr * math.cos(a1):.1f},{c + rr * math.sin(a1):.1f} Z",
                         fill=cols[i], stroke=PAL["gold_dark"], sw=3))
    for i in range(16):
        a = math.radians(i * 22.5)
        x, y = c + (r - 13) * math.cos(a), c + (r - 13) * math.sin(a)
        body.append(circle(x, y, 6.5, fill=PAL["gold_light"] if i % 2 == 0 else "#ffffff", stroke=OL, sw=2))
    body += [circle(c, c, 44, fill=PAL["gold"], stroke=OL, sw=3), circle(c, c, 30, fill=PAL["gold_light"])]
    return doc(size, size, body)


def roulette_pointer():
    body = [path("M50,150 L18,58 Q10,30 30,14 Q50,0 70,14 Q90,30 82,58 Z", fill=PAL["red"], stroke=OL, sw=4),
            circle(50, 44, 18, fill=PAL["gold"], stroke=OL, sw=3),
            circle(45, 39, 6, fill="#ffffff", opacity=0.7)]
    return doc(100, 160, body)


def roulette_go():
    defs = [rad_grad("g", [(0, "#ff9a7a"), (100, PAL["red"])], cy="35%")]
    body = [circle(80, 84, 72, fill=PAL["red_dark"], stroke=OL, sw=4),
            circle(80, 80, 72, fill="url(#g)", stroke=OL, sw=4),
            ellipse(80, 40, 44, 14, fill="#ffffff", opacity=0.35),
            circle(80, 80, 58, fill=None, stroke=PAL["gold"], sw=5)]
    return doc(160, 160, body, defs)


def stroked_glyphs(d, colour="#ffffff", width=8):
    return [path(d, stroke=OL, sw=width + 6), path(d, stroke=colour, sw=width)]


def start_background():
    """Loading screen: sky, sun, two hills, a barn and a fence (720 x 1280)."""
    defs = [lin_grad("sky", [(0, "#6cc4ef"), (60, "#c8ecfb"), (100, "#e8f8ff")]),
            lin_grad("h1", [(0, "#a8dc6a"), (100, "#6cb83a")]),
            lin_grad("h2", [(0, "#8fd057"), (100, "#4e9a2a")])]
    body = [rect(0, 0, 720, 1280, fill="url(#sky)"),
            circle(580, 200, 70, fill="#fff3a0", opacity=0.6), circle(580, 200, 52, fill=PAL["gold_light"]),
            ellipse(150, 260, 80, 26, fill="#ffffff", opacity=0.9), ellipse(200, 240, 54, 30, fill="#ffffff", opacity=0.9),
            ellipse(470, 380, 70, 20, fill="#ffffff", opacity=0.8), ellipse(510, 366, 44, 24, fill="#ffffff", opacity=0.8),
            path("M0,820 Q200,640 420,760 Q580,660 720,720 L720,1280 L0,1280 Z", fill="url(#h1)", stroke=PAL["grass_dark"], sw=4),
            path("M0,960 Q260,840 520,930 Q640,880 720,900 L720,1280 L0,1280 Z", fill="url(#h2)", stroke=PAL["grass_dark"], sw=4),
            # barn on the far hill
            rect(440, 640, 130, 100, 8, fill=PAL["red"], stroke=OL, sw=4),
            path("M424,650 L505,580 L586,650 Z", fill=PAL["red_dark"], stroke=OL, sw=4),
            rect(480, 680, 50, 60, 4, fill=PAL["cream"], stroke=OL, sw=3),
            path("M484,684 L526,736 M526,684 L484,736", stroke=PAL["red"], sw=5)]
    for x in range(30, 720, 70):
        body.append(rect(x, 1010 - (x % 140) * 0.05, 16, 70, 5, fill=PAL["wood_light"], stroke=OL, sw=3))
    body += [rect(0, 1030, 720, 12, 4, fill=PAL["wood"], stroke=OL, sw=3), rect(0, 1056, 720, 12, 4, fill=PAL["wood"], stroke=OL, sw=3)]
    return doc(720, 1280, body, defs)


def logo():
    """Title emblem without letters (the game's name is drawn as text on top): a barn roof,
    coins and a red packet on a wooden sign (520 x 300)."""
    defs = [lin_grad("w", [(0, PAL["wood_light"]), (100, PAL["wood"])])]
    body = [rect(20, 110, 480, 170, 40, fill=PAL["wood_dark"], stroke=OL, sw=5),
            rect(20, 100, 480, 170, 40, fill="url(#w)", stroke=OL, sw=5),
            rect(50, 120, 420, 130, 28, fill=PAL["cream"], stroke=PAL["wood_dark"], sw=4),
            path("M160,110 L260,24 L360,110 Z", fill=PAL["red"], stroke=OL, sw=5),
            path("M196,100 L260,46 L324,100", stroke=PAL["red_dark"], sw=5),
            circle(260, 80, 14, fill=PAL["cream"], stroke=OL, sw=4)]
    body += [group(coin(60, 100, 44), transform="rotate(-12 60 100)")]
    body += [group(red_packet(462, 104, 64, 84), transform="rotate(12 462 104)")]
    body += [path(rounded_star_path(110, 266, 22, 10), fill=PAL["gold"], stroke=OL, sw=3),
             path(rounded_star_path(410, 270, 18, 8), fill=PAL["gold"], stroke=OL, sw=3)]
    return doc(520, 300, body, defs)


def speech_bubble(w=420, h=170):
    d = (f"M30,4 L{w - 30},4 Q{w - 4},4 {w - 4},30 L{w - 4},{h - 56} Q{w - 4},{h - 30} {w - 30},{h - 30} "
         f"L110,{h - 30} L70,{h - 4} L76,{h - 30} L30,{h - 30} Q4,{h - 30} 4,{h - 56} L4,30 Q4,4 30,4 Z")
    return doc(w, h, [path(d, fill="#ffffff", stroke=OL, sw=4), rect(24, 14, w - 48, 10, 5, fill=PAL["cream"])])


def guide_circle():
    """The ring around what the tutorial points at: a glow and sixteen dashes, each its own arc (the
    loader's dash pattern drew a stray chord at some sizes)."""
    defs = [rad_grad("g", [(0, "#ffffff", 0.0), (70, "#ffffff", 0.0), (80, "#fff6b0", 0.9), (100, "#fff6b0", 0.0)])]
    dashes = []
    r, n = 78, 16
    for k in range(n):
        a0 = 2 * math.pi * k / n
        a1 = a0 + 2 * math.pi / n * 0.6
        x0, y0 = 100 + r * math.cos(a0), 100 + r * math.sin(a0)
        x1, y1 = 100 + r * math.cos(a1), 100 + r * math.sin(a1)
        dashes.append(path(f"M{x0:.1f} {y0:.1f}A{r} {r} 0 0 1 {x1:.1f} {y1:.1f}", fill=None, stroke="#ffffff", sw=6,
                           stroke_linecap="round"))
    return doc(200, 200, [circle(100, 100, 98, fill="url(#g)")] + dashes, defs)


def guide_npc():
    """The farmer who speaks in the tutorial: the avatar's face on a body with overalls (260 x 320)."""
    face_svg = avatar(1)
    inner = face_svg[face_svg.index(">") + 1: face_svg.rindex("</svg>")]
    # drop the avatar's disc and shirt (its first two shapes)
    parts = inner.split("/>", 2)
    inner = parts[2] if len(parts) > 2 else inner
    body = [ellipse(130, 312, 90, 8, fill="#000000", opacity=0.18),
            path("M50,310 Q44,200 130,190 Q216,200 210,310 Z", fill=PAL["red"], stroke=OL, sw=4),
            path("M82,310 L82,236 L178,236 L178,310 Z", fill=PAL["blue"], stroke=OL, sw=4),
            path("M82,240 L70,198 M178,240 L190,198", stroke=PAL["blue_dark"], sw=8),
            circle(100, 250, 5, fill=PAL["gold"], stroke=OL, sw=2), circle(160, 250, 5, fill=PAL["gold"], stroke=OL, sw=2),
            rect(110, 262, 40, 26, 5, fill=PAL["blue_dark"], stroke=OL, sw=3),
            group(inner, transform="translate(-4,-10) scale(2.2)")]
    return doc(260, 320, body)


def sprites():
    out = {}

    def put(name, svg):
        out[f"ui/{name}.svg"] = svg

    # buttons (200 x 80)
    for name, (a, b, c) in BUTTONS.items():
        put(f"ui_btn_{name}", button_svg(a, b, c))
    put("ui_btn_gk", button_svg(*BUTTONS["yellow"], icon=video_glyph(40, 36, 0.9)))
    put("ui_btn_ad", button_svg(*BUTTONS["green"], icon=video_glyph(40, 36, 0.9)))
    put("ui_btn_close", doc(72, 72, [circle(36, 38, 32, fill=PAL["red_dark"], stroke=OL, sw=3),
                                     circle(36, 35, 31, fill=PAL["red"], stroke=OL, sw=3),
                                     ellipse(36, 18, 18, 6, fill="#ffffff", opacity=0.35),
                                     path("M24,23 L48,47 M48,23 L24,47", stroke=OL, sw=11),
                                     path("M24,23 L48,47 M48,23 L24,47", stroke="#ffffff", sw=6)]))
    put("ui_btn_back", doc(72, 72, [circle(36, 38, 32, fill=PAL["wood_dark"], stroke=OL, sw=3),
                                    circle(36, 35, 31, fill=PAL["wood_light"], stroke=OL, sw=3),
                                    path("M42,20 L26,35 L42,50", stroke=OL, sw=11),
                                    path("M42,20 L26,35 L42,50", stroke="#ffffff", sw=6)]))
    put("ui_btn_tab_on", tab_svg(True))
    put("ui_btn_tab_off", tab_svg(False))
    put("ui_toggle_on", toggle_svg(True))
    put("ui_toggle_off", toggle_svg(False))

    # main-page feature buttons (110 x 110)
    put("ui_btn_sign", round_button(calendar(55, 60, 0.8)))
    put("ui_btn_task", round_button(clipboard(55, 58, 0.85)))
    put("ui_btn_daily", round_button(gift_box(55, 62, 0.75) + [group(video_glyph(72, 78, 0.7))]))
    seven = digit_path("7", 42, 30, 46)
    put("ui_btn_seven", round_button([path(rounded_star_path(55, 58, 42, 24), fill=PAL["red"], stroke=OL, sw=3),
                                      path(seven, stroke=OL, sw=14), path(seven, stroke="#ffffff", sw=8)]))
    put("ui_btn_withdraw", round_button(red_packet(50, 56, 50, 64) + coin(74, 76, 16, emboss=False)))
    put("ui_btn_config", round_button(gear(55, 55, 32)))
    put("ui_btn_crazy", round_button(lightning(55, 55, 1.1), "#ffe3d6", "#ff9d7a"))
    put("ui_btn_double", round_button(coin(46, 50, 24) + x2_mark(66, 72, 26), "#e6f6ff", "#8fd6f5"))
    put("ui_btn_flyred", round_button([ellipse(30, 46, 18, 10, fill="#ffffff", stroke=OL, sw=2.5,
                                               transform="rotate(-30 30 46)"),
                                       ellipse(80, 46, 18, 10, fill="#ffffff", stroke=OL, sw=2.5,
                                               transform="rotate(30 80 46)")] + red_packet(55, 58, 44, 56),
                                      "#fff0e8", "#ffb8a0"))
    put("ui_btn_roulette", round_button(wheel_glyph(55, 58, 34)))
    put("ui_btn_offline", round_button(clock(55, 55, 32)))

    # panels and plates
    put("ui_bg_panel", panel_svg())
    put("ui_bg_panel_s", panel_svg(600, 420))
    put("ui_bg_title", title_svg())
    put("ui_bg_com_1", plate_svg(400, 240, 26, "#fffaf0", PAL["cream_dark"], 3))          # inner content plate
    put("ui_bg_com_2", gradient_plate(400, 240, 26, PAL["wood_light"], PAL["wood"]))       # wooden board
    put("ui_bg_com_3", doc(560, 140, [rect(3, 5, 554, 132, 22, fill=PAL["cream_dark"], stroke=OL, sw=3),
                                      rect(3, 3, 554, 126, 22, fill="#ffffff", stroke=OL, sw=3),
                                      rect(14, 14, 10, 104, 5, fill=PAL["grass"])]))        # list row
    put("ui_bg_com_4", plate_svg(240, 56, 28, "#000000", None, 0, opacity=0.35))           # HUD value plate
    put("ui_bg_com_5", gradient_plate(200, 56, 28, "#fff08a", "#ffbb1f"))                  # star-slot count plate
    put("ui_bg_com_6", gradient_plate(200, 56, 28, "#c8ee9a", "#7cc242"))                  # animal count plate
    put("ui_bg_mask", doc(16, 16, [rect(0, 0, 16, 16, fill="#000000", opacity=0.6)]))
    put("ui_bg_tips", plate_svg(520, 90, 30, "#2a1a0c", None, 0, opacity=0.78))
    put("ui_bg_light", light_svg())
    put("ui_bg_input", doc(400, 64, [rect(2, 2, 396, 60, 14, fill="#ffffff", stroke=PAL["wood"], sw=3),
                                     rect(8, 8, 384, 8, 4, fill=PAL["cream"], opacity=0.8)]))
    put("ui_bg_cell", cell_svg(False))
    put("ui_bg_cell_on", cell_svg(True))
    put("ui_bg_tier", tier_svg(False))
    put("ui_bg_tier_on", tier_svg(True))
    put("ui_bg_top", doc(720, 140, [rect(0, 0, 720, 140, fill=PAL["wood"]),
                                    rect(0, 0, 720, 128, fill=PAL["wood_light"]),
                                    rect(0, 124, 720, 16, fill=PAL["wood_dark"]),
                                    rect(0, 6, 720, 10, fill="#ffffff", opacity=0.25)]))
    put("ui_bg_level", doc(96, 96, [circle(48, 50, 44, fill=PAL["blue_dark"], stroke=OL, sw=3),
                                    circle(48, 47, 42, fill=PAL["blue"], stroke=OL, sw=3),
                                    circle(48, 47, 32, fill=PAL["blue_light"]),
                                    ellipse(48, 24, 22, 7, fill="#ffffff", opacity=0.4)]))
    # progress bars (stretch horizontally)
    put("ui_prog_bg", doc(300, 32, [rect(1.5, 1.5, 297, 29, 14.5, fill="#5a3a1e", stroke=OL, sw=3),
                                    rect(5, 5, 290, 22, 11, fill="#3b2412", opacity=0.6)]))
    put("ui_prog_green", progress_fill(300, 32, "#b6ec7a", "#4e9a2a"))
    put("ui_prog_yellow", progress_fill(300, 32, "#fff08a", "#f0a010"))
    put("ui_prog_blue", progress_fill(300, 32, "#a8e0ff", "#2a86d0"))
    put("ui_prog_red", progress_fill(300, 32, "#ffa08a", "#d0301c"))

    # currency and reward icons
    put("ui_icon_jb", icon(coin(48, 46, 40)))
    put("ui_icon_jb_2", icon(coin(34, 62, 26) + coin(64, 60, 26) + coin(48, 36, 28)))
    put("ui_icon_hb_1", icon(red_packet(48, 48, 64, 84)))
    put("ui_icon_hb_2", icon([group(red_packet(48, 48, 56, 74), transform="rotate(-14 48 48) translate(-10,4)")]
                             + red_packet(56, 50, 58, 76)))
    put("ui_icon_spb_1", icon(ad_coin(48, 46, 34), size=96))
    put("ui_icon_spb_2", icon(ad_coin(34, 58, 26) + ad_coin(56, 40, 32)))
    put("ui_icon_xx_1", star_icon(True))
    put("ui_icon_xx_2", star_icon(False))
    put("ui_icon_video", icon([video_glyph(48, 48, 1.9)]))
    put("ui_icon_energy", icon([circle(48, 48, 40, fill=PAL["grass"], stroke=OL, sw=3),
                                circle(48, 48, 32, fill=PAL["grass_light"])] + lightning(48, 48, 0.9)))
    put("ui_icon_box", icon(gift_box(48, 52, 1.0)))
    put("ui_icon_stock", icon([ellipse(48, 88, 42, 5, fill="#000000", opacity=0.18)]
                              + crate(6, 50, 40, 36) + crate(50, 50, 40, 36) + crate(27, 12, 42, 38)))
    put("ui_icon_lock", icon(lock(48, 54, 1.2)))
    put("ui_icon_check", icon([circle(48, 48, 40, fill=PAL["grass"], stroke=OL, sw=3.5),
                               path("M28,48 L42,62 L68,34", stroke=OL, sw=14),
                               path("M28,48 L42,62 L68,34", stroke="#ffffff", sw=8)]))
    put("ui_icon_gantan", doc(64, 80, [path("M32,76 L22,60 Q4,56 4,32 Q4,4 32,4 Q60,4 60,32 Q60,56 42,60 Z",
                                            fill=PAL["red"], stroke=OL, sw=3),
                                       rect(27, 14, 10, 28, 5, fill="#ffffff"), circle(32, 50, 5.5, fill="#ffffff")]))
    put("ui_icon_reddot", doc(32, 32, [circle(16, 16, 13, fill=PAL["red"], stroke="#ffffff", sw=3)]))
    put("ui_icon_up", doc(64, 72, [path("M32,4 L60,36 L44,36 L44,68 L20,68 L20,36 L4,36 Z", fill=PAL["grass"],
                                        stroke=OL, sw=3.5),
                                   path("M32,14 L48,32", stroke="#ffffff", sw=4, opacity=0.6)]))
    put("ui_icon_max", icon([path("M14,72 L8,28 L30,46 L48,18 L66,46 L88,28 L82,72 Z", fill=PAL["gold"], stroke=OL, sw=3.5),
                             rect(12, 70, 72, 14, 5, fill=PAL["gold_dark"], stroke=OL, sw=3),
                             circle(48, 54, 7, fill=PAL["red"], stroke=OL, sw=2)]))
    put("ui_icon_exp", icon([path(rounded_star_path(48, 50, 42, 20), fill=PAL["blue"], stroke=OL, sw=3.5),
                             path(rounded_star_path(46, 46, 20, 9), fill=PAL["blue_light"])]))
    put("ui_icon_time", icon(clock(48, 48, 38)))
    put("ui_icon_wechat", icon(chat_bubbles(46, 44, 1.05)))
    put("ui_icon_sound", icon([path("M14,38 L30,38 L52,18 L52,78 L30,58 L14,58 Z", fill=PAL["wood_light"], stroke=OL, sw=3.5),
                               path("M62,34 Q72,48 62,62 M70,24 Q88,48 70,72", stroke=OL, sw=5)]))
    put("ui_icon_music", icon([path("M36,70 L36,22 L76,14 L76,62", stroke=OL, sw=7),
                               ellipse(28, 70, 12, 9, fill=PAL["wood_light"], stroke=OL, sw=3.5),
                               ellipse(68, 62, 12, 9, fill=PAL["wood_light"], stroke=OL, sw=3.5)]))
    put("ui_icon_arrow", doc(64, 64, [path("M20,10 L46,32 L20,54", stroke=OL, sw=14), path("M20,10 L46,32 L20,54", stroke=PAL["gold"], sw=8)]))
    put("ui_icon_hand", hand_pointer())
    put("ui_icon_user", avatar(0))
    put("ui_icon_double", icon(x2_mark(48, 48, 40, PAL["gold"])))
    put("ui_icon_crazy", icon(lightning(48, 48, 1.3)))
    put("ui_icon_offline", icon(clock(44, 52, 34) + [path("M70,8 Q56,22 66,38 Q78,50 94,40 Q86,60 66,56 Q48,48 52,28 Q56,12 70,8 Z",
                                                          fill=PAL["gold"], stroke=OL, sw=3)]))
    put("ui_icon_help", icon([circle(48, 48, 40, fill=PAL["blue"], stroke=OL, sw=3.5)]
                             + stroked_glyphs(digit_path("?", 34, 22, 44), width=8) + [circle(48, 74, 5.5, fill="#ffffff")]))
    put("ui_icon_copy", icon([rect(34, 14, 46, 56, 8, fill=PAL["grey_light"], stroke=OL, sw=3.5),
                              rect(16, 28, 46, 56, 8, fill="#ffffff", stroke=OL, sw=3.5),
                              line(26, 46, 52, 46, stroke=PAL["grey"], sw=4), line(26, 60, 52, 60, stroke=PAL["grey"], sw=4)]))
    put("ui_icon_idcard", icon([rect(6, 20, 84, 58, 10, fill="#ffffff", stroke=OL, sw=3.5),
                                rect(6, 20, 84, 14, 6, fill=PAL["blue"]), rect(6, 20, 84, 58, 10, fill=None, stroke=OL, sw=3.5),
                                circle(30, 54, 10, fill=PAL["wood_light"], stroke=OL, sw=2.5),
                                line(50, 48, 78, 48, stroke=PAL["grey"], sw=4), line(50, 62, 72, 62, stroke=PAL["grey"], sw=4)]))
    age = digit_path("1", 16, 30, 36) + " " + digit_path("2", 36, 30, 36) + " " + digit_path("+", 64, 36, 24)
    put("ui_icon_age", icon([path("M48,4 L86,18 L86,48 Q86,78 48,92 Q10,78 10,48 L10,18 Z", fill=PAL["grass"], stroke=OL, sw=3.5)]
                            + stroked_glyphs(age, width=6)))
    put("ui_icon_withdraw", icon(red_packet(40, 46, 56, 72) + coin(66, 66, 20, emboss=False)))
    # goal icons of the seven-day rows, one per goal type (video, level, farm, top-up, sign-in)
    put("ui_icon_goal_ad", icon([circle(48, 48, 42, fill=PAL["sky_light"], stroke=OL, sw=3), video_glyph(48, 48, 1.3)]))
    put("ui_icon_goal_level", icon([circle(48, 48, 42, fill="#e6f6ff", stroke=OL, sw=3)]
                                   + [path("M48,20 L70,46 L56,46 L56,74 L40,74 L40,46 L26,46 Z", fill=PAL["blue"],
                                           stroke=OL, sw=3)]))
    put("ui_icon_goal_farm", icon([circle(48, 48, 42, fill="#eaf8d8", stroke=OL, sw=3),
                                   path("M22,70 L22,44 L48,24 L74,44 L74,70 Z", fill=PAL["red"], stroke=OL, sw=3),
                                   rect(40, 50, 16, 20, 3, fill=PAL["wood_light"], stroke=OL, sw=2.5),
                                   path("M14,70 L82,70", stroke=OL, sw=4)]))
    put("ui_icon_goal_charge", icon([circle(48, 48, 42, fill="#fff6c4", stroke=OL, sw=3)] + coin(48, 48, 26)))
    put("ui_icon_goal_sign", icon([circle(48, 48, 42, fill="#ffe8e0", stroke=OL, sw=3)] + calendar(48, 52, 0.75)))
    put("ui_roulette_wheel", roulette_wheel())
    put("ui_roulette_pointer", roulette_pointer())
    put("ui_roulette_go", roulette_go())
    put("ui_bee", bee())
    put("ui_bg_start", start_background())
    put("ui_logo", logo())
    put("ui_bg_bubble", speech_bubble())
    put("ui_guide_circle", guide_circle())
    put("ui_guide_npc", guide_npc())
    for k in range(1, 16):
        put(f"icon_head_{k}", avatar(k))
    return out
