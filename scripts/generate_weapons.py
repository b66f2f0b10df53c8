#!/usr/bin/env python3
"""Writes the weapon content: one stat record and one prefab per model (nine per category, four machine
guns), the two bullet templates and the skin materials.

Every model is a composite of primitives, built from its category's silhouette with proportions and
features that change from model to model, so no two look alike. Stats rise along a category: a later
model hits harder, fires or reloads faster and misses less, as its price and unlock level rise.

Run from anywhere: scripts/generate_weapons.py [FOLDER]. The output is committed; edit this script, not the
files.
"""

import json
import math
import pathlib
import re
import sys

# The content folder, or another folder given on the command line (a test compares the two).
ROOT = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "content"
HEADER = "// Written by scripts/generate_weapons.py; change the script and run it again.\n"

# Category, enum name, file prefix, object name prefix, model count.
CATEGORIES = [
    ("Pistol", "pistol", "Pistol", 9),
    ("Shotgun", "shotgun", "Shotgun", 9),
    ("Semi", "uzi", "Uzi", 9),
    ("Auto", "auto", "Auto", 9),
    ("Rifle", "rifle", "Rifle", 9),
    ("Machine", "machine", "Machine", 4),
]

NAMES = {
    "Pistol": ["Wasp", "Hornet", "Jackal", "Marlin", "Warden", "Cobra", "Bulldog", "Viper", "Basilisk"],
    "Shotgun": ["Breaker", "Twin Fang", "Mauler", "Stampede", "Double Down", "Razorback", "Thresher",
                "Twin Hammer", "Cyclone"],
    "Semi": ["Buzz", "Stinger", "Swarm", "Ripper", "Needle", "Tempest", "Fury", "Whisper", "Hurricane"],
    "Auto": ["Ranger", "Striker", "Vanguard", "Sentinel", "Outrider", "Warhound", "Centurion",
             "Tundra", "Paladin"],
    "Rifle": ["Longshot", "Heron", "Falcon", "Osprey", "Kestrel", "Harrier", "Peregrine", "Condor",
              "Eagle Eye"],
    "Machine": ["Anvil", "Juggernaut", "Colossus", "Maelstrom"],
}

# Stats of the first and last model of each category; models in between are spread evenly, with a
# small lean per model (toward damage or toward rate) so neighbours also play differently. Damage is on
# the scale of the soldier's health (5) and shield points (3 per armour level): an enemy bullet takes a
# fraction of one. An enemy sees half its weapon's search distance, the soldier the whole of its own.
STATS = {
    #           damage      fireRate     speed     magazine  pellets  reload      accuracy    shake       search    spread
    "Pistol": dict(Damage=(1, 2.6), FireRate=(0.45, 0.30), BulletSpeed=(40, 50), MagazineSize=(8, 15),
                   BulletPerShot=(1, 1), ReloadingDelay=(1.2, 0.95), Accuracy=(0.6, 0.38),
                   ShakeAmplitude=(0.3, 0.5), SearchDistance=(12, 14), SpreadAngle=(0, 0)),
    "Shotgun": dict(Damage=(0.6, 1.4), FireRate=(0.95, 0.65), BulletSpeed=(35, 42), MagazineSize=(5, 9),
                    BulletPerShot=(5, 8), ReloadingDelay=(1.9, 1.4), Accuracy=(1.0, 0.8),
                    ShakeAmplitude=(0.8, 1.1), SearchDistance=(8, 10), SpreadAngle=(32, 24)),
    "Semi": dict(Damage=(0.6, 1.4), FireRate=(0.13, 0.08), BulletSpeed=(40, 48), MagazineSize=(25, 40),
                 BulletPerShot=(1, 1), ReloadingDelay=(1.5, 1.15), Accuracy=(0.9, 0.6),
                 ShakeAmplitude=(0.2, 0.3), SearchDistance=(11, 13), SpreadAngle=(0, 0)),
    "Auto": dict(Damage=(1, 2.2), FireRate=(0.17, 0.11), BulletSpeed=(50, 60), MagazineSize=(25, 40),
                 BulletPerShot=(1, 1), ReloadingDelay=(1.8, 1.4), Accuracy=(0.6, 0.4),
                 ShakeAmplitude=(0.35, 0.5), SearchDistance=(14, 17), SpreadAngle=(0, 0)),
    "Rifle": dict(Damage=(4.5, 11), FireRate=(1.3, 0.9), BulletSpeed=(80, 95), MagazineSize=(5, 10),
                  BulletPerShot=(1, 1), ReloadingDelay=(2.2, 1.8), Accuracy=(0.2, 0.1),
                  ShakeAmplitude=(1.2, 1.5), SearchDistance=(20, 25), SpreadAngle=(0, 0)),
    "Machine": dict(Damage=(1.2, 2), FireRate=(0.09, 0.07), BulletSpeed=(50, 56), MagazineSize=(80, 150),
                    BulletPerShot=(1, 1), ReloadingDelay=(3.5, 3.0), Accuracy=(1.0, 0.7),
                    ShakeAmplitude=(0.5, 0.7), SearchDistance=(14, 16), SpreadAngle=(0, 0)),
}
INTEGER_STATS = {"MagazineSize", "BulletPerShot"}

