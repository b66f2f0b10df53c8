#!/usr/bin/env python3
"""Writes the soldier's prefab, content/prefabs/player/player.json.

The root "Player" is the walking body: a dynamic body without gravity whose rotation only the movement
turns, the solid collider that walls stop, and every player system. Under it sit the visible model (which
turns to the target on its own), the trigger volume that meets pickups, enemy bullets and lines, the
search sphere with its range circle, the markers, the ability shield and the health bars (an instance of
the health canvas prefab). The camera rig and the joystick are separate prefabs placed beside the player.

Run from anywhere: scripts/generate_player.py [FOLDER]. The output is committed; edit this script, not the
file.
"""

import json
import pathlib
import re
import sys

# The content folder, or another folder given on the command line (a test compares the two).
ROOT = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "content"
HEADER = "// Written by scripts/generate_player.py; change the script and run it again.\n"

# The shot system's list prefix of each weapon category, in the categories' order.
CATEGORIES = ["pistol", "shotgun", "uzi", "auto", "rifle", "machine"]
MODELS_PER_CATEGORY = 9
# Push on a killed enemy's body per category: heavier guns throw harder.
RAGDOLL_FORCE = [12, 20, 14, 16, 30, 25]
# Where each category is held in front of the chest (local to the model), and how far the idle pose
# lowers it and the walking pose swings it in.
HAND_POINTS = {
    "pistol": (0.28, 1.25, 0.45),
    "shotgun": (0.24, 1.2, 0.5),
    "uzi": (0.27, 1.22, 0.45),
    "auto": (0.22, 1.2, 0.52),
    "rifle": (0.2, 1.22, 0.55),
    "machine": (0.25, 1.05, 0.5),
}
IDLE_DROP = (0, -0.2, -0.1)
MOVE_SWING = (-0.06, -0.1, -0.05)

SKINS = [
    # name, uniform, skin tone, boots
    ("Skin0", [0.33, 0.4, 0.24, 1], [0.87, 0.68, 0.55, 1], [0.18, 0.14, 0.1, 1]),
    ("Skin1", [0.24, 0.3, 0.42, 1], [0.62, 0.45, 0.34, 1], [0.1, 0.1, 0.12, 1]),
    ("Skin2", [0.55, 0.5, 0.38, 1], [0.95, 0.78, 0.66, 1], [0.3, 0.22, 0.14, 1]),
    ("Skin3", [0.16, 0.17, 0.19, 1], [0.78, 0.58, 0.45, 1], [0.08, 0.08, 0.08, 1]),
    ("Skin4", [0.62, 0.2, 0.18, 1], [0.9, 0.72, 0.6, 1], [0.22, 0.12, 0.08, 1]),
]
ARMOR_COLOR = [0.3, 0.32, 0.36, 1]
# Shield bar colour per armour level (level 0 is never worn).
SHIELD_COLORS = [
    [0.6, 0.6, 0.6, 1], [0.35, 0.7, 1, 1], [0.3, 0.9, 0.5, 1],
    [0.75, 0.45, 1, 1], [1, 0.75, 0.25, 1], [1, 0.35, 0.3, 1],
]


def vec(*xs):
    return [round(x, 4) for x in xs]


def add(a, b):
    return vec(*(x + y for x, y in zip(a, b)))


def obj(name, components=(), children=(), **keys):
    o = {"name": name}
    o.update(keys)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def mesh(shape, size, color, offset=None, kind="MeshRenderer"):
    m = {"type": kind, "shape": shape, "size": size, "color": color}
    if offset:
        m["offset"] = offset
    return m


def part(name, shape, position, size, color, rotation=None):
    keys = {"position": position}
    if rotation:
        keys["rotation"] = rotation
    return obj(name, [mesh(shape, size, color)], **keys)


# ------------------------------------------------------------------------------------- the model

