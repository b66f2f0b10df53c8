#!/usr/bin/env python3
"""Writes the hub scene: the room with its look, the weapon stand with a display point and a customise
point per model, every weapon model of the six categories on the rack, the camera rig with the hub views,
the hub controller, the weapon shop's screen panels, the character with its armour shop and skin panels,
and the hub menus.

Standard library only. Run from anywhere: scripts/generate_hub.py [FOLDER]. The output is committed;
edit this script, not the scene.
"""

import json
import pathlib
import re
import sys

ROOT = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "content"
HEADER = "// Written by scripts/generate_hub.py; change the script and run it again.\n"
NUMBER_LIST = re.compile(r"\[\s*((?:-?[\d.e+-]+,\s*)*-?[\d.e+-]+)\s*\]")

# (prefab stem, list field of HubController, stand point field prefix, model count), in WeaponType order.
CATEGORIES = [
    ("pistol", "_pistolList", "Pistol", 9),
    ("shotgun", "_shotgunsList", "Shotgun", 9),
    ("uzi", "_UZIList", "UZI", 9),
    ("auto", "_autoList", "Auto", 9),
    ("rifle", "_rifleList", "Rifle", 9),
    ("machine", "_machineList", "Machine", 4),
]

# The hub's look: a warm, dim armoury with a lit stand (the rig's hub views assume the character at the
# origin facing -z and the stand to its right, +x).
MATERIALS = {
    "floor": [0.24, 0.22, 0.2],
    "wall": [0.34, 0.3, 0.27],
    "rack": [0.18, 0.16, 0.15],
    "stand": [0.45, 0.36, 0.24],
    "stand_top": [0.85, 0.72, 0.46],
    "lamp": [1.0, 0.9, 0.65],
}
BACKGROUND = [0.09, 0.08, 0.08, 1]
STAND = [1.6, 0, -1.5]     # the stand's foot, right of the character, in the home view
DISPLAY = [0, 1.35, -1.4]   # where a shown model floats, from the stand
MODIFY = [0, 1.5, -0.7]    # where the customise camera looks, from the stand
RACK = [2.2, 0, 2]         # the rack wall behind the stand where every model rests


def material(name):
    return f"materials/hub/{name}.json"


def box(name, position, size, mat, **extra):
    return {"name": name, "position": position, **extra,
            "components": [{"type": "MeshRenderer", "shape": "Box", "size": size, "materials": [material(mat)]}]}


def room():
    return {"name": "Room", "children": [
        {"name": "Floor", "components": [{"type": "MeshRenderer", "shape": "Plane", "size": [24, 1, 24],
                                          "materials": [material("floor")], "castShadow": False}]},
        box("BackWall", [0, 3, 6], [24, 6, 0.3], "wall"),
        box("LeftWall", [-8, 3, 0], [0.3, 6, 24], "wall"),
        box("RightWall", [10, 3, 0], [0.3, 6, 24], "wall"),
        box("Rack", [RACK[0], 1.6, RACK[2] + 0.3], [4.4, 3.2, 0.2], "rack"),
        box("StandLamp", [STAND[0], 3.4, -1.4], [1.6, 0.08, 0.4], "lamp"),
    ]}


def rack_position(row, column, count):
    return [round(RACK[0] - 1.8 + 3.6 * column / max(1, count - 1), 3), round(0.5 + 0.45 * row, 3), RACK[2]]


def weapons():
    children = []
    for row, (stem, _, _, count) in enumerate(CATEGORIES):
        for i in range(count):
            children.append({"prefab": f"prefabs/weapons/{stem}_{i + 1}.json", "name": f"{stem.capitalize()}{i + 1}",
                             "position": rack_position(row, i, count), "rotation": [0, 90, 0]})
    return {"name": "Weapons", "children": children}


def point_name(prefix, i):
    return f"{prefix}{i + 1}"


