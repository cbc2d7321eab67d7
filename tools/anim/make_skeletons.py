#!/usr/bin/env python3
"""Writes the game's skeleton animations (assets/Bonekit/**/bonekit_SkeletonData.json) and the few
part sprites they add (assets/sprites/character/bk_*.svg).

  python3 tools/anim/make_skeletons.py

Skeletons:
  Bonekit/animal/<aniRes>/   every farm kind named in the tables: "walk" (default, looping), "heshui"
  Bonekit/feiji/<planeRes>/  every vehicle named in the store tables: "run" (default, looping)
  Bonekit/effect/feidie/     the teleporter: "idle" (default), "chuansong" (beam), "chuansong2" (leaving)
  Bonekit/effect/star/       the star effect: "play" (default, once)
  Bonekit/effect/lubu/       walking-back dust; lubu2 is the excited variant with speed lines

The animal parts (ani_<aniRes>_body/_head/_leg), the vehicles (car_<planeRes>), the teleporter and
the stars are the art tools' sprites; the joints used here are the ones documented in
assets/sprites/README.md. Animals are drawn facing left: the game mirrors them to walk right.
"""

import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
sys.path.insert(0, os.path.join(ROOT, "tools", "art"))

from animals import ANIMALS, body_parts, head_join  # noqa: E402  (the art tools' animal rows)
from svgkit import OL, PAL, circle, doc, ellipse, path  # noqa: E402


# ---------------------------------------------------------------- helpers

def r2(v):
    v = round(float(v), 2)
    return 0 if v == 0 else (int(v) if v == int(v) else v)


def bone(name, parent=None, x=0, y=0, rotation=0, sx=1, sy=1):
    b = {"name": name}
    if parent:
        b["parent"] = parent
    for k, v, d in (("x", x, 0), ("y", y, 0), ("rotation", rotation, 0), ("scaleX", sx, 1), ("scaleY", sy, 1)):
        if v != d:
            b[k] = r2(v)
    return b


def slot(name, bone_name, sprite, w, h, x=0, y=0, rotation=0, color=None):
    s = {"name": name, "bone": bone_name, "sprite": sprite, "x": r2(x), "y": r2(y), "width": r2(w), "height": r2(h)}
    if rotation:
        s["rotation"] = r2(rotation)
    if color:
        s["color"] = color
    return s


def keys(*rows):
    return [[r2(v) for v in row] for row in rows]


def cycle(duration, values, phase=0.0):
    """Evenly spaced keys over one loop, closing on the first value; `phase` shifts them (0..1)."""
    n = len(values)
    out = []
    for i in range(n + 1):
        t = (i / n) * duration
        v = values[(i + int(round(phase * n))) % n]
        out.append([t] + (list(v) if isinstance(v, (tuple, list)) else [v]))
    return keys(*out)


def skeleton(name, default, loop, bones, slots, animations):
    return {"skeleton": {"name": name, "defaultAnimation": default, "defaultLoop": loop},
            "bones": bones, "slots": slots, "animations": animations}


def dumps(obj, indent=0):
    """JSON with one bone, slot or timeline per line (keys stay on one line)."""
    pad = "  " * indent
    if isinstance(obj, dict):
        if all(not isinstance(v, (dict, list)) for v in obj.values()) or _is_keys_holder(obj):
            return json.dumps(obj, ensure_ascii=False, separators=(", ", ": "))
        items = [f'{pad}  {json.dumps(k)}: {dumps(v, indent + 1)}' for k, v in obj.items()]
        return "{\n" + ",\n".join(items) + f"\n{pad}}}"
    if isinstance(obj, list):
        if all(not isinstance(v, (dict, list)) for v in obj) or all(isinstance(v, list) for v in obj):
            return json.dumps(obj, separators=(",", ":"))
        items = [f"{pad}  {dumps(v, indent + 1)}" for v in obj]
        return "[\n" + ",\n".join(items) + f"\n{pad}]"
    return json.dumps(obj)


def _is_keys_holder(d):
    return all(isinstance(v, list) and all(isinstance(x, list) for x in v) for v in d.values())


def write(rel, text):
    full = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


def table_names(asset, field):
    names = []
    for folder in ("Config", "Config_Audit"):
        p = os.path.join(ASSETS, folder, asset)
        if not os.path.exists(p):
            continue
        with open(p, encoding="utf-8") as f:
            for row in json.load(f):
                v = row.get(field)
                if v and v not in names:
                    names.append(v)
    return names


