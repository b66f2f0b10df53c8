#!/usr/bin/env python3
"""Writes the pictures of the guided first lesson's hints as small RGBA PNGs under sprites/tutorial/: a
pointing finger (the fingers over the joystick and the magazine), and one pictogram per hint that has one:
a finger on the joystick, a knife, a sight over a target, two taps, a first-aid kit, three targets and a
door with an arrow through it. The rifle of the weapon hint is the weapon's own picture.

Standard library only (through pictures.py). Run from anywhere: scripts/generate_tutorial_sprites.py
[FOLDER]. The output is committed; edit this script, not the pictures.
"""

import pathlib
import sys

from pictures import box, circle, png, polygon, ring, rounded_box, stroke

ROOT = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "content"
WHITE = (255, 255, 255)
GOLD = (250, 200, 60)
RED = (220, 60, 50)
DARK = (30, 34, 40)
SIZE = 128
MID = SIZE / 2


def finger(dx=0, dy=0):
    """A hand pointing up: the raised forefinger, the folded fingers and the wrist."""
    return [(rounded_box(50 + dx, 10 + dy, 72 + dx, 80 + dy, 11), WHITE),
            (rounded_box(40 + dx, 58 + dy, 96 + dx, 104 + dy, 16), WHITE),
            (box(52 + dx, 100 + dy, 86 + dx, 122 + dy), WHITE)]


def target(cx, cy, r):
    return [(circle(cx, cy, r), RED), (circle(cx, cy, r * 0.66), WHITE), (circle(cx, cy, r * 0.33), RED)]


PICTURES = {
    "finger": (SIZE, SIZE, finger()),
    # The joystick's ring and knob under a finger.
    "move": (SIZE, SIZE, [(ring(MID, 80, 44, 36), WHITE), (circle(MID, 80, 18), WHITE), *finger(-6, -6)]),
    # A blade and its grip, leaning.
    "knife": (SIZE, SIZE, [(polygon([(26, 102), (92, 22), (104, 30), (44, 112)]), WHITE),
                           (stroke([(22, 92), (48, 118)], 10), GOLD),
                           (stroke([(14, 124), (32, 104)], 12), GOLD)]),
    "shoot": (SIZE, SIZE, [*target(MID, MID, 40), (ring(MID, MID, 60, 54), WHITE),
                           (box(MID - 3, 0, MID + 3, 24), WHITE), (box(MID - 3, 104, MID + 3, SIZE), WHITE),
                           (box(0, MID - 3, 24, MID + 3), WHITE), (box(104, MID - 3, SIZE, MID + 3), WHITE)]),
    # Two rings round one fingertip: tap, tap.
    "double_tap": (SIZE, SIZE, [(ring(MID, 30, 28, 22), GOLD), (ring(MID, 30, 16, 11), GOLD),
                                *finger(-(61 - MID), 8)]),
    "first_aid": (SIZE, SIZE, [(rounded_box(14, 24, 114, 110, 16), WHITE), (box(36, 14, 92, 26), WHITE),
                               (box(54, 42, 74, 94), RED), (box(38, 58, 90, 78), RED)]),
    "three_targets": (192, SIZE, [*target(34, 64, 28), *target(96, 64, 28), *target(158, 64, 28)]),
    "exit": (SIZE, SIZE, [(rounded_box(22, 10, 86, 122, 6), WHITE), (box(30, 18, 78, 122), DARK),
                          (stroke([(48, 66), (110, 66)], 12), (76, 200, 90)),
                          (polygon([(96, 44), (124, 66), (96, 88)]), (76, 200, 90))]),
}


def main():
    folder = ROOT / "sprites" / "tutorial"
    folder.mkdir(parents=True, exist_ok=True)
    for name, (width, height, layers) in PICTURES.items():
        (folder / f"{name}.png").write_bytes(png(width, height, layers))


if __name__ == "__main__":
    main()
