"""The farm animals: one parameter row per kind, drawn as a front face (icons and skeleton head),
a side body, a leg, and a composed standing pose."""

from svgkit import OL, PAL, circle, doc, ellipse, group, line, path, poly, rect, rad_grad, rounded_star_path

# kind: 'mammal' or 'bird'. ears: pointy | round | long | floppy | side | big | none.
# horns: None | short | curl | antler | ossicone | yak. Extras are flags.
ANIMALS = {
    "chicken": dict(kind="bird", head="#ffffff", body="#ffffff", beak="cone", comb=True, wattle=True,
                    leg="#ffa726", tail="chicken"),
    "duck": dict(kind="bird", head="#ffe14d", body="#ffe14d", beak="flat", leg="#ff9a1f", tail="duck", tuft=True),
    "rabbit": dict(kind="mammal", head="#f4eee8", body="#f4eee8", ears="long", ear_in="#f7a8b8", muzzle="#ffffff",
                   nose="#f48aa0", teeth=True, leg="#f4eee8", tail="puff"),
    "sheep": dict(kind="mammal", head="#f6e3c8", body="#ffffff", ears="floppy", ear_in="#e9c9a4", wool=True,
                  muzzle=None, nose="#8a6a52", leg="#6b5344", tail="puff", body_wool=True),
    "pig": dict(kind="mammal", head="#f9b4c2", body="#f9b4c2", ears="pointy", ear_in="#f48aa0", snout="pig",
                leg="#f9b4c2", tail="curl"),
    "goat": dict(kind="mammal", head="#ece6dc", body="#ece6dc", ears="side", ear_in="#f3c9c0", horns="short",
                 horn="#c9b28e", beard=True, muzzle="#f8f4ee", nose="#a08070", leg="#d9d0c2", tail="short"),
    "cow": dict(kind="mammal", head="#ffffff", body="#ffffff", ears="side", ear_in="#f7c4c4", horns="short",
                horn="#f2e4c2", muzzle="#f7c4c4", nose="#d98a9a", spots="#4a3a34", leg="#ffffff", tail="tuft"),
    "horse": dict(kind="mammal", head="#b5733c", body="#b5733c", ears="pointy", ear_in="#8a5228", long_face=True,
                  muzzle="#dba577", nose="#7a4a24", mane="#5e3518", leg="#b5733c", tail="long"),
    "goose": dict(kind="bird", head="#ffffff", body="#ffffff", beak="goose", leg="#ff9a1f", tail="duck", long_neck=True),
    "turkey": dict(kind="bird", head="#9ec8e8", body="#8a5a36", beak="cone", wattle=True, snood=True,
                   leg="#e0823a", tail="fan"),
    "alpaca": dict(kind="mammal", head="#f3e4c8", body="#f3e4c8", ears="long_up", ear_in="#e0c9a0", wool=True,
                   wool_col="#fff6e6", muzzle="#fff6e6", nose="#8a6a52", leg="#f3e4c8", tail="puff",
                   long_neck=True, body_wool=True),
    "deer": dict(kind="mammal", head="#c98a4b", body="#c98a4b", ears="side", ear_in="#f3dcb0", horns="antler",
                 horn="#8a5a2c", muzzle="#f3dcb0", nose="#3b2412", dots="#fff4dc", leg="#c98a4b", tail="short"),
    "donkey": dict(kind="mammal", head="#a8a4a0", body="#a8a4a0", ears="long", ear_in="#e6d8d0", long_face=True,
                   muzzle="#ece8e2", nose="#6a6460", mane="#5a5450", leg="#a8a4a0", tail="tuft"),
    "ostrich": dict(kind="bird", head="#e8c8b8", body="#3d3430", beak="flat_small", leg="#e8b0a0", tail="plume", neck="#e8c8b8",
                    long_neck=True, lashes=True),
    "yak": dict(kind="mammal", head="#6b4a33", body="#6b4a33", ears="side", ear_in="#8a6a50", horns="yak",
                horn="#f2e8d2", fringe="#4e3322", muzzle="#8f6e55", nose="#3b2412", leg="#5a3d29", tail="tuft",
                shaggy=True),
    "camel": dict(kind="mammal", head="#dcaa62", body="#dcaa62", ears="side", ear_in="#c08a44", long_face=True,
                  lashes=True, topknot="#b8843e",
                  muzzle="#ecc68e", nose="#7a5428", leg="#dcaa62", tail="tuft", humps=2, long_neck=True),
    "zebra": dict(kind="mammal", head="#ffffff", body="#ffffff", ears="pointy", ear_in="#d8d8d8", long_face=True,
                  muzzle="#3a3434", nose="#1e1a1a", mane="#2e2a2a", stripes="#2e2a2a", leg="#ffffff", tail="tuft"),
    "panda": dict(kind="mammal", head="#ffffff", body="#ffffff", ears="round_black", ear_in=None, patches=True,
                  muzzle="#ffffff", nose="#2e2a2a", leg="#2e2a2a", tail="puff_black", panda_body=True),
    "giraffe": dict(kind="mammal", head="#f5c04a", body="#f5c04a", ears="side", ear_in="#e8a030", horns="ossicone",
                    horn="#b86e2a", long_face=True, muzzle="#f8dc98", nose="#8a5222", spots="#b86e2a",
                    leg="#f5c04a", tail="tuft", long_neck=True, neck_len=56),
    "elephant": dict(kind="mammal", head="#a9b4c2", body="#a9b4c2", ears="big", ear_in="#e8b8c0", trunk=True,
                     leg="#a9b4c2", tail="tuft"),
}
ANI_RES = list(ANIMALS.keys())


