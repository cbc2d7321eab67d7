"""Farm-world atlas (assets/sprites/character/): houses, pens, belt, goods, store, vehicles,
bubbles, the teleporter and effects. The animals are in animals.py."""

import math

from svgkit import OL, PAL, circle, doc, ellipse, group, lin_grad, line, path, poly, rad_grad, rect, rounded_star_path
from ui import coin, red_packet

# Vehicle looks, named exactly as the store table's `planeRes` values; cheapest first.
VEHICLES = ["car_cart", "car_tractor", "car_pickup", "car_truck", "car_van", "car_plane"]


def house(roof, roof_dark, wall, trim):
    body = [ellipse(110, 200, 96, 12, fill="#000000", opacity=0.18),
            rect(34, 92, 152, 104, 10, fill=wall, stroke=OL, sw=3.5),
            rect(40, 98, 140, 12, 6, fill="#ffffff", opacity=0.25),
            # planks
            line(36, 126, 184, 126, stroke=trim, sw=2.5), line(36, 156, 184, 156, stroke=trim, sw=2.5),
            # roof
            path("M14,100 L110,22 L206,100 Q206,110 196,110 L24,110 Q14,110 14,100 Z", fill=roof, stroke=OL, sw=3.5),
            path("M40,90 L110,34 L180,90", stroke=roof_dark, sw=4),
            path("M30,102 L190,102", stroke=roof_dark, sw=3),
            # loft window
            circle(110, 74, 13, fill=PAL["cream"], stroke=OL, sw=3), line(97, 74, 123, 74, stroke=OL, sw=2.5),
            line(110, 61, 110, 87, stroke=OL, sw=2.5),
            # door with cross brace
            rect(84, 130, 52, 66, 6, fill=PAL["wood"], stroke=OL, sw=3),
            path("M88,134 L132,192 M132,134 L88,192", stroke=PAL["wood_dark"], sw=4),
            rect(84, 130, 52, 66, 6, fill=None, stroke=OL, sw=3),
            # side windows
            rect(46, 130, 28, 26, 5, fill=PAL["sky_light"], stroke=OL, sw=3),
            rect(146, 130, 28, 26, 5, fill=PAL["sky_light"], stroke=OL, sw=3),
            path("M50,136 l8,-3", stroke="#ffffff", sw=3), path("M150,136 l8,-3", stroke="#ffffff", sw=3)]
    return doc(220, 214, body)


def fence(w=240, h=64):
    body = [rect(0, 18, w, 12, 4, fill=PAL["wood"], stroke=OL, sw=2.5),
            rect(0, 40, w, 12, 4, fill=PAL["wood"], stroke=OL, sw=2.5)]
    for x in range(12, w, 48):
        body += [path(f"M{x},{h - 2} L{x},10 L{x + 9},2 L{x + 18},10 L{x + 18},{h - 2} Z", fill=PAL["wood_light"],
                      stroke=OL, sw=2.5),
                 line(x + 5, 14, x + 5, h - 8, stroke="#ffffff", sw=2, opacity=0.35)]
    return doc(w, h, body)


def pen_floor(w=720, h=300):
    """Grass field of one farm with a fence along its top and a dirt road along its bottom."""
    defs = [lin_grad("g", [(0, "#9bd55a"), (100, PAL["grass"])])]
    body = [rect(0, 0, w, h, 24, fill="url(#g)", stroke=PAL["grass_dark"], sw=4)]
    tufts = [(70, 70), (180, 120), (300, 60), (420, 140), (540, 80), (650, 130), (120, 200), (610, 210), (360, 220)]
    for (x, y) in tufts:
        body.append(path(f"M{x - 8},{y} q3,-10 6,0 q3,-14 6,0 q3,-10 6,0", stroke=PAL["grass_dark"], sw=3))
    for (x, y, c) in ((240, 90, "#ffffff"), (480, 190, PAL["gold_light"]), (90, 150, PAL["pink"]), (660, 60, "#ffffff")):
        body += [circle(x, y, 5, fill=c, stroke=OL, sw=1.5), circle(x, y, 2, fill=PAL["gold"])]
    body += [rect(0, h - 70, w, 70, 20, fill="#d9a868"), rect(0, h - 70, w, 8, fill="#c08a4e", opacity=0.8)]
    for x in range(40, w, 90):
        body.append(ellipse(x, h - 34, 10, 4, fill="#c08a4e", opacity=0.8))
    return doc(w, h, body, defs)


