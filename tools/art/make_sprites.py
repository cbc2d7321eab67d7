#!/usr/bin/env python3
"""Writes every sprite SVG under assets/sprites/ and the sprite list tools/art/sprites.txt.

Run from anywhere: python3 tools/art/make_sprites.py. The output is committed; the build does not
run this script. Stale .svg files in the two atlas folders are removed so the list stays exact.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import animals  # noqa: E402
import ui  # noqa: E402
import world  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SPRITES = os.path.join(ROOT, "assets", "sprites")


def main():
    files = {}
    for part in (ui.sprites(), world.sprites(), animals.sprites()):
        for k in part:
            if k in files:
                raise SystemExit(f"sprite written twice: {k}")
        files.update(part)
    for atlas in ("ui", "character"):
        folder = os.path.join(SPRITES, atlas)
        os.makedirs(folder, exist_ok=True)
        for name in os.listdir(folder):
            if name.endswith(".svg") and f"{atlas}/{name}" not in files:
                os.remove(os.path.join(folder, name))
    for rel, text in sorted(files.items()):
        with open(os.path.join(SPRITES, rel), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    with open(os.path.join(HERE, "sprites.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write("# atlas/name of every sprite; written by make_sprites.py\n")
        for rel in sorted(files):
            f.write(rel[:-4] + "\n")
    biggest = max(files.items(), key=lambda kv: len(kv[1]))
    print(f"{len(files)} sprites, largest {biggest[0]} {len(biggest[1])} bytes")


if __name__ == "__main__":
    main()
