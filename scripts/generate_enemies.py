#!/usr/bin/env python3
"""Writes the enemy content: the bandit variants, the boss, the money and experience pickups, the hit
effects and the health bar's shield icon.

Every enemy is one root object that carries its body colliders, its kinematic body, its navigation agent
and all of its systems, with the parts those systems point at as children: the turning model (alternative
bodies built from primitives, hand anchors and holds for every weapon category, armour, helmet and ragdoll
parts), the blood point, the floating health bar, the two markers, and the search and friend zones on
objects of their own. Sight and alert rays run at the root's height (the floor), so the body colliders
reach below it.

Run from anywhere: scripts/generate_enemies.py [FOLDER]. The output is committed; edit this script, not
the files.
"""

import json
import pathlib
import sys

ROOT = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "content"
HEADER = "// Written by scripts/generate_enemies.py; change the script and run it again.\n"

# Layer numbers of content/settings/layers.json: sight and friend-alert rays hit the player, enemies and
# walls, never the zones (Trigger) or the fallen (Ragdoll).
PLAYER, ENEMY, WALL = 1, 2, 5
SIGHT_MASK = (1 << PLAYER) | (1 << ENEMY) | (1 << WALL)

# Category field prefix, model count: hold lists are indexed by model number - 1.
CATEGORIES = [("pistol", 9), ("shotgun", 9), ("uzi", 9), ("auto", 9), ("rifle", 9), ("machine", 4)]
WEAPON_TYPES = {"Pistol": 0, "Shotgun": 1, "Semi": 2, "Auto": 3, "Rifle": 4, "Machine": 5}
# Where each category sits in the hands (anchor), relaxed at the side (idle) and raised to fire (combat).
HOLDS = {
    "pistol": ((0.3, 1.15, 0.35), (0.05, -0.35, 0.05), (0, 0.15, 0.2)),
    "shotgun": ((0.22, 1.1, 0.3), (0.05, -0.3, 0), (0, 0.2, 0.15)),
    "uzi": ((0.28, 1.12, 0.33), (0.05, -0.32, 0.05), (0, 0.16, 0.18)),
    "auto": ((0.22, 1.1, 0.3), (0.05, -0.3, 0), (0, 0.2, 0.15)),
    "rifle": ((0.22, 1.12, 0.3), (0.05, -0.3, 0), (0, 0.22, 0.12)),
    "machine": ((0.25, 0.95, 0.35), (0, -0.15, 0), (0, 0.1, 0.1)),
}


def r(v):
    return round(v, 4)


def vec(*v):
    return [r(x) for x in v]


def color(rgb, a=1.0):
    return vec(*rgb, a)


def mesh(name, shape, size, pos, rgb, rot=None):
    obj = {"name": name, "position": vec(*pos)}
    if rot:
        obj["rotation"] = vec(*rot)
    obj["components"] = [{"type": "MeshRenderer", "shape": shape, "size": vec(*size), "color": color(rgb)}]
    return obj


def loose_piece(name, shape, size, pos, rgb, active=True):
    """An armour or helmet piece: drawn on the body until it is thrown off, when the health system
    switches its collider on and lets its body fall."""
    obj = mesh(name, shape, size, pos, rgb)
    if not active:
        obj["active"] = False
    obj["layer"] = "Ragdoll"
    obj["components"] += [
        {"type": "BoxCollider", "enabled": False, "size": vec(*size)},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False, "mass": 0.5},
    ]
    return obj


# ------------------------------------------------------------------------------------------ bodies

class Look:
    """A bandit body: proportions and colours."""

    def __init__(self, name, skin, shirt, trousers, height=1.0, width=1.0, extra=None):
        self.name, self.skin, self.shirt, self.trousers = name, skin, shirt, trousers
        self.height, self.width, self.extra = height, width, extra


