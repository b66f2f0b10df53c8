"""The rooms of the level catalogue and of the tutorial levels, as compact layouts (see scene.py for what
each key means). Enemies are listed in the order the room controller takes them: when a level sends only a
share of them, the first ones fight, so every room's list starts with a spread over the whole room.

Positions are room coordinates (x across, z away from the start); an enemy faces the start unless it has a
heading (degrees about the vertical, 90 facing +x).
"""

import math


def rot(kind, x, z, heading=180):
    """A bandit that stands and turns round every few seconds."""
    return {"prefab": f"bandit_{kind}", "at": (x, 0, z), "state": "Rotate", "heading": heading}


def walk(kind, x, z, to_x, to_z, heading=180):
    """A bandit that walks between where it stands and (to_x, to_z)."""
    a = math.radians(heading)
    dx, dz = to_x - x, to_z - z
    local = (dx * math.cos(a) - dz * math.sin(a), 0, dx * math.sin(a) + dz * math.cos(a))
    return {"prefab": f"bandit_{kind}", "at": (x, 0, z), "heading": heading,
            "patrol": tuple(round(v, 3) + 0.0 for v in local)}


def boss(number, x, z):
    return {"prefab": "boss", "at": (x, 0, z), "boss": number}


LAYOUTS = {
    # The first room of the cycle: a short corridor with a few low walls and a side alcove where the
    # camera follows the soldier sideways.
    "Level1Room1": {
        "width": 14, "length": 42, "weapon_koef": 5,
        "cover": [(-3.5, 12, 3, 0.6), (3.5, 17, 3, 0.6), (0, 24, 4, 0.6), (-4, 31, 2.5, 0.6), (4.5, 33, 2, 0.6)],
        "crates": [(-5.5, 9), (5.5, 26), (-5.5, 36)],
        "camera_zones": [(0, 20, 14, 8)],
        "props": [("crate", 6, 10), ("health", -6, 20), ("barrel", -5.8, 27), ("glass", 0, 29), ("armor", 5.5, 40)],
        "enemies": [
            {"prefab": "bandit_thug", "at": (-3, 0, 15), "state": "Rotate"},
            {"prefab": "bandit_raider", "at": (4, 0, 21), "patrol": (-7, 0, 0)},
            {"prefab": "bandit_thug", "at": (2, 0, 27), "state": "Rotate"},
            {"prefab": "bandit_gunner", "at": (-2, 0, 34), "state": "Rotate"},
            {"prefab": "bandit_raider", "at": (-4, 0, 38), "patrol": (8, 0, 0)},
            {"prefab": "bandit_guard", "at": (3, 0, 37), "state": "Rotate"},
        ],
    },
    # The last room of the first level: a hall where the boss walks its path and may hide when hurt,
    # guarded by two bandits posted out of each other's alert reach, so the soldier meets them one at a
    # time; crossing the boss line shows the boss's phrase.
    "Level1Room5": {
        "width": 18, "length": 40, "weapon_koef": 1,
        "cover": [(-5, 14, 3, 0.6), (5, 14, 3, 0.6), (-6, 27, 0.6, 3), (6, 27, 0.6, 3), (0, 21, 3, 0.6)],
        "props": [("health", -7.5, 8), ("armor", 7.5, 8)],
        "boss_line": 10,
        "boss_path": [(-5, 0, 31), (5, 0, 31), (5, 0, 24), (-5, 0, 24)],
        "hide_points": [(-7.5, 0, 36), (7.5, 0, 36), (0, 0, 37)],
        "enemies": [
            {"prefab": "boss", "at": (0, 0, 30), "boss": 1},
            {"prefab": "bandit_thug", "at": (-4, 0, 17), "state": "Rotate"},
            {"prefab": "bandit_thug", "at": (4, 0, 25), "state": "Rotate"},
        ],
    },
    # An L: the corridor turns right into a wing whose far end holds the door.
    "Level1Room2": {
        "width": 10, "length": 26, "weapon_koef": 5, "areas": [(5, 14, 26, 26)], "door": (21, 26),
        "cover": [(-2, 11, 3, 0.6), (2.5, 17, 3, 0.6), (11, 19, 0.6, 3.5), (17, 21, 0.6, 3.5)],
        "crates": [(-4, 24), (8, 24.5), (24.5, 15.5)],
        "stands": [(-3.5, 7, "auto_2", False)],
        "camera_zones": [(15.5, 20, 21, 12)],
        "enemies": [
            rot("thug", 0, 15), walk("raider", 14, 17, 22, 17, 270), rot("gunner", 22, 22, 270),
            rot("thug", -3, 21), rot("guard", 8, 17, 270), walk("raider", 20, 24.5, 10, 24.5),
        ],
    },
    # A wide hall with rows of low walls; the camera follows the soldier across it.
    "Level1Room3": {
        "width": 20, "length": 38, "weapon_koef": 5,
        "cover": [(-6, 12, 4, 0.6), (5, 13, 3, 0.6), (0, 19, 5, 0.6), (-7, 25, 0.6, 4), (7, 26, 0.6, 4),
                  (-2, 31, 3, 0.6), (4, 33, 3, 0.6)],
        "crates": [(-8.5, 8), (8.5, 17), (-3, 23), (8.5, 35)],
        "stands": [(8, 7, "rifle_3", True)],
        "camera_zones": [(0, 22, 20, 30)],
        "props": [("barrel", 8.5, 9), ("barrel", 9, 10.2), ("crate", 3, 24), ("glass", -5, 28), ("health", -8.5, 14),
                  ("armor", 8, 30)],
        "enemies": [
            rot("thug", -4, 16), walk("raider", 6, 22, -4, 22), rot("gunner", 0, 28), rot("thug", 6.5, 17),
            rot("guard", -7, 33), walk("raider", 3, 36, -6, 36), rot("thug", -8, 20),
        ],
    },
    # A corridor with a side room on each hand, bandits waiting in both.
    "Level1Room4": {
        "width": 10, "length": 48, "weapon_koef": 6, "areas": [(-15, 16, -5, 26), (5, 30, 15, 40)],
        "cover": [(0, 12, 3, 0.6), (-2.5, 21, 0.6, 3), (-10, 21, 3, 0.6), (2, 27, 3, 0.6), (10, 35, 0.6, 3),
                  (-2, 43, 3, 0.6)],
        "crates": [(4, 18), (-14, 17), (14, 39), (-4, 36)],
        "camera_zones": [(-7.5, 21, 15, 10), (7.5, 35, 15, 10)],
        "enemies": [
            rot("thug", 0, 16), rot("gunner", -11, 24, 90), walk("raider", 3, 33, 12, 33), rot("guard", -1, 40),
            rot("thug", -13, 18.5, 90), rot("thug", 12, 38, 270), walk("raider", -3, 45.5, 3, 45.5),
            rot("gunner", 3, 22),
        ],
    },
    # Two lanes split by a long wall; the bandits of one lane cannot see into the other.
    "Level2Room1": {
        "width": 16, "length": 46, "weapon_koef": 7, "blocks": [(0, 25, 3, 24)],
        "cover": [(-5, 10, 3, 0.6), (5, 11, 3, 0.6), (-4.5, 20, 2.5, 0.6), (5, 24, 0.6, 3), (-5, 30, 0.6, 3),
                  (4.5, 32, 2.5, 0.6), (0, 41, 4, 0.6)],
        "crates": [(-7.5, 15), (7.5, 18), (-7.5, 36), (7.5, 40)],
        "camera_zones": [(0, 25, 16, 26)],
        "enemies": [
            rot("thug", -5, 16), rot("thug", 5, 20), walk("raider", -3.5, 24, -3.5, 36), rot("gunner", 4, 38),
            rot("guard", -4, 43), walk("raider", 6, 28, 3, 28), rot("thug", 6, 44),
        ],
    },
    # A narrow way in that opens into a courtyard ringed with low walls; the door is off to the right.
    "Level2Room2": {
        "width": 8, "length": 14, "weapon_koef": 9, "areas": [(-14, 14, 14, 42)], "door": (8, 42),
        "cover": [(-7, 20, 4, 0.6), (7, 20, 4, 0.6), (-9, 30, 0.6, 4), (9, 30, 0.6, 4), (0, 27, 3, 3),
                  (-5, 37, 3, 0.6), (4, 36, 3, 0.6)],
        "crates": [(-13, 15), (13, 15), (-13, 41), (12, 24), (-12, 26)],
        "stands": [(10.5, 16, "shotgun_5", False)],
        "camera_zones": [(0, 28, 28, 28)],
        "enemies": [
            rot("thug", 0, 20), walk("raider", -11, 24, -11, 36), rot("gunner", 8, 33), rot("guard", -3, 33),
            rot("thug", 10, 24), walk("raider", 6, 39, -6, 39), rot("thug", -7, 17), rot("gunner", 12, 40),
        ],
    },
    # A Z: right into a cross passage, then up again to the door.
    "Level2Room3": {
        "width": 10, "length": 22, "weapon_koef": 8, "areas": [(5, 12, 26, 22), (16, 22, 26, 46)],
        "door": (21, 46),
        "cover": [(0, 12, 3, 0.6), (9, 17, 0.6, 3), (14, 15, 0.6, 3), (21, 27, 3, 0.6), (19, 35, 2.5, 0.6),
                  (23.5, 40, 2.5, 0.6)],
        "crates": [(-4, 21), (25, 13), (17, 30), (25, 32)],
        "camera_zones": [(15.5, 17, 21, 10), (21, 35, 10, 22)],
        "enemies": [
            rot("thug", -1, 18), rot("gunner", 20, 17, 270), walk("raider", 21, 30, 21, 43), rot("guard", 18, 43),
            rot("thug", 11, 20, 270), rot("thug", 24, 24), walk("raider", 7, 14, 12, 14, 270),
            rot("gunner", 24, 36),
        ],
    },
    # A long corridor with alcoves on alternate sides.
    "Level2Room4": {
        "width": 12, "length": 56, "weapon_koef": 7,
        "areas": [(-13, 14, -6, 22), (6, 28, 13, 36), (-13, 40, -6, 48)],
        "cover": [(-2, 11, 3, 0.6), (3, 17, 3, 0.6), (-3, 25, 3, 0.6), (2.5, 31, 0.6, 3), (-2, 38, 3, 0.6),
                  (3, 45, 3, 0.6), (0, 51, 4, 0.6)],
        "crates": [(-12, 15), (12, 35), (-12, 47), (5, 8), (-5, 30)],
        "camera_zones": [(-6.5, 18, 13, 8), (6.5, 32, 13, 8), (-6.5, 44, 13, 8)],
        "enemies": [
            rot("thug", 1, 14), rot("gunner", -10, 20, 90), walk("raider", -3, 28, 4, 28), rot("guard", 10, 30, 270),
            rot("thug", -1, 42), walk("raider", -3, 48, 4, 48), rot("gunner", 3, 53), rot("thug", -4, 34),
            rot("guard", -10, 45, 90),
        ],
    },
    # An open hall where the boss walks a square, low walls only along the sides. From here on the boss
    # fights alone and in the open. The last room of a level makes every enemy four times as tough and
    # armours it by the level, so guards beside the boss would outlast the weapon a player carries this
    # early; and a boss met round a corner walks into knife's reach, where the soldier stops firing. The
    # small weapon factor of the last rooms keeps every enemy at the least health the controller gives
    # before it quadruples it.
    "Level2Room5": {
        "width": 20, "length": 44, "weapon_koef": 0.25,
        "cover": [(-8, 12, 3, 0.6), (8, 12, 3, 0.6), (-9.2, 30, 0.6, 4), (9.2, 30, 0.6, 4)],
        "camera_zones": [(0, 24, 20, 30)],
        "boss_line": 10,
        "boss_path": [(-6.5, 0, 34), (6.5, 0, 34), (6.5, 0, 26), (-6.5, 0, 26)],
        "hide_points": [(-8.5, 0, 41), (8.5, 0, 41), (0, 0, 42)],
        "enemies": [boss(2, 0, 32)],
    },
    # An L to the left, the door at the far end of the wing.
    "Level3Room1": {
        "width": 10, "length": 30, "weapon_koef": 7, "areas": [(-28, 18, -5, 30)], "door": (-22, 30),
        "cover": [(1, 11, 3, 0.6), (-2, 17, 3, 0.6), (-9, 22, 0.6, 3), (-14, 26, 0.6, 3), (-19, 21, 0.6, 3),
                  (-24, 25, 3, 0.6)],
        "crates": [(4, 29), (-27, 19), (-10, 29), (3, 20)],
        "camera_zones": [(-16.5, 24, 23, 12)],
        "enemies": [
            rot("thug", 0, 22), rot("gunner", -12, 20, 90), walk("raider", -17, 28, -11.5, 28),
            rot("guard", -25, 22, 90), rot("thug", -21, 28, 90), rot("thug", 3, 26),
            walk("raider", -3, 13, 3, 13), rot("gunner", -26, 27, 90),
        ],
    },
    # A cross: two side arms halfway along the corridor.
    "Level3Room2": {
        "width": 10, "length": 46, "weapon_koef": 8, "areas": [(-17, 18, -5, 28), (5, 18, 17, 28)],
        "cover": [(-2, 11, 3, 0.6), (2, 15, 3, 0.6), (-11, 23, 0.6, 4), (11, 23, 0.6, 4), (0, 23, 3, 0.6),
                  (-2, 33, 3, 0.6), (2.5, 39, 3, 0.6)],
        "crates": [(-16, 19), (16, 27), (-4, 43), (4, 30)],
        "camera_zones": [(0, 23, 34, 10)],
        "enemies": [
            rot("thug", 0, 19), rot("gunner", -14, 24, 90), rot("gunner", 14, 21, 270),
            walk("raider", -3, 36, 3, 36), rot("guard", 1, 43), rot("thug", -8, 20, 90), rot("thug", 8, 26, 270),
            walk("guard", -15.5, 27, -6.5, 27, 90), rot("thug", -3, 29),
        ],
    },
    # Three lanes between two long walls.
    "Level3Room3": {
        "width": 22, "length": 48, "weapon_koef": 11, "blocks": [(-4, 25, 2, 24), (4, 25, 2, 24)],
        "cover": [(-8, 11, 3, 0.6), (0, 10, 3, 0.6), (8, 12, 3, 0.6), (-8, 20, 0.6, 3), (0, 22, 3, 0.6),
                  (8, 27, 0.6, 3), (-8, 32, 3, 0.6), (0, 33, 2, 0.6), (-3, 42, 4, 0.6), (5, 42, 3, 0.6)],
        "crates": [(-10.5, 16), (10.5, 20), (-10.5, 38), (10.5, 45), (-2.5, 28)],
        "camera_zones": [(0, 26, 22, 36)],
        "enemies": [
            rot("thug", -8, 16), rot("thug", 8, 17), walk("raider", 2.2, 14, 2.2, 31), rot("gunner", -8, 26),
            rot("gunner", 8, 34), rot("guard", 0, 38), walk("raider", -8, 44, 8, 44), rot("thug", -8, 36.5),
            rot("guard", 9, 23), rot("brute", 0, 46),
        ],
    },
    # Up, across and up again: a long way round to the door.
    "Level3Room4": {
        "width": 10, "length": 20, "weapon_koef": 8, "areas": [(-5, 20, 25, 30), (15, 30, 25, 50)],
        "door": (20, 50),
        "cover": [(-1.5, 12, 3, 0.6), (2, 17, 3, 0.6), (4, 25, 0.6, 3), (10, 23, 0.6, 3), (14, 27, 0.6, 3),
                  (20, 34, 3, 0.6), (17.5, 41, 2.5, 0.6), (22.5, 45, 2.5, 0.6)],
        "crates": [(-4, 29), (24, 21), (16, 37), (24, 48), (-4, 19)],
        "camera_zones": [(10, 25, 30, 10), (20, 41, 10, 18)],
        "enemies": [
            rot("thug", 0, 22), rot("gunner", 12, 26, 270), walk("raider", 18, 22, 23, 28), rot("guard", 20, 38),
            rot("thug", 17, 47), walk("raider", 16.5, 32, 23.5, 32), rot("thug", -3, 26), rot("gunner", 23, 40),
            rot("guard", 8, 21, 270), rot("brute", 19.5, 44),
        ],
    },
    # A courtyard past a short way in; the boss circles its middle.
    "Level3Room5": {
        "width": 10, "length": 12, "weapon_koef": 0.25, "areas": [(-15, 12, 15, 44)], "door": (0, 44),
        "cover": [(-10, 18, 4, 0.6), (10, 18, 4, 0.6), (-12, 30, 0.6, 4), (12, 30, 0.6, 4)],
        "crates": [(-14, 13), (14, 13), (-14, 43), (14, 43)],
        "camera_zones": [(0, 29, 30, 30)],
        "boss_line": (0, 15, 30),
        "boss_path": [(-7, 0, 34), (7, 0, 34), (7, 0, 24.5), (-7, 0, 24.5)],
        "hide_points": [(-13, 0, 41), (13, 0, 41), (0, 0, 42)],
        "enemies": [boss(3, 0, 33)],
    },
    # A wide hall with a side room on the right.
    "Level4Room1": {
        "width": 18, "length": 44, "weapon_koef": 8, "areas": [(9, 20, 21, 34)],
        "cover": [(-5, 11, 3, 0.6), (4, 12, 3, 0.6), (-1, 18, 4, 0.6), (-6, 24, 0.6, 3), (5, 26, 0.6, 3),
                  (15, 27, 3, 0.6), (0, 32, 4, 0.6), (-5, 38, 3, 0.6), (5, 39, 3, 0.6)],
        "crates": [(-8, 15), (8, 17), (20, 21), (-8, 31), (8, 42)],
        "camera_zones": [(6, 26, 30, 40)],
        "enemies": [
            rot("thug", -3, 15), rot("gunner", 5, 21), walk("raider", -7, 28, 3, 28), rot("guard", 16, 31, 270),
            rot("brute", 1, 36), rot("thug", -6, 41), walk("raider", 12, 23, 19, 23), rot("gunner", 6, 35),
            rot("thug", -7, 19),
        ],
    },
    # Two lanes that meet halfway and part again.
    "Level4Room2": {
        "width": 16, "length": 56, "weapon_koef": 9, "blocks": [(0, 20, 3, 14), (0, 42, 3, 14)],
        "cover": [(-5, 10, 3, 0.6), (5, 10, 3, 0.6), (-5, 18, 0.6, 3), (5, 22, 0.6, 3), (0, 31, 4, 0.6),
                  (-5, 40, 2.5, 0.6), (5, 44, 2.5, 0.6), (0, 52, 4, 0.6)],
        "crates": [(-7.5, 14), (7.5, 26), (-7.5, 33), (7.5, 37), (-7.5, 50)],
        "camera_zones": [(0, 30, 16, 44)],
        "enemies": [
            rot("thug", -4, 15), rot("thug", 4, 17), walk("raider", -4, 24, -4, 35), rot("gunner", 5, 30),
            rot("guard", -5, 45), walk("raider", 7, 39, 7, 50), rot("brute", 3, 54), rot("gunner", -4, 53),
            rot("thug", 6, 12.5), rot("guard", -6, 28),
        ],
    },
    # A courtyard round a square block, bandits patrolling both sides of it.
    "Level4Room3": {
        "width": 8, "length": 12, "weapon_koef": 9, "areas": [(-16, 12, 16, 46)], "door": (10, 46),
        "blocks": [(0, 29, 8, 8)],
        "cover": [(-8, 17, 4, 0.6), (8, 17, 4, 0.6), (-10, 27, 0.6, 4), (10, 31, 0.6, 4), (-6, 38, 3, 0.6),
                  (6, 39, 3, 0.6), (0, 42, 4, 0.6)],
        "crates": [(-15, 13), (15, 13), (-15, 45), (15, 30), (-5, 22), (5, 36)],
        "camera_zones": [(0, 29, 32, 34)],
        "enemies": [
            rot("thug", 0, 20), walk("raider", -7, 23, -7, 35), walk("raider", 7, 35, 7, 23),
            rot("gunner", -13, 33, 90), rot("gunner", 13, 25, 270), rot("guard", 0, 36), rot("brute", -3, 44),
            rot("thug", 12, 42), rot("thug", -12, 20), walk("guard", -12, 40, -3, 40), rot("gunner", 14, 44, 270),
        ],
    },
    # A long L to the right, then up to the door.
    "Level4Room4": {
        "width": 12, "length": 36, "weapon_koef": 9, "areas": [(6, 24, 34, 36), (22, 36, 34, 52)],
        "door": (28, 52),
        "cover": [(-3, 11, 3, 0.6), (3, 16, 3, 0.6), (-2, 22, 3, 0.6), (3, 29, 0.6, 3), (12, 28, 0.6, 3),
                  (18, 32, 0.6, 3), (24, 27, 0.6, 3), (28, 40, 3, 0.6), (25, 46, 2.5, 0.6), (31, 47, 2.5, 0.6)],
        "crates": [(-5, 35), (33, 25), (23, 37), (33, 51), (8, 35)],
        "camera_zones": [(14, 30, 40, 12), (28, 45, 12, 14)],
        "enemies": [
            rot("thug", 0, 19), rot("gunner", -3, 30), walk("raider", 9, 26, 9, 33, 270), rot("guard", 15, 30, 270),
            rot("thug", 21, 34, 270), walk("raider", 30, 30, 30, 42), rot("gunner", 26, 43), rot("brute", 28, 49),
            rot("thug", 4, 33), rot("guard", 27, 25, 270), walk("thug", 31, 38.5, 24.5, 38.5),
            rot("gunner", -4, 26),
        ],
    },
    # A wide hall with a nook on the right where the boss may run to hide.
    "Level4Room5": {
        "width": 22, "length": 48, "weapon_koef": 0.25, "areas": [(11, 28, 19, 40)],
        "cover": [(-9, 12, 4, 0.6), (9, 12, 4, 0.6), (-10, 40, 0.6, 3), (15, 36, 3, 0.6)],
        "crates": [(-10, 8), (10, 8), (18, 39), (-10, 47)],
        "camera_zones": [(4, 27, 30, 38)],
        "boss_line": 10,
        "boss_path": [(-8.5, 0, 38), (8.5, 0, 38), (8.5, 0, 25), (-8.5, 0, 25)],
        "hide_points": [(16, 0, 33), (-9.5, 0, 45.5), (0, 0, 46)],
        "enemies": [boss(1, 0, 36)],
    },
    # Left into a cross passage, then up a long leg to the door.
    "Level5Room1": {
        "width": 10, "length": 20, "weapon_koef": 15, "areas": [(-26, 12, -5, 22), (-26, 22, -14, 46)],
        "door": (-20, 46),
        "cover": [(1, 12, 3, 0.6), (-2, 17, 3, 0.6), (-9, 15, 0.6, 3), (-15, 18, 0.6, 3), (-20, 14, 3, 0.6),
                  (-21, 27, 3, 0.6), (-17, 33, 2.5, 0.6), (-23, 38, 2.5, 0.6), (-19, 42, 3, 0.6)],
        "crates": [(4, 19), (-25, 13), (-15, 23), (-25, 45), (-6, 21)],
        "camera_zones": [(-13, 17, 26, 10), (-20, 35, 12, 22)],
        "enemies": [
            rot("thug", 0, 15.5), walk("raider", -12, 20, -12, 13, 90), rot("gunner", -23, 18, 90),
            rot("guard", -20, 30), rot("brute", -22.5, 44), walk("raider", -24.5, 24, -16, 24),
            rot("thug", -16, 36), rot("gunner", -25, 34, 90), rot("thug", -7, 18, 90), rot("guard", -16, 44.5),
            rot("thug", -3, 11), walk("guard", -24, 15.5, -16, 15.5), rot("brute", -24, 29, 90),
            rot("gunner", -15.5, 40, 270),
        ],
    },
    # A hall with a side room on each hand and a block in the middle.
    "Level5Room2": {
        "width": 20, "length": 54, "weapon_koef": 10, "areas": [(-20, 18, -10, 30), (10, 34, 20, 46)],
        "blocks": [(0, 28, 4, 10)],
        "cover": [(-5, 11, 3, 0.6), (5, 12, 3, 0.6), (-6, 22, 0.6, 3), (6, 26, 0.6, 3), (-15, 24, 3, 0.6),
                  (-4, 38, 3, 0.6), (15, 40, 0.6, 3), (5, 44, 3, 0.6), (-3, 49, 4, 0.6)],
        "crates": [(-9, 15), (9, 19), (-19, 29), (19, 35), (-9, 45), (9, 52)],
        "camera_zones": [(0, 32, 40, 44)],
        "enemies": [
            rot("thug", -2, 17), rot("thug", 5, 20), walk("raider", -18, 20, -18, 27, 90), rot("gunner", -6, 31),
            rot("gunner", 14, 37, 270), rot("guard", 5, 36), walk("raider", -7, 42, 7, 42), rot("brute", 0, 51),
            rot("thug", 17, 44, 270), rot("guard", -14, 28, 90), rot("gunner", 7, 50),
            rot("thug", -16, 20, 90), rot("gunner", 13, 45, 270), rot("brute", -6, 47), walk("thug", 8, 30, 8, 22),
        ],
    },
    # A great courtyard of pillars and low walls.
    "Level5Room3": {
        "width": 8, "length": 12, "weapon_koef": 10, "areas": [(-18, 12, 18, 52)], "door": (0, 52),
        "blocks": [(-9, 24, 2, 2), (9, 24, 2, 2), (-9, 40, 2, 2), (9, 40, 2, 2), (0, 32, 4, 4)],
        "cover": [(-4, 17, 4, 0.6), (6, 18, 3, 0.6), (-13, 30, 0.6, 4), (13, 32, 0.6, 4), (-5, 26, 3, 0.6),
                  (5, 38, 3, 0.6), (-5, 45, 3, 0.6), (6, 47, 3, 0.6)],
        "crates": [(-17, 13), (17, 13), (-17, 51), (17, 51), (-15, 22), (15, 44)],
        "camera_zones": [(0, 32, 36, 40)],
        "enemies": [
            rot("thug", 0, 22), rot("thug", -10, 18), rot("thug", 11, 20), walk("raider", -14, 26, -14, 38),
            walk("raider", 14, 38, 14, 26), rot("gunner", -6, 36), rot("gunner", 6, 30), rot("guard", 0, 42),
            rot("brute", -4, 49), rot("brute", 10, 49), walk("guard", -15, 47, -6, 47), rot("thug", 16.5, 36, 270),
            rot("gunner", 16, 16, 270), rot("thug", -16, 44, 90), walk("guard", 4, 44, 13.5, 44), rot("brute", 0, 48),
        ],
    },
    # A long gauntlet: lanes round two blocks and an alcove on each side.
    "Level5Room4": {
        "width": 14, "length": 66, "weapon_koef": 11, "areas": [(-14, 18, -7, 26), (7, 36, 14, 44)],
        "blocks": [(0, 31, 3, 10), (0, 53, 3, 10)],
        "cover": [(-3, 11, 3, 0.6), (3, 15, 3, 0.6), (-4, 22, 0.6, 3), (4, 28, 0.6, 3), (-4, 34, 0.6, 3),
                  (-10, 22, 3, 0.6), (10, 40, 0.6, 3), (3, 43, 3, 0.6), (-3, 47, 3, 0.6), (4, 54, 0.6, 3),
                  (-4, 56, 0.6, 3), (0, 61, 4, 0.6)],
        "crates": [(-6, 9), (6, 20), (-13, 25), (13, 37), (-6, 40), (6, 63), (-6, 64)],
        "camera_zones": [(0, 36, 28, 56)],
        "enemies": [
            rot("thug", 0, 19), rot("gunner", -11, 19.5, 90), walk("raider", -5, 29, -5, 37), rot("guard", 5, 33),
            rot("gunner", 11.5, 42.5, 270), rot("thug", -2, 44), walk("raider", -5, 50, -5, 60), rot("brute", 0, 63.5),
            rot("gunner", 5, 58), rot("thug", 5, 47.5), rot("guard", -5, 13), walk("guard", 2.5, 38, 8, 38),
            rot("brute", -11, 24, 90), rot("guard", 5, 24), rot("thug", 12, 39, 270), rot("gunner", -4.5, 42),
            rot("thug", 4, 60),
        ],
    },
    # The last room of the cycle: a big courtyard, the boss patrolling its middle.
    "Level5Room5": {
        "width": 10, "length": 12, "weapon_koef": 0.25, "areas": [(-17, 12, 17, 50)], "door": (0, 50),
        "cover": [(-11, 18, 4, 0.6), (11, 18, 4, 0.6), (-14, 30, 0.6, 4), (14, 30, 0.6, 4), (-12, 43, 3, 0.6),
                  (12, 43, 3, 0.6)],
        "crates": [(-16, 13), (16, 13), (-16, 49), (16, 49), (-3, 34), (3, 26)],
        "camera_zones": [(0, 31, 34, 38)],
        "boss_line": (0, 15, 34),
        "boss_path": [(-9, 0, 37), (9, 0, 37), (9, 0, 25), (-9, 0, 25)],
        "hide_points": [(-15, 0, 46), (15, 0, 46), (0, 0, 47)],
        "enemies": [boss(2, 0, 36)],
    },
}
