#!/usr/bin/env python3
"""layoutcheck: each check finds its fault on a small layout and lets the
sound layout pass; findings fail the run only with --fail. The hotspot check
plays the blocks fixture level (98) through the driver named by $PLAYTEST."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
LAYOUTCHECK = os.path.join(ROOT, "tools", "layoutcheck", "layoutcheck.py")
FIXTURES = os.path.join(ROOT, "tests", "fixtures")
BACKGROUND = {"kind": "image", "name": "background", "width": 1036, "height": 720}


def image(name, x, y, width, height, **fields):
    return {"kind": "image", "name": name, "x": x, "y": y, "width": width, "height": height,
            "picture": "game-icons:key"} | fields


class LayoutCheckTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def layout(self, document, objects, **top):
        path = os.path.join(self.folder.name, document + ".json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump({"bundle": "Room1"} | top | {"objects": objects}, f)
        return path

    def check(self, *arguments):
        return subprocess.run([sys.executable, LAYOUTCHECK, *arguments], capture_output=True, text=True, check=False)

    def findings(self, objects, document="Room1Main", **top):
        """The findings on one layout, checked to fail the run with --fail and only then."""
        path = self.layout(document, objects, **top)
        failing, reporting = self.check("--fail", path), self.check(path)
        self.assertEqual(reporting.returncode, 0, reporting.stderr)
        self.assertEqual(failing.stdout, reporting.stdout)
        self.assertEqual(failing.returncode, 1 if failing.stdout else 0, failing.stderr)
        return failing.stdout.splitlines()

    def test_a_picture_crossing_the_edge_of_a_window_shape_is_found_for_that_shape(self):
        # The windows show the content's x 88..948 and all of y at 4:3, x 80..956 and
        # y 90..630 at 16:9, and x -88..1124 and y 90..630 at 21:9.
        cases = [
            (image("roof", 500, 60, 200, 100), ["top edge at 16:9 1280x720", "top edge at 21:9 1920x800"]),
            (image("sign", 60, 300, 100, 100), ["left edge at 4:3 1024x768", "left edge at 16:9 1280x720"]),
            (image("rug", 300, 600, 300, 100), ["bottom edge at 16:9 1280x720", "bottom edge at 21:9 1920x800"]),
            (image("door", 100, 100, 800, 500), []),
            (image("overlay", 0, 0, 1036, 720, plate="round"), []),
            (image("parked", -300, 300, 100, 100), []),
            # Only what an image draws counts: a picture placed inside it, or its plate.
            (image("moon", 40, 300, 140, 100, plate="none", pictureAt=[60, 0, 80, 100]), []),
            (image("button", 40, 300, 140, 100, plate="disc", plateAt=[0, 0, 80, 100]),
             ["left edge at 4:3 1024x768", "left edge at 16:9 1280x720"]),
        ]
        for obj, edges in cases:
            with self.subTest(obj["name"]):
                found = self.findings([BACKGROUND, obj])
                self.assertEqual(len(found), len(edges), found)
                for line, edge in zip(found, edges):
                    self.assertIn(f"Room1: Room1Main.{obj['name']}: crosses the {edge}", line)

    def test_a_picture_pressed_or_read_under_the_in_game_controls_is_found_for_that_shape(self):
        # At 16:9 the hint button covers x 156..272, y 93..162 of the content, the menu button
        # x 883..961, y 90..165; at 4:3 the scarab counter x 88..175, y 0..90.
        cases = [
            ("a key under the hint button", image("key", 170, 100, 80, 60, taps=True),
             ["hint button at 16:9 1280x720"]),
            ("a clue under the menu button", image("code", 876, 95, 70, 60, label="42", clue=True),
             ["menu button at 16:9 1280x720"]),
            ("a key under the scarab counter at 4:3", image("coin", 90, 10, 60, 60, taps=True),
             ["scarab counter at 4:3 1024x768"]),
            ("a key only touching the hint button", image("ring", 170, 150, 80, 80, taps=True), []),
            ("scenery under the hint button", image("lamp", 170, 100, 80, 60), []),
        ]
        for what, obj, controls in cases:
            with self.subTest(what):
                found = self.findings([BACKGROUND, obj])
                self.assertEqual(len(found), len(controls), found)
                for line, control in zip(found, controls):
                    self.assertIn(f"Room1: Room1Main.{obj['name']}: lies under the {control}", line)

    def test_props_and_group_pictures_are_pictures_at_the_edge_and_inventory_items_are_not(self):
        scenery = {"sky": ["#000000", "#111111"], "ground": ["#222222", "#333333"], "horizon": 400,
                   "props": [{"picture": "game-icons:crane", "x": 420, "y": 40, "width": 200, "height": 80}]}
        well = [{"kind": "area", "name": "well_area", "x": 900, "y": 300, "width": 100, "height": 100,
                 "visible": False, "taps": True},
                {"kind": "group", "name": "well", "picture": "game-icons:well", "stays": True}]
        found = self.findings([BACKGROUND] + well, scenery=scenery)
        self.assertEqual(sum("Room1Main.prop game-icons:crane: crosses the top edge" in line for line in found), 2)
        self.assertEqual(sum("Room1Main.well: crosses the right edge" in line for line in found), 2)
        self.assertEqual(self.findings([image("key", 0, 0, 80, 70)], document="Room1Items"), [])

    def test_contents_of_one_container_overlapping_more_than_the_margin_are_found(self):
        # The key is a group: its picture lies at its hit area.
        for shift, found in ((8, False), (60, True)):
            with self.subTest(overlap=shift):
                chest = image("chest", 400, 200, 300, 300, holds=["dog", "key"])
                dog = image("dog", 420, 260, 100, 100)
                key = [{"kind": "area", "name": "key_area", "x": 520 - shift, "y": 260, "width": 100, "height": 100,
                        "visible": False, "taps": True},
                       {"kind": "group", "name": "key", "picture": "game-icons:key"}]
                lines = self.findings([BACKGROUND, chest, dog] + key)
                self.assertEqual(lines, [f"layoutcheck: Room1: Room1Main.chest: holds dog and key, which overlap by "
                                         f"{shift}x100 (more than 8 px)"] if found else [])

    def test_a_container_holds_only_images_and_groups_with_a_hit_area_of_its_document(self):
        for held in (["nothing"], ["dog", "dog"], ["spot"], "dog"):
            with self.subTest(held=held):
                path = self.layout("Room1Main", [BACKGROUND, image("chest", 400, 200, 300, 300, holds=held),
                                                 image("dog", 420, 260, 100, 100),
                                                 {"kind": "area", "name": "spot", "width": 10, "height": 10}])
                result = self.check(path)
                self.assertEqual(result.returncode, 1)
                self.assertIn('object "chest": "holds" must list different images and groups', result.stderr)

    def test_text_painted_on_a_picture_must_be_a_clue(self):
        found = self.findings([BACKGROUND, image("barrel", 300, 300, 100, 100, label="BARREL"),
                               image("code", 500, 300, 100, 100, label="4 7\n1", clue=True)])
        self.assertEqual(found, ['layoutcheck: Room1: Room1Main.barrel: paints the text "BARREL" '
                                 'but is not marked "clue": true'])


    def test_a_picture_must_follow_an_object_of_its_level(self):
        scenery = {"sky": ["#000000", "#111111"], "ground": ["#222222", "#333333"], "horizon": 400,
                   "props": [{"picture": "game-icons:campfire", "x": 400, "y": 300, "width": 80, "height": 80,
                              "whileShown": "Room1Pot.fire"}]}
        chest = [{"kind": "area", "name": "chest_area", "x": 500, "y": 300, "width": 100, "height": 100,
                  "visible": False, "taps": True},
                 {"kind": "group", "name": "chest", "picture": "game-icons:chest", "whileHidden": "chestOpen"}]
        main = self.layout("Room1Main", [BACKGROUND] + chest, scenery=scenery)
        pot = self.layout("Room1Pot", [BACKGROUND, image("fire", 400, 300, 80, 80, visible=False)])
        other_level = self.layout("Room2Main", [BACKGROUND, image("chestOpen", 500, 300, 100, 100)], bundle="Room2")
        found = self.check("--fail", main, pot, other_level).stdout.splitlines()
        self.assertEqual(found, ["layoutcheck: Room1: Room1Main.chest: follows Room1Main.chestOpen, "
                                 "which is no object of the level"])
        self.assertEqual(self.check("--fail", main, other_level).stdout.splitlines()[:1],
                         ["layoutcheck: Room1: Room1Main.prop game-icons:campfire: follows Room1Pot.fire, "
                          "which is no object of the level"])
        fixed = self.layout("Room1Main", [BACKGROUND, image("chestOpen", 500, 300, 100, 100)] + chest, scenery=scenery)
        result = self.check("--fail", fixed, pot)
        self.assertEqual((result.returncode, result.stdout), (0, ""))


class HotspotCheckTest(unittest.TestCase):
    """Level 98's hall: the drawer is a wired area with no picture; the lamp and the
    box are wired images; the portrait is an area that nothing listens to."""

    @classmethod
    def setUpClass(cls):
        cls.playtest = os.environ.get("PLAYTEST")
        if not cls.playtest:
            raise RuntimeError("set PLAYTEST to the playtest driver")

    def check(self, hall, *options):
        with tempfile.TemporaryDirectory() as plays:
            os.makedirs(os.path.join(plays, "Room98"))
            with open(os.path.join(plays, "Room98", "Room98ShortestPlay.playtest"), "w", encoding="utf-8") as f:
                f.write("# the hall, then the drawer\nactor\nwait 1500\ntap BlocksHall.drawer\nwait 1500\n")
            layouts = [hall] + [os.path.join(FIXTURES, name) for name in ("BlocksDrawer.json", "BlocksItems.json")]
            return subprocess.run([sys.executable, LAYOUTCHECK, *options, "--playtest", self.playtest, "--plays", plays,
                                   *layouts], capture_output=True, text=True, check=False)

    def test_a_wired_hotspot_without_a_picture_fails_once_with_the_state_it_was_seen_in(self):
        result = self.check(os.path.join(FIXTURES, "BlocksHall.json"), "--fail")
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertEqual(result.stdout.splitlines(), [
            "layoutcheck: Room98: BlocksHall.drawer: is wired and takes taps at the start, but no picture is drawn "
            "at its hit area (640,420 160x90)"])

    def test_a_picture_painted_into_the_background_at_the_hit_area_shows_the_hotspot(self):
        with open(os.path.join(FIXTURES, "BlocksHall.json"), encoding="utf-8") as f:
            hall = json.load(f)
        hall["scenery"] = {"sky": ["#000000", "#111111"], "ground": ["#222222", "#333333"], "horizon": 400,
                           "props": [{"picture": "game-icons:drawer", "x": 640, "y": 400, "width": 160, "height": 110}]}
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "BlocksHall.json")
            with open(path, "w", encoding="utf-8") as f:
                json.dump(hall, f)
            result = self.check(path, "--fail")
        self.assertEqual((result.returncode, result.stdout), (0, ""), result.stderr)


if __name__ == "__main__":
    unittest.main()