# Skin index 0 to 5: the owned-skin mask has one decimal digit per skin. Low resolution in levels, high
# resolution (a touch of sheen) in the hub.
SKINS = [
    ("gunmetal", [0.30, 0.32, 0.34]),
    ("desert", [0.72, 0.60, 0.42]),
    ("arctic", [0.88, 0.90, 0.92]),
    ("crimson", [0.62, 0.10, 0.12]),
    ("cobalt", [0.14, 0.30, 0.70]),
    ("gold", [0.85, 0.68, 0.22]),
]
PARTS = {  # the parts a skin does not repaint
    "metal": [0.12, 0.12, 0.13],
    "polymer": [0.08, 0.08, 0.08],
    "wood": [0.42, 0.26, 0.14],
    "optic": [0.05, 0.07, 0.10],
    "accent": [0.20, 0.22, 0.20],
    "laser": [0.90, 0.10, 0.10],
}


def r(v):
    return round(v, 4)


def vec(*v):
    return [r(x) for x in v]


def material(name):
    return f"materials/weapons/{name}.json"


class Model:
    """Child objects of one gun: each a primitive with its material, painted by a skin or not."""

    def __init__(self):
        self.children = []
        self.painted = []
        self.names = set()

    def part(self, name, shape, size, pos, rot=None, paint=False, mat="metal", into=None):
        assert name not in self.names, name
        self.names.add(name)
        obj = {"name": name, "position": vec(*pos)}
        if rot:
            obj["rotation"] = vec(*rot)
        obj["components"] = [{
            "type": "MeshRenderer", "shape": shape, "size": vec(*size),
            "materials": [material("skin_gunmetal_low" if paint else mat)]}]
        (into if into is not None else self.children).append(obj)
        if paint:
            self.painted.append(name)
        return obj

    # Barrels and other round parts lie along z: a cylinder stands along y, so turn it.
    def tube(self, name, radius, length, center, paint=False, mat="metal", into=None):
        return self.part(name, "Cylinder", (radius * 2, length, radius * 2), center, (90, 0, 0), paint, mat,
                         into)


def lerp(a, b, t):
    return a + (b - a) * t


# ------------------------------------------------------------------------------------- silhouettes
# Each returns the muzzle's z and the points the attachments sit on: (top, under, muzzle, magazine, side).