def road(w=720, h=90):
    body = [rect(0, 0, w, h, 18, fill="#d9a868"),
            rect(0, 0, w, 8, fill="#c08a4e"), rect(0, h - 8, w, 8, fill="#c08a4e")]
    for x in range(30, w, 80):
        body.append(ellipse(x, 30 + (x % 3) * 14, 9, 4, fill="#c08a4e"))
    return doc(w, h, body)


def _scatter(n, w, h, seed):
    """Fixed pseudo-random points, so the generated file never changes between runs."""
    x = seed
    pts = []
    for _ in range(n):
        x = (x * 1103515245 + 12345) % 2147483648
        px = (x >> 8) % w
        x = (x * 1103515245 + 12345) % 2147483648
        py = (x >> 8) % h
        pts.append((px, py))
    return pts


def car_road(w=720, h=120):
    """The vehicles' road: asphalt with kerbs and a dashed middle line, tileable sideways."""
    body = [rect(0, 0, w, h, fill="#8a8690"), rect(0, 0, w, 12, fill=PAL["grey_light"]),
            rect(0, h - 12, w, 12, fill=PAL["grey_light"]),
            line(0, 12, w, 12, stroke=OL, sw=3), line(0, h - 12, w, h - 12, stroke=OL, sw=3)]
    for x in range(20, w, 80):
        body.append(rect(x, h / 2 - 4, 44, 8, 4, fill="#ffffff", opacity=0.9))
    return doc(w, h, body)


def farm_bg():
    defs = [lin_grad("g", [(0, "#a8dc6a"), (100, "#6cb83a")])]
    body = [rect(0, 0, 360, 640, fill="url(#g)")]
    for (x, y) in _scatter(26, 330, 610, 7):
        x, y = x + 15, y + 15
        body.append(path(f"M{x - 6},{y} q2,-8 4,0 q2,-11 4,0 q2,-8 4,0", stroke=PAL["grass_dark"], sw=2.5, opacity=0.7))
    for i, (x, y) in enumerate(_scatter(9, 320, 600, 99)):
        x, y = x + 20, y + 20
        body += [circle(x, y, 4, fill="#ffffff" if i % 2 else PAL["gold_light"]), circle(x, y, 1.6, fill=PAL["gold"])]
    return doc(360, 640, body, defs)


def lock_board():
    """Wooden sign over a locked farm; its texts (condition, price, countdown) go on the board."""
    defs = [lin_grad("w", [(0, PAL["wood_light"]), (100, PAL["wood"])])]
    body = [rect(60, 110, 16, 56, 4, fill=PAL["wood_dark"], stroke=OL, sw=3),
            rect(284, 110, 16, 56, 4, fill=PAL["wood_dark"], stroke=OL, sw=3),
            rect(4, 8, 352, 118, 22, fill=PAL["wood_dark"], stroke=OL, sw=3.5),
            rect(4, 4, 352, 116, 22, fill="url(#w)", stroke=OL, sw=3.5),
            line(14, 44, 346, 44, stroke=PAL["wood_dark"], sw=2.5, opacity=0.5),
            line(14, 84, 346, 84, stroke=PAL["wood_dark"], sw=2.5, opacity=0.5),
            rect(20, 12, 320, 8, 4, fill="#ffffff", opacity=0.3)]
    for (x, y) in ((20, 22), (340, 22), (20, 104), (340, 104)):
        body.append(circle(x, y, 4.5, fill=PAL["wood_dark"], stroke=OL, sw=1.5))
    return doc(360, 170, body, defs)


def trough():
    body = [ellipse(80, 70, 70, 8, fill="#000000", opacity=0.18),
            path("M6,22 L154,22 L140,64 Q138,68 132,68 L28,68 Q22,68 20,64 Z", fill=PAL["wood"], stroke=OL, sw=3.5),
            rect(4, 16, 152, 14, 6, fill=PAL["wood_light"], stroke=OL, sw=3),
            ellipse(80, 23, 68, 5, fill=PAL["water"]),
            path("M40,22 q6,-3 12,0 M96,22 q6,-3 12,0", stroke="#ffffff", sw=2),
            line(30, 44, 130, 44, stroke=PAL["wood_dark"], sw=2.5),
            rect(24, 62, 12, 12, 3, fill=PAL["wood_dark"], stroke=OL, sw=2.5),
            rect(124, 62, 12, 12, 3, fill=PAL["wood_dark"], stroke=OL, sw=2.5)]
    return doc(160, 80, body)


