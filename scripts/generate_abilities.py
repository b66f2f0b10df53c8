#!/usr/bin/env python3
"""Writes everything the abilities are made of: an icon per ability (sprites/abilities/), the holder that
carries their names, descriptions and icons (prefabs/abilities/abilities_holder.json), and the screen that
offers them at the start of a room (prefabs/ui/ability_screen.json, on the 1080 x 1920 canvas).

Standard library only (through pictures.py). Run from anywhere: scripts/generate_abilities.py [FOLDER].
The output is committed; edit this script, not its files.
"""

import json
import math
import pathlib
import sys

from layouts import image, text, ui
from pictures import box, circle, png, polygon, ring, rounded_box, stroke

ROOT = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "content"
HEADER = "// Written by scripts/generate_abilities.py; change the script and run it again.\n"

SIZE = 96
C = SIZE / 2
WHITE = (246, 246, 240)
DARK = (24, 26, 32)
GOLD = (250, 204, 70)
RED = (222, 64, 56)

# Group: key in the holder's field names, caption, tile colour (RGB), button colour (0..1 RGBA).
GROUPS = [
    ("Hero", "HERO", (52, 150, 88), [0.16, 0.42, 0.26, 1]),
    ("Fight", "FIGHT", (214, 120, 40), [0.52, 0.3, 0.1, 1]),
    ("Enemy", "ENEMY", (128, 78, 190), [0.32, 0.2, 0.48, 1]),
]


# ------------------------------------------------------------------------------------- glyphs
# Each glyph is a list of layers drawn over the group's tile, in the 96-pixel icon.

def arrow_up(cx=C, top=18, bottom=78, width=14, color=WHITE):
    return [(polygon([(cx, top), (cx + 24, top + 26), (cx - 24, top + 26)]), color),
            (box(cx - width / 2, top + 24, cx + width / 2, bottom), color)]


def arrow_down(cx=C, top=18, bottom=78, width=14, color=WHITE):
    return [(polygon([(cx, bottom), (cx + 24, bottom - 26), (cx - 24, bottom - 26)]), color),
            (box(cx - width / 2, top, cx + width / 2, bottom - 24), color)]


def cross(cx=C, cy=C, arm=24, width=16, color=WHITE):
    return [(box(cx - width / 2, cy - arm, cx + width / 2, cy + arm), color),
            (box(cx - arm, cy - width / 2, cx + arm, cy + width / 2), color)]


def heart(cx=C, cy=C, color=RED):
    return [(circle(cx - 12, cy - 8, 14), color), (circle(cx + 12, cy - 8, 14), color),
            (polygon([(cx - 25, cy - 2), (cx + 25, cy - 2), (cx, cy + 28)]), color)]


def shield(cx=C, cy=C, color=WHITE):
    return [(polygon([(cx - 26, cy - 28), (cx + 26, cy - 28), (cx + 24, cy + 4), (cx, cy + 30),
                      (cx - 24, cy + 4)]), color)]


def bullet(cx=C, cy=C, length=56, color=GOLD):
    half = length / 2
    return [(box(cx - 9, cy - half + 14, cx + 9, cy + half), color),
            (ellipse_top(cx, cy - half + 14, 9, 14, color)),
            (box(cx - 11, cy + half - 6, cx + 11, cy + half), shade(color))]


def ellipse_top(cx, cy, rx, ry, color):
    return (lambda x, y: y <= cy and ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1, color)


def shade(color, factor=0.7):
    return tuple(int(v * factor) for v in color)


def crosshair(cx=C, cy=C, color=WHITE):
    return [(ring(cx, cy, 28, 21), color), (box(cx - 3, cy - 36, cx + 3, cy - 12), color),
            (box(cx - 3, cy + 12, cx + 3, cy + 36), color), (box(cx - 36, cy - 3, cx - 12, cy + 3), color),
            (box(cx + 12, cy - 3, cx + 36, cy + 3), color), (circle(cx, cy, 4), RED)]


def clock(cx=C, cy=C, color=WHITE):
    return [(ring(cx, cy, 30, 23), color), (box(cx - 3, cy - 18, cx + 3, cy + 2), color),
            (stroke([(cx, cy), (cx + 14, cy + 8)], 6), color)]


def magazine(cx=C, cy=C, color=WHITE):
    return [(polygon([(cx - 14, cy - 30), (cx + 10, cy - 30), (cx + 18, cy + 30), (cx - 6, cy + 30)]), color),
            (box(cx - 8, cy - 22, cx + 8, cy - 16), DARK), (box(cx - 6, cy - 10, cx + 10, cy - 4), DARK)]


def boot(cx=C, cy=C, color=WHITE):
    return [(box(cx - 16, cy - 28, cx + 4, cy + 14), color), (rounded_box(cx - 16, cy + 6, cx + 26, cy + 26, 8), color)]