def stand():
    display, modify = [], []
    fields = {}
    for _, _, prefix, count in CATEGORIES:
        for i in range(count):
            display.append({"name": point_name(prefix, i), "position": DISPLAY, "rotation": [0, 90, 0]})
            modify.append({"name": point_name(prefix, i), "position": MODIFY, "rotation": [0, 90, 0]})
        fields[f"{prefix}Points"] = [f"WeaponStand/DisplayPoints/{point_name(prefix, i)}" for i in range(count)]
        fields[f"{prefix}ModifyPoints"] = [f"WeaponStand/ModifyPoints/{point_name(prefix, i)}" for i in range(count)]
    return {"name": "WeaponStand", "position": STAND, "components": [
        {"type": "BoxCollider", "center": [0, 1.2, -0.6], "size": [2.2, 2.4, 1.8]},
        {"type": "HubStand", "_collider": "WeaponStand#BoxCollider", **fields}],
        "children": [
            box("Base", [0, 0.5, -1.4], [1.2, 1, 0.8], "stand"),
            box("Top", [0, 1.02, -1.4], [1.3, 0.06, 0.9], "stand_top"),
            {"name": "DisplayPoints", "children": display},
            {"name": "ModifyPoints", "children": modify}]}


def controller():
    fields = {field: [f"Weapons/{stem.capitalize()}{i + 1}" for i in range(count)]
              for stem, field, _, count in CATEGORIES}
    return {"name": "HubController", "components": [
        {"type": "AudioSource"},
        {"type": "ParticleEffect", "playOnAwake": False, "color": [1, 0.85, 0.4, 1], "duration": 0.5},
        {"type": "HubController", **fields, "_hubStand": "WeaponStand#HubStand",
         "_audiosource": "HubController#AudioSource",
         "_upgradeParticle": "HubController#ParticleEffect",
         "_upgradeNewDetailParticle": "HubController/NewDetailParticle#ParticleEffect",
         "_buyParticle": "HubController/BuyParticle#ParticleEffect",
         "_upgradeWeaponSound": ["sounds/reload.wav", "sounds/take_weapon.wav"],
         "_upgradeArmorSound": ["sounds/armor_hit.wav"],
         "_weaponSwitch": "sounds/take_weapon.wav", "_cameraFlySound": "sounds/button_click.wav",
         "_buyButtonSound": "sounds/pickup_money.wav", "_clickButtonSound": "sounds/button_click.wav",
         "_characterStand": "Character",
         "TutorialOff": False}],
        "children": [
            {"name": "NewDetailParticle", "position": [STAND[0], 1.6, -1.4], "components": [
                {"type": "ParticleEffect", "playOnAwake": False, "color": [0.5, 0.9, 1, 1], "duration": 0.8}]},
            {"name": "BuyParticle", "position": [STAND[0], 1.6, -1.4], "components": [
                {"type": "ParticleEffect", "playOnAwake": False, "color": [0.4, 1, 0.5, 1], "duration": 0.6}]}]}


def rect(name, position, size, *components, children=None):
    node = {"name": name, "position": position,
            "components": [{"type": "RectTransform", "size": size}, *components]}
    if children:
        node["children"] = children
    return node


def text(value, size=48, color=(1, 1, 1, 1)):
    return {"type": "Text", "text": value, "fontSize": size, "color": list(color)}


def image(color, **extra):
    return {"type": "Image", "color": list(color), **extra}


SHOP = "WeaponShopCanvas#WeaponShop"


def button(name, position, size, method, color, label, children=()):
    return rect(name, position, size, image(color),
                {"type": "Button", "onClick": [{"target": SHOP, "method": method}]},
                children=[rect("Label", [0, 0, 0], size, text(label, 44), ), *children])


def bars():
    out = []
    for i, name in enumerate(["Damage", "FireRate", "Magazine", "Accuracy"]):
        out.append(rect(name, [0, -30 - 60 * i, 0], [520, 40], image([0.16, 0.16, 0.18, 0.9]), children=[
            rect("Filler", [0, 0, 0], [500, 26], image([0.95, 0.72, 0.25, 1], fillMethod="Horizontal")),
            rect("Name", [-380, 0, 0], [220, 40], text(name.upper(), 30))]))
    return out