def darker(hex_colour, f=0.8):
    c = hex_colour.lstrip("#")
    r, g, b = (int(c[i:i + 2], 16) for i in (0, 2, 4))
    return "#%02x%02x%02x" % (int(r * f), int(g * f), int(b * f))


def lighter(hex_colour, f=0.35):
    c = hex_colour.lstrip("#")
    r, g, b = (int(c[i:i + 2], 16) for i in (0, 2, 4))
    return "#%02x%02x%02x" % (int(r + (255 - r) * f), int(g + (255 - g) * f), int(b + (255 - b) * f))


def eyes(cx, y, gap, r=5.5, lashes=False):
    out = []
    for sx in (-1, 1):
        x = cx + sx * gap
        out.append(ellipse(x, y, r, r * 1.15, fill=PAL["ink"]))
        out.append(circle(x + r * 0.35, y - r * 0.4, r * 0.38, fill="#ffffff"))
        if lashes:
            out.append(path(f"M{x - r},{y - r} l-4,-4 M{x},{y - r * 1.2} l0,-5 M{x + r},{y - r} l4,-4",
                            stroke=PAL["ink"], sw=2))
    return out


def blush(cx, y, gap):
    return [ellipse(cx + sx * gap, y, 6, 3.5, fill="#ff8fa0", opacity=0.55) for sx in (-1, 1)]


