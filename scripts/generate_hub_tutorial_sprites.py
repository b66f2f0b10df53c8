#!/usr/bin/env python3
"""Writes the pictures of the hub tours: the highlight (a dark square with a soft clear circle in its
middle, tinted and faded by the game), the hand that points down at a step's spot and the hand whose
fingertip rests on the screen to show a swipe.

Standard library only (through pictures.py). Run from anywhere: scripts/generate_hub_tutorial_sprites.py
[FOLDER]. The output is committed; edit this script, not the pictures.
"""

import pathlib
import sys

from pictures import circle, encode_png, png, ring, rounded_box, stroke

ROOT = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "content"

# The clear circle's radius and the width of its soft edge, as fractions of the picture's side; the scene
# draws the picture 1000 canvas units wide, so the clear spot is about 420 units across.
HOLE = 0.19
EDGE = 0.03
SKIN = (255, 224, 189)
OUTLINE = (60, 40, 30)
CUFF = (70, 130, 210)


def highlight(size=256):
    """White everywhere the screen is dimmed (the game tints it black), clear in the circle."""
    c = size / 2
    rows = []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            d = ((x + 0.5 - c) ** 2 + (y + 0.5 - c) ** 2) ** 0.5 / size
            t = min(1.0, max(0.0, (d - HOLE) / EDGE))
            row += bytes((255, 255, 255, round(255 * t * t * (3 - 2 * t))))
        rows.append(bytes(row))
    return encode_png(size, size, b"".join(rows))


def outlined(boxes, width=5):
    """Rounded boxes (x0, y0, x1, y1, radius) with a dark outline round all of them together."""
    outline = [(rounded_box(x0 - width, y0 - width, x1 + width, y1 + width, r + width), OUTLINE)
               for x0, y0, x1, y1, r in boxes]
    return outline + [(rounded_box(x0, y0, x1, y1, r), SKIN) for x0, y0, x1, y1, r in boxes]


def pointing_hand():
    """A fist at the top with the index finger straight down; the fingertip is the picture's bottom middle."""
    fist = [(34, 22, 96, 74, 16),   # the back of the hand
            (56, 60, 74, 122, 9),   # the index finger
            (76, 58, 92, 86, 8), (86, 50, 100, 78, 7),  # curled fingers
            (24, 40, 44, 70, 10)]   # the thumb
    cuff = [(rounded_box(36, 2, 94, 26, 6), OUTLINE), (rounded_box(40, 5, 90, 23, 4), CUFF)]
    return cuff + outlined(fist)


def swipe_hand():
    """A fist low on the right with the index finger reaching up to the left, its tip pressed on the
    screen inside a ring."""
    fist, thumb = (58, 62, 114, 116, 18), [(70, 102), (50, 88)]
    index = [(76, 76), (32, 30)]
    layers = [(rounded_box(fist[0] - 5, fist[1] - 5, fist[2] + 5, fist[3] + 5, fist[4] + 5), OUTLINE),
              (stroke(index, 30), OUTLINE), (stroke(thumb, 26), OUTLINE),
              (rounded_box(*fist), SKIN), (stroke(index, 20), SKIN), (stroke(thumb, 16), SKIN),
              (stroke([(80, 80), (104, 80)], 3), OUTLINE), (stroke([(82, 94), (106, 94)], 3), OUTLINE)]
    touch = [(ring(30, 28, 26, 19), (255, 255, 255, 210)), (circle(30, 28, 11), (255, 255, 255, 90))]
    return layers + touch


def main():
    folder = ROOT / "sprites" / "hub" / "tutorial"
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "highlight.png").write_bytes(highlight())
    (folder / "pointing_finger.png").write_bytes(png(128, 128, pointing_hand()))
    (folder / "swipe_finger.png").write_bytes(png(128, 128, swipe_hand()))


if __name__ == "__main__":
    main()
