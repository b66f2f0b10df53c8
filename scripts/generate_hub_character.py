#!/usr/bin/env python3
"""Writes the hub character and its shops: the character prefab (content/prefabs/hub/character.json), the
character view's buttons (skin_shop.json), the character and weapon skin panels (character_skins_panel.json,
skins_panel.json) and their pictures (content/sprites/hub/).

The character is the level soldier (its looks, armour places and hand heights come from
generate_player.py) standing in the hub: five looks, armour in tiers, a level label above each part and a
hand point per weapon category and model. Armour tiers: one piece per tier, TIERS tiers per part, each a
little larger and in the shield colour of its level; a level past the last tier keeps the last tier on.

Run from anywhere: scripts/generate_hub_character.py [FOLDER]. The output is committed; edit this script,
not the files.
"""

import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import generate_player as soldier  # noqa: E402
from layouts import image, text, ui  # noqa: E402
from pictures import box, circle, png, polygon, ring, rounded_box, stroke  # noqa: E402

ROOT = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "content"
HEADER = "// Written by scripts/generate_hub_character.py; change the script and run it again.\n"

TIERS = len(soldier.SHIELD_COLORS)
MODELS = {"machine": 4}  # models per category; the others have soldier.MODELS_PER_CATEGORY
CHARACTER_SKIN_COUNT = 5
WEAPON_SKIN_COUNT = 6
# The weapon skins' swatch colours, index = skin index (0 is the factory finish).
WEAPON_SKIN_COLORS = [
    (0.32, 0.33, 0.36), (0.42, 0.47, 0.26), (0.78, 0.66, 0.42), (0.18, 0.36, 0.62), (0.72, 0.22, 0.2),
    (0.85, 0.72, 0.2),
]
vec = soldier.vec
obj = soldier.obj


# ------------------------------------------------------------------------------------- pictures

SPRITES = "sprites/hub"
LOOKS = ["skin_button_locked", "skin_button_owned", "skin_button_worn"]
LOOK_COLORS = [(0.22, 0.23, 0.27), (0.28, 0.45, 0.62), (0.95, 0.7, 0.22)]
PICTURE = 128


def look_picture(colour):
    return png(PICTURE, PICTURE, [(rounded_box(2, 2, PICTURE - 2, PICTURE - 2, 18), rgb(colour)),
                                  (rounded_box(8, 8, PICTURE - 8, PICTURE - 8, 14), rgb(lighter(colour, 1.25)))])


def lighter(colour, factor):
    return tuple(min(1.0, c * factor) for c in colour[:3])


def rgb(colour):
    return tuple(int(round(c * 255)) for c in colour[:3])


def character_picture(uniform, tone, boots):
    """A front view of a look: head, torso, arms and legs."""
    u, t, b = rgb(uniform), rgb(tone), rgb(boots)
    return png(PICTURE, PICTURE, [
        (box(46, 44, 82, 84), u), (stroke([(40, 48), (30, 84)], 12), u), (stroke([(88, 48), (98, 84)], 12), u),
        (circle(30, 88, 6), t), (circle(98, 88, 6), t), (box(48, 84, 62, 114), u), (box(66, 84, 80, 114), u),
        (box(46, 112, 63, 122), b), (box(65, 112, 82, 122), b), (circle(64, 30, 15), t),
    ])


def weapon_skin_picture(colour):
    c = rgb(colour)
    dark = rgb(lighter(colour, 0.6))
    return png(PICTURE, PICTURE, [
        (polygon([(14, 52), (110, 52), (110, 70), (56, 70), (48, 100), (30, 100), (36, 70), (14, 70)]), c),
        (box(86, 44, 100, 52), dark), (box(14, 58, 110, 62), dark), (ring(64, 64, 60, 56), c),
    ])


def favourite_picture():
    star = [(64, 10), (78, 46), (118, 48), (86, 72), (98, 112), (64, 90), (30, 112), (42, 72), (10, 48), (50, 46)]
    return png(PICTURE, PICTURE, [(polygon(star), (255, 205, 60))])


def sprite(name):
    return f"{SPRITES}/{name}.png"


