#!/usr/bin/env python3
"""Writes the icons of the hub's menus: play, settings gear, back and home arrows, a lock, the sound and
vibration toggles (on and off), the two blood colours and the starter pack's gift box.

Standard library only (through pictures.py). Run from anywhere: scripts/generate_hub_sprites.py [FOLDER].
The output is committed; edit this script, not the pictures.
"""

import math
import pathlib
import sys

from pictures import box, circle, ellipse, png, polygon, ring, rounded_box, stroke

ROOT = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "content"

WHITE = (245, 245, 240)
GREY = (120, 124, 130)
DARK = (40, 44, 52)
RED = (200, 30, 36)
GREEN = (60, 190, 60)
GOLD = (240, 190, 50)
S = 96
C = S / 2


def play():
    return [(polygon([(30, 18), (30, 78), (80, 48)]), WHITE)]


def gear():
    teeth = []
    for i in range(8):
        a = math.pi * i / 4
        dx, dy = math.cos(a), math.sin(a)
        teeth.append((stroke([(C + dx * 28, C + dy * 28), (C + dx * 42, C + dy * 42)], 14), WHITE))
    return teeth + [(ring(C, C, 32, 13), WHITE)]


def back():
    return [(stroke([(62, 20), (34, 48), (62, 76)], 14), WHITE)]


def home():
    return [(polygon([(C, 14), (14, 46), (82, 46)]), WHITE),
            (box(24, 44, 72, 82), WHITE),
            (box(40, 58, 56, 82), DARK)]


def lock():
    return [(ring(C, 38, 22, 12), GOLD), (box(26, 36, 38, 46), (0, 0, 0, 0)),
            (rounded_box(20, 42, 76, 86, 8), GOLD), (circle(C, 60, 6), DARK), (box(45, 60, 51, 74), DARK)]


def speaker(on):
    layers = [(box(16, 36, 34, 60), WHITE), (polygon([(30, 36), (54, 16), (54, 80), (30, 60)]), WHITE)]
    if on:
        layers += [(stroke([(64, 34), (70, 48), (64, 62)], 6), WHITE),
                   (stroke([(74, 24), (84, 48), (74, 72)], 6), WHITE)]
    else:
        layers += [(stroke([(62, 34), (84, 62)], 8), RED), (stroke([(84, 34), (62, 62)], 8), RED)]
    return layers


def phone(on):
    layers = [(rounded_box(32, 14, 64, 82, 6), WHITE), (box(37, 22, 59, 70), DARK)]
    if on:
        layers += [(stroke([(20, 30), (14, 48), (20, 66)], 5), WHITE),
                   (stroke([(76, 30), (82, 48), (76, 66)], 5), WHITE)]
    else:
        layers += [(stroke([(14, 16), (82, 80)], 8), RED)]
    return layers


def drop(color):
    return [(polygon([(C, 10), (24, 54), (72, 54)]), color), (circle(C, 60, 24), color),
            (ellipse(40, 60, 6, 10), (255, 255, 255, 120))]


def gift():
    return [(box(14, 40, 82, 84), RED), (box(10, 30, 86, 44), (230, 50, 56)),
            (box(42, 30, 54, 84), GOLD), (ellipse(36, 24, 12, 8), GOLD), (ellipse(60, 24, 12, 8), GOLD)]


ICONS = {
    "play": play(), "settings": gear(), "back": back(), "home": home(), "lock": lock(),
    "sound_on": speaker(True), "sound_off": speaker(False),
    "vibrate_on": phone(True), "vibrate_off": phone(False),
    "blood_red": drop(RED), "blood_green": drop(GREEN), "gift": gift(),
}


def main():
    folder = ROOT / "sprites" / "hub" / "menus"
    folder.mkdir(parents=True, exist_ok=True)
    for name, layers in ICONS.items():
        (folder / (name + ".png")).write_bytes(png(S, S, layers))


if __name__ == "__main__":
    main()