def face(a, cx=50.0, cy=54.0):
    """Front face of animal `a`, fitting roughly a 100 x 100 box around (50, 50)."""
    out = []
    head = a["head"]
    dk = darker(head, 0.82)
    if a["kind"] == "bird":
        return bird_face(a, cx, cy)
    long_face = a.get("long_face", False)
    hrx, hry = (30, 34) if long_face else (34, 30)
    # --- behind the head: ears, horns, mane
    ears = a.get("ears")
    ear_in = a.get("ear_in") or darker(head, 0.7)
    if a.get("horns") == "antler":
        col = a["horn"]
        top = cy - hry
        d = (f"M{cx - 12},{top + 6} C{cx - 14},{top - 8} {cx - 20},{top - 14} {cx - 26},{top - 20} "
             f"M{cx - 17},{top - 8} l-10,0 M{cx - 21},{top - 14} l0,-8 "
             f"M{cx + 12},{top + 6} C{cx + 14},{top - 8} {cx + 20},{top - 14} {cx + 26},{top - 20} "
             f"M{cx + 17},{top - 8} l10,0 M{cx + 21},{top - 14} l0,-8")
        out.append(path(d, stroke=OL, sw=9))
        out.append(path(d, stroke=col, sw=4.5))
    if a.get("horns") == "yak":
        col = a["horn"]
        for sx in (-1, 1):
            out.append(path(f"M{cx + sx * 20},{cy - hry + 10} C{cx + sx * 44},{cy - hry + 6} {cx + sx * 46},{cy - hry - 6} "
                            f"{cx + sx * 40},{cy - hry - 16} C{cx + sx * 38},{cy - hry - 4} {cx + sx * 30},{cy - hry + 2} "
                            f"{cx + sx * 18},{cy - hry + 2} Z", fill=col, stroke=OL, sw=3))
    if a.get("horns") == "ossicone":
        for sx in (-1, 1):
            out.append(rect(cx + sx * 10 - 3.5, cy - hry - 12, 7, 20, 3, fill=a["head"], stroke=OL))
            out.append(circle(cx + sx * 10, cy - hry - 13, 6, fill=a["horn"], stroke=OL))
    if a.get("horns") == "short":
        for sx in (-1, 1):
            out.append(path(f"M{cx + sx * 12},{cy - hry + 8} Q{cx + sx * 18},{cy - hry - 10} {cx + sx * 26},{cy - hry - 14} "
                            f"Q{cx + sx * 24},{cy - hry + 2} {cx + sx * 20},{cy - hry + 10} Z",
                            fill=a["horn"], stroke=OL, sw=3))
    if ears == "long" or ears == "long_up":
        spread = 10 if ears == "long" else 6
        for sx in (-1, 1):
            x = cx + sx * (14 if ears == "long" else 18)
            tilt = sx * spread
            out.append(group([ellipse(x, cy - hry - 10, 9, 24, fill=head, stroke=OL),
                              ellipse(x, cy - hry - 8, 4.5, 17, fill=ear_in)],
                             transform=f"rotate({tilt} {x} {cy - hry + 8})"))
    elif ears == "pointy":
        for sx in (-1, 1):
            x = cx + sx * 20
            out.append(poly([(x - sx * 10, cy - hry + 10), (x + sx * 8, cy - hry - 14), (x + sx * 14, cy - hry + 14)],
                            fill=head, stroke=OL))
            out.append(poly([(x - sx * 2, cy - hry + 8), (x + sx * 8, cy - hry - 6), (x + sx * 10, cy - hry + 12)],
                            fill=ear_in))
    elif ears == "side" or ears == "floppy":
        droop = 14 if ears == "floppy" else 0
        for sx in (-1, 1):
            x = cx + sx * (hrx + 3)
            y = cy - hry * 0.45 + droop * 0.5
            out.append(group([ellipse(x, y, 12, 7, fill=head, stroke=OL), ellipse(x + sx * 1, y, 7, 3.5, fill=ear_in)],
                             transform=f"rotate({sx * (-18 + droop * 2.2)} {x} {y})"))
    elif ears == "round":
        for sx in (-1, 1):
            out.append(circle(cx + sx * 24, cy - hry + 6, 9, fill=head, stroke=OL))
            out.append(circle(cx + sx * 24, cy - hry + 6, 4.5, fill=ear_in))
    elif ears == "round_black":
        for sx in (-1, 1):
            out.append(circle(cx + sx * 25, cy - hry + 5, 12, fill="#2e2a2a", stroke=OL))
    elif ears == "big":
        for sx in (-1, 1):
            x = cx + sx * (hrx + 2)
            out.append(path(f"M{cx + sx * 18},{cy - hry + 6} C{x + sx * 18},{cy - hry - 12} {x + sx * 18},{cy + 22} "
                            f"{cx + sx * 22},{cy + 14} Z", fill=head, stroke=OL))
            out.append(path(f"M{cx + sx * 24},{cy - hry + 10} C{x + sx * 10},{cy - hry - 2} {x + sx * 10},{cy + 14} "
                            f"{cx + sx * 26},{cy + 8} Z", fill=ear_in))
    if a.get("mane"):
        m = a["mane"]
        out.append(path(f"M{cx - 14},{cy - hry + 6} Q{cx - 6},{cy - hry - 16} {cx + 4},{cy - hry - 8} "
                        f"Q{cx + 12},{cy - hry - 18} {cx + 16},{cy - hry + 4} Z", fill=m, stroke=OL))
    # --- head
    out.append(ellipse(cx, cy, hrx, hry, fill=head, stroke=OL, sw=3.5))
    # head pattern
    if a.get("stripes"):
        s = a["stripes"]
        for sx in (-1, 1):
            for i, yy in enumerate((-18, -6, 6)):
                out.append(path(f"M{cx + sx * (hrx - 1)},{cy + yy} q{-sx * 10},{-3} {-sx * 14},{3} q{sx * 6},{1} {sx * 14},{5} Z",
                                fill=s))
        out.append(path(f"M{cx - 6},{cy - hry + 2} q6,8 12,0 q-6,14 -12,0 Z", fill=s))
    if a.get("spots") and a.get("horns") != "ossicone":
        s = a["spots"]
        out.append(path(f"M{cx + 8},{cy - hry + 4} q16,-2 20,12 q-4,10 -14,6 q-10,-6 -6,-18 Z", fill=s))
        out.append(ellipse(cx - 20, cy - 4, 7, 9, fill=s))
    if a.get("spots") and a.get("horns") == "ossicone":
        s = a["spots"]
        for (dx, dy, r) in ((-16, -14, 5), (14, -18, 4.5), (18, -2, 4), (-20, 2, 3.5)):
            out.append(circle(cx + dx, cy + dy, r, fill=s))
    if a.get("patches"):
        for sx in (-1, 1):
            out.append(group([ellipse(cx + sx * 13, cy - 2, 10, 13, fill="#2e2a2a")],
                             transform=f"rotate({sx * -25} {cx + sx * 13} {cy - 2})"))
    if a.get("wool"):
        wc = a.get("wool_col", "#ffffff")
        for (dx, dy, r) in ((-20, -22, 11), (-8, -28, 12), (6, -28, 12), (19, -22, 11), (0, -18, 10)):
            out.append(circle(cx + dx, cy + dy, r, fill=wc, stroke=OL))
        for (dx, dy, r) in ((-20, -22, 9), (-8, -28, 10), (6, -28, 10), (19, -22, 9)):
            out.append(circle(cx + dx, cy + dy, r, fill=wc))
    if a.get("fringe"):
        f = a["fringe"]
        out.append(path(f"M{cx - 26},{cy - 14} Q{cx - 22},{cy - hry - 6} {cx},{cy - hry - 4} Q{cx + 22},{cy - hry - 6} "
                        f"{cx + 26},{cy - 14} l-6,8 l-6,-6 l-6,8 l-4,-8 l-4,8 l-6,-8 l-6,8 l-6,-6 Z", fill=f, stroke=OL))
    if a.get("topknot"):
        t = a["topknot"]
        out.append(path(f"M{cx - 14},{cy - hry + 8} Q{cx - 12},{cy - hry - 8} {cx - 2},{cy - hry - 4} "
                        f"Q{cx + 6},{cy - hry - 12} {cx + 14},{cy - hry + 8} Q{cx},{cy - hry + 2} {cx - 14},{cy - hry + 8} Z",
                        fill=t, stroke=OL, sw=2.5))
    # --- features
    eye_y = cy - (4 if long_face else 2)
    if a.get("trunk"):
        out.append(path(f"M{cx - 9},{cy + 4} C{cx - 10},{cy + 28} {cx - 2},{cy + 40} {cx + 10},{cy + 38} "
                        f"C{cx + 14},{cy + 37} {cx + 14},{cy + 30} {cx + 9},{cy + 30} C{cx + 4},{cy + 30} {cx + 8},{cy + 22} "
                        f"{cx + 9},{cy + 4} Z", fill=head, stroke=OL))
        for i in range(3):
            out.append(path(f"M{cx - 7 + i},{cy + 14 + i * 7} q7,3 14,0", stroke=dk, sw=2))
        out.extend(eyes(cx, eye_y - 2, 15))
        out.extend(blush(cx, cy + 8, 22))
        return out
    if a.get("snout") == "pig":
        out.append(ellipse(cx, cy + 10, 14, 10, fill=a["ear_in"], stroke=OL))
        out.append(ellipse(cx - 5, cy + 10, 2.8, 4, fill=darker(a["ear_in"], 0.6)))
        out.append(ellipse(cx + 5, cy + 10, 2.8, 4, fill=darker(a["ear_in"], 0.6)))
        out.extend(eyes(cx, eye_y - 6, 15))
        out.extend(blush(cx, cy + 4, 24))
        return out
    muzzle = a.get("muzzle")
    my = cy + (14 if long_face else 11)
    if muzzle:
        mrx, mry = (19, 14) if long_face else (17, 12)
        out.append(ellipse(cx, my, mrx, mry, fill=muzzle, stroke=OL, sw=3))
    nose = a.get("nose", PAL["ink"])
    if a.get("patches") or a.get("ears") == "long":
        out.append(path(f"M{cx - 5},{my - 5} q5,-2 10,0 q-1,5 -5,6 q-4,-1 -5,-6 Z", fill=nose, stroke=OL, sw=1.5))
        out.append(path(f"M{cx},{my + 1} l0,3 M{cx - 6},{my + 5} q6,4 12,0", stroke=OL, sw=2))
    elif muzzle:
        out.append(ellipse(cx - 7, my - 1, 2.6, 3.4, fill=nose))
        out.append(ellipse(cx + 7, my - 1, 2.6, 3.4, fill=nose))
        out.append(path(f"M{cx - 6},{my + 6} q6,4 12,0", stroke=OL, sw=2))
    else:
        out.append(ellipse(cx, cy + 8, 5, 3.5, fill=nose))
        out.append(path(f"M{cx - 6},{cy + 14} q6,4 12,0", stroke=OL, sw=2))
    if a.get("teeth"):
        out.append(rect(cx - 4, my + 5, 8, 6, 1.5, fill="#ffffff", stroke=OL, sw=1.5))
    if a.get("beard"):
        out.append(path(f"M{cx - 6},{my + 10} Q{cx},{my + 28} {cx + 6},{my + 10} Z", fill=darker(head, 0.88), stroke=OL))
    out.extend(eyes(cx, eye_y - (4 if muzzle else 2), 15 if not long_face else 13, lashes=a.get("lashes", False)))
    out.extend(blush(cx, eye_y + 6, 23 if not long_face else 20))
    return out