def body(look):
    h, w = look.height, look.width
    parts = [
        mesh("Legs", "Box", (0.42 * w, 0.8 * h, 0.26 * w), (0, 0.4 * h, 0), look.trousers),
        mesh("Torso", "Box", (0.5 * w, 0.62 * h, 0.3 * w), (0, 1.11 * h, 0), look.shirt),
        mesh("Head", "Sphere", (0.26, 0.28, 0.26), (0, 1.6 * h, 0), look.skin),
        mesh("LeftArm", "Capsule", (0.13, 0.62 * h, 0.13), (-0.33 * w, 1.1 * h, 0), look.shirt),
        mesh("RightArm", "Capsule", (0.13, 0.62 * h, 0.13), (0.33 * w, 1.1 * h, 0.1), look.shirt,
             (-35, 0, 0)),
    ]
    if look.extra == "bandana":
        parts.append(mesh("Bandana", "Box", (0.27, 0.08, 0.27), (0, 1.66 * h, 0), (0.7, 0.12, 0.1)))
    elif look.extra == "cap":
        parts.append(mesh("Cap", "Cylinder", (0.29, 0.08, 0.29), (0, 1.72 * h, 0.02), (0.15, 0.17, 0.2)))
    elif look.extra == "mask":
        parts.append(mesh("Mask", "Box", (0.22, 0.12, 0.06), (0, 1.57 * h, 0.12), (0.05, 0.05, 0.05)))
    elif look.extra == "coat":
        parts.append(mesh("Coat", "Box", (0.54 * w, 0.5 * h, 0.32 * w), (0, 0.7 * h, 0), look.shirt))
    return {"name": look.name, "children": parts}


def holds(prefix):
    """One hand anchor per category with its idle and combat holds; every model of the category shares
    them."""
    anchor, idle, combat = HOLDS[prefix]
    name = prefix.capitalize() + "Hand"
    return {"name": name, "position": vec(*anchor), "children": [
        {"name": "Idle", "position": vec(*idle)},
        {"name": "Combat", "position": vec(*combat)},
    ]}


def hold_fields(model_path):
    fields = {}
    for prefix, models in CATEGORIES:
        hand = f"{model_path}/{prefix.capitalize()}Hand"
        fields[f"_{prefix}Points"] = [hand] * models
        fields[f"_{prefix}IdlePoints"] = [hand + "/Idle"] * models
        fields[f"_{prefix}WalkPoints"] = [hand + "/Combat"] * models
    return fields


def ragdoll(height):
    """Hips, chest and head: kinematic with their colliders off while the enemy lives."""
    def part(name, size, y):
        return {"name": name, "position": vec(0, y * height, 0), "layer": "Ragdoll", "components": [
            {"type": "BoxCollider", "enabled": False, "size": vec(*size)},
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False, "mass": 10},
        ]}
    return {"name": "Ragdoll", "children": [
        part("Hips", (0.42, 0.4, 0.26), 0.6),
        part("Chest", (0.5, 0.5, 0.3), 1.15),
        part("Head", (0.26, 0.28, 0.26), 1.6),
    ]}


# ------------------------------------------------------------------------------------------ enemies

class Enemy:
    def __init__(self, file, name, weapon, looks, state="Rotate", armor=0, helmet=False, shield=False,
                 search=9, boss=False, speed=3.5):
        self.file, self.name, self.weapon, self.looks, self.state = file, name, weapon, looks, state
        self.armor, self.helmet, self.shield, self.search, self.boss = armor, helmet, shield, search, boss
        self.speed = speed


STEEL = (0.36, 0.38, 0.4)
KHAKI = (0.42, 0.4, 0.28)

BANDITS = [
    Enemy("bandit_thug", "BanditThug", "Pistol", [
        Look("Thug1", (0.86, 0.68, 0.55), (0.55, 0.2, 0.16), (0.2, 0.22, 0.3), extra="bandana"),
        Look("Thug2", (0.6, 0.42, 0.3), (0.3, 0.34, 0.22), (0.18, 0.18, 0.2), 1.04, extra="cap"),
        Look("Thug3", (0.93, 0.78, 0.66), (0.8, 0.78, 0.72), (0.28, 0.3, 0.38), 0.97),
    ]),
    Enemy("bandit_raider", "BanditRaider", "Shotgun", [
        Look("Raider1", (0.7, 0.52, 0.4), (0.36, 0.24, 0.14), (0.25, 0.2, 0.16), 1.02, 1.08, "mask"),
        Look("Raider2", (0.45, 0.32, 0.24), (0.2, 0.2, 0.22), (0.32, 0.28, 0.2), 1.0, 1.12, "bandana"),
    ], state="Patrol", armor=3),
    Enemy("bandit_gunner", "BanditGunner", "Auto", [
        Look("Gunner1", (0.82, 0.64, 0.5), (0.2, 0.3, 0.2), (0.16, 0.2, 0.14), 1.06, extra="cap"),
        Look("Gunner2", (0.66, 0.48, 0.36), (0.28, 0.26, 0.2), (0.14, 0.14, 0.14), 1.06, extra="mask"),
    ], armor=3, helmet=True),
    Enemy("bandit_guard", "BanditGuard", "Semi", [
        Look("Guard1", (0.9, 0.72, 0.6), (0.12, 0.14, 0.24), (0.1, 0.1, 0.14), 1.02, 1.04, "cap"),
        Look("Guard2", (0.55, 0.38, 0.28), (0.16, 0.18, 0.28), (0.1, 0.1, 0.14), 1.0, 1.04, "mask"),
    ], shield=True, helmet=True),
    Enemy("bandit_brute", "BanditBrute", "Machine", [
        Look("Brute1", (0.76, 0.58, 0.46), (0.3, 0.12, 0.1), (0.2, 0.16, 0.12), 1.12, 1.3, "coat"),
        Look("Brute2", (0.5, 0.36, 0.26), (0.18, 0.18, 0.18), (0.24, 0.22, 0.18), 1.1, 1.34, "bandana"),
    ], armor=6, helmet=True, speed=2.6),
]