def skin(name, uniform, tone, boots, active):
    """One look of the soldier: the torso is the skinned mesh the look system switches, its limbs are
    children so they show and hide with it."""
    limbs = [
        part("Head", "Sphere", vec(0, 1.68, 0), vec(0.3, 0.3, 0.3), tone),
        part("ArmLeft", "Capsule", vec(-0.33, 1.22, 0), vec(0.14, 0.55, 0.14), uniform),
        part("ArmRight", "Capsule", vec(0.33, 1.22, 0.05), vec(0.14, 0.55, 0.14), uniform, vec(-30, 0, 0)),
        part("HandLeft", "Sphere", vec(-0.33, 0.92, 0), vec(0.11, 0.11, 0.11), tone),
        part("HandRight", "Sphere", vec(0.3, 1.05, 0.3), vec(0.11, 0.11, 0.11), tone),
        part("LegLeft", "Capsule", vec(-0.13, 0.5, 0), vec(0.18, 0.7, 0.18), uniform),
        part("LegRight", "Capsule", vec(0.13, 0.5, 0), vec(0.18, 0.7, 0.18), uniform),
        part("BootLeft", "Box", vec(-0.13, 0.07, 0.04), vec(0.2, 0.14, 0.3), boots),
        part("BootRight", "Box", vec(0.13, 0.07, 0.04), vec(0.2, 0.14, 0.3), boots),
    ]
    keys = {} if active else {"active": False}
    return obj(name, [mesh("Box", vec(0.5, 0.6, 0.28), uniform, vec(0, 1.2, 0), "SkinnedMeshRenderer")],
               limbs, **keys)


# Armour pieces in the health system's order: head, body, shoulders, hands, hips. One model part per
# piece (the health system pairs each worn piece with one part), hidden until the room shows the worn
# pieces, flying off on its own body when its shield part breaks. A pair (pads, gloves) is one part whose
# right half is a child mirrored across the body.
ARMOR = [
    ("_armorHeadParts", "Helmet", "Sphere", (0, 1.74, 0), (0.34, 0.2, 0.34), None),
    ("_armorBodyParts", "Vest", "Box", (0, 1.2, 0), (0.56, 0.5, 0.34), None),
    ("_armorShouldersParts", "ShoulderPads", "Box", (-0.33, 1.46, 0), (0.2, 0.1, 0.22), (0.66, 0, 0)),
    ("_armorHandsParts", "Gloves", "Box", (-0.33, 0.94, 0), (0.14, 0.14, 0.14), (0.63, 0.13, 0.3)),
    ("_armorHipsParts", "Belt", "Box", (0, 0.86, 0), (0.54, 0.14, 0.32), None),
]


def armor_piece(field, name, shape, position, size, mirror):
    children = [part(name + "Right", shape, vec(*mirror), vec(*size), ARMOR_COLOR)] if mirror else []
    return obj(name, [
        mesh(shape, vec(*size), ARMOR_COLOR),
        {"type": "BoxCollider", "enabled": False, "size": vec(*size)},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
    ], children, position=vec(*position), layer="Ragdoll", active=False)


def hand_points():
    points = []
    for category in CATEGORIES:
        hand = HAND_POINTS[category]
        title = category.capitalize()
        # The weapon hangs from its hand point; the idle and walking poses are offsets from that point,
        # so they are its children (the shooting system copies their local pose onto the weapon).
        poses = [obj(title + "Idle", position=vec(*IDLE_DROP), rotation=vec(20, 0, 0)),
                 obj(title + "Move", position=vec(*MOVE_SWING), rotation=vec(10, -15, 0))]
        points.append(obj(title + "Hand", children=poses, position=vec(*hand)))
    return points


def model():
    """The visible soldier. It is also the limp body: kinematic with its collider off while alive. Its drag
    keeps the death push (25 units a second up and away from the shot) from throwing it out of the room."""
    children = [skin(name, uniform, tone, boots, i == 0) for i, (name, uniform, tone, boots) in enumerate(SKINS)]
    children.append(obj("Armor", children=[armor_piece(*piece) for piece in ARMOR]))
    children.append(obj("Hands", children=hand_points()))
    children.append(obj("Knife", [mesh("Box", vec(0.04, 0.03, 0.32), [0.75, 0.77, 0.8, 1], vec(0, 0, 0.12))],
                        [part("KnifeGrip", "Box", vec(0, 0, -0.06), vec(0.05, 0.05, 0.12), [0.1, 0.1, 0.1, 1])],
                        position=vec(-0.32, 1.0, 0.25), active=False))
    return obj("Model", [
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False, "drag": 4},
        {"type": "BoxCollider", "enabled": False, "size": vec(0.6, 1.8, 0.4), "center": vec(0, 0.9, 0)},
    ], children, layer="Ragdoll")