def bird_face(a, cx, cy):
    out = []
    head = a["head"]
    r = 30
    if a.get("comb"):
        out.append(path(f"M{cx - 12},{cy - r + 6} q-2,-14 8,-14 q2,-8 10,-4 q8,-6 12,4 q6,4 0,14 Z",
                        fill=PAL["red"], stroke=OL))
    if a.get("tuft"):
        out.append(path(f"M{cx - 2},{cy - r + 2} q-4,-14 4,-16 M{cx + 2},{cy - r + 2} q4,-12 12,-10", stroke=OL, sw=6))
        out.append(path(f"M{cx - 2},{cy - r + 2} q-4,-14 4,-16 M{cx + 2},{cy - r + 2} q4,-12 12,-10", stroke=head, sw=3))
    if a.get("lashes"):
        out.append(path(f"M{cx - 8},{cy - r + 4} q-4,-12 2,-16 M{cx},{cy - r + 2} q0,-12 6,-14 M{cx + 8},{cy - r + 4} q4,-10 10,-10",
                        stroke=OL, sw=5))
        out.append(path(f"M{cx - 8},{cy - r + 4} q-4,-12 2,-16 M{cx},{cy - r + 2} q0,-12 6,-14 M{cx + 8},{cy - r + 4} q4,-10 10,-10",
                        stroke=head, sw=2.5))
    out.append(circle(cx, cy, r, fill=head, stroke=OL, sw=3.5))
    beak = a.get("beak")
    by = cy + 6
    if beak == "cone":
        out.append(path(f"M{cx - 9},{by - 3} Q{cx},{by - 8} {cx + 9},{by - 3} L{cx},{by + 10} Z", fill=PAL["orange"], stroke=OL))
        out.append(line(cx - 8, by - 2, cx + 8, by - 2, stroke=OL, sw=1.5))
    elif beak in ("flat", "goose", "flat_small"):
        w = 14 if beak != "flat_small" else 10
        col = PAL["orange"] if beak != "flat_small" else "#f4b183"
        out.append(ellipse(cx, by + 4, w, 7, fill=col, stroke=OL))
        out.append(path(f"M{cx - w + 3},{by + 4} q{w - 3},4 {2 * w - 6},0", stroke=OL, sw=1.5))
        if beak == "goose":
            out.append(ellipse(cx, by - 4, 5, 4, fill=PAL["orange_dark"], stroke=OL, sw=2))
    if a.get("wattle"):
        out.append(ellipse(cx + (4 if not a.get("snood") else 0), by + 16, 4.5, 6.5, fill=PAL["red"], stroke=OL, sw=2))
    if a.get("snood"):
        out.append(path(f"M{cx + 2},{by - 6} q8,6 4,18", stroke=PAL["red"], sw=4))
    out.extend(eyes(cx, cy - 8, 13, r=5.2, lashes=a.get("lashes", False)))
    out.extend(blush(cx, cy + 2, 20))
    return out