# ---------------------------------------------------------------- part sprites (bk_*)

def sprite_drop():
    """A water drop, 16 x 22."""
    return doc(16, 22, [path("M8,1 Q15,11 14,15 Q13,21 8,21 Q3,21 2,15 Q1,11 8,1 Z", fill=PAL["water"], stroke=OL, sw=1.6),
                        ellipse(5.6, 14, 2, 3, fill="#ffffff", opacity=0.8)])


def sprite_wheel():
    """A wheel with spokes so that it visibly turns, 56 x 56 (drawn over a vehicle's own wheel)."""
    c = 28
    body = [circle(c, c, 26, fill="#3a3434", stroke=OL, sw=3), circle(c, c, 14, fill=PAL["grey_light"], stroke=OL, sw=2)]
    for i in range(5):
        a = math.radians(i * 72)
        body.append(path(f"M{c:.1f},{c:.1f} L{c + 13 * math.cos(a):.1f},{c + 13 * math.sin(a):.1f}",
                         stroke=PAL["grey_dark"], sw=3))
    body.append(circle(c, c, 4.5, fill=PAL["grey_dark"], stroke=OL, sw=1.5))
    body.append(path(f"M{c - 19},{c - 14} Q{c - 10},{c - 24} {c + 4},{c - 23}", stroke="#6a6060", sw=3))
    return doc(56, 56, body)


def sprite_spark():
    """A four-pointed sparkle, 32 x 32."""
    return doc(32, 32, [path("M16,1 Q18,14 31,16 Q18,18 16,31 Q14,18 1,16 Q14,14 16,1 Z", fill=PAL["gold_light"],
                             stroke=PAL["gold_dark"], sw=1.5),
                        circle(16, 16, 3, fill="#ffffff")])


def sprite_ring():
    """A soft glowing ground ring (the teleporter's landing mark and the star burst), 160 x 56."""
    return doc(160, 56, [ellipse(80, 28, 76, 24, fill=PAL["gold_light"], opacity=0.35),
                         ellipse(80, 28, 64, 19, fill="none", stroke=PAL["gold"], sw=5, opacity=0.9),
                         ellipse(80, 28, 44, 12, fill="none", stroke="#ffffff", sw=3, opacity=0.8)])


BK_SPRITES = {
    "bk_animal_drop": sprite_drop,
    "bk_car_wheel": sprite_wheel,
    "bk_feidie_spark": sprite_spark,
    "bk_feidie_ring": sprite_ring,
}


# ---------------------------------------------------------------- animals

WALK = 0.6      # one stride; the farm plays animals at 1.5x
HESHUI = 0.9    # one sip