# ------------------------------------------------------------------------------------- the rest

def markers():
    ring = [0.95, 0.25, 0.2, 1]
    return [
        # The point the body looks at while walking; it carries no visual.
        obj("PlayerPointer", position=vec(0, 0, 1)),
        # A flat ring under the target: a thin disc with a darker hole over it.
        obj("TargetPointer", [mesh("Cylinder", vec(1.4, 0.02, 1.4), ring)],
            [part("Hole", "Cylinder", vec(0, 0.005, 0), vec(1.1, 0.02, 1.1), [0.12, 0.05, 0.05, 1])],
            position=vec(0, 0.02, 0)),
        # Hangs over the head and points its tip (+z) at the finish door.
        obj("FinishArrow", [mesh("Box", vec(0.12, 0.06, 0.6), [0.3, 0.9, 0.4, 1])],
            [part("Tip", "Box", vec(0, 0, 0.35), vec(0.3, 0.06, 0.2), [0.3, 0.9, 0.4, 1], vec(0, 45, 0))],
            position=vec(0, 2.4, 0), active=False),
    ]


def search_sphere():
    """Radius 1, scaled to the held weapon's search distance. It has its own kinematic body, so what it
    meets is its own business and never reaches the trigger system on the root; it sits on the trigger
    layer, so enemy sight rays aimed at the soldier pass it."""
    return obj("SearchSphere", [
        {"type": "SphereCollider", "isTrigger": True, "radius": 1},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "PlayerSearchSphere", "_searchCollider": "Player/SearchSphere#SphereCollider",
         "_searchSprite": "Player/SearchSphere/SearchCircle#SpriteRenderer"},
    ], [obj("SearchCircle", [{"type": "SpriteRenderer", "color": [1, 1, 1, 0.12], "size": vec(2, 2)}],
            position=vec(0, 0.03, 0), rotation=vec(90, 0, 0))], layer="Trigger")


def point_lists():
    fields = {}
    for category in CATEGORIES:
        title = category.capitalize()
        for kind, suffix in (("Spawn", "Hand"), ("Idle", "Idle"), ("Move", "Move")):
            # One point serves every model number of the category.
            hand = "Player/Model/Hands/%sHand" % title
            point = hand if suffix == "Hand" else "%s/%s%s" % (hand, title, suffix)
            fields["_%s%sPoints" % (category, kind)] = [point] * MODELS_PER_CATEGORY
    return fields


def health_system():
    canvas = "Player/HealthCanvas"
    fields = {
        "type": "PlayerHealthSystem",
        "_healthCanvas": canvas,
        "_healthCanvasDefaultScale": 0.06,
        "_colliderForEnemySearch": "Player/TriggerVolume#CapsuleCollider",
        "_colliderForSolidWalls": "Player#CapsuleCollider",
        "_healthBarPanel": canvas + "/HealthBarPanel",
        "_healthBarFiller": canvas + "/HealthBarPanel/HealthBar/HealthFiller#Image",
        "_shieldBarPanel": canvas + "/ShieldBarPanel",
        "_shieldBase": canvas + "/ShieldBase",
        "_shieldBars": [canvas + "/ShieldBarPanel/ShieldBar%d" % i for i in range(5)],
        "_shieldFillers": [canvas + "/ShieldBarPanel/ShieldBar%d/Filler#Image" % i for i in range(5)],
        "_shieldFillerColors": SHIELD_COLORS,
        "_abilityShield": "Player/AbilityShield",
        "_bodyPart": "Player/Model#Rigidbody",
        "_colliderParts": ["Player/Model#BoxCollider"],
        "_ragdollBodies": ["Player/Model#Rigidbody"],
    }
    for field, name, *_ in ARMOR:
        fields[field] = ["Player/Model/Armor/" + name]
    return fields


