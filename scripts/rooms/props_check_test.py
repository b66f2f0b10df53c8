#!/usr/bin/env python3
"""The room generator refuses misplaced props: each case puts one prop into the first room's layout and
expects the check to name what is wrong; props that stand clear pass."""

import copy
import pathlib
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))

from rooms.layouts import LAYOUTS  # noqa: E402
from rooms.scene import check  # noqa: E402

# The first room: 14 wide (x -7 .. 7), 42 long, cover at x -3.5 z 12, an enemy at x 4 z 21.
CASES = [
    (("crate", 6.6, 20), "off the floor or inside a wall"),
    (("glass", 6, 20), "off the floor or inside a wall"),  # four wide across x
    (("barrel", 0, 6.2), "start area"),
    (("crate", -3.5, 12.5), "overlaps the box or prop"),
    (("barrel", 4, 21.5), "enemy or boss point"),
    (("health", 0, 20, 45), "turn by quarters"),
    (("box", 0, 20), "no prop of kind"),
    (("glass", 6.5, 20, 90), None),  # turned, it stands along the wall
    (("armor", -6.3, 20), None),
]


class PropsCheckTest(unittest.TestCase):
    def test_misplaced_props_are_refused(self):
        for prop, error in CASES:
            with self.subTest(prop=prop):
                layout = copy.deepcopy(LAYOUTS["Level1Room1"])
                layout["props"] = [prop]
                if error is None:
                    check(layout)
                    continue
                with self.assertRaisesRegex(ValueError, error):
                    check(layout)

    def test_two_props_may_not_overlap(self):
        layout = copy.deepcopy(LAYOUTS["Level1Room1"])
        layout["props"] = [("barrel", 5, 10), ("barrel", 5.5, 10.5)]
        with self.assertRaisesRegex(ValueError, "overlaps the box or prop at x 5, z 10"):
            check(layout)


if __name__ == "__main__":
    unittest.main()