def skull(cx=C, cy=C, color=WHITE):
    return [(circle(cx, cy - 6, 24), color), (box(cx - 14, cy + 10, cx + 14, cy + 28), color),
            (circle(cx - 10, cy - 6, 7), DARK), (circle(cx + 10, cy - 6, 7), DARK),
            (box(cx - 2, cy + 18, cx + 2, cy + 28), DARK)]


def coin(cx=C, cy=C, color=GOLD):
    return [(circle(cx, cy, 26), shade(color)), (circle(cx, cy, 21), color),
            (box(cx - 3, cy - 14, cx + 3, cy + 14), shade(color))]


def star(cx=C, cy=C, outer=30, inner=13, color=GOLD):
    points = []
    for i in range(10):
        radius = outer if i % 2 == 0 else inner
        angle = -math.pi / 2 + math.pi * i / 5
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return [(polygon(points), color)]


def drop(cx=C, cy=C, color=RED):
    return [(circle(cx, cy + 10, 18), color), (polygon([(cx, cy - 30), (cx + 17, cy + 6), (cx - 17, cy + 6)]), color)]


def eye(cx=C, cy=C, color=WHITE):
    return [(lambda x, y: ((x - cx) / 34) ** 2 + ((y - cy) / 18) ** 2 <= 1, color), (circle(cx, cy, 11), DARK),
            (stroke([(cx - 36, cy + 26), (cx + 36, cy - 26)], 7), RED)]


def lightning(color=GOLD):
    return [(polygon([(54, 12), (26, 54), (46, 54), (38, 84), (70, 40), (50, 40), (62, 12)]), color)]


def bubble(color=(150, 210, 255)):
    return [(ring(C, C, 34, 27), color), (circle(C - 12, C - 14, 6), WHITE)]


def badge(text_layers, corner=(74, 74)):
    """A small dark disc in a corner with a sign on it."""
    x, y = corner
    return [(circle(x, y, 16), DARK)] + text_layers(x, y)


def plus(x, y):
    return [(box(x - 9, y - 3, x + 9, y + 3), WHITE), (box(x - 3, y - 9, x + 3, y + 9), WHITE)]


def minus(x, y):
    return [(box(x - 9, y - 3, x + 9, y + 3), WHITE)]


def up(x, y):
    return [(polygon([(x, y - 10), (x + 9, y + 6), (x - 9, y + 6)]), WHITE)]


def down(x, y):
    return [(polygon([(x, y + 10), (x + 9, y - 6), (x - 9, y - 6)]), WHITE)]


def low_health(x, y):
    return [(box(x - 9, y - 7, x + 9, y + 7), WHITE), (box(x - 7, y - 5, x - 2, y + 5), RED)]


def weapon(length, barrel, stock):
    """A side view of a gun: body, barrel and stock, for the weapon-kind abilities."""
    x0 = C - length / 2
    layers = [(box(x0 + stock, C - 10, x0 + length - barrel, C + 4), WHITE),
              (box(x0 + length - barrel, C - 7, x0 + length, C - 1), WHITE),
              (polygon([(x0 + stock + 10, C + 4), (x0 + stock + 22, C + 4), (x0 + stock + 16, C + 24),
                        (x0 + stock + 6, C + 24)]), WHITE)]
    if stock:
        layers.append((polygon([(x0, C - 4), (x0 + stock, C - 10), (x0 + stock, C + 4), (x0, C + 14)]), WHITE))
    return layers


# ------------------------------------------------------------------------------------- abilities
# Per group, in ability order: (file stem, name on the button, full description, glyph layers).