def player():
    shot = {"type": "PlayerShotSystem"}
    shot.update(point_lists())
    shot["_weaponRagdollForce"] = RAGDOLL_FORCE
    components = [
        # Drag brings the body to rest once the finger is lifted and the velocity is no longer set.
        {"type": "Rigidbody", "mass": 1, "useGravity": False, "freezeRotation": True, "drag": 5},
        # The body that walls stop, its foot just above the floor.
        {"type": "CapsuleCollider", "radius": 0.35, "height": 1.8, "center": vec(0, 0.95, 0)},
        {"type": "Animator", "controller": "animations/player.json"},
        {"type": "AudioSource"},
        {"type": "PlayerMovement", "_targetPointer": "Player/TargetPointer", "_playerModel": "Player/Model",
         "_playerPointer": "Player/PlayerPointer", "_finishArrow": "Player/FinishArrow",
         "_movementSpeed": 250, "_rotateSpeed": 0.3},
        # Enemies (layer 2) and walls (layer 5) stop the rays.
        {"type": "PlayerEnemiesSearcher", "_searchedLayer": (1 << 2) | (1 << 5), "_searchDelay": 0.1,
         "_searchDistanceWithAngle": 1.5},
        shot,
        {"type": "PlayerAccuracySystem", "_moveSystem": "Player#PlayerMovement",
         "_shotSystem": "Player#PlayerShotSystem", "SpeedKoef": 70, "DistanceKoef": 250},
        health_system(),
        {"type": "PlayerMeleeSystem", "_currentWeapon": "Player/Model/Knife", "_audiosource": "Player#AudioSource",
         "_meleeHit": "sounds/melee_hit.wav", "_attackTime": 0.8},
        {"type": "PlayerAnimationSystem", "_animator": "Player#Animator"},
        {"type": "PlayerTriggerSystem"},
        {"type": "PlayerLookSystem",
         "_characterSkins": ["Player/Model/%s#SkinnedMeshRenderer" % s[0] for s in SKINS]},
        # The play-testing walk: its agent is switched on only in a scene that plays itself, and leaves the
        # turning to the soldier's own aim.
        {"type": "NavMeshAgent", "enabled": False, "speed": 3.5, "stoppingDistance": 4, "radius": 0.35,
         "updateRotation": False},
        {"type": "PlayerNavMeshTestSystem", "_nav": "Player#NavMeshAgent"},
    ]
    children = [model()] + markers() + [
        # What pickups, enemy bullets, lines and enemies in melee reach touch; enemies' sight finds it. It
        # reaches below the feet, because sight rays run at the height of the objects' origins (the floor).
        obj("TriggerVolume", [{"type": "CapsuleCollider", "isTrigger": True, "radius": 0.45, "height": 2.1,
                               "center": vec(0, 0.8, 0)}], tag="Player", layer="Player"),
        search_sphere(),
        # The extra shield of a hero ability: a solid bubble, because enemy bullets are triggers, on a layer
        # that meets only them, on a body of its own apart from the soldier's.
        obj("AbilityShield", [mesh("Sphere", vec(2.4, 2.4, 2.4), [0.4, 0.75, 1, 0.3], vec(0, 1, 0)),
                              {"type": "SphereCollider", "radius": 1.2, "center": vec(0, 1, 0)},
                              {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                              {"type": "AbilityShield", "_lifes": 3}],
            active=False, layer="AbilityShield"),
        {"prefab": "prefabs/player/health_canvas.json", "name": "HealthCanvas", "position": vec(0, 2.5, 0)},
    ]
    return obj("Player", components, children, tag="Player", layer="Player")


# ------------------------------------------------------------------------------------- files

NUMBER_LIST = re.compile(r"\[\s*(-?[\d.e+-]+(?:,\s*-?[\d.e+-]+)*)\s*\]")


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    text = json.dumps(data, indent=2)
    # Vectors and colours on one line each.
    text = NUMBER_LIST.sub(lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]", text)
    path.write_text(HEADER + text + "\n")


def main():
    write(ROOT / "prefabs" / "player" / "player.json", player())


if __name__ == "__main__":
    main()