# ---------------------------------------------------------------- sprites

def head_svg(a):
    """Skeleton head, 110 x 120; the face centre is at (55, 72), the neck joint at about (55, 100)."""
    return doc(110, 120, group(face(a, 50, 56), transform="translate(5,16)"))


def icon_dw_svg(a):
    """Upgrade-screen animal icon: the face with a soft ground shadow, 160 x 160."""
    body = [ellipse(80, 146, 46, 8, fill="#000000", opacity=0.18),
            group(face(a, 50, 56), transform="translate(10,4) scale(1.4)")]
    return doc(160, 160, body)


def icon_tx_svg(a, star):
    """Farm badge (avatar) of the animal, 120 x 120; the star variant has a gold frame and a star."""
    gid = "bg"
    if star:
        defs = [rad_grad(gid, [(0, "#fff6c4"), (100, "#ffc93a")])]
        rim, rim2 = PAL["gold"], PAL["gold_dark"]
    else:
        defs = [rad_grad(gid, [(0, "#eaf8d8"), (100, "#a8dc6a")])]
        rim, rim2 = PAL["wood_light"], PAL["wood"]
    body = [circle(60, 60, 55, fill=rim2, stroke=OL, sw=3.5),
            circle(60, 58, 50, fill=rim),
            circle(60, 60, 43, fill=f"url(#{gid})", stroke=OL, sw=2.5),
            group(face(a, 50, 56), transform="translate(13,10) scale(0.92)")]
    if star:
        body.append(path(rounded_star_path(96, 22, 20, 9), fill=PAL["gold"], stroke=OL, sw=3))
        body.append(path(rounded_star_path(96, 22, 11, 5), fill=PAL["gold_light"]))
    return doc(120, 120, body, defs)


