#!/usr/bin/env python3
"""Writes the pictures of the in-level screens: the reload ring, the accuracy circle, the pause icon, the
three room progress icons, the button and panel shapes, the weapon panel's stand-in gun and the rewarded
stand's video icon, as small RGBA
PNGs under sprites/ui/.

Shapes that the layout tints are white; the progress icons carry their own colours because the display
swaps their pictures, not their tints. Standard library only (through pictures.py). Run from anywhere:
scripts/generate_ui_sprites.py [FOLDER]. The output is committed; edit this script, not the pictures.
"""

import pathlib
import sys

from pictures import box, circle, png, polygon, ring, rounded_box, stroke

ROOT = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "content"
WHITE = (255, 255, 255)
SIZE = 128
MID = SIZE / 2


def ticks(inner, outer, width):
    """Four short marks on the circle's axes, from `inner` to `outer` away from the centre."""
    h = width / 2
    return [(box(MID - outer, MID - h, MID - inner, MID + h), WHITE), (box(MID + inner, MID - h, MID + outer, MID + h), WHITE),
            (box(MID - h, MID - outer, MID + h, MID - inner), WHITE), (box(MID - h, MID + inner, MID + h, MID + outer), WHITE)]


PICTURES = {
    # Drained through its radial fill while a reload runs.
    "reload_ring": (SIZE, SIZE, [(ring(MID, MID, 62, 48), WHITE)]),
    # Drawn over the target; its size shows the spread.
    "accuracy_circle": (SIZE, SIZE, [(ring(MID, MID, 60, 55), WHITE), *ticks(44, 63, 4),
                                     (circle(MID, MID, 3), WHITE)]),
    "pause": (SIZE, SIZE, [(circle(MID, MID, 62), (20, 24, 30, 170)), (box(40, 34, 56, 94), WHITE),
                           (box(72, 34, 88, 94), WHITE)]),
    "progress_complete": (SIZE, SIZE, [(circle(MID, MID, 60), (40, 46, 40)), (circle(MID, MID, 52), (76, 190, 90)),
                                       (stroke([(38, 66), (56, 84), (92, 46)], 14), WHITE)]),
    "progress_active": (SIZE, SIZE, [(circle(MID, MID, 60), (40, 40, 30)), (circle(MID, MID, 52), (250, 196, 40)),
                                     (circle(MID, MID, 22), WHITE)]),
    "progress_plain": (SIZE, SIZE, [(circle(MID, MID, 60), (30, 32, 36)), (circle(MID, MID, 52), (110, 116, 124))]),
    "button": (256, 96, [(rounded_box(0, 0, 256, 96, 30), WHITE)]),
    "panel": (256, 128, [(rounded_box(0, 0, 256, 128, 24), WHITE)]),
    # The weapon panel's picture until the game's weapon pictures fill it: a side view of a handgun.
    "weapon_generic": (256, 128, [(polygon([(30, 30), (226, 30), (226, 58), (120, 58), (104, 110), (70, 110),
                                            (82, 58), (30, 58)]), WHITE),
                                  (box(200, 22, 214, 30), WHITE)]),
    # A rewarded stand's button: the weapon comes after a video.
    "video": (SIZE, SIZE, [(rounded_box(8, 24, 120, 104, 18), (230, 60, 50)),
                           (polygon([(50, 44), (50, 84), (86, 64)]), WHITE)]),
}


def main():
    folder = ROOT / "sprites" / "ui"
    folder.mkdir(parents=True, exist_ok=True)
    for name, (width, height, layers) in PICTURES.items():
        (folder / f"{name}.png").write_bytes(png(width, height, layers))


if __name__ == "__main__":
    main()
