#!/usr/bin/env python3
"""Writes the authored room scenes from compact layout descriptions.

A room is a corridor along +z (its `weapon_koef` tunes how tough its enemies are for the soldier's weapon): the soldier starts at the origin inside the start area, crosses its
"ExitOnStart" line, fights through cover and enemies and leaves by the finish door at the far end. The
layouts below say only what differs between rooms (length, width, cover, side alcoves whose camera
follows the soldier sideways, enemies with their starting states, a boss line); this script turns them
into scenes with floors, walls, the navigation mesh sources, the room controller and the shared prefabs
(soldier, camera rig, joystick, finish door, enemies).

Run from anywhere: scripts/generate_rooms.py [FOLDER]. The output is committed; edit this script, not the
scenes. A test checks that the committed scenes match it.
"""

import json
import pathlib
import re
import sys

ROOT = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "content"
HEADER = "// Written by scripts/generate_rooms.py; change the script and run it again.\n"
NUMBER_LIST = re.compile(r"\[\s*((?:-?[0-9.e+-]+,\s*)*-?[0-9.e+-]+)\s*\]")

START_DEPTH = 5       # the start area reaches from z -START_DEPTH to the exit line at z +START_DEPTH
WALL_HEIGHT = 3
WALL_THICKNESS = 0.5
DOOR_GAP = 3.2

# Screen layouts that every room holds, one object each, named after its file (level_screens.json:
# LevelScreens).
SCREEN_PREFABS = ["prefabs/ui/game_ui.json", "prefabs/ui/level_screens.json"]

MATERIALS = {
    "wall": [0.52, 0.5, 0.47],
    "cover": [0.42, 0.36, 0.28],
    "crate": [0.55, 0.42, 0.22],
    "start": [0.3, 0.38, 0.45],
}


def r(v):
    return round(float(v), 3)


def vec(*v):
    return [r(x) for x in v]


def box(name, center, size, layer, material, nav_obstacle=True, tag=None):
    """A solid box: drawn, colliding, and carved out of the navigation mesh."""
    components = [
        {"type": "MeshRenderer", "shape": "Box", "size": vec(*size), "materials": [f"materials/rooms/{material}.json"]},
        {"type": "BoxCollider", "size": vec(*size)},
    ]
    if nav_obstacle:
        components.append({"type": "NavMeshSource", "walkable": False, "size": vec(*size)})
    obj = {"name": name, "layer": layer, "position": vec(*center), "components": components}
    if tag:
        obj["tag"] = tag
    return obj


def line(name, tag, z, width, depth=0.6, x=0):
    """A trigger across the corridor that the soldier's trigger volume crosses."""
    return {"name": name, "tag": tag, "layer": "Trigger", "position": vec(x, 0, z),
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": vec(width, 2.5, depth),
                            "center": vec(0, 1.25, 0)}]}


def enemy(e, index):
    obj = {"prefab": f"prefabs/enemies/{e['prefab']}.json", "name": f"Enemy{index}", "position": vec(*e["at"]),
           "rotation": vec(0, e.get("heading", 180), 0)}
    overrides = {}
    if "state" in e:
        overrides["#EnemyMovementSystem"] = {"State": e["state"]}
    if "patrol" in e:
        overrides["PatrolEnd"] = {"position": vec(*e["patrol"])}
    if "boss" in e:
        overrides["#EnemyMovementSystem"] = {"State": "BossPatrol", "_pathsContainer": "BossPath",
                                             "_hidePointsContainer": "HidePoints"}
        overrides["#EnemyBossBehaviourSystem"] = {"_currentBossSkinNumber": e["boss"]}
    if overrides:
        obj["overrides"] = overrides
    return obj


def points(name, positions):
    return {"name": name, "children": [{"name": f"Point{i + 1}", "position": vec(*p)}
                                       for i, p in enumerate(positions)]}