# The boss sprays a sub-machine gun: more bullets than a bandit's pistol, but they scatter and hit soft,
# so the first level's pistol can win the duel (an assault rifle outgunned it).
BOSS = Enemy("boss", "Boss", "Semi", [
    Look("BossBody1", (0.8, 0.6, 0.48), (0.45, 0.08, 0.08), (0.12, 0.12, 0.12), 1.2, 1.3, "coat"),
    Look("BossBody2", (0.6, 0.44, 0.34), (0.1, 0.1, 0.1), (0.3, 0.3, 0.32), 1.18, 1.25, "mask"),
    Look("BossBody3", (0.92, 0.76, 0.64), (0.62, 0.5, 0.2), (0.2, 0.16, 0.1), 1.22, 1.35, "cap"),
], state="BossPatrol", armor=10, helmet=True, search=12, boss=True, speed=3)


def armour(e, height, width):
    out, armour_parts, helmet_parts = [], [], []
    if e.armor:
        out.append(loose_piece("ArmorBase", "Box", (0.54 * width, 0.5 * height, 0.34 * width),
                               (0, 1.12 * height, 0), KHAKI))
        plates = [("ArmorChest", (0.4, 0.22, 0.06), (0, 1.22, 0.18)),
                  ("ArmorBelly", (0.4, 0.18, 0.06), (0, 0.98, 0.18)),
                  ("ArmorBack", (0.44, 0.4, 0.06), (0, 1.12, -0.18)),
                  ("ArmorLeftShoulder", (0.16, 0.08, 0.2), (-0.3, 1.42, 0)),
                  ("ArmorRightShoulder", (0.16, 0.08, 0.2), (0.3, 1.42, 0))]
        for name, size, (x, y, z) in plates[:max(2, min(len(plates), e.armor))]:
            out.append(loose_piece(name, "Box", (size[0] * width, size[1], size[2]),
                                   (x * width, y * height, z * width), STEEL))
            armour_parts.append(name)
    if e.helmet:
        for name, shape, size, (x, y, z) in [("HelmetDome", "Sphere", (0.3, 0.2, 0.3), (0, 1.7, 0)),
                                             ("HelmetVisor", "Box", (0.26, 0.06, 0.08), (0, 1.64, 0.13))]:
            out.append(loose_piece(name, shape, size, (x, y * height, z), (0.22, 0.26, 0.2)))
            helmet_parts.append(name)
    return out, armour_parts, helmet_parts


