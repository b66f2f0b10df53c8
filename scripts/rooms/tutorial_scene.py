"""The guided first lesson ("Tutorial"): one room in three parts, split by two locked doors.

The soldier starts without a weapon. In the first part a bandit stands within a few steps (the knife) and a
stand hangs the lesson's rifle; taking it opens the first door, behind which one bandit waits (the first
shots: its death is the second kill, which asks for the reload). The double-tap reload opens the second
door: a first-aid kit right behind it, then the last three bandits and the finish door. Bandits of the
lesson never look for the soldier nor fire, and their health is their own (`health`), so the knife's one
stab fells the first. The eight hints sit at the top of the screen, one per step; a finger shows where to
touch first, and another points at the magazine during the reload step. Walking through the finish door
opens the closing panel.

`scene()` gives the scene, `prefabs()` the tutorial's own prefabs (path under content/ → object).
"""

from layouts import image, text, ui
from rooms.arenas import weapon_templates
from rooms.scene import room

DOOR_ANIMATION = "animations/tutorial_door.json"
LEAF_SLIDE = 1.55  # how far each leaf slides aside into the wall as the door opens
PARTITION_DEPTH = 0.5

LAYOUT = {
    "width": 12, "length": 46, "weapon_koef": 1, "abilities": False, "state": "Tutorial", "booth": False,
    # The two partitions, each a wall with a door-wide gap in the middle where a locked door stands.
    "blocks": [(-3.8, 16, 4.4, PARTITION_DEPTH), (3.8, 16, 4.4, PARTITION_DEPTH),
               (-3.8, 30, 4.4, PARTITION_DEPTH), (3.8, 30, 4.4, PARTITION_DEPTH)],
    "cover": [(3.5, 37, 2.5, 0.6)],
    "stands": [(-3.5, 8, "auto_1", False)],
    # The stand is filled by the lesson itself, so the layout's own weapon is dropped below.
    "props": [("armor", 4.5, 21), ("health", -3.5, 32.5)],
    "enemies": [
        {"prefab": "bandit_thug", "at": (2.5, 0, 11), "state": "Rotate", "health": 10},
        {"prefab": "bandit_thug", "at": (0, 0, 24), "state": "Rotate", "health": 6},
        {"prefab": "bandit_thug", "at": (-3, 0, 40), "state": "Rotate", "health": 6},
        {"prefab": "bandit_raider", "at": (3, 0, 42), "patrol": (6, 0, 0), "health": 6},
        {"prefab": "bandit_thug", "at": (0, 0, 44), "state": "Rotate", "health": 6},
    ],
}

DOORS = [(0, 16), (0, 30)]

# One hint per step, in the order of the steps: the text, and the picture under it with its width.
HINTS = [
    ("Touch the screen anywhere and drag to walk", "sprites/tutorial/move.png", 110),
    ("Walk up to the bandit: your knife does the rest", "sprites/tutorial/knife.png", 110),
    ("Step up to the stand and take the rifle", "sprites/weapons/auto_1.png", 220),
    ("The door is open. Walk on: you aim and shoot by yourself", "sprites/tutorial/shoot.png", 110),
    ("Double-tap the magazine to reload", "sprites/tutorial/double_tap.png", 110),
    ("Pick up the first-aid kit behind the door", "sprites/tutorial/first_aid.png", 110),
    ("Defeat the last three bandits", "sprites/tutorial/three_targets.png", 165),
    ("Walk through the green door to finish", "sprites/tutorial/exit.png", 110),
]
HINT_Y = 760
MAGAZINE = (380, -520)  # where the heads-up display keeps its magazine counter and reload area


def leaf(name, x, direction):
    """A leaf that blocks the way and stops bullets until its state machine slides it aside."""
    return {"name": name, "layer": "Wall", "position": [x, 0, 0], "components": [
        {"type": "MeshRenderer", "shape": "Box", "size": [1.6, 2.9, 0.3], "offset": [0, 1.45, 0],
         "color": [0.45, 0.2, 0.18, 1]},
        {"type": "BoxCollider", "size": [1.6, 2.9, 0.3], "center": [0, 1.45, 0]},
        {"type": "SolidWall", "_type": "Metal", "_decals": [f"@prefabs/props/decal_{m}.json"
                                                            for m in ("glass", "metal", "stone", "wood")]},
        {"type": "Animator", "enabled": False, "controller": DOOR_ANIMATION},
        {"type": "TutorialDoorLeaf", "_animator": f"{name}#Animator", "_openOffset": [direction * LEAF_SLIDE, 0, 0]},
    ]}


def locked_door():
    return {
        "name": "LockedDoor",
        "components": [{"type": "TutorialDoor", "_doors": ["LeftLeaf#Animator", "RightLeaf#Animator"],
                        "_light": "Light"}],
        "children": [
            leaf("LeftLeaf", -0.8, -1), leaf("RightLeaf", 0.8, 1),
            {"name": "Light", "active": False, "position": [0, 1.5, 0.4], "components": [
                {"type": "ParticleEffect", "playOnAwake": True, "loop": True, "color": [0.4, 0.85, 1, 1],
                 "duration": 2, "rate": 25}]},
        ],
    }


def rect(size):
    return {"type": "RectTransform", "size": list(size)}