def egg():
    defs = [rad_grad("e", [(0, "#fffdf6"), (100, "#f2dcb8")], cx="40%", cy="35%", r="65%")]
    body = [ellipse(50, 114, 36, 7, fill="#000000", opacity=0.2),
            path("M50,6 C80,6 94,56 94,74 C94,98 74,112 50,112 C26,112 6,98 6,74 C6,56 20,6 50,6 Z",
                 fill="url(#e)", stroke=OL, sw=3.5),
            ellipse(34, 36, 8, 14, fill="#ffffff", opacity=0.8, transform="rotate(20 34 36)"),
            circle(62, 44, 5, fill="#e8c89a"), circle(70, 72, 7, fill="#e8c89a"), circle(40, 84, 5, fill="#e8c89a"),
            circle(58, 96, 4, fill="#e8c89a")]
    return doc(100, 124, body, defs)


def bubble(inner):
    defs = [rad_grad("b", [(0, "#ffffff", 0.15), (80, "#d4f1ff", 0.45), (100, "#ffffff", 0.9)])]
    body = [circle(45, 45, 41, fill="url(#b)", stroke="#ffffff", sw=3),
            circle(45, 45, 42.5, fill=None, stroke=OL, sw=1.5, opacity=0.5)]
    body += inner
    body += [ellipse(28, 24, 10, 6, fill="#ffffff", opacity=0.85, transform="rotate(-35 28 24)"),
             circle(66, 64, 3, fill="#ffffff", opacity=0.7)]
    return doc(90, 90, body, defs)


def ufo():
    defs = [lin_grad("h", [(0, "#e6eef6"), (100, "#98a8bc")]),
            rad_grad("d", [(0, "#e8fbff", 0.95), (100, "#7cd0f0", 0.85)], cx="40%", cy="35%")]
    body = [ellipse(90, 46, 40, 34, fill="url(#d)", stroke=OL, sw=3.5),
            ellipse(76, 32, 10, 7, fill="#ffffff", opacity=0.8),
            ellipse(90, 72, 86, 24, fill="url(#h)", stroke=OL, sw=3.5),
            ellipse(90, 64, 70, 10, fill="#ffffff", opacity=0.4),
            ellipse(90, 90, 40, 9, fill=PAL["grey_dark"], stroke=OL, sw=3)]
    for i, x in enumerate((30, 60, 90, 120, 150)):
        y = 74 + (abs(90 - x) / 60.0) * -2
        body.append(circle(x, y, 6, fill=(PAL["gold"], PAL["red_light"], PAL["grass_light"])[i % 3], stroke=OL, sw=2))
    return doc(180, 104, body, defs)


def ufo_beam():
    defs = [lin_grad("b", [(0, "#fff6b0", 0.9), (100, "#fff6b0", 0.1)])]
    body = [path("M50,0 L90,0 L138,196 Q70,212 2,196 Z", fill="url(#b)"),
            ellipse(70, 196, 68, 10, fill="#fff6b0", opacity=0.5)]
    return doc(140, 210, body, defs)


def star_fx():
    defs = [rad_grad("g", [(0, "#fffbe0", 1.0), (50, "#ffe680", 0.6), (100, "#ffcc33", 0.0)])]
    body = [circle(80, 80, 78, fill="url(#g)")]
    for i in range(8):
        a = math.radians(i * 45)
        x, y = 80 + 62 * math.cos(a), 80 + 62 * math.sin(a)
        r = 9 if i % 2 else 6
        body.append(path(rounded_star_path(x, y, r, r * 0.45, 4, rot=0), fill="#ffffff", opacity=0.9))
    body += [path(rounded_star_path(80, 82, 40, 18), fill=PAL["gold"], stroke=OL, sw=3.5),
             path(rounded_star_path(78, 78, 20, 9), fill=PAL["gold_light"])]
    return doc(160, 160, body, defs)


def dust():
    body = [circle(18, 28, 12, fill="#f3e4c8", stroke=PAL["wood_light"], sw=2, opacity=0.85),
            circle(34, 22, 15, fill="#f3e4c8", stroke=PAL["wood_light"], sw=2, opacity=0.85),
            circle(50, 30, 10, fill="#f3e4c8", stroke=PAL["wood_light"], sw=2, opacity=0.85)]
    return doc(64, 44, body)