def leg_svg(a):
    col = a["leg"]
    if a["kind"] == "bird":
        body = [path("M12,2 L12,34 M12,34 l-8,6 M12,34 l0,7 M12,34 l8,6", stroke=OL, sw=6),
                path("M12,2 L12,34 M12,34 l-8,6 M12,34 l0,7 M12,34 l8,6", stroke=col, sw=3)]
        return doc(24, 44, body)
    hoof = darker(col, 0.6) if col not in ("#2e2a2a",) else "#1e1a1a"
    if a.get("ears") == "long" and a.get("teeth"):  # rabbit: a soft paw
        hoof = lighter(col, 0.5)
    body = [rect(3, 0, 18, 40, 8, fill=col, stroke=OL, sw=3),
            path("M3,30 L21,30 L21,34 Q21,41 14,41 L10,41 Q3,41 3,34 Z", fill=hoof, stroke=OL, sw=3)]
    if a.get("stripes"):
        body += [rect(4.5, 8, 15, 4, fill=a["stripes"]), rect(4.5, 18, 15, 4, fill=a["stripes"])]
    if a.get("spots") and a.get("horns") == "ossicone":
        body.append(circle(12, 14, 4, fill=a["spots"]))
    return doc(24, 44, body)


def head_join(a, neck_len):
    """Where the face centre sits on the body picture (160 x 120, facing right, y down). A short-necked
    bird's head sits low on the front of its round body, so that it stays on the body as it pecks
    and drinks; four-legged kinds carry it at the body's top corner; long necks end at the head."""
    if neck_len:
        return 128, 58 - neck_len - 6
    if a["kind"] == "bird":
        return 116, 38
    return 128, 30