def shop_canvas():
    fill = [f"WeaponShopCanvas/ParametersPanel/{n}/Filler#Image" for n in ["Damage", "FireRate", "Magazine", "Accuracy"]]
    backs = [f"WeaponShopCanvas/ParametersPanel/{n}#Image" for n in ["Damage", "FireRate", "Magazine", "Accuracy"]]
    # The shop listens to both areas itself, to read each press's own position.
    area = lambda name: rect(name, [0, 0, 0], [1080, 1100], image([0, 0, 0, 0]), {"type": "PointerArea"})
    swipe = area("SwipeArea")
    swipe["active"] = False
    rotate = area("RotateArea")
    rotate["active"] = False
    favourite = rect("FavouriteButton", [400, 560, 0], [140, 140], image([1, 1, 1, 0.2]),
                     {"type": "Button", "onClick": [{"target": SHOP, "method": "FavouriteButtonClick"}]},
                     children=[rect("Icon", [0, 0, 0], [110, 110], image([1, 0.85, 0.3, 1], sprite="sprites/ui/progress_plain.png"))])
    favourite["active"] = False
    customize = rect("CustomizeButton", [400, -560, 0], [220, 120], image([0.3, 0.5, 0.8, 1]),
                     {"type": "Button", "onClick": [{"target": "HubController#HubController",
                                                     "method": "CustomizeButtonClick"}]},
                     children=[rect("Label", [0, 0, 0], [220, 120], text("SKINS", 40))])
    buy = button("BuyButton", [0, -760, 0], [460, 150], "BuyWeaponClick", [0.25, 0.65, 0.3, 1], "BUY",
                 children=[rect("Price", [0, -40, 0], [440, 60], text("0$", 40))])
    buy["children"][0]["position"] = [0, 30, 0]
    upgrade = button("UpgradeButton", [-120, -760, 0], [520, 150], "UpgradeWeaponButtonClick", [0.85, 0.55, 0.15, 1],
                     "UPGRADE #1", children=[rect("Price", [0, -40, 0], [440, 60], text("0$", 40)),
                                             rect("AdsMark", [220, 50, 0], [70, 70], image([1, 1, 1, 1], sprite="sprites/ui/video.png"))])
    upgrade["children"][0]["position"] = [0, 30, 0]
    return {"name": "WeaponShopCanvas", "components": [
        {"type": "Canvas", "sortOrder": 1},
        {"type": "WeaponShop", "_rightLeftIsModels": False,
         "_weaponControlPanel": "WeaponShopCanvas/SwipeArea", "_weaponRotatePanel": "WeaponShopCanvas/RotateArea",
         "_diagonalSwipePercent": 0.01,
         "_favouriteButton": "WeaponShopCanvas/FavouriteButton",
         "_favouriteButtonIcon": "WeaponShopCanvas/FavouriteButton/Icon#Image",
         "_favouriteSprite": "sprites/ui/progress_complete.png", "_unfavouriteSprite": "sprites/ui/progress_plain.png",
         "_weaponParametersPanel": "WeaponShopCanvas/ParametersPanel",
         "_categoryName": "WeaponShopCanvas/ParametersPanel/CategoryName#Text",
         "_modelName": "WeaponShopCanvas/ParametersPanel/ModelName#Text",
         "_parametersBacks": backs, "_paremetersFillers": fill,
         "_backBaseColor": [0.16, 0.16, 0.18, 0.9], "_backUpColor": [0.8, 0.2, 0.2, 1],
         "_backDownColor": [0.2, 0.75, 0.3, 1],
         "_buyWeaponButton": "WeaponShopCanvas/BuyButton", "_weaponPriceText": "WeaponShopCanvas/BuyButton/Price#Text",
         "_upgradeButton": "WeaponShopCanvas/UpgradeButton", "_upgradeButtonAdsMark": "WeaponShopCanvas/UpgradeButton/AdsMark",
         "_upgradeButtonLevelText": "WeaponShopCanvas/UpgradeButton/Label#Text",
         "_upgradeButtonPriceText": "WeaponShopCanvas/UpgradeButton/Price#Text",
         "_customizeButton": "WeaponShopCanvas/CustomizeButton"}],
        "children": [swipe, rotate,
                     # The names ride with the bar panel: both show only in the weapon list.
                     {"name": "ParametersPanel", "position": [120, 460, 0], "active": False, "children": [
                         rect("CategoryName", [-120, 340, 0], [900, 90], text("", 64)),
                         rect("ModelName", [-120, 250, 0], [900, 70], text("", 48, (0.95, 0.8, 0.5, 1))),
                         *bars()]},
                     favourite, buy, upgrade, customize]}