def animal(res, a):
    bird = a["kind"] == "bird"
    _, neck_len = body_parts(a)
    # Placement of the parts in the body picture (160 x 120, facing right, y down), as in the
    # standing picture ani_<res>.
    lx = (56, 92) if bird else (44, 62, 98, 114)
    ly = 84 if bird else 76
    ground = ly + 42                                  # bottom of the feet
    s = 0.62 if bird else 0.7                         # head scale
    face_x, face_y = head_join(a, neck_len)
    joint_y = face_y + 28 * s                         # neck joint below the face centre

    def X(bx):
        return bx - 80

    def Y(by):
        return ground - by

    # Facing left: the root is mirrored, so every part below is placed as drawn (facing right).
    bones = [bone("root", sx=-1),
             bone("body", "root", 0, Y(60)),
             bone("head", "body", X(face_x), 60 - joint_y),
             bone("drop", "head", 10 * s, 6 * s)]
    legs = []
    for i, x in enumerate(lx):
        n = f"leg{i + 1}"
        bones.append(bone(n, "root", X(x + 12), Y(ly + 2)))
        back = (not bird and i % 2 == 1)
        legs.append((n, back))
    # the far legs are a shade darker, so the near pair reads in front
    slots = [slot(n, n, f"ani_{res}_leg", 24, 44, 0, -20, color="#d8d0c8") for n, back in legs if back]
    slots.append(slot("body", "body", f"ani_{res}_body", 160, 120))
    slots += [slot(n, n, f"ani_{res}_leg", 24, 44, 0, -20) for n, back in legs if not back]
    slots.append(slot("head", "head", f"ani_{res}_head", 110 * s, 120 * s, 0, 40 * s))
    slots.append(slot("drop", "drop", "bk_animal_drop", 12, 16.5, color="#ffffff00"))

    # Walk: diagonal pairs swing together (birds alternate), the body bobs twice a stride.
    swing = 24 if bird else 18
    walk_bones = {}
    for i, (n, _) in enumerate(legs):
        phase = (i % 2) if bird else (0 if i in (0, 3) else 1)
        walk_bones[n] = {"rotate": cycle(WALK, [swing, 0, -swing, 0], phase=phase * 0.5)}
    bob = 4 if bird else 3
    walk_bones["body"] = {"translate": cycle(WALK, [(0, 0), (0, bob), (0, 0), (0, bob)]),
                          "rotate": cycle(WALK, [0, 1.5, 0, -1.5])}
    if bird:  # birds peck forward as they step
        walk_bones["head"] = {"translate": cycle(WALK, [(0, 0), (4, -1), (0, 0), (4, -1)]),
                              "rotate": cycle(WALK, [0, -4, 0, -4])}
    else:
        walk_bones["head"] = {"rotate": cycle(WALK, [2, -2, 2, -2])}

    # Drinking: the body leans to the trough, the head dips and sips, a drop falls now and then.
    # Long necks are part of the body picture, so their heads move less and the body leans more.
    dip = -22 if bird else (-20 if neck_len else -24)
    lean = -7 if neck_len else (-6 if bird else -4)
    hx, hy = (3, -4) if neck_len else ((-2, -7) if bird else (5, -12))
    H = HESHUI
    drink_bones = {
        "body": {"translate": keys([0, 0, -1], [H / 2, 0, -3], [H, 0, -1]),
                 "rotate": keys([0, lean], [H / 2, lean - 2], [H, lean])},
        "head": {"rotate": keys([0, dip], [H * 0.35, dip - 10], [H * 0.6, dip + 2], [H, dip]),
                 "translate": keys([0, hx, hy], [H * 0.35, hx + 2, hy - 5], [H * 0.6, hx, hy + 1], [H, hx, hy])},
        "drop": {"translate": keys([0, 0, 0], [H * 0.4, 0, 0], [H * 0.85, 0, -18], [H, 0, -18]),
                 "scale": keys([0, 0.6, 0.6], [H * 0.45, 1, 1], [H, 1, 1.1])},
    }
    for n, _ in legs:
        drink_bones[n] = {"rotate": keys([0, 0])}
    drink_slots = {"drop": {"alpha": keys([0, 0], [HESHUI * 0.4, 0], [HESHUI * 0.5, 1], [HESHUI * 0.8, 1], [HESHUI * 0.9, 0])}}
    return skeleton(res, "walk", True, bones, slots, {
        "walk": {"duration": WALK, "bones": walk_bones},
        "heshui": {"duration": HESHUI, "bones": drink_bones, "slots": drink_slots},
    })


# ---------------------------------------------------------------- vehicles

# Wheels of the vehicle pictures (centre x, centre y, radius in the 240 x 150 picture, ground y = 140).
WHEELS = {
    "cart": [(60, 112, 26), (130, 112, 26)],
    "tractor": [(70, 106, 36), (190, 118, 22)],
    "pickup": [(56, 108, 22), (184, 108, 22)],
    "truck": [(44, 110, 20), (100, 110, 20), (196, 110, 20)],
    "van": [(54, 108, 22), (186, 108, 22)],
    "plane": [],
}
RUN = 0.5