def enemy(e):
    height = e.looks[0].height
    width = e.looks[0].width
    root = e.name
    model = "Model"
    pieces, armour_parts, helmet_parts = armour(e, height, width)
    model_children = [body(look) for look in e.looks]
    model_children += [holds(prefix) for prefix, _ in CATEGORIES]
    model_children += pieces
    if e.shield:
        model_children.append({
            "name": "HandShield", "active": False, "position": vec(-0.25, 0.95, 0.45), "layer": "Ragdoll",
            "components": [
                {"type": "MeshRenderer", "shape": "Box", "size": [0.7, 1.3, 0.06], "color": color(STEEL)},
                {"type": "BoxCollider", "size": [0.7, 1.3, 0.06]},
                {"type": "Rigidbody", "isKinematic": True, "useGravity": False, "mass": 4}]})
    model_children.append(ragdoll(height))

    bar_y = 2.0 * height + 0.3
    children = [
        {"name": model, "children": model_children},
        {"name": "BloodPoint", "position": vec(0, 1.2 * height, 0)},
        # A floating bar in the world: a frame, a red fill that shrinks toward its left end as health
        # goes, and a row of shield icons laid out by a grid.
        {"name": "HealthBar", "position": vec(0, bar_y, 0), "children": [
            {"name": "Frame", "components": [
                {"type": "SpriteRenderer", "color": [0.05, 0.05, 0.05, 0.8], "size": [1.04, 0.14]}]},
            {"name": "Fill", "position": [0, 0, -0.01], "components": [
                {"type": "SpriteRenderer", "color": [0.85, 0.12, 0.1, 1], "size": [1, 0.1],
                 "fillMethod": "Horizontal"}]},
        ]},
        {"name": "ShieldRow", "position": vec(0, bar_y + 0.17, 0), "components": [
            {"type": "RectTransform", "size": [1.08, 0.36]},
            {"type": "GridLayoutGroup", "cellSize": [0.12, 0.12], "spacing": [0.02, 0.02],
             "constraintCount": 9}]},
        {"name": "Attention", "active": False, "position": vec(0, bar_y + 0.6, 0), "components": [
            {"type": "MeshRenderer", "shape": "Sphere", "size": [0.22, 0.22, 0.22],
             "color": [1, 0.8, 0.1, 1], "castShadow": False}]},
        {"name": "Spotted", "active": False, "position": vec(0, bar_y + 0.6, 0), "components": [
            {"type": "MeshRenderer", "shape": "Box", "size": [0.1, 0.4, 0.1], "color": [0.95, 0.1, 0.1, 1],
             "castShadow": False}]},
        zone("SearchZone", "EnemySearchZone", e.search, {}),
        zone("FriendZone", "EnemyFriendZone", 10, {"_me": root}),
    ]
    movement = {"type": "EnemyMovementSystem", "State": e.state, "_enemyModel": model, "_agent": ".#NavMeshAgent",
                "_searchedLayer": SIGHT_MASK, "_indicatorAttention": "Attention", "_indicatorSpotted": "Spotted"}
    if e.state == "Patrol":
        children.append({"name": "PatrolEnd", "position": [0, 0, 6]})
        movement["_targetPoint"] = "PatrolEnd"
    if e.boss:
        children.append({"name": "BossPath", "children": [
            {"name": f"Point{i + 1}", "position": vec(*p)}
            for i, p in enumerate([(0, 0, 6), (6, 0, 6), (6, 0, 0), (0, 0, 0)])]})
        children.append({"name": "HidePoints", "children": [
            {"name": f"Hide{i + 1}", "position": vec(*p)} for i, p in enumerate([(-7, 0, -4), (7, 0, -4)])]})
        children.append({"prefab": "prefabs/enemies/boss_phrase_canvas.json", "name": "BossPhraseCanvas",
                         "position": vec(0, bar_y + 0.9, 0)})
        movement["_pathsContainer"] = "BossPath"
        movement["_hidePointsContainer"] = "HidePoints"

    shot = {"type": "EnemyShotSystem", "EnemyWeapon": WEAPON_TYPES[e.weapon],
            "_enemiesWeapons": [f"@prefabs/weapons/{prefix}_1.json#Weapon" for prefix, _ in CATEGORIES]}
    shot.update(hold_fields(model))
    health = {"type": "EnemyHealthSystem",
              "_moneyPrefab": "@prefabs/pickups/money.json", "_expPrefab": "@prefabs/pickups/exp.json",
              "_armorParticle": "@prefabs/enemies/armor_hit.json",
              "_bloodParticle": "@prefabs/enemies/blood_red.json",
              "_greenBloodParticle": "@prefabs/enemies/blood_green.json",
              "_bloodStartPoint": "BloodPoint", "_audiosource": ".#AudioSource",
              "_healthbarCanvas": "HealthBar", "_shieldContainer": "ShieldRow",
              "_shieldIconPrefab": "@prefabs/enemies/shield_icon.json",
              "_healthbarFiller": "HealthBar/Fill#SpriteRenderer",
              "_armorParts": [f"{model}/{p}" for p in armour_parts],
              "_helmetParts": [f"{model}/{p}" for p in helmet_parts],
              "_bodyPart": f"{model}/Ragdoll/Hips#Rigidbody",
              "_colliderParts": [f"{model}/Ragdoll/{p}#BoxCollider" for p in ("Hips", "Chest", "Head")],
              "_rigidbodyParts": [f"{model}/Ragdoll/{p}#Rigidbody" for p in ("Hips", "Chest", "Head")]}
    if e.armor:
        health["_armorBase"] = f"{model}/ArmorBase"
    if e.shield:
        health["UseShield"] = True
        health["_shieldInHand"] = f"{model}/HandShield"
    boss = []
    if e.boss:
        boss = [{"type": "EnemyBossBehaviourSystem", "_bossPhraseCanvas": "BossPhraseCanvas#BossPhraseCanvas",
                 "_currentBossSkinNumber": 1, "_bossSkinMeshes": [f"{model}/{look.name}" for look in e.looks]}]
    animation = {"type": "EnemyAnimationSystem", "_animator": ".#Animator"}
    if not e.boss:
        animation["_banditMeshes"] = [f"{model}/{look.name}" for look in e.looks]

    components = [
        # The enemy's one own collider: solid, so it blocks the soldier and sight, and the player's bullets
        # (triggers) report entering it; death switches it off, leaving only the ragdoll.
        {"type": "CapsuleCollider", "radius": r(0.45 * width), "height": r(2.3 * height),
         "center": vec(0, 0.4 * height, 0)},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False, "mass": 70},
        {"type": "NavMeshAgent", "speed": e.speed, "angularSpeed": 360, "acceleration": 10,
         "stoppingDistance": 0.5, "radius": r(0.4 * width), "height": r(1.8 * height)},
        {"type": "Animator", "controller": "animations/enemy.json"},
        {"type": "AudioSource"},
        movement,
        {"type": "EnemySearchPlayer", "_searchedLayer": SIGHT_MASK, "_searchDelay": 0.5},
        shot,
        animation,
        health,
        *boss,
        # Last: the hub holds every other part.
        {"type": "EnemySystemHolder", "AnimationSystem": ".#EnemyAnimationSystem",
         "MovementSystem": ".#EnemyMovementSystem", "SearchSystem": ".#EnemySearchPlayer",
         "ShotSystem": ".#EnemyShotSystem", "HealthSystem": ".#EnemyHealthSystem",
         "SearchZone": "SearchZone#EnemySearchZone", "FriendsZone": "FriendZone#EnemyFriendZone",
         "IsBoss": e.boss},
    ]
    return {"name": root, "tag": "Enemy", "layer": "Enemy", "components": components, "children": children}


