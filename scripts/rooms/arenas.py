"""The arena: three hand-made rooms played in a cycle from the entry scene "Arena", and the play-testing
room. An arena room is a room layout (scene.py) whose controller is of the kind "Arena": every enemy
carries its own health, armour and weapon (`arm`), the start booth offers the weapons of `booth`, and the
scene holds the weapon templates the enemies and the booth take theirs from. The play-testing room also
sets `AutoTraining` and holds the mode's controller, whose settings are `playtest`.
"""

from rooms.layouts import rot, walk

CATEGORIES = ["Pistol", "Shotgun", "Semi", "Auto", "Rifle", "Machine"]
# The weapon prefabs of each category in the order of the arena's template lists, and the field of the
# model lists each category reads.
TEMPLATES = {"Pistols": ("pistol", 9), "Shotguns": ("shotgun", 9), "UZIs": ("uzi", 9), "Autos": ("auto", 9),
             "Rifles": ("rifle", 9), "Machines": ("machine", 4)}
MODEL_FIELD = {"Pistol": "Pistol", "Shotgun": "Shotgun", "Semi": "UZI", "Auto": "Auto", "Rifle": "Rifle",
               "Machine": "Machine"}
SCENES = ["Arena1", "Arena2", "Arena3"]
# The soldier in every arena room: its health (applied) and the weapon it is meant to carry (authored for
# a later use, like the shield points).
PLAYER_HEALTH = {"Health": 150, "ArmorHealth": [3, 3]}
PLAYER_WEAPON = {"Type": "Auto", "Auto": "n1_AK74U", "GlobalBulletSpeed": 60, "Damage": 1, "FireRate": 0.12,
                 "BulletPerShot": 1, "SpreadAngle": 20, "MagazineSize": 30, "ReloadingDelay": 2, "Accuracy": 0.5,
                 "SearchDistance": 14}
MACHINE_MODELS = ["n1_MG42", "n2_PKM", "n3_M60", "n4_Vulkan"]


def arm(enemy, health, armor, category, model):
    """An enemy of a layout with its hand-set configuration: `model` is a value of the category's model
    list, never "none" (no template answers to it)."""
    return {**enemy, "arena": {"Health": health, "Armor": armor, "Type": category, MODEL_FIELD[category]: model}}


ARENA_LAYOUTS = {
    # Three pistoleers behind low walls.
    "Arena1": {
        "width": 14, "length": 30, "weapon_koef": 1,
        "cover": [(-3, 12, 3, 0.6), (3, 17, 3, 0.6), (0, 23, 4, 0.6)],
        "crates": [(-5.5, 20), (5.5, 26)],
        "enemies": [arm(rot("thug", -2, 15), 6, 0, "Pistol", "n1_PM"),
                    arm(rot("thug", 3, 20), 6, 2, "Pistol", "n2_ColtPython"),
                    arm(rot("gunner", 0, 27), 8, 4, "Semi", "n2_UZI")],
        "booth": [("Shotgun", "n1_Remington870"), ("Semi", "n6_MP5"), ("Auto", "n1_AK74U")],
    },
    # A rifleman at the back covers a patrol and a shotgunner.
    "Arena2": {
        "width": 16, "length": 36, "weapon_koef": 1,
        "cover": [(-4, 11, 3, 0.6), (4, 14, 3, 0.6), (0, 21, 4, 0.6), (-5, 28, 0.6, 3)],
        "crates": [(6.5, 24), (-6.5, 33)],
        "enemies": [arm(rot("thug", 0, 16), 10, 3, "Shotgun", "n2_Saiga12"),
                    arm(walk("raider", -5, 24, 5, 24), 10, 3, "Auto", "n2_AK47"),
                    arm(rot("guard", 2, 32), 12, 6, "Rifle", "n4_SVD")],
        "booth": [("Rifle", "n1_M24"), ("Auto", "n4_M4A1"), ("Machine", "n1_MG42")],
    },
    # The last arena room: four heavily armoured bandits, one with a machine gun.
    "Arena3": {
        "width": 18, "length": 40, "weapon_koef": 1,
        "cover": [(-5, 12, 3, 0.6), (5, 12, 3, 0.6), (0, 19, 4, 0.6), (-6, 27, 0.6, 3), (6, 27, 0.6, 3)],
        "crates": [(-7.5, 35), (7.5, 35)],
        "enemies": [arm(rot("thug", -4, 16), 14, 6, "Auto", "n3_FNScar"),
                    arm(rot("thug", 4, 16), 14, 6, "Shotgun", "n5_LeverAction"),
                    arm(rot("gunner", 0, 30), 16, 8, "Rifle", "n7_SSG3000"),
                    arm(rot("brute", 3, 36), 20, 10, "Machine", "n2_PKM")],
        "booth": [("Machine", "n2_PKM"), ("Rifle", "n8_AWM"), ("Auto", "n9_AR15")],
    },
    # Play-testing: the soldier walks to three bandits with an MP5 of its own, a weapon whose wins fall off
    # gradually as the armour rises; the enemies' health and armour come from the controller, attempt by
    # attempt, and their own values here are never read.
    "ArenaPlayTest": {
        "width": 14, "length": 30, "weapon_koef": 1, "abilities": False, "auto_training": True,
        "cover": [(-4, 12, 2.5, 0.6), (4, 18, 2.5, 0.6)],
        "enemies": [arm(rot("thug", -1, 14), 0, 0, "Pistol", "n1_PM"),
                    arm(rot("thug", 2, 21), 0, 0, "Pistol", "n1_PM"),
                    arm(rot("gunner", -2, 27), 0, 0, "Semi", "n1_TMP")],
        "booth": [("Pistol", "n3_DesertEagle"), ("Shotgun", "n1_Remington870"), ("Auto", "n1_AK74U")],
        "playtest": {"OutputFilename": "playtest-results.csv", "StartEnemyHealth": 10, "StartEnemyArmor": 0,
                     "StartPlayerHealth": 25, "TryCount": 10, "Type": "Semi", "UZI": "n6_MP5"},
    },
}