def hint(i, words, picture, width):
    return ui(f"Hint{i}", (0, HINT_Y), [rect((960, 280)), image((0.06, 0.08, 0.1, 0.8), "sprites/ui/panel.png")],
              [ui("Text", (0, 55), [rect((900, 150)), text(words, 42)]),
               ui("Picture", (0, -60), [rect((width, 110)), image((1, 1, 1, 1), picture)])])


def finger(name, tip, active=False):
    """A hand pointing up, its fingertip at `tip`."""
    return ui(name, (tip[0], tip[1] - 60), [rect((130, 130)), image((1, 0.85, 0.25, 1), "sprites/tutorial/finger.png")],
              active=active)


def tutorial_canvas():
    """The hints and the two fingers, over the heads-up display; nothing on it catches a press."""
    return {
        "name": "TutorialCanvas",
        "components": [{"type": "Canvas", "sortOrder": 3}],
        "children": [
            ui("Hints", (0, 0), [rect((1080, 1920))], [hint(i, *h) for i, h in enumerate(HINTS)]),
            finger("MoveFinger", (0, -600)),  # on the joystick, which this scene shows from the start
            ui("ReloadOutline", MAGAZINE, [rect((300, 150)), image((1, 0.85, 0.25, 0.6), "sprites/ui/panel.png")],
               active=False),
            finger("ReloadFinger", (MAGAZINE[0], MAGAZINE[1] - 70)),
        ],
    }


def finish_panel():
    """The closing panel: a black background and three parts that slide in from off screen."""
    base = "TutorialFinishPanel"
    return {
        "name": base,
        "components": [{"type": "Canvas", "sortOrder": 4},
                       {"type": "TutorialFinish", "_background": f"{base}/Background#Image",
                        "_headerText": f"{base}/Header", "_middleText": f"{base}/Middle",
                        "_nextButton": f"{base}/NextButton"}],
        "children": [
            ui("Background", (0, 0), [rect((2400, 2400)), image((0, 0, 0, 1))]),
            ui("Header", (0, 520), [rect((900, 180)), text("WELL DONE!", 110, (1, 0.85, 0.25, 1))]),
            ui("Middle", (0, 120), [rect((900, 400)),
                                    text("You can walk, stab, shoot, reload and heal.\nNow the real fight begins.",
                                         56)]),
            ui("NextButton", (0, -420), [
                rect((620, 160)), image((0.2, 0.62, 0.3, 1), "sprites/ui/button.png", raycast=True),
                {"type": "Button", "onClick": [{"target": f"{base}#TutorialFinish", "method": "ExitTutoralClick"}]},
            ], [ui("Label", (0, 0), [rect((600, 150)), text("NEXT", 72)])]),
        ],
    }


def prefabs():
    return {"prefabs/tutorial/locked_door.json": locked_door(),
            "prefabs/tutorial/tutorial_canvas.json": tutorial_canvas(),
            "prefabs/tutorial/finish_panel.json": finish_panel()}


def scene():
    data = room(LAYOUT)
    objects = data["objects"]
    for o in objects:
        if o.get("name") == "WeaponStand1":
            del o["overrides"]  # filled by the lesson, not by the layout
        if o.get("name") == "Joystick":
            o["overrides"] = {"#UIControlScript": {"TutorialFinger": "TutorialCanvas/MoveFinger"}}
    # The bandits are armed by hand, the tutorial's way: the pistol model names the weapon.
    by_name = {o.get("name"): o for o in objects}
    for i in range(1, len(LAYOUT["enemies"]) + 1):
        by_name[f"Enemy{i}"].setdefault("children", []).append({"name": "ArenaSettings", "components": [{
            "type": "ArenaEnemySettings", "Type": "Pistol", "Pistol": "n1_PM", "_system": f"Enemy{i}#EnemySystemHolder"}]})
    for i, (x, z) in enumerate(DOORS, start=1):
        objects.append({"prefab": "prefabs/tutorial/locked_door.json", "name": f"LockedDoor{i}",
                        "position": [x, 0, z]})
    objects.append({"prefab": "prefabs/tutorial/tutorial_canvas.json", "name": "TutorialCanvas"})
    objects.append({"prefab": "prefabs/tutorial/finish_panel.json", "name": "TutorialFinishPanel"})
    # The stand's rifle comes from the arena's weapon templates, as the arena's hand-set weapons do.
    objects.append({"name": "ArenaWeapons", "components": [{"type": "ArenaWeaponServiceHolder", **weapon_templates()}]})
    hints = "TutorialCanvas/Hints"
    objects.append({"name": "Tutorial", "components": [{
        "type": "Tutorial",
        "_doors": [f"LockedDoor{i}#TutorialDoor" for i in range(1, len(DOORS) + 1)],
        "_tutorialHints": [f"{hints}/Hint{i}" for i in range(len(HINTS))],
        "_weaponStand": "WeaponStand1#WeaponStand",
        "_healthObject": "HealthProp2#ReccuringObject",
        "_armorObject": "ArmorProp1#ReccuringObject",
        "_reloadFinger": "TutorialCanvas/ReloadFinger",
        "_reloadOutline": "TutorialCanvas/ReloadOutline",
        "_finish": "TutorialFinishPanel#TutorialFinish",
    }]})
    return data
