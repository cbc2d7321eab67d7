"""The two prize wheels (interface atlas, names ui_roul_*): the gold wheel and the ad-coin wheel
(600 x 600, eight slots of 45 degrees, slot 0 centred at the top, the others clockwise, so that a
wheel turned counter-clockwise by i x 45 degrees brings slot i under the pointer), the pointer, the
centre go button and the video mark that sits on it."""

import math

from svgkit import OL, PAL, circle, doc, ellipse, group, path, poly, rad_grad, rect
from ui import video_glyph

ROLES = {
    "ui_roul_wheel": "gold roulette wheel: 8 slots of 45 degrees, slot 0 centred at the top, clockwise (600 x 600)",
    "ui_roul_wheel_ad": "ad-coin roulette wheel: 8 slots of 45 degrees, slot 0 centred at the top, clockwise (600 x 600)",
    "ui_roul_pointer": "roulette pointer above the wheel, tip at the bottom centre (80 x 112)",
    "ui_roul_go": "roulette centre go button, label on top (180 x 180)",
    "ui_roul_mark": "video mark on the roulette go button when the spin needs a video (48 x 38)",
}

SIZE = 600
C = SIZE / 2


def _slot(i, r, fill, stroke):
    a0 = math.radians(-90 - 22.5 + i * 45)
    a1 = math.radians(-90 + 22.5 + i * 45)
    return path(f"M{C},{C} L{C + r * math.cos(a0):.1f},{C + r * math.sin(a0):.1f} "
                f"A{r},{r} 0 0 1 {C + r * math.cos(a1):.1f},{C + r * math.sin(a1):.1f} Z",
                fill=fill, stroke=stroke, sw=3)


def wheel(rim, rim_dark, ring, slots, divider, bulbs):
    r = 290
    body = [circle(C, C + 7, r, fill=rim_dark, stroke=OL, sw=4),
            circle(C, C, r, fill=rim, stroke=OL, sw=4),
            circle(C, C, r - 28, fill=ring, stroke=OL, sw=3)]
    inner = r - 38
    body += [_slot(i, inner, slots[i % len(slots)], divider) for i in range(8)]
    # a soft shine over the upper half of the slots
    body.append(ellipse(C, C - 120, 190, 90, fill="#ffffff", opacity=0.12))
    for i in range(24):
        a = math.radians(i * 15)
        x, y = C + (r - 14) * math.cos(a), C + (r - 14) * math.sin(a)
        body.append(circle(round(x, 1), round(y, 1), 6.5, fill=bulbs[i % 2], stroke=OL, sw=2))
    body += [circle(C, C, 50, fill=ring, stroke=OL, sw=3), circle(C, C, 36, fill=PAL["gold_light"])]
    return doc(SIZE, SIZE, body)


def pointer():
    body = [path("M40,108 L12,44 Q6,22 22,10 Q40,-2 58,10 Q74,22 68,44 Z", fill=PAL["red"], stroke=OL, sw=4),
            path("M40,96 L22,48", stroke=PAL["red_dark"], sw=4, opacity=0.5),
            circle(40, 34, 15, fill=PAL["gold"], stroke=OL, sw=3),
            circle(36, 30, 5, fill="#ffffff", opacity=0.7)]
    return doc(80, 112, body)


def go():
    defs = [rad_grad("g", [(0, "#ff9a7a"), (100, PAL["red"])], cy="35%")]
    body = [circle(90, 95, 82, fill=PAL["red_dark"], stroke=OL, sw=4),
            circle(90, 90, 82, fill=PAL["gold"], stroke=OL, sw=4),
            circle(90, 90, 70, fill="url(#g)", stroke=OL, sw=3),
            ellipse(90, 46, 46, 14, fill="#ffffff", opacity=0.35),
            circle(90, 90, 60, fill=None, stroke=PAL["gold_light"], sw=3, opacity=0.6)]
    return doc(180, 180, body, defs)


def mark():
    return doc(48, 38, [video_glyph(24, 19, 1.05, fill=PAL["gold_light"])])


def sprites():
    warm = ["#fff4dc", "#ffb36b", "#fff4dc", "#ff8a6a", "#fff4dc", "#ffcc33", "#fff4dc", "#f7a8b8"]
    cool = ["#f3ecff", "#c9b3f5", "#f3ecff", "#8fd6f5", "#f3ecff", "#c9b3f5", "#f3ecff", "#a8dc6a"]
    pictures = {
        "ui_roul_wheel": wheel(PAL["red"], PAL["red_dark"], PAL["gold"], warm, PAL["gold_dark"],
                               (PAL["gold_light"], "#ffffff")),
        "ui_roul_wheel_ad": wheel(PAL["purple"], PAL["purple_dark"], PAL["gold"], cool, PAL["purple_dark"],
                                  (PAL["gold_light"], "#ffffff")),
        "ui_roul_pointer": pointer(),
        "ui_roul_go": go(),
        "ui_roul_mark": mark(),
    }
    return {f"ui/{k}.svg": v for k, v in pictures.items()}