def belt(w=240, h=64):
    """One tileable stretch of the conveyor belt: rollers every 40 units."""
    body = [rect(0, 8, w, h - 16, fill="#6a6a72"),
            rect(0, 8, w, 6, fill="#8a8a94"),
            rect(0, h - 14, w, 6, fill="#4a4a52"),
            line(0, 8, w, 8, stroke=OL, sw=3), line(0, h - 8, w, h - 8, stroke=OL, sw=3)]
    for x in range(0, w, 40):
        body += [line(x + 20, 16, x + 10, h - 16, stroke="#55555c", sw=4)]
    for x in range(20, w, 40):
        body += [circle(x, h - 5, 5, fill=PAL["grey"], stroke=OL, sw=2)]
    return doc(w, h, body)


def collector():
    body = [ellipse(50, 114, 40, 6, fill="#000000", opacity=0.18),
            rect(30, 40, 40, 72, 6, fill=PAL["grey"], stroke=OL, sw=3),
            path("M6,8 L94,8 L72,46 L28,46 Z", fill=PAL["sky"], stroke=OL, sw=3.5),
            rect(2, 2, 96, 14, 6, fill=PAL["blue"], stroke=OL, sw=3),
            rect(38, 56, 24, 40, 4, fill=PAL["grey_dark"], stroke=OL, sw=2.5),
            circle(50, 24, 5, fill=PAL["gold"], stroke=OL, sw=2)]
    return doc(100, 122, body)


def goods(kind):
    sh = ellipse(40, 72, 30, 5, fill="#000000", opacity=0.18)
    if kind == "box":
        body = [sh, rect(8, 18, 64, 52, 6, fill=PAL["wood_light"], stroke=OL, sw=3),
                rect(8, 18, 64, 14, 6, fill=PAL["wood"], stroke=OL, sw=3),
                path("M14,40 L66,64 M66,40 L14,64", stroke=PAL["wood"], sw=4),
                rect(8, 32, 64, 38, 6, fill=None, stroke=OL, sw=3)]
    elif kind == "egg":
        body = [sh, ellipse(26, 36, 13, 17, fill="#fffaf0", stroke=OL, sw=2.5), ellipse(52, 34, 13, 17, fill="#f7e0c0",
                                                                                       stroke=OL, sw=2.5),
                ellipse(40, 30, 13, 17, fill="#ffffff", stroke=OL, sw=2.5),
                path("M6,44 L74,44 L66,70 L14,70 Z", fill=PAL["wood"], stroke=OL, sw=3),
                path("M12,54 L68,54 M16,62 L64,62", stroke=PAL["wood_dark"], sw=2.5)]
    elif kind == "milk":
        body = [sh, path("M28,8 L52,8 L52,20 L62,34 L62,66 Q62,70 58,70 L22,70 Q18,70 18,66 L18,34 L28,20 Z",
                         fill="#ffffff", stroke=OL, sw=3),
                rect(26, 2, 28, 10, 3, fill=PAL["blue"], stroke=OL, sw=2.5),
                rect(18, 40, 44, 18, 2, fill=PAL["sky"]),
                ellipse(40, 49, 8, 5, fill="#ffffff")]
    else:  # wool
        body = [sh] + [circle(x, y, r, fill="#ffffff", stroke=OL, sw=2.5)
                       for (x, y, r) in ((24, 48, 16), (44, 40, 18), (58, 52, 14), (38, 58, 14))] + \
               [path("M30,48 q6,-6 12,0 M44,54 q6,-6 12,0", stroke=PAL["grey"], sw=2)]
    return doc(80, 80, body)


def store():
    body = [ellipse(130, 236, 118, 12, fill="#000000", opacity=0.18),
            rect(20, 80, 220, 150, 10, fill=PAL["cream"], stroke=OL, sw=3.5),
            rect(20, 80, 220, 20, 6, fill=PAL["cream_dark"]),
            path("M6,86 L40,24 L220,24 L254,86 Z", fill=PAL["red"], stroke=OL, sw=3.5)]
    # awning stripes: trapezoids from the roof's top edge (x 40..220) down to its bottom edge (x 6..254)
    for i in range(0, 7, 2):
        t0, t1 = i / 7.0, (i + 1) / 7.0
        body.append(poly([(40 + 180 * t0, 24), (40 + 180 * t1, 24), (6 + 248 * t1, 86), (6 + 248 * t0, 86)],
                         fill="#ffffff", opacity=0.9))
    body.append(path("M6,86 L40,24 L220,24 L254,86 Z", fill=None, stroke=OL, sw=3.5))
    for i in range(7):
        x0 = 6 + i * 248 / 7
        body.append(path(f"M{x0:.1f},86 q{124 / 7:.1f},22 {248 / 7:.1f},0", fill="#ffffff" if i % 2 == 0 else PAL["red"],
                         stroke=OL, sw=2.5))
    body += [rect(40, 120, 90, 110, 6, fill=PAL["wood"], stroke=OL, sw=3),
             rect(46, 126, 36, 98, 3, fill=PAL["wood_light"], stroke=OL, sw=2),
             rect(88, 126, 36, 98, 3, fill=PAL["wood_light"], stroke=OL, sw=2),
             rect(146, 120, 78, 60, 8, fill=PAL["sky_light"], stroke=OL, sw=3),
             line(185, 120, 185, 180, stroke=OL, sw=2.5),
             rect(150, 190, 70, 36, 4, fill=PAL["wood_light"], stroke=OL, sw=2.5)]
    body += coin(200, 210, 14, emboss=False)
    body += [rect(90, 2, 80, 26, 8, fill=PAL["wood"], stroke=OL, sw=3)] + coin(130, 15, 10, emboss=False)
    return doc(260, 250, body)