def pictures():
    files = {sprite(name): look_picture(colour) for name, colour in zip(LOOKS, LOOK_COLORS)}
    for i, (_, uniform, tone, boots) in enumerate(soldier.SKINS[:CHARACTER_SKIN_COUNT]):
        files[sprite(f"character_skin_{i}")] = character_picture(uniform, tone, boots)
    for i, colour in enumerate(WEAPON_SKIN_COLORS):
        files[sprite(f"weapon_skin_{i}")] = weapon_skin_picture(colour)
    files[sprite("favourite")] = favourite_picture()
    return files


# ------------------------------------------------------------------------------------- the character

CHARACTER = "Character"


def armor_tiers(field, name, shape, position, size, mirror):
    """TIERS pieces of a part, hidden: tier L wears the shield colour of level L and grows a little."""
    pieces = []
    for tier, colour in enumerate(soldier.SHIELD_COLORS):
        grow = 1 + 0.04 * tier
        scaled = vec(*(s * grow for s in size))
        children = [soldier.part(f"{name}{tier + 1}Right", shape, vec(*mirror), scaled, colour)] if mirror else []
        piece = soldier.part(f"{name}{tier + 1}", shape, vec(*position), scaled, colour)
        if children:
            piece["children"] = children
        piece["active"] = False
        pieces.append(piece)
    return obj(field[1:], children=pieces)


def info_panels():
    panels = []
    for i, (_, name, _, position, _, _) in enumerate(soldier.ARMOR):
        # Labels stand beside the body, head and hips on one side, the rest on the other, turned to
        # read from the front, where the character view looks from.
        side = -0.75 if i in (0, 4) else 0.75
        panels.append(obj(f"{name}Info", children=[
            obj("Label", [{"type": "TextMesh", "text": "1", "color": [1, 0.85, 0.35, 1], "characterSize": 0.18}]),
        ], position=vec(side, position[1] + 0.1, 0), rotation=vec(0, 180, 0), active=False))
    return panels


def hand_points():
    points = []
    for category in soldier.CATEGORIES:
        hand = soldier.HAND_POINTS[category]
        title = category.capitalize()
        models = MODELS.get(category, soldier.MODELS_PER_CATEGORY)
        # Held lowered in front of the chest, as the soldier's idle pose holds it.
        rest = soldier.add(hand, soldier.IDLE_DROP)
        points.append(obj(f"{title}Points", children=[obj(f"Model{m}") for m in range(models)],
                          position=rest, rotation=vec(20, 0, 0)))
    return points


def character():
    path = CHARACTER
    skins = [soldier.skin(name, uniform, tone, boots, i == 0)
             for i, (name, uniform, tone, boots) in enumerate(soldier.SKINS[:CHARACTER_SKIN_COUNT])]
    hub = {"type": "CharacterHub",
           "_characterSkins": [f"{path}/Model/{s[0]}#SkinnedMeshRenderer" for s in soldier.SKINS[:CHARACTER_SKIN_COUNT]],
           "_characterAnimator": f"{path}#Animator",
           "_collider": f"{path}#BoxCollider",
           "_shieldInfoPanels": [f"{path}/Labels/{a[1]}Info" for a in soldier.ARMOR],
           "_shieldLevelText": [f"{path}/Labels/{a[1]}Info/Label#TextMesh" for a in soldier.ARMOR]}
    for category in soldier.CATEGORIES:
        title = category.capitalize()
        models = MODELS.get(category, soldier.MODELS_PER_CATEGORY)
        hub[f"_{category}IdlePoints"] = [f"{path}/Model/{title}Points/Model{m}" for m in range(models)]
    for field, *_ in soldier.ARMOR:
        hub[field] = [f"{path}/Model/{field[1:]}/{piece}" for piece in
                      [f"{a[1]}{t + 1}" for a in soldier.ARMOR if a[0] == field for t in range(TIERS)]]
        hub[field + "CountPerUpgrade"] = 1
    components = [
        {"type": "Animator", "controller": "animations/hub_character.json"},
        # What a tap on the character hits.
        {"type": "BoxCollider", "size": vec(1, 2, 0.8), "center": vec(0, 1, 0)},
        hub,
    ]
    model = obj("Model", children=skins + [armor_tiers(*a) for a in soldier.ARMOR] + hand_points())
    return obj(CHARACTER, components, [model, obj("Labels", children=info_panels())])


# ------------------------------------------------------------------------------------- screens

def rect(size):
    return {"type": "RectTransform", "size": list(size)}


def click(target, method, argument=None):
    binding = {"target": target, "method": method}
    if argument is not None:
        binding["argument"] = argument
    return {"type": "Button", "onClick": [binding]}