def vehicle(res):
    kind = res[4:] if res.startswith("car_") else res
    wheels = WHEELS.get(kind)
    if wheels is None:
        sys.exit(f"make_skeletons: no vehicle drawing for planeRes '{res}' (add it to WHEELS)")
    flying = not wheels
    bones = [bone("root"), bone("body", "root", 0, 140 - 75)]
    slots = []
    if flying:
        bones.append(bone("lines", "root", -150, 70))
        slots.append(slot("lines", "lines", "speed_lines", 96, 52, color="#ffffffff"))
    else:
        bones.append(bone("dust", "root", -128, 12))
        slots.append(slot("dust", "dust", "dust", 48, 33, color="#ffffff00"))
    slots.append(slot("body", "body", res, 240, 150))
    run_bones = {}
    if flying:
        run_bones["body"] = {"translate": cycle(RUN * 4, [(0, 0), (0, 6), (0, 0), (0, -4)]),
                             "rotate": cycle(RUN * 4, [2, 4, 2, 0])}
        run_bones["lines"] = {"translate": cycle(RUN, [(0, 0), (-16, 0)])}
        run_slots = {"lines": {"alpha": cycle(RUN, [0.9, 0.3])}}
    else:
        for i, (cx, cy, r) in enumerate(wheels):
            n = f"wheel{i + 1}"
            bones.append(bone(n, "root", cx - 120, 140 - cy))
            slots.append(slot(n, n, "bk_car_wheel", 2 * r + 5, 2 * r + 5))
            # one clockwise turn per loop, so the loop closes without a jump
            run_bones[n] = {"rotate": keys([0, 0], [RUN, -360])}
        run_bones["body"] = {"translate": cycle(RUN, [(0, 0), (0, 2), (0, 0), (0, 1.5)]),
                             "rotate": cycle(RUN, [0, 0.6, 0, -0.6])}
        run_bones["dust"] = {"translate": keys([0, 0, 0], [RUN, -22, 6]), "scale": keys([0, 0.6, 0.6], [RUN, 1.3, 1.3])}
        run_slots = {"dust": {"alpha": keys([0, 0.9], [RUN, 0])}}
    return skeleton(res, "run", True, bones, slots, {"run": {"duration": RUN, "bones": run_bones, "slots": run_slots}})


# ---------------------------------------------------------------- effects

def teleporter():
    bones = [bone("root"), bone("ufo", "root"), bone("beam", "ufo", 0, -26), bone("ring", "root", 0, -218),
             bone("spark1", "ring", -40, 10), bone("spark2", "ring", 36, 20), bone("spark3", "ring", 4, 0)]
    slots = [slot("ring", "ring", "bk_feidie_ring", 160, 56, color="#ffffff00"),
             slot("beam", "beam", "feidie_beam", 140, 196, 0, -98, color="#ffffff00"),
             slot("ufo", "ufo", "feidie", 180, 104)]
    for i in (1, 2, 3):
        slots.append(slot(f"spark{i}", f"spark{i}", "bk_feidie_spark", 26, 26, color="#ffffff00"))
    idle = 1.6
    beam = 1.3
    away = 0.6
    anims = {
        "idle": {"duration": idle, "bones": {
            "ufo": {"translate": cycle(idle, [(0, 0), (0, 6), (0, 0), (0, -4)]), "rotate": cycle(idle, [0, 3, 0, -3])}}},
        "chuansong": {"duration": beam, "bones": {
            "ufo": {"translate": keys([0, 0, 0], [0.2, 0, -6], [0.5, 0, -4], [0.8, 0, -6], [beam, 0, 0]),
                    "rotate": keys([0, 0], [0.3, 2], [0.6, -2], [0.9, 1], [beam, 0])},
            "beam": {"scale": keys([0, 0.6, 0.1], [0.25, 1, 1], [1.0, 1, 1], [beam, 0.5, 1])},
            "ring": {"scale": keys([0, 0.3, 0.3], [0.3, 1, 1], [0.7, 1.1, 1.1], [beam, 0.8, 0.8])},
            "spark1": {"translate": keys([0, 0, 0], [beam, -6, 150])},
            "spark2": {"translate": keys([0, 0, 0], [0.3, 0, 0], [beam, 8, 140])},
            "spark3": {"translate": keys([0, 0, 0], [0.5, 0, 0], [beam, 0, 120])}},
            "slots": {
                "beam": {"alpha": keys([0, 0], [0.2, 0.95], [1.0, 0.95], [beam, 0])},
                "ring": {"alpha": keys([0, 0], [0.3, 1], [1.0, 1], [beam, 0])},
                "spark1": {"alpha": keys([0, 0], [0.2, 1], [beam, 0])},
                "spark2": {"alpha": keys([0, 0], [0.4, 1], [beam, 0])},
                "spark3": {"alpha": keys([0, 0], [0.6, 1], [beam, 0])}}},
        "chuansong2": {"duration": away, "bones": {
            "ufo": {"translate": cycle(away, [(0, 0), (0, 4), (0, 0), (0, -2)]), "rotate": cycle(away, [-12, -9, -12, -15])},
            "spark1": {"translate": keys([0, -30, 200], [away, -90, 200])},
            "spark2": {"translate": keys([0, -40, 180], [away, -110, 190])}},
            "slots": {"spark1": {"alpha": keys([0, 1], [away, 0])}, "spark2": {"alpha": keys([0, 0.8], [away, 0])}}},
    }
    return skeleton("feidie", "idle", True, bones, slots, anims)