def wheel(cx, cy, r):
    return [circle(cx, cy, r, fill="#3a3434", stroke=OL, sw=3), circle(cx, cy, r * 0.5, fill=PAL["grey_light"], stroke=OL, sw=2),
            circle(cx, cy, r * 0.16, fill=PAL["grey_dark"])]


def vehicle(kind):
    """Side view facing right, 240 x 150, ground at y = 140."""
    sh = ellipse(120, 142, 104, 8, fill="#000000", opacity=0.18)
    cargo = [rect(34, 46, 30, 26, 4, fill=PAL["wood_light"], stroke=OL, sw=2.5),
             rect(66, 50, 26, 22, 4, fill=PAL["wood_light"], stroke=OL, sw=2.5),
             rect(48, 28, 28, 22, 4, fill=PAL["wood_light"], stroke=OL, sw=2.5)]
    if kind == "cart":
        body = [sh, path("M12,70 L160,70", stroke=PAL["wood_dark"], sw=6)] + cargo + [
            rect(20, 70, 150, 40, 6, fill=PAL["wood"], stroke=OL, sw=3),
            line(24, 90, 166, 90, stroke=PAL["wood_dark"], sw=3),
            path("M170,86 L226,72", stroke=OL, sw=8), path("M170,86 L226,72", stroke=PAL["wood_light"], sw=4)] + \
            wheel(60, 112, 26) + wheel(130, 112, 26)
    elif kind == "tractor":
        body = [sh, rect(20, 60, 110, 52, 8, fill=PAL["red"], stroke=OL, sw=3),
                rect(120, 74, 100, 40, 8, fill=PAL["red"], stroke=OL, sw=3),
                rect(40, 16, 70, 50, 8, fill=PAL["sky_light"], stroke=OL, sw=3),
                rect(34, 10, 82, 12, 5, fill=PAL["red_dark"], stroke=OL, sw=3),
                rect(190, 50, 10, 28, 3, fill=PAL["grey_dark"], stroke=OL, sw=2.5),
                rect(200, 84, 22, 16, 4, fill=PAL["gold_light"], stroke=OL, sw=2.5)] + \
            wheel(70, 106, 36) + wheel(190, 118, 22)
    elif kind == "pickup":
        body = [sh] + cargo + [path("M14,72 L140,72 L150,36 Q154,30 162,30 L196,30 Q204,30 208,38 L224,72 Q230,74 230,82 "
                                    "L230,108 L14,108 Z", fill=PAL["blue"], stroke=OL, sw=3),
                               path("M160,40 L196,40 L210,70 L152,70 Z", fill=PAL["sky_light"], stroke=OL, sw=2.5),
                               rect(14, 72, 130, 8, 2, fill=PAL["blue_dark"])] + wheel(56, 108, 22) + wheel(184, 108, 22)
    elif kind == "truck":
        body = [sh, rect(10, 20, 150, 86, 8, fill=PAL["cream"], stroke=OL, sw=3),
                rect(18, 30, 134, 20, 6, fill=PAL["grass"]),
                path("M160,48 L200,48 Q214,48 220,62 L230,84 L230,108 L160,108 Z", fill=PAL["gold"], stroke=OL, sw=3),
                path("M168,56 L198,56 Q206,56 210,64 L216,80 L168,80 Z", fill=PAL["sky_light"], stroke=OL, sw=2.5)] + \
            wheel(44, 110, 20) + wheel(100, 110, 20) + wheel(196, 110, 20)
    elif kind == "van":
        body = [sh, path("M12,30 Q12,20 24,20 L170,20 Q186,20 196,36 L226,70 Q230,76 230,84 L230,108 L12,108 Z",
                         fill="#ffffff", stroke=OL, sw=3),
                path("M172,30 L194,40 L214,70 L172,70 Z", fill=PAL["sky_light"], stroke=OL, sw=2.5),
                rect(12, 70, 218, 14, 0, fill=PAL["red"]), rect(12, 70, 218, 14, 0, fill=None, stroke=OL, sw=2),
                rect(30, 32, 40, 30, 6, fill=PAL["sky_light"], stroke=OL, sw=2.5),
                rect(80, 32, 40, 30, 6, fill=PAL["sky_light"], stroke=OL, sw=2.5)] + \
            wheel(54, 108, 22) + wheel(186, 108, 22)
    else:  # plane
        body = [ellipse(120, 142, 70, 6, fill="#000000", opacity=0.12),
                path("M40,60 L20,20 L44,20 L70,58 Z", fill=PAL["red"], stroke=OL, sw=3),
                path("M20,64 Q20,50 60,50 L190,50 Q230,54 232,74 Q230,94 190,96 L60,96 Q24,94 20,80 Z",
                     fill="#ffffff", stroke=OL, sw=3.5),
                path("M100,78 L150,78 L118,128 L96,128 Z", fill=PAL["red"], stroke=OL, sw=3),
                path("M110,66 L150,66 L124,34 L106,34 Z", fill=PAL["red_light"], stroke=OL, sw=3),
                rect(26, 84, 200, 6, 3, fill=PAL["red"])]
        for x in (70, 96, 122, 148, 174):
            body.append(circle(x, 66, 7, fill=PAL["sky_light"], stroke=OL, sw=2))
        body.append(path("M206,58 Q222,62 226,70 L206,70 Z", fill=PAL["sky"], stroke=OL, sw=2))
    return doc(240, 150, body)