def zone(name, kind, radius, extra):
    """A trigger sphere on its own object and kinematic body, on a layer no ray looks at; its component
    switches the sphere on after its start delay."""
    fields = {"type": kind, "_collider": f"{name}#SphereCollider"}
    fields.update(extra)
    return {"name": name, "layer": "Trigger", "components": [
        {"type": "SphereCollider", "isTrigger": True, "radius": radius, "enabled": False},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        fields]}


# ------------------------------------------------------------------------------ pickups and effects

def pickup(name, tag, shape, size, rgb):
    return {"name": name, "tag": tag, "layer": "Trigger", "components": [
        {"type": "SphereCollider", "isTrigger": True, "radius": 0.5},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False}],
        "children": [mesh("Look", shape, size, (0, 0.1, 0), rgb)]}


def effect(name, rgb, duration, rate):
    return {"name": name, "components": [
        {"type": "ParticleEffect", "playOnAwake": True, "color": color(rgb), "duration": duration, "rate": rate}]}


SHIELD_ICON = {"name": "ShieldIcon", "components": [
    {"type": "SpriteRenderer", "color": [0.55, 0.75, 0.95, 1], "size": [0.11, 0.11]}]}


def files():
    out = {f"prefabs/enemies/{e.file}.json": enemy(e) for e in BANDITS}
    out["prefabs/enemies/boss.json"] = enemy(BOSS)
    out["prefabs/enemies/blood_red.json"] = effect("BloodRed", (0.6, 0.02, 0.02), 0.5, 60)
    out["prefabs/enemies/blood_green.json"] = effect("BloodGreen", (0.2, 0.65, 0.1), 0.5, 60)
    out["prefabs/enemies/armor_hit.json"] = effect("ArmorHit", (1, 0.85, 0.4), 0.25, 80)
    out["prefabs/enemies/shield_icon.json"] = SHIELD_ICON
    out["prefabs/pickups/money.json"] = pickup("Money", "Money", "Cylinder", (0.35, 0.06, 0.35), (0.95, 0.75, 0.2))
    out["prefabs/pickups/exp.json"] = pickup("Exp", "Exp", "Sphere", (0.3, 0.3, 0.3), (0.25, 0.6, 1.0))
    return out


def main():
    for path, content in files().items():
        target = ROOT / path
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(HEADER + json.dumps(content, indent=2) + "\n")


if __name__ == "__main__":
    main()