BUTTON = 170


def skin_button(path, index, picture, character_skin):
    here = f"{path}/Skin{index}"
    looks = [sprite(name) for name in LOOKS]
    return ui(f"Skin{index}", (0, 0), [
        rect((BUTTON, BUTTON)), image((1, 1, 1, 1), looks[0], raycast=True),
        click(f"{here}#SkinButton", "SkinButtonClick", index),
        {"type": "SkinButton", "_isCharacterSkin": character_skin, "_wearedOutline": f"{here}/Outline",
         "_wearedMark": f"{here}/Mark", "_buttonBackImage": f"{here}#Image", "_buttonBackSprites": looks,
         "_buttonHelperImage": f"{here}/Helper#Image", "_buttonHelperSprites": looks,
         "_skinImage": f"{here}/Picture#Image", "_pricePanel": f"{here}/Price", "_priceText": f"{here}/Price/Text#Text"},
    ], [
        ui("Helper", (0, 0), [rect((BUTTON - 24, BUTTON - 24)), image((1, 1, 1, 0.35), looks[0])]),
        ui("Picture", (0, 6), [rect((BUTTON - 40, BUTTON - 40)), image((1, 1, 1, 1), picture)]),
        ui("Outline", (0, 0), [rect((BUTTON + 14, BUTTON + 14)), image((1, 0.8, 0.3, 0.5))], active=False),
        ui("Mark", (BUTTON // 2 - 24, BUTTON // 2 - 24), [rect((40, 40)), image((1, 1, 1, 1), sprite("favourite"))],
           active=False),
        ui("Price", (0, -BUTTON // 2 + 4), [rect((BUTTON, 44)), image((0.05, 0.06, 0.08, 0.85))],
           [ui("Text", (0, 0), [rect((BUTTON, 44)), text("0$", 34, (1, 0.85, 0.35, 1))])]),
    ])


def buy_panel(root, panel_type):
    target = f"{root}/Panel#{panel_type}"
    # The buy button rests at local X -229: a refused purchase shakes it back to there.
    return ui("BuyPanel", (0, -560), [rect((900, 180)), image((0.09, 0.1, 0.13, 0.95), "sprites/ui/panel.png")], [
        ui("BuyButton", (-229, 0), [rect((380, 130)), image((0.2, 0.62, 0.3, 1), "sprites/ui/button.png", True),
                                    click(target, "BuySkinButtonClick")],
           [ui("Text", (0, 0), [rect((360, 120)), text("0$", 60)])]),
        ui("CancelButton", (229, 0), [rect((380, 130)), image((0.62, 0.22, 0.2, 1), "sprites/ui/button.png", True),
                                      click(target, "CancelBuyingButtonClick")],
           [ui("Text", (0, 0), [rect((360, 120)), text("CANCEL", 54)])]),
    ], active=False)


def skin_panel(root, panel_type, count, pictures_list, character_skin, extra_fields, extra_children=()):
    panel = f"{root}/Panel"
    row = f"{panel}/Row"
    buttons = [skin_button(row, i, pictures_list[i], character_skin) for i in range(count)]
    fields = {"type": panel_type, "_skinsButtons": [f"{row}/Skin{i}#SkinButton" for i in range(count)],
              "_panelBackground": f"{panel}#Image", "_buyPanel": f"{root}/BuyPanel",
              "_buyButton": f"{root}/BuyPanel/BuyButton", "_buyButtonText": f"{root}/BuyPanel/BuyButton/Text#Text",
              "_cancelButton": f"{root}/BuyPanel/CancelButton"}
    fields.update(extra_fields)
    columns = 3
    content = [ui("Row", (0, 0), [rect((3 * BUTTON + 60, 2 * BUTTON + 30)),
                                  {"type": "GridLayoutGroup", "cellSize": [BUTTON, BUTTON], "spacing": [30, 30],
                                   "constraintCount": columns}], buttons, active=False)]
    content += list(extra_children)
    return obj(root, [{"type": "Canvas", "sortOrder": 4}], [
        ui("Panel", (0, -420), [rect((1000, 520)), image((0.07, 0.08, 0.1, 0.9), "sprites/ui/panel.png"), fields],
           content),
        buy_panel(root, panel_type),
    ])


def character_skins_panel():
    root = "CharacterSkinsPanel"
    favourite = ui("FavouriteSkin", (420, 200), [rect((70, 70)), image((1, 1, 1, 0.3))])
    return skin_panel(root, "CharacterSkinsPanel", CHARACTER_SKIN_COUNT,
                      [sprite(f"character_skin_{i}") for i in range(CHARACTER_SKIN_COUNT)], True,
                      {"_skinButtonsPanel": f"{root}/Panel/Row",
                       "_skinsSprites": [sprite(f"character_skin_{i}") for i in range(CHARACTER_SKIN_COUNT)],
                       "_favouriteSkinButton": f"{root}/Panel/FavouriteSkin#Image",
                       "_favouriteSprite": sprite("favourite")}, [favourite])


def skins_panel():
    root = "SkinsPanel"
    return skin_panel(root, "SkinsPanel", WEAPON_SKIN_COUNT,
                      [sprite(f"weapon_skin_{i}") for i in range(WEAPON_SKIN_COUNT)], False,
                      {"_skinsButtonsPanel": f"{root}/Panel/Row",
                       "_weaponSkinsCollection": [sprite(f"weapon_skin_{i}") for i in range(WEAPON_SKIN_COUNT)]})


def skin_shop():
    root = "SkinShop"
    shop = f"{root}/Buttons"
    return obj(root, [{"type": "Canvas", "sortOrder": 3}], [
        ui("Buttons", (0, 0), [rect((1080, 1920)),
                               {"type": "SkinShop", "_openSkinShopButton": f"{shop}/OpenSkinShopButton",
                                "_upgradeShieldButton": f"{shop}/UpgradeShieldButton",
                                "_upgradeShieldButtonAdsMark": f"{shop}/UpgradeShieldButton/AdsMark",
                                "_upgradeShieldButtonLevelText": f"{shop}/UpgradeShieldButton/Level#Text",
                                "_upgradeShieldButtonPriceText": f"{shop}/UpgradeShieldButton/Price#Text"}], [
            ui("OpenSkinShopButton", (380, -420), [
                rect((240, 240)), image((0.28, 0.45, 0.62, 1), "sprites/ui/button.png", True),
                click(f"{shop}#SkinShop", "OpenSkinShopButtonClick")],
               [ui("Picture", (0, 20), [rect((150, 150)), image((1, 1, 1, 1), sprite("character_skin_0"))]),
                ui("Caption", (0, -90), [rect((240, 50)), text("SKINS", 40)])]),
            ui("UpgradeShieldButton", (0, -760), [
                rect((560, 200)), image((0.2, 0.62, 0.3, 1), "sprites/ui/button.png", True),
                click(f"{shop}#SkinShop", "UpgradeShieldButtonClick")],
               [ui("Caption", (0, 55), [rect((540, 60)), text("UPGRADE ARMOUR", 44)]),
                ui("Level", (0, 0), [rect((540, 50)), text("Level #1", 40, (0.85, 0.9, 1, 1))]),
                ui("Price", (0, -55), [rect((540, 60)), text("500$", 52, (1, 0.85, 0.35, 1))]),
                ui("AdsMark", (240, 70), [rect((70, 70)), image((1, 0.3, 0.3, 1))], active=False)]),
        ]),
    ])


# ------------------------------------------------------------------------------------- files

def write_json(path, value, comment):
    path.parent.mkdir(parents=True, exist_ok=True)
    text_value = json.dumps(value, indent=2)
    text_value = soldier.NUMBER_LIST.sub(
        lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]", text_value)
    path.write_text(HEADER + "".join(f"// {line}\n" for line in comment) + text_value + "\n")


def main():
    for relative, data in pictures().items():
        target = ROOT / relative
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_bytes(data)
    prefabs = ROOT / "prefabs" / "hub"
    write_json(prefabs / "character.json", character(),
               ["The hub's character beside the weapon stand: five looks, armour in tiers, level labels and",
                "a hand point per weapon category and model."])
    write_json(prefabs / "skin_shop.json", skin_shop(),
               ["The character view's buttons: open the skin panel, upgrade the armour. Authored at their",
                "places on screen; the shop parks them when it wakes."])
    write_json(prefabs / "character_skins_panel.json", character_skins_panel(),
               ["The character skin panel of the CharacterSkin view, authored at its place on screen."])
    write_json(prefabs / "skins_panel.json", skins_panel(),
               ["The weapon skin panel of the customise view, authored at its place on screen."])


if __name__ == "__main__":
    main()