def rig():
    return {"prefab": "prefabs/player/camera_rig.json", "name": "CameraRig",
            "overrides": {"MainCamera#Camera": {"backgroundColor": BACKGROUND},
                          # The views framed on this room: the character at the origin, the stand at its right.
                          "BaseHubCamera": {"position": [0.7, 2.0, -7.5], "rotation": [8, 0, 0]},
                          "WeaponStandCamera": {"position": [STAND[0], 1.55, -5.0], "rotation": [4, 0, 0]},
                          "ModifyWeaponCamera": {"position": [STAND[0], 1.55, -3.3], "rotation": [2, 0, 0]},
                          # The character faces the home view; its own views come close to its front.
                          "CharacterCamera": {"position": [0, 1.5, -3.4], "rotation": [8, 0, 0]},
                          "CharacterSkinCamera": {"position": [0, 1.3, -2.6], "rotation": [6, 0, 0]},
                          # The hub opens on its home view: the switcher starts on its first state.
                          "#CameraSwitcher": {"states": [
                              {"state": state, "camera": f"CameraRig/{camera}#VirtualCamera"} for state, camera in [
                                  ("BaseHub", "BaseHubCamera"), ("WeaponStand", "WeaponStandCamera"),
                                  ("ModifyWeapon", "ModifyWeaponCamera"), ("Character", "CharacterCamera"),
                                  ("CharacterSkin", "CharacterSkinCamera"), ("InGame", "PlayCamera")]]}}}


def character():
    """The soldier at the origin, turned to face the home view, and the screens of its armour and skins."""
    return [{"prefab": "prefabs/hub/character.json", "name": "Character", "rotation": [0, 180, 0]},
            {"prefab": "prefabs/hub/skin_shop.json", "name": "SkinShop"},
            {"prefab": "prefabs/hub/character_skins_panel.json", "name": "CharacterSkinsPanel"},
            {"prefab": "prefabs/hub/skins_panel.json", "name": "SkinsPanel"}]


# The hub tours, step by step in HubTutorialStates order: the spot the highlight clears (on the 1080 x 1920
# canvas, centre origin, y up), where the text stands, and the text. The spots are the screen positions of
# what the step asks for: the stand and the character as the home view shows them, the model as the stand
# view shows it, and the buttons at their home positions (the shop's here, the menus' in
# prefabs/hub/hub_ui.json, the armour's in prefabs/hub/skin_shop.json).
STAND_SPOT, CHARACTER_SPOT, MODEL_SPOT = [400, -90], [-190, 15], [0, -50]
BUY_SPOT, UPGRADE_SPOT, FAVOURITE_SPOT = [0, -760], [-120, -760], [400, 560]
BACK_SPOT, PLAY_SPOT, ARMOUR_SPOT = [-440, 540], [0, -790], [0, -760]
TEXT_LOW, TEXT_HIGH = [0, -420], [0, 250]  # above the bottom buttons; below the top ones
TEXT_HOME = [0, 520]  # over the home view, above the character's head
TOUR_STEPS = [
    ("GoToWeapon", STAND_SPOT, TEXT_HOME, "TAP THE WEAPON STAND"),
    ("SwipePistol", MODEL_SPOT, TEXT_LOW, "SWIPE DOWN\nFOR THE NEXT PISTOL"),
    ("BuyPistol", BUY_SPOT, TEXT_LOW, "BUY THIS PISTOL"),
    ("UpgradePistol", UPGRADE_SPOT, TEXT_LOW, "UPGRADE IT\nAS FAR AS YOUR MONEY GOES"),
    ("Favourite", FAVOURITE_SPOT, TEXT_HIGH, "MAKE IT YOUR FAVOURITE:\nEVERY LEVEL STARTS WITH IT"),
    ("BackButtonFromPistol", BACK_SPOT, TEXT_HIGH, "GO BACK"),
    ("PlayButton", PLAY_SPOT, TEXT_LOW, "READY? PLAY!"),
    ("GoToWeaponToBuyShotgun", STAND_SPOT, TEXT_HOME, "TAP THE WEAPON STAND"),
    ("SwipeToShotguns", MODEL_SPOT, TEXT_LOW, "SWIPE LEFT\nFOR THE SHOTGUNS"),
    ("UpgradeShotgun", UPGRADE_SPOT, TEXT_LOW, "UPGRADE THE SHOTGUN"),
    ("BackButtonFromShotguns", BACK_SPOT, TEXT_HIGH, "GO BACK"),
    ("GoToCharacter", CHARACTER_SPOT, TEXT_HOME, "TAP YOUR SOLDIER"),
    ("UpgradeArmor", ARMOUR_SPOT, TEXT_LOW, "UPGRADE YOUR ARMOUR\nAS FAR AS YOUR MONEY GOES"),
    ("BackButtonFromCharacter", BACK_SPOT, TEXT_HIGH, "GO BACK"),
    ("PlayButton2", PLAY_SPOT, TEXT_LOW, "OFF YOU GO: PLAY!"),
]
HIGHLIGHT = 1000  # the highlight picture's side; its clear circle is about 420 across
SHADE = 4000      # the dim around it reaches this far past its sides, so it covers the screen anywhere


