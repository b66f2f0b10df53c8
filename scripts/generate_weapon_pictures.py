#!/usr/bin/env python3
"""Writes the weapon pictures: per model a side view for the heads-up display's weapon panel
(<prefix>_<number>.png) and an icon over a badge in its category's colour (<prefix>_<number>_icon.png).

Each picture is drawn from the very part lists generate_weapons.py builds the 3D models from: every part's
box, cylinder or sphere is turned and placed as in the model, seen from the right side (muzzle to the
right), in its material's colour, shaded light on top and dark below, with a dark outline so it reads
small. Upgrade attachments start hidden on a weapon, so the pictures leave them out.

Standard library only (through pictures.py). Run from anywhere: scripts/generate_weapon_pictures.py
[FOLDER]. The output is committed; edit this script (or the models), not the pictures.
"""

import math
import pathlib
import sys

import generate_weapons as weapons
from pictures import Canvas, convex_hull, grown, shade

ROOT = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "content"
PICTURE = (256, 128)
ICON = 128
MARGIN = 8
ICON_TILT = 28  # degrees, muzzle up: a long gun fills a round badge better on the diagonal
OUTLINE = (16, 16, 20)

BADGES = {  # per category: the badge's face; its rim is a darker shade
    "Pistol": (70, 130, 200),
    "Shotgun": (214, 120, 44),
    "Semi": (96, 168, 72),
    "Auto": (150, 92, 190),
    "Rifle": (46, 160, 160),
    "Machine": (196, 58, 52),
}

# The materials' colours; a painted part wears the default skin. In the game the parts are lit; a flat
# picture lifts the dark ones with a display curve so dark metal still shows its shading.
COLORS = {f"skin_{name}_low": rgb for name, rgb in weapons.SKINS} | weapons.PARTS


def display(rgb):
    return tuple(round(255 * c ** (1 / 2.2)) for c in rgb)


# ------------------------------------------------------------------------------------- the model's parts

def rotation(degrees):
    """The rotation matrix of Euler degrees as the engine applies them: roll (z), then pitch (x), then yaw (y)."""
    x, y, z = (math.radians(a) for a in degrees)

    def mul(a, b):
        return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]

    rx = [[1, 0, 0], [0, math.cos(x), -math.sin(x)], [0, math.sin(x), math.cos(x)]]
    ry = [[math.cos(y), 0, math.sin(y)], [0, 1, 0], [-math.sin(y), 0, math.cos(y)]]
    rz = [[math.cos(z), -math.sin(z), 0], [math.sin(z), math.cos(z), 0], [0, 0, 1]]
    return mul(ry, mul(rx, rz))


def circle_points(a, b, count=16):
    return [(a * math.cos(2 * math.pi * k / count), b * math.sin(2 * math.pi * k / count)) for k in range(count)]


def surface(shape, size):
    """Points on the primitive's outline in its own frame whose projections bound its silhouette."""
    sx, sy, sz = (s / 2 for s in size)
    if shape == "Box":
        return [(x, y, z) for x in (-sx, sx) for y in (-sy, sy) for z in (-sz, sz)]
    if shape == "Cylinder":  # stands along y
        return [(x, y, z) for x, z in circle_points(sx, sz) for y in (-sy, sy)]
    if shape == "Sphere":
        return ([(x, y, 0) for x, y in circle_points(sx, sy)] + [(x, 0, z) for x, z in circle_points(sx, sz)] +
                [(0, y, z) for y, z in circle_points(sy, sz)])
    raise ValueError(f"no side view for a {shape} part: add it to surface()")


class Part:
    """One part seen from the right: its silhouette in (forward, up) metres, how near it is, its look."""

    def __init__(self, obj):
        renderer = obj["components"][0]
        m = rotation(obj.get("rotation", (0, 0, 0)))
        px, py, pz = obj["position"]
        world = [(px + sum(m[0][k] * v[k] for k in range(3)), py + sum(m[1][k] * v[k] for k in range(3)),
                  pz + sum(m[2][k] * v[k] for k in range(3))) for v in surface(renderer["shape"], renderer["size"])]
        self.outline = convex_hull([(z, y) for _, y, z in world])
        self.nearest = max(x for x, _, _ in world)  # seen from +x: the part reaching furthest out is in front
        self.round = renderer["shape"] != "Box"
        material = pathlib.Path(renderer["materials"][0]).stem
        self.color = display(COLORS[material])


