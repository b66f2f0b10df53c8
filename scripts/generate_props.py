#!/usr/bin/env python3
"""Writes the room props: destructible crates, barrels and glass panes made of loose parts, the bullet-hole
decals that solid walls leave (one per wall material), and the health and armour pickups.

A destructible prop is a solid box on the "Wall" layer (cover until shot, carved out of the navigation mesh
so that nobody is sent through it) holding its parts as children: bullets are triggers, and the engine pairs
a trigger only with a solid, so the box is what they enter. Each part is drawn, has a collider that stays
off and a kinematic body until a bullet knocks it out. The parts sit on the "Ragdoll" layer, so once loose
they fall onto the floor and against walls but never stop a body or a bullet. A decal is a thin dark square, spawned facing along the bullet that made it. A pickup is a
trigger on the "Trigger" layer with its look, glow, pedestal and collection effect below it.

Run from anywhere: scripts/generate_props.py [FOLDER]. The output is committed; a test checks it matches.
"""

import json
import pathlib
import re
import sys

ROOT = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "content"
HEADER = "// Written by scripts/generate_props.py; change the script and run it again.\n"
NUMBER_LIST = re.compile(r"\[\s*((?:-?[0-9.e+-]+,\s*)*-?[0-9.e+-]+)\s*\]")

MATERIALS = {
    "crate": [0.6, 0.44, 0.24, 1],
    "barrel": [0.35, 0.42, 0.5, 1],
    "glass": [0.7, 0.85, 0.95, 0.45],
    "pedestal": [0.3, 0.3, 0.32, 1],
}
# Bullet holes by the wall's material, in DecalType order.
DECALS = {
    "glass": [0.85, 0.92, 1.0, 0.8],
    "metal": [0.2, 0.2, 0.22, 1],
    "stone": [0.16, 0.14, 0.12, 1],
    "wood": [0.22, 0.14, 0.08, 1],
}
DECAL_SIZE = (0.16, 0.16, 0.02)


def r(v):
    return round(float(v), 3)


def vec(*v):
    return [r(x) for x in v]


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    text = json.dumps(data, indent=2)
    text = NUMBER_LIST.sub(lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]", text)
    path.write_text(HEADER + text + "\n")


def part(i, center, shape, size, material):
    return {"name": f"Part{i}", "layer": "Ragdoll", "position": vec(*center), "components": [
        {"type": "MeshRenderer", "shape": shape, "size": vec(*size), "materials": [f"materials/props/{material}.json"]},
        {"type": "BoxCollider", "size": vec(*size), "enabled": False},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False, "mass": 0.5},
    ]}


def destructible(name, size, parts):
    """`parts` are (center, shape, size, material) in the prop's space; its box covers `size` above the
    floor."""
    children = [part(i, *p) for i, p in enumerate(parts, start=1)]
    center = vec(0, size[1] / 2, 0)
    return {"name": name, "layer": "Wall", "components": [
        {"type": "BoxCollider", "size": vec(*size), "center": center},
        {"type": "NavMeshSource", "walkable": False, "size": vec(*size), "center": center},
        {"type": "DestroyableObject",
         "_partsBody": [f"{name}/{c['name']}#Rigidbody" for c in children],
         "_partsCols": [f"{name}/{c['name']}#BoxCollider" for c in children]},
    ], "children": children}


def grid(counts, cell, origin, shape, material, gap=0.02):
    """A block of equal parts: counts (nx, ny, nz) of `cell`, the block's lowest corner at `origin`."""
    out = []
    for ix in range(counts[0]):
        for iy in range(counts[1]):
            for iz in range(counts[2]):
                center = [origin[a] + (i + 0.5) * cell[a] for a, i in enumerate((ix, iy, iz))]
                out.append((center, shape, [c - gap for c in cell], material))
    return out


def crate():
    # A 1.2 box of eight boards.
    return destructible("Crate", (1.2, 1.2, 1.2), grid((2, 2, 2), (0.6, 0.6, 0.6), (-0.6, 0, -0.6), "Box", "crate"))


def barrel():
    # Four stacked hoops.
    return destructible("Barrel", (0.8, 1.2, 0.8), grid((1, 4, 1), (0.8, 0.3, 0.8), (-0.4, 0, -0.4), "Cylinder",
                                                       "barrel"))


def glass():
    # A pane four wide and two high across the room, in panels of one by one.
    return destructible("Glass", (4, 2, 0.2), grid((4, 2, 1), (1, 1, 0.08), (-2, 0, -0.04), "Box", "glass"))


def decal(name, rgb):
    return {"name": f"Decal{name.capitalize()}", "components": [
        {"type": "MeshRenderer", "shape": "Box", "size": vec(*DECAL_SIZE), "color": rgb, "castShadow": False},
    ]}


def pickup(name, tag, look, glow, values):
    """A pickup floating over its pedestal; `look` are its drawn pieces (shape, position, size)."""
    pieces = [{"name": f"Look{i}", "position": vec(*at), "components": [
        {"type": "MeshRenderer", "shape": shape, "size": vec(*size), "color": glow}]}
        for i, (shape, at, size) in enumerate(look, start=1)]
    return {"name": name, "tag": tag, "layer": "Trigger", "components": [
        {"type": "SphereCollider", "isTrigger": True, "radius": 0.6, "center": vec(0, 0.8, 0)},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "AudioSource"},
        {"type": "ReccuringObject", **values,
         "_collectParticle": f"{name}/CollectParticle", "_light": f"{name}/Light", "_stand": f"{name}/Stand",
         "_takeSound": "sounds/pickup_exp.wav"},
    ], "children": pieces + [
        {"name": "Light", "position": vec(0, 0.8, 0), "components": [
            {"type": "MeshRenderer", "shape": "Sphere", "size": vec(0.9, 0.9, 0.9), "color": glow[:3] + [0.25],
             "emissionColor": glow, "castShadow": False}]},
        {"name": "Stand", "components": [
            {"type": "MeshRenderer", "shape": "Cylinder", "size": vec(0.7, 0.3, 0.7),
             "materials": ["materials/props/pedestal.json"]}]},
        {"name": "CollectParticle", "active": False, "components": [
            {"type": "ParticleEffect", "color": glow, "duration": 1, "rate": 40}]},
    ]}


def health():
    red = [0.9, 0.15, 0.15, 1]
    return pickup("HealthPickup", "Health", [("Box", (0, 0.8, 0), (0.5, 0.16, 0.16)),
                                             ("Box", (0, 0.8, 0), (0.16, 0.5, 0.16))], red, {"_health": 2})


def armor():
    blue = [0.25, 0.55, 0.95, 1]
    return pickup("ArmorPickup", "Armor", [("Box", (0, 0.85, 0), (0.45, 0.4, 0.14)),
                                           ("Box", (0, 0.6, 0), (0.3, 0.16, 0.14))], blue, {"_armor": 3})


def main():
    for name, rgba in MATERIALS.items():
        write(ROOT / f"materials/props/{name}.json", {"type": "Material", "color": rgba})
    for name, make in {"crate": crate, "barrel": barrel, "glass": glass, "health": health, "armor": armor}.items():
        write(ROOT / f"prefabs/props/{name}.json", make())
    for name, rgba in DECALS.items():
        write(ROOT / f"prefabs/props/decal_{name}.json", decal(name, rgba))


if __name__ == "__main__":
    main()
