"""The five tutorial levels, played as rooms 1 to 5 of level 0 before the catalogue: short rooms that
grow from one bandit to a small fight without a boss. Every bandit takes part while they are played, so
each list is the whole fight. The first two rooms teach walking and shooting alone, without the ability
screen; abilities are offered from the third room on.
"""

from rooms.layouts import rot, walk

TUTORIAL_LAYOUTS = {
    # One bandit behind a low wall.
    "TutorialLevel1": {
        "width": 10, "length": 24, "weapon_koef": 2, "abilities": False,
        "cover": [(-2, 12, 3, 0.6), (2.5, 18, 3, 0.6)],
        "crates": [(-4, 20)],
        "enemies": [rot("thug", 0, 17)],
    },
    # Two bandits, one after the other.
    "TutorialLevel2": {
        "width": 10, "length": 30, "weapon_koef": 3, "abilities": False,
        "cover": [(1, 12, 3, 0.6), (-2, 19, 3, 0.6), (2, 25, 3, 0.6)],
        "crates": [(4, 16), (-4, 27)],
        "enemies": [rot("thug", -1, 16), rot("thug", 1, 27)],
    },
    # A patrol crosses the room; a third bandit waits in a side nook.
    "TutorialLevel3": {
        "width": 12, "length": 34, "weapon_koef": 2, "areas": [(6, 18, 12, 26)],
        "cover": [(-2, 12, 3, 0.6), (2, 19, 0.6, 3), (-3, 28, 3, 0.6)],
        "crates": [(11, 19), (-5, 32)],
        "camera_zones": [(3, 22, 18, 8)],
        "enemies": [rot("thug", 0, 15), walk("raider", -4, 24, 4, 24), rot("thug", 9, 21, 270)],
    },
    # Four bandits, one of them in an alcove on the left.
    "TutorialLevel4": {
        "width": 12, "length": 38, "weapon_koef": 4, "areas": [(-11, 20, -6, 28)],
        "cover": [(1, 11, 3, 0.6), (-2, 19, 3, 0.6), (3, 26, 0.6, 3), (-1, 33, 3, 0.6)],
        "crates": [(-10, 21), (5, 36)],
        "camera_zones": [(-3, 24, 18, 8)],
        "enemies": [rot("thug", -2, 15), rot("gunner", -9, 24, 90), walk("raider", -4, 30.5, 4, 30.5),
                    rot("thug", 2, 35)],
    },
    # The last tutorial room: a wider hall and two bandits, as tough as the last room of a level makes them
    # even at the least health the small weapon factor gives.
    "TutorialLevel5": {
        "width": 16, "length": 40, "weapon_koef": 0.25,
        "cover": [(-4, 11, 3, 0.6), (4, 13, 3, 0.6), (0, 20, 4, 0.6), (-5, 29, 0.6, 3), (5, 30, 0.6, 3),
                  (0, 35, 3, 0.6)],
        "crates": [(-7, 16), (7, 24), (-7, 38)],
        "camera_zones": [(0, 22, 16, 26)],
        "enemies": [rot("thug", -4, 15), walk("thug", -5, 27, 5, 27)],
    },
}
