"""Pictures of the boost and bonus popups (interface atlas, names ui_pop_*): one scene per popup,
drawn larger than the icons and meant to sit on the sun-ray glow (ui_bg_light)."""

import math

import animals
from svgkit import OL, PAL, circle, doc, ellipse, group, lin_grad, path, poly, rect, rounded_star_path
from ui import clock, coin, lightning, red_packet, x2_mark

ROLES = {
    "ui_pop_crazy": "crazy-mode popup picture: a chicken dashing with speed lines and a bolt (300 x 214)",
    "ui_pop_flyred": "flying red packet popup picture: a winged red packet with coins springing out (280 x 236)",
    "ui_pop_double": "double-profit popup picture: a coin stack with x2 and a clock (280 x 214)",
    "ui_pop_offline": "offline-income popup picture: the barn asleep under the moon, coins piled up (300 x 214)",
    "ui_pop_levelup": "level-up reward picture: a star badge with an up arrow on a ribbon (260 x 236)",
    "ui_pop_plate": "plate behind an amount in a popup (380 x 88)",
}


def _inner(svg):
    return svg[svg.index(">") + 1: svg.rindex("</svg>")]


def sparkle(cx, cy, r, fill="#ffffff"):
    d = (f"M{cx},{cy - r} Q{cx + r * 0.18},{cy - r * 0.18} {cx + r},{cy} Q{cx + r * 0.18},{cy + r * 0.18} {cx},{cy + r} "
         f"Q{cx - r * 0.18},{cy + r * 0.18} {cx - r},{cy} Q{cx - r * 0.18},{cy - r * 0.18} {cx},{cy - r} Z")
    return path(d, fill=fill, stroke=OL, sw=2)


def crazy():
    w, h = 300, 214
    chicken = animals.full_svg(animals.ANIMALS["chicken"])
    body = [ellipse(150, 200, 110, 10, fill="#000000", opacity=0.15)]
    # speed lines trailing to the left
    for i, (y, ln) in enumerate(((70, 90), (104, 120), (138, 100), (170, 70))):
        body.append(path(f"M{20 + i * 6},{y} L{20 + i * 6 + ln},{y}", stroke=OL, sw=11))
        body.append(path(f"M{20 + i * 6},{y} L{20 + i * 6 + ln},{y}", stroke="#ffffff", sw=6))
    # dust puffs at the feet
    body += [circle(92, 188, 14, fill="#f7e4bf", stroke=OL, sw=2.5), circle(72, 182, 10, fill="#f7e4bf", stroke=OL, sw=2.5)]
    body.append(group(_inner(chicken), transform="translate(70,8) scale(1.05) rotate(-8 100 120)"))
    body.append(group(lightning(252, 58, 1.25), transform="rotate(14 252 58)"))
    body += [sparkle(214, 22, 10, PAL["gold_light"]), sparkle(282, 120, 8, PAL["gold_light"])]
    return doc(w, h, body)


def wing(cx, cy, flip):
    s = -1 if flip else 1
    d = (f"M{cx},{cy} Q{cx + s * 46},{cy - 46} {cx + s * 70},{cy - 26} Q{cx + s * 58},{cy - 14} {cx + s * 64},{cy - 2} "
         f"Q{cx + s * 50},{cy + 2} {cx + s * 54},{cy + 14} Q{cx + s * 30},{cy + 16} {cx},{cy + 12} Z")
    return [path(d, fill="#ffffff", stroke=OL, sw=3),
            path(f"M{cx + s * 14},{cy - 6} Q{cx + s * 36},{cy - 22} {cx + s * 52},{cy - 20}", stroke=PAL["sky"], sw=3)]


def flyred():
    w, h = 280, 236
    body = [ellipse(140, 226, 80, 8, fill="#000000", opacity=0.15)]
    body += wing(96, 136, True) + wing(184, 136, False)
    # coins springing out of the open top
    body += coin(102, 54, 22) + coin(176, 46, 24) + coin(140, 30, 26)
    body += [sparkle(60, 40, 10, PAL["gold_light"]), sparkle(224, 70, 9, PAL["gold_light"])]
    body += red_packet(140, 150, 104, 128)
    return doc(w, h, body)


def double():
    w, h = 280, 214
    body = [ellipse(130, 204, 96, 9, fill="#000000", opacity=0.15)]
    # a stack of coins seen from the side
    for i in range(5):
        y = 186 - i * 20
        body += [ellipse(112, y + 6, 56, 16, fill=PAL["gold_dark"], stroke=OL, sw=3),
                 rect(56, y - 6, 112, 12, fill=PAL["gold_dark"]),
                 ellipse(112, y - 6, 56, 16, fill=PAL["gold"], stroke=OL, sw=3)]
    body += [ellipse(112, 86, 40, 10, fill=PAL["gold_light"])]
    body += coin(116, 52, 34)
    body += clock(222, 70, 34)
    body += x2_mark(220, 160, 44, PAL["gold"])
    body += [sparkle(44, 48, 10, PAL["gold_light"]), sparkle(262, 124, 8, PAL["gold_light"])]
    return doc(w, h, body)


