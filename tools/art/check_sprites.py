#!/usr/bin/env python3
"""Checks the sprite atlases: every file follows the SVG rules SDL_image renders, stays small, and
every sprite name the game asks for exists in the right atlas.

    python3 tools/art/check_sprites.py      # exit status 1 and a list of problems when something is wrong

Names come from the game's fixed sprite names, the farm kinds' `aniRes` and the store levels'
`planeRes` (read from assets/Config*/FarmActive.json and Store.json when they exist, otherwise the
generator's lists), and every `icon` / `rewardIcon` of the feature tables.
"""
import json
import os
import re
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SPRITES = os.path.join(ROOT, "assets", "sprites")
sys.path.insert(0, HERE)

MAX_BYTES = 8 * 1024
FORBIDDEN = {"text", "use", "clipPath", "image", "mask", "filter", "pattern", "foreignObject", "symbol", "style"}
COLOUR_ATTRS = ("fill", "stroke", "stop-color")
HEX = re.compile(r"^#[0-9a-fA-F]{3}([0-9a-fA-F]{3})?$")
URL = re.compile(r"^url\(#[A-Za-z0-9_-]+\)$")

FIXED = {
    "ui": ["ui_icon_jb", "ui_icon_hb_1", "ui_icon_spb_2", "ui_icon_xx_1", "ui_icon_xx_2", "ui_bg_com_5",
           "ui_bg_com_6", "ui_btn_gk"] + [f"icon_head_{k}" for k in range(1, 16)],
    "character": ["fang_1", "fang_2"],
}


def tag(el):
    return el.tag.split("}", 1)[-1]


def check_file(path, problems):
    rel = os.path.relpath(path, SPRITES)
    size = os.path.getsize(path)
    if size > MAX_BYTES:
        problems.append(f"{rel}: {size} bytes, more than {MAX_BYTES}")
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        problems.append(f"{rel}: not well-formed XML ({e})")
        return
    if tag(root) != "svg" or not root.get("width") or not root.get("height") or not root.get("viewBox"):
        problems.append(f"{rel}: the root must be <svg> with width, height and viewBox")
    ids = set()
    refs = set()
    for el in root.iter():
        t = tag(el)
        if t in FORBIDDEN:
            problems.append(f"{rel}: <{t}> is not rendered by the game's SVG loader")
        if el.get("id"):
            ids.add(el.get("id"))
        for a in COLOUR_ATTRS:
            v = el.get(a)
            if v is None or v == "none":
                continue
            if URL.match(v):
                refs.add(v[5:-1])
            elif not HEX.match(v):
                problems.append(f"{rel}: {a}=\"{v}\" is not a hex colour")
        if t in ("linearGradient", "radialGradient") and el.get("gradientUnits") != "userSpaceOnUse":
            for a in ("x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"):
                v = el.get(a)
                if v is not None and not v.endswith("%"):
                    problems.append(f"{rel}: gradient {a}=\"{v}\" must be in % (bare fractions draw a solid colour)")
        if el.get("stroke-dasharray") is not None:
            problems.append(f"{rel}: stroke-dasharray draws stray lines at some sizes; draw each dash as its own path")
        if el.get("style") is not None:
            problems.append(f"{rel}: inline style attributes are not used; write presentation attributes")
    for r in sorted(refs - ids):
        problems.append(f"{rel}: url(#{r}) names no gradient in the file")


def table_rows(name):
    rows = []
    for folder in ("Config", "Config_Audit"):
        p = os.path.join(ROOT, "assets", folder, name + ".json")
        if os.path.exists(p):
            with open(p, encoding="utf-8-sig") as f:
                text = f.read()
            data = json.loads(text)
            if isinstance(data, dict):  # a wrapped table: take its first list
                data = next((v for v in data.values() if isinstance(v, list)), [])
            rows.extend(data)
    return rows


def required_names():
    import animals
    import world
    need = {atlas: set(names) for atlas, names in FIXED.items()}
    ani = sorted({r["aniRes"] for r in table_rows("FarmActive") if r.get("aniRes")}) or animals.ANI_RES
    for res in ani:
        need["character"] |= {f"ui_icon_dw_{res}", f"ui_icon_dwtx_{res}_1", f"ui_icon_dwtx_{res}_2",
                              f"ani_{res}", f"ani_{res}_head", f"ani_{res}_body", f"ani_{res}_leg"}
    planes = sorted({r["planeRes"] for r in table_rows("Store") if r.get("planeRes")}) or world.VEHICLES
    for res in planes:
        need["character"].add(res)
    for table, field in (("Roulette", "icon"), ("RouletteAdCoins", "icon"), ("SevenGoal", "icon"),
                         ("Sign", "rewardIcon"), ("SignOnlineReward", "rewardIcon"), ("Task", "rewardIcon")):
        for r in table_rows(table):
            if r.get(field):
                need["ui"].add(r[field])
    return need


def main():
    problems = []
    present = {}
    for atlas in ("ui", "character"):
        folder = os.path.join(SPRITES, atlas)
        names = sorted(n[:-4] for n in os.listdir(folder) if n.endswith(".svg")) if os.path.isdir(folder) else []
        present[atlas] = set(names)
        for n in names:
            check_file(os.path.join(folder, n + ".svg"), problems)
    for atlas, names in required_names().items():
        for n in sorted(names - present.get(atlas, set())):
            where = [a for a in present if n in present[a]]
            hint = f" (it is in {where[0]}/)" if where else ""
            problems.append(f"missing sprite {atlas}/{n}.svg{hint}")
    both = present.get("ui", set()) & present.get("character", set())
    for n in sorted(both):
        problems.append(f"sprite {n} is in both atlases")
    for p in problems:
        print(p)
    total = sum(len(v) for v in present.values())
    print(f"{total} sprites checked, {len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