def body_parts(a, with_neck=True):
    """Side body facing right, in a 160 x 120 box; the head joins where head_join says."""
    out = []
    col = a["body"]
    dk = darker(col, 0.82)
    neck_len = a.get("neck_len", 44) if a.get("long_neck") else 0
    # tail first (behind)
    tail = a.get("tail")
    if tail == "curl":
        out.append(path("M28,58 q-14,-4 -12,-14 q2,-8 8,-4 q4,4 -2,8", stroke=OL, sw=6))
        out.append(path("M28,58 q-14,-4 -12,-14 q2,-8 8,-4 q4,4 -2,8", stroke=col, sw=3))
    elif tail in ("tuft", "long"):
        ln = 30 if tail == "long" else 20
        tuft = a.get("mane") or darker(col, 0.55)
        out.append(path(f"M28,56 Q16,60 14,{56 + ln}", stroke=OL, sw=7))
        out.append(path(f"M28,56 Q16,60 14,{56 + ln}", stroke=col if tail == "tuft" else tuft, sw=3.5))
        out.append(ellipse(14, 56 + ln + 4, 6, 9, fill=tuft, stroke=OL, sw=2.5))
    elif tail in ("puff", "puff_black"):
        out.append(circle(26, 54, 10, fill="#2e2a2a" if tail == "puff_black" else "#ffffff", stroke=OL))
    elif tail == "short":
        out.append(ellipse(26, 52, 8, 6, fill=col, stroke=OL))
    elif tail == "chicken":
        out.append(path("M34,60 Q14,30 30,22 Q34,40 44,50 Z", fill=col, stroke=OL))
        out.append(path("M36,60 Q22,40 20,34 Q36,44 46,54 Z", fill=darker(col, 0.92), stroke=OL))
    elif tail == "duck":
        out.append(path("M34,66 L16,54 L36,52 Z", fill=col, stroke=OL))
    elif tail == "fan":
        for i, ang in enumerate((-60, -35, -10, 15, 40)):
            c = ("#8a5a36", "#c0823e", "#e8b060", "#c0823e", "#8a5a36")[i]
            out.append(group([ellipse(40, 26, 12, 30, fill=c, stroke=OL),
                              ellipse(40, 8, 6, 8, fill="#f5e0b0", stroke=OL, sw=2)],
                             transform=f"rotate({ang} 44 62)"))
    elif tail == "plume":
        out.append(path("M34,52 Q10,40 16,26 Q24,40 40,44 Z", fill="#ffffff", stroke=OL))
        out.append(path("M34,58 Q8,58 8,44 Q20,52 40,52 Z", fill="#f2eeee", stroke=OL))
    # neck behind the body: a thick round stroke from the shoulder up to the head's joint
    if neck_len:
        ncol = a.get("neck", col)
        top = (128, 58 - neck_len)
        d = f"M108,60 Q{top[0] - 4},{58 - neck_len * 0.4} {top[0]},{top[1]}"
        out.append(path(d, stroke=OL, sw=24))
        out.append(path(d, stroke=ncol, sw=18))
        if a.get("spots"):
            out.append(circle(119, 52 - neck_len * 0.2, 4.5, fill=a["spots"]))
            out.append(circle(125, 58 - neck_len * 0.65, 4, fill=a["spots"]))
        if a.get("mane"):
            out.append(path(f"M110,52 Q{top[0] - 12},{58 - neck_len * 0.4} {top[0] - 8},{top[1]}", stroke=a["mane"], sw=5))
        if a.get("body_wool"):
            for i in range(4):
                t = i / 3.0
                out.append(circle(110 + t * 16, 58 - t * neck_len * 0.8, 10, fill=a.get("wool_col", "#ffffff"), stroke=OL, sw=2.5))
    elif a.get("mane"):
        out.append(path("M112,48 Q122,30 134,26 L138,40 Q124,44 118,58 Z", fill=a["mane"], stroke=OL))
    # main body
    if a.get("body_wool"):
        wc = a.get("wool_col", col)
        bumps = [(44, 48), (60, 38), (80, 34), (100, 38), (116, 48), (120, 66), (106, 82), (84, 86), (62, 86), (44, 80), (36, 64)]
        for (x, y) in bumps:
            out.append(circle(x, y, 15, fill=wc, stroke=OL, sw=3))
        out.append(ellipse(78, 62, 42, 26, fill=wc))
        for (x, y) in ((60, 52), (86, 48), (96, 68), (70, 72)):
            out.append(path(f"M{x - 6},{y} q6,-6 12,0", stroke=darker(wc, 0.88), sw=2.5))
    elif a["kind"] == "bird":
        out.append(path("M34,62 Q34,34 70,34 Q112,34 118,52 Q122,74 100,86 Q70,96 48,86 Q34,78 34,62 Z",
                        fill=col, stroke=OL, sw=3.5))
        wing = darker(col, 0.9) if col != "#3d3430" else "#2a2220"
        out.append(path("M56,56 Q76,44 96,54 Q92,76 66,78 Q52,72 56,56 Z", fill=wing, stroke=OL, sw=3))
        out.append(path("M66,64 q10,4 20,0", stroke=OL, sw=2))
    else:
        if a.get("humps"):
            out.append(ellipse(62, 42, 20, 18, fill=col, stroke=OL))
            out.append(ellipse(94, 42, 20, 18, fill=col, stroke=OL))
        if a.get("shaggy"):
            out.append(path("M34,60 Q34,32 76,32 Q122,32 124,58 L124,84 l-8,8 l-8,-8 l-8,8 l-8,-8 l-8,8 l-8,-8 l-8,8 "
                            "l-8,-8 l-8,8 l-8,-8 l-8,8 L34,84 Z", fill=col, stroke=OL, sw=3.5))
            out.append(path("M60,44 q16,-6 32,0 M52,62 q20,-6 40,0", stroke=darker(col, 0.8), sw=2.5))
        else:
            out.append(rect(32, 34, 94, 54, 27, fill=col, stroke=OL, sw=3.5))
        if a.get("humps"):
            out.append(ellipse(62, 44, 17, 14, fill=col))
            out.append(ellipse(94, 44, 17, 14, fill=col))
        if a.get("panda_body"):
            # the black shoulder band, inside the body outline
            out.append(path("M84,35.5 L104,35.5 L112,86.5 L92,86.5 Z", fill="#2e2a2a"))
            out.append(rect(32, 34, 94, 54, 27, fill=None, stroke=OL, sw=3.5))
        if a.get("spots"):
            s = a["spots"]
            if a.get("horns") == "ossicone":
                for (x, y, r) in ((50, 50, 8), (70, 46, 7), (92, 50, 8), (110, 58, 6), (60, 70, 7), (84, 70, 8), (104, 76, 5)):
                    out.append(rect(x - r, y - r * 0.8, 2 * r, 1.6 * r, r * 0.6, fill=s))
            else:
                out.append(path("M52,38 q18,-4 22,10 q2,14 -14,14 q-14,-2 -8,-24 Z", fill=s))
                out.append(path("M96,58 q14,-4 18,8 q-2,12 -14,10 q-8,-6 -4,-18 Z", fill=s))
        if a.get("stripes"):
            s = a["stripes"]
            for x in (50, 66, 82, 98, 112):
                out.append(path(f"M{x},35 q6,16 -2,30 q8,-12 8,-30 Z", fill=s))
        if a.get("dots"):
            for (x, y) in ((60, 46), (76, 42), (92, 46), (68, 58), (86, 58), (104, 52)):
                out.append(circle(x, y, 3.2, fill=a["dots"]))
        # a soft belly highlight keeps the body round
        out.append(path("M48,76 q30,10 64,0", stroke=lighter(col, 0.35) if col != "#ffffff" else "#e8e4e0", sw=3))
    return out, neck_len