ABILITIES = [
    [
        ("swift_feet", "Swift Feet", "You walk 20% faster.", boot() + badge(up)),
        ("dodge", "Dodge", "Enemy bullets miss you 15% more often.", bullet(42, 44, 50) + [
            (stroke([(20, 80), (76, 20)], 6), WHITE)]),
        ("thick_skin", "Thick Skin", "Enemy bullets hurt you 15% less.", shield() + badge(minus)),
        ("vitality", "Vitality", "Your total health grows by 30%.", heart() + badge(up)),
        ("bubble_shield", "Bubble Shield", "A bubble around you stops the next three enemy bullets.",
         bubble() + [(circle(C, C + 4, 12), WHITE)]),
        ("regeneration", "Regeneration", "You regain some health every second.", heart() + badge(plus)),
        ("self_repair", "Self-Repair", "Your armour mends a little every second.", shield() + badge(plus)),
        ("adrenaline", "Adrenaline", "When your health runs low you move 30% faster.", boot() + badge(low_health)),
        ("field_medic", "Field Medic", "First-aid kits heal ten times as much.",
         [(rounded_box(18, 22, 78, 74, 8), WHITE)] + cross(C, C + 2, 18, 10, RED)),
        ("armourer", "Armourer", "Armour pickups restore twenty times as much.", shield() + cross(C, C - 2, 13, 8, DARK)),
        ("quick_hands", "Quick Hands", "You reload 30% faster.", clock() + badge(minus)),
        ("big_pockets", "Big Pockets", "Your magazines hold 40% more rounds.", magazine() + badge(plus)),
    ],
    [
        ("steady_aim", "Steady Aim", "Your shots stray 20% less.", crosshair()),
        ("power_shot", "Power Shot", "Your bullets deal 30% more damage.", bullet() + badge(up)),
        ("rapid_fire", "Rapid Fire", "30% less time between your shots.", lightning()),
        ("trophy_health", "Trophy", "Every kill gives you half a point of health.", skull(40, 44) + badge(plus)),
        ("scavenger", "Scavenger", "Every kill gives you back a point of armour.", shield() + [(circle(C, C - 2, 9), DARK)]),
        ("marksman", "Marksman", "Rifles deal 30% more damage.", weapon(80, 30, 16)),
        ("gunslinger", "Gunslinger", "Pistols deal 30% more damage.", weapon(44, 10, 0)),
        ("spray", "Spray", "Sub-machine guns deal 30% more damage.", weapon(56, 12, 0) + badge(up, (76, 24))),
        ("assault_drill", "Assault Drill", "Assault rifles deal 30% more damage.", weapon(70, 18, 14) + badge(up, (76, 24))),
        ("close_quarters", "Close Quarters", "Shotguns deal 30% more damage.", weapon(74, 26, 16) + [
            (box(70, 34, 86, 42), WHITE)]),
        ("last_stand", "Last Stand", "When your health runs low your bullets deal 50% more damage.",
         bullet() + badge(low_health)),
        ("slippery", "Slippery", "When your health runs low you are harder to hit.", heart(C, C, WHITE) + badge(low_health)),
    ],
    [
        ("slow_triggers", "Slow Triggers", "Enemies wait 20% longer between shots.", clock() + badge(plus)),
        ("lucky_strike", "Lucky Strike", "Critical hits come 20% more often.", star()),
        ("deadly_crits", "Deadly Crits", "Your critical hits deal far more damage.", star() + badge(up)),
        ("stealth", "Stealth", "Enemies notice you only 30% closer.", eye()),
        ("execution", "Execution", "Sometimes a hit strips all armour and deals ten times the damage.", skull()),
        ("looter", "Looter", "Enemies drop 50% more money.", coin() + badge(up)),
        ("veteran", "Veteran", "Enemies drop 50% more experience.", star(C, C, 30, 13, WHITE) + badge(up)),
        ("smoke", "Smoke", "Enemy shots stray 30% more.", crosshair() + [(stroke([(18, 78), (78, 18)], 7), RED)]),
        ("piercing_rounds", "Piercing Rounds", "Your bullets often fly on through an enemy.",
         bullet(C, C, 56) + [(ring(C, C, 34, 29), WHITE)]),
        ("jammed_guns", "Jammed Guns", "Enemies take 50% longer to reload.", magazine() + badge(minus)),
        ("bleeding", "Bleeding", "Your hits may make an enemy bleed.", drop()),
    ],
]


def icon(tile, glyph):
    return [(rounded_box(2, 2, SIZE - 2, SIZE - 2, 16), shade(tile, 0.6)),
            (rounded_box(6, 6, SIZE - 6, SIZE - 6, 13), tile)] + glyph


def icon_path(group, stem):
    return f"sprites/abilities/{group.lower()}_{stem}.png"


def holder():
    component = {"type": "AbilitiesHolder"}
    for (key, _, _, _), abilities in zip(GROUPS, ABILITIES):
        component[f"_iconCollection{key}"] = [icon_path(key, a[0]) for a in abilities]
        component[f"_namesCollection{key}"] = [a[1] for a in abilities]
        # The full description opens with the name, as the side panel shows it on its own.
        component[f"_descriptionCollection{key}"] = [f"{a[1].upper()}\n{a[2]}" for a in abilities]
    return {"name": "AbilitiesHolder", "components": [component]}


# ------------------------------------------------------------------------------------- the screen

ROOT_NAME = "AbilityScreen"


def rect(size):
    return {"type": "RectTransform", "size": size}


BUTTON_Y = [300, -10, -320]