def star_effect():
    d = 1.2
    bones = [bone("root"), bone("ring", "root", 0, 0), bone("burst", "root", 0, 40), bone("star", "burst")]
    slots = [slot("ring", "ring", "bk_feidie_ring", 160, 56, color="#ffffff00"),
             slot("burst", "burst", "star_fx", 160, 160, color="#ffffff00")]
    anim_bones = {
        "ring": {"scale": keys([0, 0.2, 0.2], [0.4, 1.1, 1.1], [d, 1.3, 1.3])},
        "burst": {"scale": keys([0, 0.2, 0.2], [0.3, 1.2, 1.2], [0.5, 1, 1], [d, 1.05, 1.05]),
                  "rotate": keys([0, -30], [d, 30]), "translate": keys([0, 0, 0], [d, 0, 20])},
        "star": {"scale": keys([0, 0, 0], [0.25, 1.3, 1.3], [0.45, 1, 1], [d, 1, 1])},
    }
    anim_slots = {"ring": {"alpha": keys([0, 0], [0.15, 1], [0.8, 0.8], [d, 0])},
                  "burst": {"alpha": keys([0, 0], [0.15, 1], [0.9, 1], [d, 0])}}
    slots.append(slot("star", "star", "star", 64, 64, color="#ffffff00"))
    anim_slots["star"] = {"alpha": keys([0, 0], [0.1, 1], [0.95, 1], [d, 0])}
    for i, ang in enumerate((20, 75, 130, 200, 260, 320)):
        n = f"spark{i + 1}"
        bones.append(bone(n, "burst"))
        slots.append(slot(n, n, "bk_feidie_spark", 22, 22, color="#ffffff00"))
        dx, dy = 95 * math.cos(math.radians(ang)), 80 * math.sin(math.radians(ang))
        anim_bones[n] = {"translate": keys([0, 0, 0], [0.15, 0, 0], [0.8, dx, dy], [d, dx * 1.1, dy * 1.1]),
                         "rotate": keys([0, 0], [d, 180])}
        anim_slots[n] = {"alpha": keys([0, 0], [0.15, 1], [0.8, 1], [d, 0])}
    return skeleton("star", "play", False, bones, slots, {"play": {"duration": d, "bones": anim_bones, "slots": anim_slots}})


def walk_back_dust(excited):
    """Dust kicked up behind an animal walking back to the left (it trails to the right)."""
    d = 0.5
    bones = [bone("root")]
    slots = []
    bones_anim, slots_anim = {}, {}
    if excited:
        bones.append(bone("lines", "root", 70, 40))
        slots.append(slot("lines", "lines", "speed_lines", 80, 44, color="#ffffffff"))
        bones_anim["lines"] = {"translate": cycle(d, [(0, 0), (14, 0)])}
        slots_anim["lines"] = {"alpha": cycle(d, [0.95, 0.4])}
    for i, (x0, delay) in enumerate(((26, 0.0), (38, d / 3), (30, 2 * d / 3))):
        n = f"puff{i + 1}"
        bones.append(bone(n, "root", x0, 8 + 4 * i))
        slots.append(slot(n, n, "dust", 40, 28, color="#ffffff00"))
        # each puff starts at its own delay and fades as it drifts away
        k_tr = keys([0, 0, 0], [delay, 0, 0], [d, 22 * (1 - delay / d), 10 * (1 - delay / d)])
        k_sc = keys([0, 0.5, 0.5], [delay, 0.5, 0.5], [d, 1.2, 1.2])
        k_al = keys([0, 0], [delay, 0], [delay + 0.05, 0.9], [d, 0])
        bones_anim[n] = {"translate": k_tr, "scale": k_sc}
        slots_anim[n] = {"alpha": k_al}
    name = "lubu2" if excited else "lubu"
    return skeleton(name, "play", True, bones, slots, {"play": {"duration": d, "bones": bones_anim, "slots": slots_anim}})