def offline():
    w, h = 300, 214
    defs = [lin_grad("night", [(0, "#3a4a8a"), (100, "#7a8fd0")])]
    body = [rect(20, 8, 260, 176, 40, fill="url(#night)", stroke=OL, sw=3.5)]
    for x, y, r in ((60, 40, 4), (110, 26, 3), (236, 40, 3.5), (200, 78, 2.5), (48, 96, 2.5)):
        body.append(circle(x, y, r, fill="#fff8c8"))
    # the moon
    body.append(path("M226,36 Q198,52 208,82 Q222,106 254,96 Q240,116 214,110 Q184,100 186,70 Q190,42 226,36 Z",
                     fill=PAL["gold_light"], stroke=OL, sw=3))
    # a green hill with the barn asleep on it
    body.append(path("M22,150 Q90,110 160,136 Q220,118 278,144 L278,156 Q278,184 250,184 L50,184 Q22,184 22,156 Z",
                     fill=PAL["grass"], stroke=OL, sw=3))
    body += [path("M74,140 L74,104 L106,80 L138,104 L138,140 Z", fill=PAL["red"], stroke=OL, sw=3),
             path("M68,106 L106,76 L144,106", stroke=PAL["red_dark"], sw=6),
             rect(96, 112, 20, 28, 3, fill=PAL["wood_light"], stroke=OL, sw=2.5),
             rect(82, 98, 12, 10, 2, fill="#fff3a0", stroke=OL, sw=2)]
    # sleepy z's
    for x, y, s in ((150, 64, 14), (168, 44, 11), (182, 28, 8)):
        body.append(path(f"M{x},{y} L{x + s},{y} L{x},{y + s} L{x + s},{y + s}", stroke=OL, sw=5))
        body.append(path(f"M{x},{y} L{x + s},{y} L{x},{y + s} L{x + s},{y + s}", stroke="#ffffff", sw=2.5))
    # the coins that piled up meanwhile
    body += coin(200, 182, 24) + coin(238, 178, 26) + coin(220, 152, 26)
    return doc(w, h, body, defs)


def levelup():
    w, h = 260, 236
    body = [ellipse(130, 226, 80, 8, fill="#000000", opacity=0.15)]
    # ribbon tails under the badge
    body += [poly([(84, 150), (62, 222), (86, 208), (98, 230), (116, 160)], fill=PAL["red"], stroke=OL, sw=3),
             poly([(176, 150), (198, 222), (174, 208), (162, 230), (144, 160)], fill=PAL["red"], stroke=OL, sw=3)]
    body += [path(rounded_star_path(130, 112, 104, 62), fill=PAL["gold_dark"], stroke=OL, sw=4),
             path(rounded_star_path(130, 106, 100, 60), fill=PAL["gold"], stroke=OL, sw=4),
             circle(130, 112, 50, fill=PAL["gold_light"], stroke=PAL["gold_dark"], sw=4)]
    arrow = "M130,72 L160,106 L143,106 L143,144 L117,144 L117,106 L100,106 Z"
    body += [path(arrow, fill=PAL["grass"], stroke=OL, sw=4), path("M130,84 L148,102", stroke="#ffffff", sw=4, opacity=0.6)]
    for a in (200, 250, 300, 340):
        r = math.radians(a)
        body.append(sparkle(130 + 120 * math.cos(r), 112 + 96 * math.sin(r), 9, PAL["gold_light"]))
    return doc(w, h, body)


def plate():
    w, h = 380, 88
    defs = [lin_grad("p", [(0, "#fffbe8"), (100, "#ffeab0")])]
    body = [rect(3, 5, w - 6, h - 8, 40, fill=PAL["gold_dark"], stroke=OL, sw=3),
            rect(3, 3, w - 6, h - 10, 40, fill="url(#p)", stroke=OL, sw=3),
            rect(30, 10, w - 60, 10, 5, fill="#ffffff", opacity=0.6)]
    return doc(w, h, body, defs)


def sprites():
    pictures = {"ui_pop_crazy": crazy(), "ui_pop_flyred": flyred(), "ui_pop_double": double(),
                "ui_pop_offline": offline(), "ui_pop_levelup": levelup(), "ui_pop_plate": plate()}
    return {f"ui/{k}.svg": v for k, v in pictures.items()}