def dim(name, position, size):
    return rect(name, position, size, image([0, 0, 0, 0], raycastTarget=False))


def tutorial():
    """The hub tours' layer over every other screen: it only darkens and points, and takes no presses."""
    root = "HubTutorial"
    edge = (HIGHLIGHT + SHADE) / 2
    wide = HIGHLIGHT + 2 * SHADE
    backgrounds = [dim("Top", [0, edge, 0], [wide, SHADE]), dim("Bottom", [0, -edge, 0], [wide, SHADE]),
                   dim("Left", [-edge, 0, 0], [SHADE, HIGHLIGHT]), dim("Right", [edge, 0, 0], [SHADE, HIGHLIGHT])]
    # The pointing finger rides with the highlight, above it and pointing down with its tip on the rim of
    # the clear circle: it stays on screen over every spot and leaves the middle in view.
    finger = rect("Finger", [0, 265, 0], [170, 170],
                  image([1, 1, 1, 1], sprite="sprites/hub/tutorial/pointing_finger.png", raycastTarget=False))
    highlight = rect("Highlight", [0, 0, 0], [HIGHLIGHT, HIGHLIGHT],
                     image([0, 0, 0, 0], sprite="sprites/hub/tutorial/highlight.png", raycastTarget=False),
                     children=[*backgrounds, finger])
    highlight["active"] = False
    label = rect("Text", [0, 0, 0], [1000, 200], {**text("", 60), "raycastTarget": False})
    swipe = rect("SwipeFinger", [90, 10, 0], [200, 200],
                 image([1, 1, 1, 1], sprite="sprites/hub/tutorial/swipe_finger.png", raycastTarget=False),
                 {"type": "Animator", "controller": "animations/hub_tutorial_finger.json"})
    swipe["active"] = False
    points = [{"name": name, "position": spot + [0]} for name, spot, _, _ in TOUR_STEPS]
    text_points = [{"name": name, "position": at + [0]} for name, _, at, _ in TOUR_STEPS]
    return {"name": root, "components": [
        {"type": "Canvas", "sortOrder": 5},
        {"type": "HubTutorial",
         "_tutorialCircleTransform": f"{root}/Highlight",
         "_tutorialCircleImage": f"{root}/Highlight#Image",
         "_tutorialBackgrounds": [f"{root}/Highlight/{b['name']}#Image" for b in backgrounds],
         "_tutorialFinger": f"{root}/Highlight/Finger",
         "_tutorialTopBottomFinger": f"{root}/SwipeFinger#Animator",
         "_tutorialText": f"{root}/Text#Text",
         "_tutorialStagesText": [words for _, _, _, words in TOUR_STEPS],
         "_tutorialPoints": [f"{root}/Points/{name}" for name, _, _, _ in TOUR_STEPS],
         "_tutorialTextPoints": [f"{root}/TextPoints/{name}" for name, _, _, _ in TOUR_STEPS]}],
        "children": [{"name": "Points", "children": points}, {"name": "TextPoints", "children": text_points},
                     highlight, label, swipe]}


def scene():
    return {"objects": [room(), weapons(), stand(), controller(), rig(), shop_canvas(), *character(),
                        {"prefab": "prefabs/hub/hub_ui.json", "name": "HubUI"}, tutorial()]}


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    out = json.dumps(data, indent=2)
    out = NUMBER_LIST.sub(lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]", out)
    path.write_text(HEADER + out + "\n")


def main():
    for name, rgb in MATERIALS.items():
        write(ROOT / f"materials/hub/{name}.json", {"type": "Material", "color": rgb + [1]})
    write(ROOT / "scenes/Hub.json", scene())


if __name__ == "__main__":
    main()