README = """# Skeleton animations ("Bonekit")

Made by `tools/anim/make_skeletons.py` (edit the generator, then run it; the files are committed).
Loaded by `eng::SkeletonData::Load("Bonekit/.../bonekit_SkeletonData")` and played by
`eng::SkeletonAnimator` (engine/anim); the farm drives them through `BonekitPlay`.

| folder | animations (default first) | used by |
|---|---|---|
| `animal/<aniRes>/` | `walk` (loop), `heshui` (drinking, loop) | animals' two looks, the new-animal screen |
| `feiji/<planeRes>/` | `run` (loop) | vehicles' two looks |
| `effect/feidie/` | `idle` (loop), `chuansong` (beam down, once), `chuansong2` (leaving, loop) | the farm's teleporter |
| `effect/star/` | `play` (once, 1.2 s) | the star effect on a new star animal |
| `effect/lubu/`, `effect/lubu2/` | `play` (loop) | an animal's walking-back dust, normal and excited |

Animals are drawn facing left; the game mirrors them to walk right. Their origin is the ground under
the body; vehicles' origin is the ground under their middle; the teleporter's origin is the centre
of its saucer, its beam reaching about 220 units down.

## Format

```
{ "skeleton": { "name": "chicken", "defaultAnimation": "walk", "defaultLoop": true },
  "bones": [ { "name": "root", "scaleX": -1 },
             { "name": "body", "parent": "root", "x": 0, "y": 62, "rotation": 0, "scaleX": 1, "scaleY": 1 } ],
  "slots": [ { "name": "body", "bone": "body", "sprite": "ani_chicken_body", "atlas": "character",
               "x": 0, "y": 0, "rotation": 0, "width": 160, "height": 120, "color": "#ffffff" } ],
  "animations": { "walk": { "duration": 0.6,
      "bones": { "body": { "translate": [[0,0,0],[0.15,0,4]], "rotate": [[0,0]], "scale": [[0,1,1]] } },
      "slots": { "drop": { "alpha": [[0,0],[0.5,1]] } } } } }
```

- Design units and degrees (counter-clockwise), y up. A bone's parent comes before it in `bones`.
- `slots` are in drawing order; a slot draws its sprite (`atlas` defaults to `character`) centred at
  (`x`, `y`) of its bone, `width` x `height` (the sprite's own size when left out), tinted by `color`
  (`#rrggbb` or `#rrggbbaa`).
- Keys are `[time, value]` (rotate, alpha) or `[time, x, y]` (translate, scale), in time order,
  interpolated linearly; before the first key the first value holds, after the last the last.
  Bone keys are relative to the setup pose (translate and rotate add, scale multiplies); an alpha
  key replaces the slot colour's alpha. `duration` defaults to the last key time.
"""


def main():
    farm_kinds = table_names("FarmActive.json", "aniRes") or list(ANIMALS)
    vehicles = table_names("Store.json", "planeRes")
    unknown = [k for k in farm_kinds if k not in ANIMALS]
    if unknown:
        sys.exit(f"make_skeletons: the tables name farm kinds the art tools do not draw: {unknown}")
    for name, fn in BK_SPRITES.items():
        write(f"sprites/character/{name}.svg", fn())
    for res in farm_kinds:
        write(f"Bonekit/animal/{res}/bonekit_SkeletonData.json", dumps(animal(res, ANIMALS[res])) + "\n")
    for res in vehicles:
        write(f"Bonekit/feiji/{res}/bonekit_SkeletonData.json", dumps(vehicle(res)) + "\n")
    write("Bonekit/effect/feidie/bonekit_SkeletonData.json", dumps(teleporter()) + "\n")
    write("Bonekit/effect/star/bonekit_SkeletonData.json", dumps(star_effect()) + "\n")
    write("Bonekit/effect/lubu/bonekit_SkeletonData.json", dumps(walk_back_dust(False)) + "\n")
    write("Bonekit/effect/lubu2/bonekit_SkeletonData.json", dumps(walk_back_dust(True)) + "\n")
    write("Bonekit/README.md", README)
    print(f"make_skeletons: {len(farm_kinds)} animals, {len(vehicles)} vehicles, 4 effects, {len(BK_SPRITES)} sprites")


if __name__ == "__main__":
    main()