def model_parts(category, index):
    """The parts of one model back to front (the order the painter needs)."""
    model = weapons.Model()
    weapons.SILHOUETTES[category](model, index)
    parts = [Part(obj) for obj in model.children]
    return sorted(parts, key=lambda p: p.nearest)  # stable: parts equally near keep the model's order


# ------------------------------------------------------------------------------------- drawing

def lighting(color, rounded):
    """Row shading from the top of a part (0) to its bottom (1): a lit top and a shaded underside; round
    parts get a soft highlight a third of the way down instead of bands."""
    if rounded:
        return lambda t: shade(color, 1.35 - 0.75 * abs(t - 0.3) / 0.7)
    return lambda t: shade(color, 1.3 if t < 0.16 else 0.72 if t > 0.78 else 1.0)


def tilted(points, degrees):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return [(x * c - y * s, x * s + y * c) for x, y in points]


def bounds(outlines):
    xs = [x for o in outlines for x, _ in o]
    ys = [y for o in outlines for _, y in o]
    return min(xs), min(ys), max(xs), max(ys)


def draw_gun(canvas, parts, outlines, scale, center, outline_width):
    """Paints the parts with their outlines (given in metres, up = +y) at scale pixels per metre, the
    model's bounds centred on center."""
    x0, y0, x1, y1 = bounds(outlines)
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2
    for part, outline in zip(parts, outlines):
        pixels = [(center[0] + (x - mx) * scale, center[1] - (y - my) * scale) for x, y in outline]
        canvas.fill(grown(pixels, outline_width), OUTLINE)
        canvas.fill(pixels, lighting(part.color, part.round))


def fit(outlines, width, height):
    x0, y0, x1, y1 = bounds(outlines)
    return min(width / (x1 - x0), height / (y1 - y0))


def picture(parts, scale):
    canvas = Canvas(*PICTURE)
    draw_gun(canvas, parts, [p.outline for p in parts], scale, (PICTURE[0] / 2, PICTURE[1] / 2), 1.6)
    return canvas.png()


def icon(parts, color):
    canvas = Canvas(ICON, ICON)
    middle = ICON / 2
    badge = [(middle + x, middle + y) for x, y in circle_points(ICON / 2 - 2, ICON / 2 - 2, 64)]
    canvas.fill(badge, shade(color, 0.55))
    face = [(middle + x, middle + y) for x, y in circle_points(ICON / 2 - 7, ICON / 2 - 7, 64)]
    canvas.fill(face, lambda t: shade(color, 1.2 - 0.35 * t))
    outlines = [tilted(p.outline, ICON_TILT) for p in parts]
    # Fitted to the round face, not to a square: the ends of a long gun reach toward the rim.
    x0, y0, x1, y1 = bounds(outlines)
    reach = max(math.hypot(x - (x0 + x1) / 2, y - (y0 + y1) / 2) for o in outlines for x, y in o)
    draw_gun(canvas, parts, outlines, (ICON / 2 - 11) / reach, (middle, middle), 1.3)
    return canvas.png()


def main():
    folder = ROOT / "sprites" / "weapons"
    folder.mkdir(parents=True, exist_ok=True)
    for category, prefix, _, count in weapons.CATEGORIES:
        models = [model_parts(category, index) for index in range(count)]
        # One scale for the whole category, so a longer or taller model also looks it.
        scale = min(fit([p.outline for p in parts], PICTURE[0] - 2 * MARGIN, PICTURE[1] - 2 * MARGIN)
                    for parts in models)
        seen = set()
        for number, parts in enumerate(models, start=1):
            side_view = picture(parts, scale)
            # Models that differ only across the gun would look alike from the side: a player must tell them apart.
            assert side_view not in seen, f"{prefix}_{number} looks like another model from the side"
            seen.add(side_view)
            (folder / f"{prefix}_{number}.png").write_bytes(side_view)
            (folder / f"{prefix}_{number}_icon.png").write_bytes(icon(parts, BADGES[category]))


if __name__ == "__main__":
    main()
