#!/usr/bin/env python3
"""Writes the bosses' portraits for their phrase panel: one small RGBA PNG per boss, a head and shoulders
drawn from circles and boxes over a backdrop in the boss's colour.

Standard library only (through pictures.py). Run from anywhere: scripts/generate_boss_portraits.py [FOLDER]. The
output is committed; edit this script, not the pictures.
"""

import pathlib
import sys

from pictures import box, circle, ellipse, png

ROOT = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "content"
SIZE = 128

# Per boss: backdrop, skin, clothes, hair or headgear, and the features that tell them apart.
BOSSES = [
    dict(backdrop=(150, 40, 32), skin=(214, 170, 134), clothes=(62, 66, 52), hair=(60, 40, 28),
         headgear="cap", beard=True, scar=True, goggles=False),
    dict(backdrop=(40, 92, 150), skin=(236, 196, 168), clothes=(30, 30, 38), hair=(180, 40, 60),
         headgear="long", beard=False, scar=False, goggles=True),
    dict(backdrop=(120, 104, 30), skin=(150, 104, 74), clothes=(84, 58, 40), hair=(30, 30, 30),
         headgear="helmet", beard=True, scar=False, goggles=False),
]


def layers(b):
    """Shapes back to front, each with its colour; y grows downwards."""
    dark = (20, 20, 24)
    out = [(box(0, 0, SIZE, SIZE), b["backdrop"]),
           (circle(64, 64, 60), tuple(min(255, c + 40) for c in b["backdrop"]))]
    if b["headgear"] == "long":
        out.append((ellipse(64, 66, 38, 46), b["hair"]))
    out += [(ellipse(64, 132, 56, 34), b["clothes"]),   # shoulders
            (box(54, 84, 74, 104), b["skin"]),           # neck
            (ellipse(64, 60, 28, 34), b["skin"])]        # face
    if b["headgear"] == "cap":
        out += [(ellipse(64, 36, 30, 14), b["hair"]), (box(64, 34, 100, 42), b["hair"])]
    elif b["headgear"] == "helmet":
        out += [(ellipse(64, 38, 33, 20), (78, 88, 56)), (box(30, 40, 98, 46), (60, 68, 42))]
    else:
        out.append((ellipse(64, 32, 30, 12), b["hair"]))
    if b["beard"]:
        out.append((ellipse(64, 80, 24, 14), b["hair"]))
    if b["goggles"]:
        out += [(box(36, 52, 92, 58), dark), (circle(52, 56, 9), (120, 220, 230)), (circle(76, 56, 9), (120, 220, 230))]
    else:
        out += [(circle(53, 56, 4), dark), (circle(75, 56, 4), dark)]
    out.append((box(54, 76, 74, 80), (120, 40, 40)))     # mouth
    if b["scar"]:
        out.append((lambda x, y: 40 <= y <= 70 and abs((x - 80) - (y - 40) * 0.3) < 1.5, (170, 80, 80)))
    return out


def main():
    folder = ROOT / "sprites" / "bosses"
    folder.mkdir(parents=True, exist_ok=True)
    for number, boss in enumerate(BOSSES, start=1):
        (folder / f"boss_{number}.png").write_bytes(png(SIZE, SIZE, layers(boss)))


if __name__ == "__main__":
    main()