def pistol(m, i):
    t = i / 8
    length = lerp(0.17, 0.27, t)
    revolver = i in (4, 8)
    height = 0.045 + 0.004 * (i % 3)
    if revolver:
        m.part("Frame", "Box", (0.034, 0.05, length * 0.45), (0, 0.01, -length * 0.1), paint=True)
        m.tube("Drum", 0.032 + 0.003 * (i // 4), 0.055, (0, 0.02, length * 0.12), mat="metal")
        m.tube("Barrel", 0.012, length * 0.75, (0, 0.035, length * 0.5))
        m.part("BarrelRib", "Box", (0.012, 0.012, length * 0.7), (0, 0.05, length * 0.5), paint=True)
        m.part("Hammer", "Box", (0.01, 0.025, 0.015), (0, 0.045, -length * 0.33), (-30, 0, 0))
        muzzle = length * 0.88
        top = (0, 0.065, length * 0.3)
    else:
        m.part("Frame", "Box", (0.034, 0.03, length * 0.9), (0, 0, length * 0.05), mat="polymer")
        m.part("Slide", "Box", (0.038, height, length), (0, height / 2 + 0.015, length * 0.05), paint=True)
        m.tube("Barrel", 0.011, 0.02 + 0.01 * (i % 2), (0, height / 2 + 0.015, length * 0.55 + 0.01))
        if i % 3 == 2:
            m.part("Hammer", "Box", (0.01, 0.02, 0.012), (0, height + 0.02, -length * 0.45), (-25, 0, 0))
        if i >= 6:
            m.part("Compensator", "Box", (0.04, height * 0.9, 0.035),
                   (0, height / 2 + 0.015, length * 0.55 + 0.03), paint=True)
        muzzle = length * 0.55 + (0.06 if i >= 6 else 0.03)
        top = (0, height + 0.03, 0)
    m.part("Grip", "Box", (0.032, 0.11 + 0.005 * (i % 4), 0.05), (0, -0.065, -length * 0.32), (-14 - i, 0, 0),
           paint=not revolver, mat="wood")
    m.part("TriggerGuard", "Box", (0.008, 0.03, 0.045), (0, -0.025, -length * 0.08))
    return muzzle, dict(top=top, under=(0, -0.03, length * 0.3), muzzle=(0, 0.035, muzzle),
                        magazine=(0, -0.13, -length * 0.34), side=(0.025, 0.02, length * 0.1))


def shotgun(m, i):
    t = i / 8
    barrel = lerp(0.5, 0.78, t)
    double = i in (1, 4, 7)
    m.part("Receiver", "Box", (0.055, 0.075, 0.2 + 0.01 * (i % 3)), (0, 0, 0), paint=True)
    if double:
        for side, x in (("Left", -0.017), ("Right", 0.017)):
            m.tube("Barrel" + side, 0.016, barrel, (x, 0.015, 0.1 + barrel / 2))
        m.part("Rib", "Box", (0.012, 0.01, barrel), (0, 0.035, 0.1 + barrel / 2))
        m.part("Forend", "Box", (0.05, 0.04, barrel * 0.35), (0, -0.015, 0.2 + barrel * 0.15),
               paint=True, mat="wood")
    else:
        m.tube("Barrel", 0.018, barrel, (0, 0.015, 0.1 + barrel / 2))
        m.tube("Tube", 0.014, barrel * 0.75, (0, -0.02, 0.1 + barrel * 0.375))
        m.part("Pump", "Box", (0.05, 0.045, 0.14 + 0.01 * (i % 4)), (0, -0.02, 0.18 + barrel * 0.25),
               paint=True, mat="polymer")
    if i == 8:
        m.tube("Drum", 0.07, 0.07, (0, -0.08, 0.02), paint=True)
    elif i in (5, 6):
        m.part("Magazine", "Box", (0.04, 0.12, 0.07), (0, -0.09, 0.03), (10, 0, 0), mat="polymer")
    stock_len = 0.26 + 0.02 * (i % 3)
    m.part("Stock", "Box", (0.045, 0.09 - 0.01 * (i % 2), stock_len), (0, -0.025, -0.1 - stock_len / 2),
           (6, 0, 0), paint=True, mat="wood")
    m.part("Grip", "Box", (0.035, 0.09, 0.045), (0, -0.07, -0.07), (-20, 0, 0), mat="polymer")
    if i >= 3:
        m.part("Bead", "Sphere", (0.012, 0.012, 0.012), (0, 0.04, 0.1 + barrel - 0.01))
    muzzle = 0.1 + barrel
    return muzzle, dict(top=(0, 0.055, 0.02), under=(0, -0.05, 0.1 + barrel * 0.55),
                        muzzle=(0, 0.015, muzzle), magazine=(0, -0.09, 0.0), side=(0.035, 0.0, 0.05))


def semi(m, i):
    t = i / 8
    body = lerp(0.2, 0.32, t)
    m.part("Receiver", "Box", (0.05, 0.07 + 0.005 * (i % 3), body), (0, 0, 0), paint=True)
    m.tube("Barrel", 0.013, 0.06 + 0.01 * (i % 4), (0, 0.01, body / 2 + 0.03 + 0.005 * (i % 4)))
    if i % 2 == 0:  # the magazine in the grip
        m.part("Grip", "Box", (0.035, 0.16 + 0.01 * (i % 3), 0.045), (0, -0.1, -body * 0.05), (-5, 0, 0),
               mat="polymer")
        magazine = (0, -0.19, -body * 0.05)
    else:  # a forward magazine and a separate grip
        m.part("Grip", "Box", (0.035, 0.1, 0.045), (0, -0.07, -body * 0.3), (-15, 0, 0), mat="polymer")
        m.part("Magazine", "Box", (0.03, 0.15 + 0.01 * i, 0.04), (0, -0.1, body * 0.2), (8, 0, 0))
        magazine = (0, -0.19, body * 0.22)
    if 3 <= i <= 5:
        for side, x in (("Left", -0.02), ("Right", 0.02)):
            m.part("StockRod" + side, "Box", (0.008, 0.008, 0.2), (x, -0.01, -body / 2 - 0.1))
        m.part("StockPad", "Box", (0.05, 0.08, 0.015), (0, -0.02, -body / 2 - 0.2), mat="polymer")
    elif i >= 6:
        m.part("Stock", "Box", (0.04, 0.07, 0.18), (0, -0.01, -body / 2 - 0.09), paint=True, mat="polymer")
    if i == 7:
        m.tube("Suppressor", 0.02, 0.16, (0, 0.01, body / 2 + 0.13), mat="polymer")
    if i % 3 == 1:
        m.part("Rail", "Box", (0.02, 0.012, body * 0.8), (0, 0.045, 0), mat="accent")
    muzzle = body / 2 + (0.21 if i == 7 else 0.065 + 0.01 * (i % 4))
    return muzzle, dict(top=(0, 0.055, 0), under=(0, -0.045, body * 0.35), muzzle=(0, 0.01, muzzle),
                        magazine=magazine, side=(0.03, 0.0, body * 0.1))


def auto(m, i):
    t = i / 8
    bullpup = i in (4, 8)
    receiver = lerp(0.3, 0.4, t)
    barrel = lerp(0.28, 0.38, t) - (0.08 if bullpup else 0)
    m.part("Receiver", "Box", (0.055, 0.085, receiver), (0, 0, 0), paint=True)
    m.part("Handguard", "Box", (0.05 + 0.005 * (i % 2), 0.06, barrel * 0.7),
           (0, 0.0, receiver / 2 + barrel * 0.35), paint=True, mat="polymer")
    m.tube("Barrel", 0.011, barrel, (0, 0.01, receiver / 2 + barrel / 2))
    mag_z = -receiver * 0.3 if bullpup else receiver * 0.15
    m.part("MagazineTop", "Box", (0.03, 0.09, 0.06), (0, -0.085, mag_z), (10, 0, 0))
    m.part("MagazineBottom", "Box", (0.03, 0.09, 0.06), (0, -0.16, mag_z + 0.03), (28 + 2 * i, 0, 0))
    grip_z = receiver * 0.2 if bullpup else -receiver * 0.2
    m.part("Grip", "Box", (0.035, 0.1, 0.045), (0, -0.08, grip_z), (-18, 0, 0), mat="polymer")
    if not bullpup:
        stock = 0.22 + 0.015 * (i % 4)
        m.part("Stock", "Box", (0.045, 0.08 + 0.01 * (i % 2), stock), (0, -0.02, -receiver / 2 - stock / 2),
               (4, 0, 0), paint=True, mat="polymer" if i % 2 else "wood")
    if i % 3 == 0:
        m.part("CarryHandle", "Box", (0.02, 0.035, receiver * 0.55), (0, 0.06, -receiver * 0.05), mat="metal")
    else:
        m.part("Rail", "Box", (0.022, 0.012, receiver * 0.9), (0, 0.048, 0), mat="accent")
    if i >= 5:
        m.part("FrontSight", "Box", (0.01, 0.04, 0.015), (0, 0.045, receiver / 2 + barrel * 0.65))
    muzzle = receiver / 2 + barrel
    return muzzle, dict(top=(0, 0.07, receiver * 0.05), under=(0, -0.04, receiver / 2 + barrel * 0.4),
                        muzzle=(0, 0.01, muzzle), magazine=(0, -0.2, mag_z + 0.04),
                        side=(0.035, 0.0, receiver / 2 + barrel * 0.3))


def rifle(m, i):
    t = i / 8
    receiver = lerp(0.3, 0.36, t)
    barrel = lerp(0.55, 0.8, t)
    m.part("Receiver", "Box", (0.05, 0.07, receiver), (0, 0, 0), paint=True)
    m.part("Stock", "Box", (0.05, 0.1 + 0.01 * (i % 3), 0.5 + 0.02 * (i % 4)), (0, -0.025, receiver * 0.1),
           (2, 0, 0), paint=True, mat="wood" if i % 2 == 0 else "polymer")
    m.tube("Barrel", 0.01 + 0.001 * (i % 3), barrel, (0, 0.015, receiver / 2 + barrel / 2))
    scope_len = 0.22 + 0.02 * (i % 5)
    m.tube("Scope", 0.02 + 0.002 * (i % 4), scope_len, (0, 0.08, 0), mat="optic")
    m.tube("ScopeLens", 0.028 + 0.002 * (i % 4), 0.04, (0, 0.08, scope_len / 2), mat="optic")
    m.part("ScopeMount", "Box", (0.015, 0.03, 0.08), (0, 0.05, 0))
    m.part("Bolt", "Sphere", (0.025, 0.025, 0.025), (0.045, 0.02, -receiver * 0.2))
    m.part("Magazine", "Box", (0.03, 0.06 + 0.005 * i, 0.06), (0, -0.06, receiver * 0.1))
    m.part("Grip", "Box", (0.035, 0.09, 0.04), (0, -0.075, -receiver * 0.3), (-22, 0, 0), mat="polymer")
    if i % 2 == 1:
        m.part("MuzzleBrake", "Box", (0.035, 0.03, 0.05), (0, 0.015, receiver / 2 + barrel + 0.02))
    if i >= 5:
        for side, x in (("Left", -0.03), ("Right", 0.03)):
            m.part("Bipod" + side, "Box", (0.008, 0.16, 0.008), (x, -0.08, receiver / 2 + barrel * 0.5),
                   (0, 0, 20 if x > 0 else -20))
    muzzle = receiver / 2 + barrel + (0.045 if i % 2 == 1 else 0)
    return muzzle, dict(top=(0, 0.06, -receiver * 0.35), under=(0, -0.03, receiver / 2 + barrel * 0.3),
                        muzzle=(0, 0.015, muzzle), magazine=(0, -0.1, receiver * 0.1),
                        side=(0.035, 0.0, receiver / 2 + barrel * 0.15))


def machine(m, i):
    receiver = 0.38 + 0.04 * i
    barrel = 0.5 + 0.05 * i
    m.part("Receiver", "Box", (0.08, 0.11, receiver), (0, 0, 0), paint=True)
    m.part("Stock", "Box", (0.06, 0.1, 0.25), (0, -0.02, -receiver / 2 - 0.125), paint=True, mat="polymer")
    if i == 3:  # a rotary cluster of barrels
        for k in range(6):
            angle = k * 60
            x, y = 0.025 * math.cos(math.radians(angle)), 0.025 * math.sin(math.radians(angle))
            m.tube(f"Barrel{k + 1}", 0.008, barrel, (x, 0.01 + y, receiver / 2 + barrel / 2))
        m.tube("Hub", 0.04, 0.04, (0, 0.01, receiver / 2 + barrel * 0.8))
    else:
        m.tube("Barrel", 0.014, barrel, (0, 0.01, receiver / 2 + barrel / 2))
        m.tube("Shroud", 0.03 + 0.004 * i, barrel * 0.55, (0, 0.01, receiver / 2 + barrel * 0.3),
               paint=True)
    if i % 2 == 0:
        m.part("AmmoBox", "Box", (0.1, 0.12, 0.14), (-0.08, -0.07, receiver * 0.05), paint=True)
    else:
        m.part("AmmoDrum", "Cylinder", (0.16, 0.06, 0.16), (0, -0.12, receiver * 0.05))
    m.part("CarryHandle", "Box", (0.025, 0.05, 0.12), (0, 0.085, receiver * 0.1), mat="polymer")
    m.part("Grip", "Box", (0.04, 0.1, 0.05), (0, -0.09, -receiver * 0.3), (-15, 0, 0), mat="polymer")
    for side, x in (("Left", -0.04), ("Right", 0.04)):
        m.part("Bipod" + side, "Box", (0.01, 0.2, 0.01), (x, -0.1, receiver / 2 + barrel * 0.6),
               (0, 0, 18 if x > 0 else -18))
    muzzle = receiver / 2 + barrel
    return muzzle, dict(top=(0, 0.1, -receiver * 0.2), under=(0, -0.06, receiver / 2 + 0.05),
                        muzzle=(0, 0.01, muzzle), magazine=(0.08, -0.07, receiver * 0.05),
                        side=(0.05, 0.0, receiver * 0.3))


SILHOUETTES = {"Pistol": pistol, "Shotgun": shotgun, "Semi": semi, "Auto": auto, "Rifle": rifle,
               "Machine": machine}

# ------------------------------------------------------------------------------------- attachments
# One more attachment every five upgrade levels; the order differs by category, so each kind of gun
# grows into its own look.


def red_dot(m, p, into):
    m.part("Housing", "Box", (0.03, 0.03, 0.05), p, mat="optic", into=into)
    m.part("Glass", "Box", (0.024, 0.02, 0.004), (p[0], p[1] + 0.005, p[2] + 0.026), mat="laser", into=into)


def scope(m, p, into):
    m.tube("Tube", 0.02, 0.2, (p[0], p[1] + 0.02, p[2]), mat="optic", into=into)
    m.part("Mount", "Box", (0.012, 0.02, 0.06), p, into=into)


def laser(m, p, into):
    m.part("Box", "Box", (0.02, 0.02, 0.05), p, mat="accent", into=into)
    m.part("Dot", "Sphere", (0.008, 0.008, 0.008), (p[0], p[1], p[2] + 0.027), mat="laser", into=into)


def light(m, p, into):
    m.tube("Body", 0.014, 0.06, (p[0], p[1] - 0.01, p[2]), mat="polymer", into=into)
    m.tube("Lens", 0.017, 0.01, (p[0], p[1] - 0.01, p[2] + 0.035), mat="laser", into=into)


def suppressor(m, p, into):
    m.tube("Can", 0.02, 0.14, (p[0], p[1], p[2] + 0.07), mat="polymer", into=into)


def brake(m, p, into):
    m.part("Brake", "Box", (0.04, 0.03, 0.05), (p[0], p[1], p[2] + 0.025), mat="metal", into=into)
    m.part("Port", "Box", (0.05, 0.008, 0.01), (p[0], p[1] + 0.01, p[2] + 0.02), mat="polymer", into=into)


def extended_mag(m, p, into):
    m.part("Extension", "Box", (0.035, 0.07, 0.05), (p[0], p[1] - 0.02, p[2]), mat="metal", into=into)


def foregrip(m, p, into):
    m.part("Foregrip", "Box", (0.03, 0.08, 0.035), (p[0], p[1] - 0.04, p[2]), mat="polymer", into=into)


def side_rail(m, p, into):
    m.part("SideRail", "Box", (0.008, 0.02, 0.1), p, mat="accent", into=into)
    m.part("Flashlight", "Sphere", (0.02, 0.02, 0.02), (p[0] + 0.012, p[1], p[2] + 0.05), mat="laser",
           into=into)


# Kind and the point of the gun it sits on, in the order the upgrades show them.
UPGRADES = {
    "Pistol": [(laser, "under"), (red_dot, "top"), (extended_mag, "magazine"), (brake, "muzzle"),
               (side_rail, "side"), (suppressor, "muzzle")],
    "Shotgun": [(extended_mag, "magazine"), (red_dot, "top"), (light, "under"), (side_rail, "side"),
                (brake, "muzzle"), (laser, "under")],
    "Semi": [(red_dot, "top"), (foregrip, "under"), (extended_mag, "magazine"), (suppressor, "muzzle"),
             (side_rail, "side"), (laser, "under")],
    "Auto": [(red_dot, "top"), (foregrip, "under"), (brake, "muzzle"), (extended_mag, "magazine"),
             (side_rail, "side"), (scope, "top")],
    "Rifle": [(brake, "muzzle"), (extended_mag, "magazine"), (side_rail, "side"), (laser, "under"),
              (suppressor, "muzzle"), (foregrip, "under")],
    "Machine": [(red_dot, "top"), (brake, "muzzle"), (side_rail, "side"), (extended_mag, "magazine"),
                (light, "under"), (laser, "under")],
}


def attachments(m, category, points):
    used = {}
    refs = []
    for n, (build, where) in enumerate(UPGRADES[category], start=1):
        # A second attachment on the same point sits a little further along, so both show.
        shift = used.get(where, 0)
        used[where] = shift + 1
        p = list(points[where])
        if where in ("top", "under"):
            p[2] += 0.07 * shift
        elif where == "muzzle":
            p[2] += 0.05 * shift
        elif where == "side":
            p[0] += 0.015 * shift
        else:
            p[1] -= 0.05 * shift
        holder = {"name": f"Upgrade{n}", "active": False, "children": []}
        sub = Model()
        build(sub, p, holder["children"])
        m.children.append(holder)
        refs.append(f"Upgrade{n}")
    return refs


# ------------------------------------------------------------------------------------- files

NUMBER_LIST = re.compile(r"\[\s*(-?[\d.e+-]+(?:,\s*-?[\d.e+-]+)*)\s*\]")


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    text = json.dumps(data, indent=2)
    # Vectors and colours on one line each.
    text = NUMBER_LIST.sub(lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]", text)
    path.write_text(HEADER + text + "\n")


def stats_for(category, index, count):
    t = index / (count - 1)
    lean = 0.04 if index % 2 else -0.04  # odd models lean to damage, even ones to rate
    out = {}
    for key, (first, last) in STATS[category].items():
        value = lerp(first, last, t)
        if key == "Damage":
            value *= 1 + lean
        elif key == "FireRate":
            value *= 1 + lean
        out[key] = round(value) if key in INTEGER_STATS else r(value)
    return out


def particle(name, pos, color, duration, rate):
    return {"name": name, "position": vec(*pos), "components": [
        {"type": "ParticleEffect", "playOnAwake": False, "color": color, "duration": duration, "rate": rate}]}


# Clips made by scripts/generate_sounds.py.
SHOT_SOUNDS = {"Pistol": "shot_pistol", "Shotgun": "shot_shotgun", "Semi": "shot_smg", "Auto": "shot_auto",
               "Rifle": "shot_rifle", "Machine": "shot_machine"}


def weapon_prefab(category, prefix, object_prefix, index, count):
    number = index + 1
    m = Model()
    muzzle, points = SILHOUETTES[category](m, index)
    upgrades = attachments(m, category, points)
    m.children.append(particle("Muzzle", (0, points["muzzle"][1], muzzle), [1.0, 0.8, 0.35, 1], 0.06, 240))
    has_ejection = category != "Shotgun" or index in (5, 6, 8)  # break-action shotguns keep their shells
    if has_ejection:
        m.children.append(particle("Ejection", points["side"], [0.85, 0.65, 0.2, 1], 0.15, 30))
    m.children.append(particle("ReloadEffect", points["magazine"], [0.8, 0.9, 1.0, 1], 0.4, 40))

    skins_low = [material(f"skin_{name}_low") for name, _ in SKINS]
    skins_high = [material(f"skin_{name}_high") for name, _ in SKINS]
    weapon = {
        "type": "Weapon",
        "Type": category,
        "CurrentWeaponSetting": f"weapons/{prefix}_{number}.json",
        "WeaponNumber": number,
        "_meshesToPaint": [f"{name}#MeshRenderer" for name in m.painted],
        "_bulletSpawnPoint": "Muzzle#Transform",
        "_bulletPrefab": "@prefabs/weapons/bullet.json#Bullet",
        "_enemyBulletPrefab": "@prefabs/weapons/enemy_bullet.json#Bullet",
        "_shotParticle": "Muzzle#ParticleEffect",
        "_reloadParticle": "ReloadEffect#ParticleEffect",
        "_upgradesModels": upgrades,
        "_highResSkinMaterials": skins_high,
        "_lowResSkinMaterials": skins_low,
        "_audiosource": ".#AudioSource",
        "_playerShotsSound": f"sounds/{SHOT_SOUNDS[category]}.wav",
        "_enemyShotSound": "sounds/shot_enemy.wav",
        "_reloadSound": "sounds/reload.wav",
        "_takeSound": "sounds/take_weapon.wav",
    }
    if has_ejection:
        weapon["_ejectionParticle"] = "Ejection#ParticleEffect"
    return {
        "name": f"{object_prefix}{number}",
        "components": [weapon, {"type": "AudioSource"}],
        "children": m.children,
    }, m


def bullet_prefab(name, tag, koef, length):
    return {
        "name": name, "tag": tag, "layer": tag,
        "components": [
            {"type": "Bullet", "_overallSpeedKoef": koef},
            {"type": "SphereCollider", "isTrigger": True, "radius": 0.08},
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        ],
        "children": [{
            "name": "Tracer", "rotation": [90, 0, 0],
            "components": [{"type": "MeshRenderer", "shape": "Capsule", "size": [0.06, length, 0.06],
                            "materials": [material(f"{tag.lower()}_tracer")], "castShadow": False}]}],
    }


def main():
    for name, rgb in SKINS:
        write(ROOT / f"materials/weapons/skin_{name}_low.json", {"type": "Material", "color": rgb + [1]})
        sheen = [r(c * 0.12) for c in rgb] + [1]
        write(ROOT / f"materials/weapons/skin_{name}_high.json",
              {"type": "Material", "color": [r(min(1, c * 1.08)) for c in rgb] + [1], "emissionColor": sheen})
    for name, rgb in PARTS.items():
        write(ROOT / f"materials/weapons/{name}.json", {"type": "Material", "color": rgb + [1]})
    write(ROOT / "materials/weapons/bullet_tracer.json",
          {"type": "Material", "color": [1.0, 0.85, 0.3, 1], "emissionColor": [0.9, 0.7, 0.2, 1]})
    write(ROOT / "materials/weapons/enemybullet_tracer.json",
          {"type": "Material", "color": [1.0, 0.3, 0.2, 1], "emissionColor": [0.9, 0.15, 0.1, 1]})

    # Enemy bullets fly slower than the player's, so a moving player can step out of their way.
    write(ROOT / "prefabs/weapons/bullet.json", bullet_prefab("Bullet", "Bullet", 1.0, 0.3))
    write(ROOT / "prefabs/weapons/enemy_bullet.json", bullet_prefab("EnemyBullet", "EnemyBullet", 0.6, 0.25))

    looks = set()
    for category, prefix, object_prefix, count in CATEGORIES:
        for index in range(count):
            number = index + 1
            record = {"type": "WeaponSetting", "WeaponName": NAMES[category][index], "Number": number}
            record.update(stats_for(category, index, count))
            write(ROOT / f"weapons/{prefix}_{number}.json", record)
            prefab, model = weapon_prefab(category, prefix, object_prefix, index, count)
            look = json.dumps(prefab["children"], sort_keys=True)
            assert look not in looks, f"{prefix}_{number} looks like another model"
            looks.add(look)
            write(ROOT / f"prefabs/weapons/{prefix}_{number}.json", prefab)


if __name__ == "__main__":
    main()
