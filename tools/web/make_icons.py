#!/usr/bin/env python3
"""Draws the home-screen icon of the web page from the game's own art: the chicken of
assets/sprites/character/ani_chicken.svg on the start screen's sky and hill, square, with the animal
inside the middle 80 % (a phone may cut the icon to a circle). Writes web/icons/icon.svg and the PNGs
at 192 and 512 pixels (rsvg-convert, Debian's librsvg2-bin).
usage: tools/web/make_icons.py
"""
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
ANIMAL = ROOT / "assets/sprites/character/ani_chicken.svg"
OUT = ROOT / "web/icons"
SIZES = (192, 512)


def icon_svg():
    animal = ANIMAL.read_text(encoding="utf-8")
    opening = re.match(r"<svg[^>]*>", animal)
    view = re.search(r'viewBox="([^"]+)"', opening.group(0)).group(1)
    _, _, w, h = (float(v) for v in view.split())
    # Fitted into the middle 70 % of the square, standing on the hill.
    box = 512 * 0.70
    scale = box / max(w, h)
    dw, dh = w * scale, h * scale
    x, y = (512 - dw) / 2, (512 - dh) / 2 + 20
    nested = f'<svg x="{x:.1f}" y="{y:.1f}" width="{dw:.1f}" height="{dh:.1f}" viewBox="{view}">'
    animal = nested + animal[opening.end():]
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">'
        '<defs><linearGradient id="iconSky" x1="0%" y1="0%" x2="0%" y2="100%">'
        '<stop offset="0%" stop-color="#6cc4ef"/><stop offset="100%" stop-color="#e8f8ff"/></linearGradient>'
        '<linearGradient id="iconHill" x1="0%" y1="0%" x2="0%" y2="100%">'
        '<stop offset="0%" stop-color="#a8dc6a"/><stop offset="100%" stop-color="#6cb83a"/></linearGradient></defs>'
        '<rect width="512" height="512" fill="url(#iconSky)"/>'
        '<circle cx="400" cy="110" r="46" fill="#fff08a"/>'
        '<path d="M0,330 Q140,260 290,310 Q410,270 512,300 L512,512 L0,512 Z" fill="url(#iconHill)"/>'
        + animal + "</svg>\n"
    )


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    svg = OUT / "icon.svg"
    svg.write_text(icon_svg(), encoding="utf-8")
    for size in SIZES:
        png = OUT / f"icon-{size}.png"
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", str(png), str(svg)], check=True)
        print(f"{png.relative_to(ROOT)}: {png.stat().st_size} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