def room(layout):
    width, length = layout["width"], layout["length"]
    half = width / 2
    far = length  # the finish door's z
    near = -START_DEPTH
    mid = (near + far) / 2
    depth = far - near
    objects = []

    objects.append({
        "name": "GameManager",
        "components": [
            {"type": "GameManager", "State": "Default", "UseAbilities": True, "_weaponKoef": layout["weapon_koef"],
             "CameraShakeX": 0.6, "CameraShakeY": 0.6, "CameraShakeTimer": 0.15,
             "_audiosource": "GameManager#AudioSource",
             "_finishLevelSound": "sounds/finish_level.wav", "_gameOverSound": "sounds/game_over.wav",
             "_buttonSound": "sounds/button_click.wav",
             "killEnemySounds": [f"sounds/enemy_death_{i}.wav" for i in (1, 2, 3)],
             "_finishDoor": "FinishDoor#FinishDoor", "LevelContainer": "LevelContainer",
             "_finishScreen": "LevelScreens/FinishScreen", "_gameOverScreen": "LevelScreens/GameOverScreen"},
            {"type": "AudioSource"},
        ],
    })
    objects.append({"name": "LevelContainer"})
    objects.append({"prefab": "prefabs/player/camera_rig.json", "name": "CameraRig"})
    objects.append({"prefab": "prefabs/player/joystick.json", "name": "Joystick"})
    objects.append({"prefab": "prefabs/player/player.json", "name": "Player", "position": [0, 0, 0]})
    for path in SCREEN_PREFABS:
        stem = pathlib.Path(path).stem
        objects.append({"prefab": path, "name": "".join(part.title() for part in stem.split("_"))})

    # Floor: walkable for the navigation mesh, solid for bodies that fall.
    objects.append({"name": "Floor", "layer": "Ground", "position": vec(0, 0, mid), "components": [
        {"type": "MeshRenderer", "shape": "Plane", "size": vec(width, 1, depth), "materials": ["materials/floor.json"],
         "castShadow": False},
        {"type": "BoxCollider", "size": vec(width, 0.2, depth), "center": vec(0, -0.1, 0)},
        {"type": "NavMeshSource", "walkable": True, "size": vec(width, 0.2, depth), "center": vec(0, -0.1, 0)},
    ]})
    objects.append({"name": "StartArea", "position": vec(0, 0.01, near / 2), "components": [
        {"type": "MeshRenderer", "shape": "Plane", "size": vec(width - 1, 1, START_DEPTH - 0.5),
         "materials": ["materials/rooms/start.json"], "castShadow": False}]})

    y = WALL_HEIGHT / 2
    t = WALL_THICKNESS
    walls = [
        ("WallLeft", (-half - t / 2, y, mid), (t, WALL_HEIGHT, depth + 2 * t)),
        ("WallRight", (half + t / 2, y, mid), (t, WALL_HEIGHT, depth + 2 * t)),
        ("WallBack", (0, y, near - t / 2), (width, WALL_HEIGHT, t)),
    ]
    side = (width - DOOR_GAP) / 2
    walls.append(("WallFrontLeft", (-(DOOR_GAP + side) / 2, y, far + t / 2), (side, WALL_HEIGHT, t)))
    walls.append(("WallFrontRight", ((DOOR_GAP + side) / 2, y, far + t / 2), (side, WALL_HEIGHT, t)))
    for name, center, size in walls:
        objects.append(box(name, center, size, "Wall", "wall"))

    for i, (x, z, sx, sz) in enumerate(layout["cover"], start=1):
        objects.append(box(f"Cover{i}", (x, 0.6, z), (sx, 1.2, sz), "Wall", "cover"))
    for i, (x, z) in enumerate(layout.get("crates", []), start=1):
        objects.append(box(f"Crate{i}", (x, 0.5, z), (1, 1, 1), "Wall", "crate"))

    objects.append(line("ExitOnStart", "ExitOnStart", START_DEPTH, width))
    for i, (x, z, sx, sz) in enumerate(layout.get("camera_zones", []), start=1):
        objects.append({"name": f"CameraSwitch{i}", "tag": "CameraSwitch", "layer": "Trigger",
                        "position": vec(x, 0, z), "components": [
                            {"type": "BoxCollider", "isTrigger": True, "size": vec(sx, 2.5, sz),
                             "center": vec(0, 1.25, 0)}]})
    if "boss_line" in layout:
        objects.append(line("BossScene", "BossScene", layout["boss_line"], width))
    if "boss_path" in layout:
        objects.append(points("BossPath", layout["boss_path"]))
        objects.append(points("HidePoints", layout["hide_points"]))

    for i, e in enumerate(layout["enemies"], start=1):
        objects.append(enemy(e, i))

    objects.append({"prefab": "prefabs/level/finish_door.json", "name": "FinishDoor",
                    "position": vec(0, 0, far)})
    return {"objects": objects}


LAYOUTS = {
    # The first room of the cycle: a short corridor with a few low walls and a side alcove where the
    # camera follows the soldier sideways.
    "Level1Room1": {
        "width": 14, "length": 42, "weapon_koef": 5,
        "cover": [(-3.5, 12, 3, 0.6), (3.5, 17, 3, 0.6), (0, 24, 4, 0.6), (-4, 31, 2.5, 0.6), (4.5, 33, 2, 0.6)],
        "crates": [(-5.5, 9), (5.5, 26), (-5.5, 36)],
        "camera_zones": [(0, 20, 14, 8)],
        "enemies": [
            {"prefab": "bandit_thug", "at": (-3, 0, 15), "state": "Rotate"},
            {"prefab": "bandit_raider", "at": (4, 0, 21), "patrol": (-7, 0, 0)},
            {"prefab": "bandit_thug", "at": (2, 0, 27), "state": "Rotate"},
            {"prefab": "bandit_gunner", "at": (-2, 0, 34), "state": "Rotate"},
            {"prefab": "bandit_raider", "at": (-4, 0, 38), "patrol": (8, 0, 0)},
            {"prefab": "bandit_guard", "at": (3, 0, 37), "state": "Rotate"},
        ],
    },
    # The last room of the first level: a hall where the boss walks its path and may hide when hurt,
    # guarded by two bandits posted out of each other's alert reach, so the soldier meets them one at a
    # time; crossing the boss line shows the boss's phrase.
    "Level1Room5": {
        "width": 18, "length": 40, "weapon_koef": 1,
        "cover": [(-5, 14, 3, 0.6), (5, 14, 3, 0.6), (-6, 27, 0.6, 3), (6, 27, 0.6, 3), (0, 21, 3, 0.6)],
        "boss_line": 10,
        "boss_path": [(-5, 0, 31), (5, 0, 31), (5, 0, 24), (-5, 0, 24)],
        "hide_points": [(-7.5, 0, 36), (7.5, 0, 36), (0, 0, 37)],
        "enemies": [
            {"prefab": "boss", "at": (0, 0, 30), "boss": 1},
            {"prefab": "bandit_thug", "at": (-4, 0, 17), "state": "Rotate"},
            {"prefab": "bandit_thug", "at": (4, 0, 25), "state": "Rotate"},
        ],
    },
}


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    text = json.dumps(data, indent=2)
    text = NUMBER_LIST.sub(lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]", text)
    path.write_text(HEADER + text + "\n")


def main():
    for name, rgb in MATERIALS.items():
        write(ROOT / f"materials/rooms/{name}.json", {"type": "Material", "color": rgb + [1]})
    for name, layout in LAYOUTS.items():
        write(ROOT / f"scenes/{name}.json", room(layout))


if __name__ == "__main__":
    main()
