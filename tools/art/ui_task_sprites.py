#!/usr/bin/env python3
"""Writes the task screen's own sprites (ui_task_*) under assets/sprites/ui/.

    python3 tools/art/ui_task_sprites.py && python3 tools/art/check_sprites.py

Kept apart from make_sprites.py, which leaves sprites it did not write alone.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from svgkit import OL, PAL, circle, doc, lin_grad, path, rect  # noqa: E402

OUT = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "sprites", "ui"))


def row_svg(w=600, h=150):
    """A task row: a cream card with a wooden inner line and a soft well behind the reward icon."""
    defs = [lin_grad("g", [(0, "#fffaf0"), (100, "#f7e4bf")])]
    body = [rect(3, 3, w - 6, h - 6, 22, fill="url(#g)", stroke=OL, sw=3),
            rect(9, 9, w - 18, h - 18, 17, fill=None, stroke=PAL["wood_light"], sw=3),
            circle(72, 62, 54, fill=PAL["cream_dark"], opacity=0.8),
            rect(24, 112, 96, 8, 4, fill=PAL["wood_light"], opacity=0.6)]
    return doc(w, h, body, defs)


def done_svg(s=120):
    """The collected stamp: a red double ring with a faint tick under the caption."""
    c = s / 2
    body = [circle(c, c, c - 6, fill="#fff0e8", stroke=PAL["red"], sw=6, opacity=0.95),
            circle(c, c, c - 16, fill=None, stroke=PAL["red_light"], sw=3),
            path(f"M{c - 30},{c + 26} L{c - 18},{c + 36} L{c + 2},{c + 18}", stroke=PAL["red"], sw=6,
                 opacity=0.5)]
    return doc(s, s, body)


SPRITES = {"ui_task_row": row_svg(), "ui_task_done": done_svg()}


def main():
    for name, text in SPRITES.items():
        with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)


if __name__ == "__main__":
    main()
