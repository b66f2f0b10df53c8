#!/usr/bin/env python3
"""Writes the icons of the level screens: a coin for money amounts and a burst of rays behind the new
player level.

Standard library only (through pictures.py). Run from anywhere: scripts/generate_screen_sprites.py [FOLDER].
The output is committed; edit this script, not the pictures.
"""

import math
import pathlib
import sys

from pictures import box, circle, png, polygon, ring

ROOT = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "content"

GOLD = (240, 190, 50)
DARK_GOLD = (176, 124, 24)
LIGHT_GOLD = (255, 226, 120)


def coin(size=64):
    c = size / 2
    return [(circle(c, c, c - 1), DARK_GOLD),
            (circle(c, c, c - 5), GOLD),
            (ring(c, c, c - 9, c - 12), DARK_GOLD),
            # an upright bar through a short crossbar: a plain money mark
            (box(c - 3, c - 16, c + 3, c + 16), DARK_GOLD),
            (box(c - 11, c - 3, c + 11, c + 3), DARK_GOLD),
            (circle(c - 10, c - 12, 4), LIGHT_GOLD)]


def burst(size=128, rays=12):
    """Alternating long and short rays round a bright core."""
    c = size / 2
    points = []
    for i in range(rays * 2):
        angle = math.pi * i / rays
        radius = (c - 1) if i % 2 == 0 else c * 0.45
        points.append((c + radius * math.cos(angle), c + radius * math.sin(angle)))
    return [(polygon(points), (255, 214, 90, 200)),
            (circle(c, c, c * 0.42), (255, 236, 160, 230))]


def main():
    folder = ROOT / "sprites" / "screens"
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "coin.png").write_bytes(png(64, 64, coin()))
    (folder / "burst.png").write_bytes(png(128, 128, burst()))


if __name__ == "__main__":
    main()