def body_svg(a):
    parts, _ = body_parts(a)
    return doc(160, 120, parts)


def full_svg(a):
    """A standing pose from the same parts (for screens that show a still animal), 200 x 190."""
    parts, neck_len = body_parts(a)
    legs_back = []
    legs_front = []
    bird = a["kind"] == "bird"
    leg = leg_svg(a)
    leg_inner = leg[leg.index(">") + 1: leg.rindex("</svg>")]
    lx = (56, 92) if bird else (44, 62, 98, 114)
    ly = 84 if bird else 76
    for i, x in enumerate(lx):
        g = group(leg_inner, transform=f"translate({x + 14},{ly + 50})")
        (legs_back if (not bird and i % 2 == 1) else legs_front).append(g)
    head_dx, head_dy = head_join(a, neck_len)
    scale = 0.62 if bird else 0.7
    oy = 50
    head = group(face(a, 50, 56), transform=f"translate({head_dx + 14 - 50 * scale},{head_dy + oy - 56 * scale}) scale({scale})")
    body = [ellipse(100, 174, 62, 10, fill="#000000", opacity=0.18)]
    body += legs_back
    body.append(group(parts, transform=f"translate(14,{oy})"))
    body += legs_front
    body.append(head)
    return doc(200, 190, body)


def sprites():
    """{relative path: svg text} for every animal sprite."""
    out = {}
    for res, a in ANIMALS.items():
        out[f"character/ui_icon_dw_{res}.svg"] = icon_dw_svg(a)
        out[f"character/ui_icon_dwtx_{res}_1.svg"] = icon_tx_svg(a, False)
        out[f"character/ui_icon_dwtx_{res}_2.svg"] = icon_tx_svg(a, True)
        out[f"character/ani_{res}_head.svg"] = head_svg(a)
        out[f"character/ani_{res}_body.svg"] = body_svg(a)
        out[f"character/ani_{res}_leg.svg"] = leg_svg(a)
        out[f"character/ani_{res}.svg"] = full_svg(a)
    return out