def weapon_templates():
    return {name: [f"@prefabs/weapons/{stem}_{i}.json#Weapon" for i in range(1, count + 1)]
            for name, (stem, count) in TEMPLATES.items()}


def booth_setting(offers):
    """The booth's three slots; a machine-gun slot names its model in the rifle field."""
    if len(offers) != 3:
        raise ValueError(f"the booth offers {len(offers)} weapons, not one per stand (3)")
    setting = {"type": "ArenaBoothSetting"}
    for slot, (category, model) in enumerate(offers, start=1):
        setting[f"Type{slot}"] = category
        if category == "Machine":
            # The rifle field holds the machine gun's model number.
            setting[f"Rifle{slot}"] = MACHINE_MODELS.index(model) + 1
        else:
            setting[f"{MODEL_FIELD[category]}{slot}"] = model
    return setting


def arena(layout, room):
    """The room scene of an arena layout: `room` is scene.room, which builds the regular room first."""
    scene = room({k: v for k, v in layout.items() if k not in ("booth", "playtest", "auto_training")})
    objects = scene["objects"]
    by_name = {o.get("name"): o for o in objects}
    manager = by_name["GameManager"]["components"][0]
    manager["State"] = "Arena"
    manager["AutoTraining"] = layout.get("auto_training", False)
    for i, e in enumerate(layout["enemies"], start=1):
        enemy = by_name[f"Enemy{i}"]
        settings = {"type": "ArenaEnemySettings", **e["arena"], "_system": f"Enemy{i}#EnemySystemHolder"}
        enemy.setdefault("children", []).append({"name": "ArenaSettings", "components": [settings]})
    by_name["StartBooth"].setdefault("children", []).append(
        {"name": "ArenaBooth", "components": [booth_setting(layout["booth"])]})
    objects.append({"name": "ArenaWeapons", "components": [{"type": "ArenaWeaponServiceHolder", **weapon_templates()}]})
    objects.append({"name": "ArenaPlayer", "components": [
        {"type": "ArenaPlayerHealthSetting", **PLAYER_HEALTH},
        {"type": "ArenaPlayerWeaponSetting", **PLAYER_WEAPON}]})
    if "playtest" in layout:
        objects.append({"name": "AutoTrainingController",
                        "components": [{"type": "AutoTrainingController", **layout["playtest"]}]})
    return scene


def entry():
    """The scene the arena is entered by: the holder of the cycle, which opens its first scene at once."""
    return {"objects": [{"name": "ArenaLevelHolder",
                         "components": [{"type": "ArenaLevelHolder", "_sceneNames": SCENES}]}]}
