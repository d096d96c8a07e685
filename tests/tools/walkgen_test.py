#!/usr/bin/env python3
"""walkgen: the level folders' walkthroughs become one header, in hint-level
order, the secret level's folder counting after the fifteen others."""

import os
import subprocess
import sys
import tempfile
import unittest

WALKGEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "walkgen", "walkgen.py")


class WalkgenTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = self.folder.name
        self.header = os.path.join(self.root, "Walkthroughs.h")

    def tearDown(self):
        self.folder.cleanup()

    def walkthrough(self, level, text):
        os.makedirs(os.path.join(self.root, level))
        path = os.path.join(self.root, level, "walkthrough.txt")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def run_walkgen(self, *paths):
        return subprocess.run([sys.executable, WALKGEN, "--out", self.header, *paths], capture_output=True, text=True)

    def test_steps_are_listed_per_level_in_hint_level_order_without_empty_lines(self):
        secret = self.walkthrough("RoomSpecial1", "转动\n")
        ten = self.walkthrough("Room10", "第一步\n\n\"引号\"\n")
        two = self.walkthrough("Room2", "开门\n")
        result = self.run_walkgen(secret, ten, two)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(self.header, encoding="utf-8") as f:
            text = f.read()
        self.assertIn('Room10[] = {\n    "第一步",\n    "\\"引号\\"",\n};', text)
        self.assertIn("LevelWalkthrough, 3> LEVEL_WALKTHROUGHS = {{{2, level_walkthrough_steps::Room2}, "
                      "{10, level_walkthrough_steps::Room10}, {16, level_walkthrough_steps::RoomSpecial1}}};", text)

    def test_no_folder_gives_an_empty_table(self):
        result = self.run_walkgen()
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(self.header, encoding="utf-8") as f:
            self.assertIn("std::array<LevelWalkthrough, 0> LEVEL_WALKTHROUGHS = {{}};", f.read())

    def test_a_folder_that_names_no_level_or_an_empty_walkthrough_stops_the_build(self):
        for level, text in (("Lobby", "开门\n"), ("Room3", "\n\n")):
            with self.subTest(level=level):
                result = self.run_walkgen(self.walkthrough(level, text))
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(level, result.stderr)

    def test_a_level_without_its_walkthrough_stops_the_build(self):
        os.makedirs(os.path.join(self.root, "Room4"))
        result = self.run_walkgen(os.path.join(self.root, "Room4", "walkthrough.txt"))
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("Room4/walkthrough.txt is missing", result.stderr)


if __name__ == "__main__":
    unittest.main()