def flame():
    defs = [lin_grad("f", [(0, PAL["gold_light"]), (100, PAL["red"])], x1="100%", y1="0%", x2="0%", y2="0%")]
    body = [path("M78,24 Q50,2 6,24 Q50,46 78,24 Z", fill="url(#f)", stroke=OL, sw=2.5),
            path("M74,24 Q56,14 30,24 Q56,34 74,24 Z", fill="#ffffff", opacity=0.7)]
    return doc(80, 48, body, defs)


def speed_lines():
    body = [line(6, 10, 70, 10, stroke="#ffffff", sw=5, opacity=0.8), line(20, 26, 90, 26, stroke="#ffffff", sw=5, opacity=0.8),
            line(2, 42, 60, 42, stroke="#ffffff", sw=5, opacity=0.8)]
    return doc(96, 52, body)


def sprites():
    out = {}

    def put(name, svg):
        out[f"character/{name}.svg"] = svg

    put("fang_1", house(PAL["red"], PAL["red_dark"], PAL["cream"], PAL["cream_dark"]))
    put("fang_2", house(PAL["blue"], PAL["blue_dark"], "#fff0d8", PAL["wood_light"]))
    put("farm_img_1", pen_floor())
    put("farm_img_2", road())
    put("farm_bg", farm_bg())
    put("car_road", car_road())
    put("farm_fence", fence())
    put("trough", trough())
    put("farm_lock_board", lock_board())
    put("egg", egg())
    put("bubble_gold", bubble(coin(45, 46, 24)))
    put("bubble_red", bubble(red_packet(45, 46, 34, 44)))
    put("shadow", doc(100, 30, [ellipse(50, 15, 48, 13, fill="#000000", opacity=0.22)]))
    put("feidie", ufo())
    put("feidie_beam", ufo_beam())
    put("star_fx", star_fx())
    put("star", doc(64, 64, [path(rounded_star_path(32, 35, 30, 14), fill=PAL["gold"], stroke=OL, sw=3.5),
                             path(rounded_star_path(30, 31, 15, 7), fill=PAL["gold_light"])]))
    put("dust", dust())
    put("belt", belt())
    put("belt_collector", collector())
    for kind in ("box", "egg", "milk", "wool"):
        put(f"goods_{kind}", goods(kind))
    put("store", store())
    for v in VEHICLES:
        put(v, vehicle(v[len("car_"):]))
    put("car_wheel", doc(48, 48, wheel(24, 24, 21)))
    put("car_flame", flame())
    put("speed_lines", speed_lines())
    return out