def ability_button(group):
    key, caption, _, colour = GROUPS[group]
    path = f"{ROOT_NAME}/ButtonsPanel/{key}Button"
    return ui(f"{key}Button", (0, BUTTON_Y[group]), [
        rect([920, 270]),
        image(colour, "sprites/ui/panel.png", raycast=True),
        {"type": "Button", "onClick": [{"target": f"{path}#AbilityButton", "method": "AbilityButtonClick"}]},
        {"type": "AbilityButton", "_buttonNum": group, "_abilityIcon": f"{path}/Icon#Image",
         "_abilityDescription": f"{path}/Name#Text", "_choosenMark": f"{path}/ChoosenMark",
         "_adsMark": f"{path}/AdsMark"},
    ], [
        ui("Icon", (-310, 0), [rect([210, 210]), image((1, 1, 1, 1))]),
        ui("Group", (110, 60), [rect([560, 60]), text(caption, 42, (1, 1, 1, 0.7))]),
        ui("Name", (110, -30), [rect([600, 90]), text("", 60)]),
        ui("ChoosenMark", (380, 90), [rect([150, 70]), image((0.2, 0.75, 0.35, 1)), ], [
            ui("Label", (0, 0), [rect([150, 70]), text("TAKEN", 40)])], active=False),
        ui("AdsMark", (380, -90), [rect([150, 70]), image((0.95, 0.75, 0.2, 1))], [
            ui("Label", (0, 0), [rect([150, 70]), text("VIDEO", 40, (0.1, 0.1, 0.1, 1))])], active=False),
    ])


def screen():
    def ref(path, kind=None):
        return f"{ROOT_NAME}/{path}" + (f"#{kind}" if kind else "")

    component = {
        "type": "AbilityScreen",
        "_blackBackground": ref("Background", "Image"),
        "_buttonsPanel": ref("ButtonsPanel"),
        "_playButton": ref("PlayButton"),
        "_adNotReadyPanel": ref("AdNotReadyPanel"),
        "_selectAbilityText": ref("ButtonsPanel/Heading", "Text"),
        "_buttons": [ref(f"ButtonsPanel/{g[0]}Button", "AbilityButton") for g in GROUPS],
        "_fullDescriptionPanel": ref("FullDescriptionPanel"),
        "_fullDescriptionPanelText": ref("FullDescriptionPanel/Text", "Text"),
    }
    children = [
        # A dimming layer over the room that also takes the presses meant for the joystick beneath.
        ui("Background", (0, 0), [rect([4000, 4000]), image((0.03, 0.04, 0.06, 0), raycast=True)], active=False),
        ui("ButtonsPanel", (0, 60), [rect([1000, 1300])], [
            ui("Heading", (0, 560), [rect([1000, 120]), text("Choose an ability", 72, (1, 0.85, 0.35, 1))]),
            ui("Note", (0, 480), [rect([1000, 60]), text("One is free, a second one costs a video", 40,
                                                          (1, 1, 1, 0.65))]),
        ] + [ability_button(g) for g in range(len(GROUPS))], active=False),
        ui("PlayButton", (0, -700), [
            rect([620, 170]), image((0.2, 0.62, 0.3, 1), "sprites/ui/button.png", raycast=True),
            {"type": "Button", "onClick": [{"target": f"{ROOT_NAME}#AbilityScreen",
                                            "method": "PlayButtonClick"}]},
        ], [ui("Caption", (0, 0), [rect([600, 150]), text("PLAY", 80)])], active=False),
        ui("AdNotReadyPanel", (0, -470), [rect([860, 120]), image((0.09, 0.1, 0.13, 0.95))], [
            ui("Text", (0, 0), [rect([840, 110]), text("No video is ready, try again later", 44)])],
            active=False),
        ui("FullDescriptionPanel", (0, 640), [rect([980, 280]), image((0.09, 0.1, 0.13, 1), "sprites/ui/panel.png")], [
            ui("Text", (0, 0), [rect([920, 250]), text("", 52)])], active=False),
    ]
    return {"name": ROOT_NAME, "components": [{"type": "Canvas", "sortOrder": 5}, component],
            "children": children}


def write_json(path, value, comment):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(HEADER + "".join(f"// {line}\n" for line in comment) + json.dumps(value, indent=2) + "\n")


def main():
    sprites = ROOT / "sprites" / "abilities"
    sprites.mkdir(parents=True, exist_ok=True)
    for (key, _, tile, _), abilities in zip(GROUPS, ABILITIES):
        for stem, _, _, glyph in abilities:
            (ROOT / icon_path(key, stem)).write_bytes(png(SIZE, SIZE, icon(tile, glyph)))
    write_json(ROOT / "prefabs" / "abilities" / "abilities_holder.json", holder(),
               ["The abilities' names, descriptions and icons, per group in ability order. The first holder",
                "survives every scene load; a later room's copy stands down."])
    write_json(ROOT / "prefabs" / "ui" / "ability_screen.json", screen(),
               ["The screen that offers an ability per group at the start of a room, above the play screen. Its",
                "sliding parts are authored at their places on screen; the screen parks them when it wakes."])


if __name__ == "__main__":
    main()
