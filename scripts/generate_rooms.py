#!/usr/bin/env python3
"""Writes the room scenes of the level catalogue and of the tutorial levels from compact layouts.

A room's soldier starts at the origin inside the start area, crosses its "ExitOnStart" line, fights
through cover and enemies and leaves by the finish door. The layouts (scripts/rooms/layouts.py and
tutorial_levels.py, the guided first lesson in tutorial_scene.py, and arenas.py for the arena's rooms) say only what differs between rooms: the floor's shape, cover, camera zones, enemies
with their starting states, a boss with its line, path and hiding places, and `weapon_koef`, which tunes
how tough the enemies are for the soldier's weapon. scripts/rooms/scene.py turns each into a scene with
floors, walls, the navigation mesh sources, the room controller and the shared prefabs (soldier, camera
rig, joystick, finish door, enemies).

Run from anywhere: scripts/generate_rooms.py [FOLDER]. The output is committed; edit the layouts, not the
scenes. A test checks that the committed scenes match them.
"""

import json
import pathlib
import re
import sys

sys.dont_write_bytecode = True  # nothing of the script's own lands in the tree

from rooms.arenas import ARENA_LAYOUTS, arena, entry  # noqa: E402
from rooms.layouts import LAYOUTS  # noqa: E402
from rooms.scene import check, room  # noqa: E402
from rooms.tutorial_levels import TUTORIAL_LAYOUTS  # noqa: E402
from rooms import tutorial_scene  # noqa: E402

ROOT = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "content"
HEADER = "// Written by scripts/generate_rooms.py; change the script and run it again.\n"
NUMBER_LIST = re.compile(r"\[\s*((?:-?[0-9.e+-]+,\s*)*-?[0-9.e+-]+)\s*\]")

MATERIALS = {
    "wall": [0.52, 0.5, 0.47],
    "cover": [0.42, 0.36, 0.28],
    "crate": [0.55, 0.42, 0.22],
    "start": [0.3, 0.38, 0.45],
}


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    text = json.dumps(data, indent=2)
    text = NUMBER_LIST.sub(lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]", text)
    path.write_text(HEADER + text + "\n")


def main():
    for name, rgb in MATERIALS.items():
        write(ROOT / f"materials/rooms/{name}.json", {"type": "Material", "color": rgb + [1]})
    for name, layout in {**LAYOUTS, **TUTORIAL_LAYOUTS}.items():
        try:
            check(layout)
            scene = room(layout)
        except ValueError as e:
            sys.exit(f"{name}: {e}")
        write(ROOT / f"scenes/{name}.json", scene)
    try:
        check(tutorial_scene.LAYOUT)
        write(ROOT / "scenes/Tutorial.json", tutorial_scene.scene())
    except ValueError as e:
        sys.exit(f"Tutorial: {e}")
    for path, prefab in tutorial_scene.prefabs().items():
        write(ROOT / path, prefab)
    for name, layout in ARENA_LAYOUTS.items():
        try:
            check(layout)
            scene = arena(layout, room)
        except ValueError as e:
            sys.exit(f"{name}: {e}")
        write(ROOT / f"scenes/{name}.json", scene)
    write(ROOT / "scenes/Arena.json", entry())


if __name__ == "__main__":
    main()
