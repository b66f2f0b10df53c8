#!/usr/bin/env python3
"""Writes the bosses' portraits for their phrase panel: one small RGBA PNG per boss, a head and shoulders
drawn from circles and boxes over a backdrop in the boss's colour.

Standard library only (zlib + struct). Run from anywhere: scripts/generate_boss_portraits.py [FOLDER]. The
output is committed; edit this script, not the pictures.
"""

import pathlib
import struct
import sys
import zlib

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


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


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


def pixels(b):
    shapes = layers(b)
    rows = []
    for y in range(SIZE):
        row = bytearray([0])  # no filter
        for x in range(SIZE):
            color = next(c for test, c in reversed(shapes) if test(x + 0.5, y + 0.5))
            row += bytes(color) + b"\xff"
        rows.append(bytes(row))
    return b"".join(rows)


def png(raw):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    folder = ROOT / "sprites" / "bosses"
    folder.mkdir(parents=True, exist_ok=True)
    for number, boss in enumerate(BOSSES, start=1):
        (folder / f"boss_{number}.png").write_bytes(png(pixels(boss)))


if __name__ == "__main__":
    main()
