#!/usr/bin/env python3
"""docgen: the naming rules stop a layout with a clear message; good layouts
give the collections and fields the rules name."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

DOCGEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "docgen", "docgen.py")
sys.path.insert(0, os.path.dirname(DOCGEN))

import docgen  # noqa: E402


def image(name, **fields):
    return {"kind": "image", "name": name, "width": 10, "height": 10, **fields}


def area(name, **fields):
    return {"kind": "area", "name": name, "width": 10, "height": 10, "visible": False, "taps": True, **fields}


class DocgenTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.folder.cleanup()

    def layout(self, objects, document="TestDoc", **top):
        path = os.path.join(self.folder.name, document + ".json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump({"bundle": "Test", "objects": objects, **top}, f)
        return path

    def run_docgen(self, path):
        out = os.path.join(self.folder.name, "out")
        return subprocess.run([sys.executable, DOCGEN, "--out", out, path], capture_output=True, text=True), out

    def test_layouts_that_break_a_rule_fail_with_a_message_naming_it(self):
        cases = [
            ("hit area without owner", [area("door_area")], '"door_area" is a hit area, but there is no object "door"'),
            ("duplicate name", [image("door"), image("door")], 'object "door" is defined twice'),
            ("256 objects", [image(f"o{i}") for i in range(256)], "256 objects; a document holds at most 255"),
            ("child not named after its group",
             [{"kind": "group", "name": "lock"}, image("s1", parent="lock")], 'must be "lock_" followed by'),
            ("parent that is no group", [image("lock"), image("lock_s1", parent="lock")], "which is no group"),
            ("hit area that is no area", [image("door"), image("door_area")], "must be an area directly"),
            ("unknown field", [image("door", visble=False)], "unknown field(s) visble"),
            ("unknown kind", [{"kind": "circle", "name": "c"}], 'has kind "circle"'),
            ("image without a size", [{"kind": "image", "name": "door"}], 'needs a "width"'),
            ("reserved name", [image("x")], '"x" is reserved'),
            ("two objects with one number", [image("a1"), image("a01")], "both have number 1 in aCollection"),
            ("collection clashing with an object", [image("lock1"), image("lockCollection")], "clashes"),
            ("picture without its icon set", [image("horse", picture="horse")], '"picture" must be "<icon set>:'),
            ("tint that is no colour", [image("well", picture="game-icons:well", tint="blue")], '"tint" must be'),
            ("unknown plate", [image("door", plate="square")], 'has plate "square"'),
            ("pictured group without its place",
             [{"kind": "group", "name": "well", "picture": "game-icons:well"}], 'add "well_area"'),
            ("pictured group without a background to lie on",
             [area("well_area"), {"kind": "group", "name": "well", "picture": "game-icons:well"}],
             'drawn on the painted top-level "background"'),
            ("image showing a group's picture",
             [image("background"), area("well_area"), {"kind": "group", "name": "well", "picture": "game-icons:well"},
              image("bucket", asset="TestDoc_well")], 'the asset "TestDoc_well" is the picture of the group "well"'),
        ]
        for what, objects, message in cases:
            with self.subTest(what):
                result, _ = self.run_docgen(self.layout(objects))
                self.assertEqual(result.returncode, 1)
                self.assertIn("docgen: error: TestDoc.json: ", result.stderr)
                self.assertIn(message, result.stderr)

    def test_a_scenery_that_cannot_be_painted_is_refused(self):
        sky = ["#223344", "#556677"]
        cases = [
            ("one colour for the sky", {"sky": ["#223344"], "ground": sky, "horizon": 400}, '"sky" must be two'),
            ("no horizon", {"sky": sky, "ground": sky}, '"horizon" must be a number'),
            ("prop without a place", {"sky": sky, "ground": sky, "horizon": 400,
                                      "props": [{"picture": "game-icons:well"}]}, "a prop is"),
            ("prop that hangs by a word", {"sky": sky, "ground": sky, "horizon": 400,
                                           "props": [{"picture": "game-icons:well", "x": 0, "y": 0, "width": 9,
                                                      "height": 9, "hangs": "yes"}]}, "a prop is"),
        ]
        for what, scenery, message in cases:
            with self.subTest(what):
                result, _ = self.run_docgen(self.layout([image("background")], scenery=scenery))
                self.assertEqual(result.returncode, 1)
                self.assertIn(message, result.stderr)

    def test_a_custom_update_without_its_source_is_refused(self):
        path = self.layout([image("door")], customUpdate=True)
        out = os.path.join(self.folder.name, "out")
        result = subprocess.run([sys.executable, DOCGEN, "--out", out, "--update-dir", self.folder.name, path],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 1)
        self.assertIn("TestDocUpdate.cpp", result.stderr)

    def test_255_objects_are_accepted(self):
        result, out = self.run_docgen(self.layout([image(f"o{i}") for i in range(255)]))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(os.path.isfile(os.path.join(out, "TestDoc.h")))

    def test_collections_are_in_numeric_order_and_numbered_stems_nest(self):
        objects = [image(f"lamp{n}") for n in (10, 2, 9, 1)]
        for group in ("fireGroup", "fireGroup2", "fireGroup1"):
            objects.append({"kind": "group", "name": group})
            objects += [image(f"{group}_fire{n}", parent=group) for n in (2, 1)]
        objects.append(image("ladderBar3"))
        plain, nested = docgen.collections(docgen.read_layout(self.layout(objects)))
        self.assertEqual(plain["lampCollection"], ["lamp1", "lamp2", "lamp9", "lamp10"])
        self.assertEqual(plain["fireGroup_fireCollection"], ["fireGroup_fire1", "fireGroup_fire2"])
        self.assertEqual(plain["ladderBarCollection"], ["ladderBar3"])
        self.assertEqual(plain["fireGroupCollection"], ["fireGroup1", "fireGroup2"])
        self.assertEqual(nested, {"fireGroupCollection_fireCollection":
                                  ["fireGroup1_fireCollection", "fireGroup2_fireCollection"]})

    def test_hit_areas_are_private_and_asset_ids_default_to_document_and_name(self):
        result, out = self.run_docgen(self.layout([image("door"), area("door_area"), image("key", asset="Other_key")]))
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(os.path.join(out, "TestDoc.h"), encoding="utf-8") as f:
            header = f.read()
        with open(os.path.join(out, "TestDoc.cpp"), encoding="utf-8") as f:
            source = f.read()
        self.assertLess(header.index("private:"), header.index("InteractiveSpritePtr door_area;"))
        self.assertLess(header.index("InteractiveSpritePtr door;"), header.index("private:"))
        self.assertIn('"TestDoc_door"', source)
        self.assertIn('"Other_key"', source)
        self.assertIn("door->setHitArea(door_area);", source)
        self.assertIn("void TestDoc::update(double, double) {}", source)

    def test_a_group_picture_changes_no_object_and_lies_on_the_background_at_its_hit_area(self):
        def objects(pictured):
            extra = {"picture": "game-icons:well"} if pictured else {}
            return [image("background", x=10, y=20, width=1000, height=700),
                    area("well_area", x=100, y=200, width=50, height=40),
                    {"kind": "group", "name": "well", **extra},
                    area("rope_area", x=0, y=600, width=60, height=100),
                    {"kind": "group", "name": "rope", **extra},
                    image("bucket", x=120, y=210, width=20, height=20, taps=True)]

        sources = []
        for pictured in (False, True):
            result, out = self.run_docgen(self.layout(objects(pictured)))
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(os.path.join(out, "TestDoc.cpp"), encoding="utf-8") as f:
                sources.append(f.read().splitlines())
            with open(os.path.join(out, "TestDoc.h"), encoding="utf-8") as f:
                sources[-1] += ["header:"] + f.read().splitlines()
        bare, pictured = sources
        added = [line for line in pictured if line not in bare]
        # The hit area with room for the shadow (a tenth of its height and a pixel), in whole
        # pixels of the background sprite at (10, 20); the rope's box is cut at the background's edges.
        self.assertEqual(added, [
            '    ExporterSupport::addGroupPicture(*background, well, packageBacking, "TestDoc_well", 85, 175);',
            '    ExporterSupport::addGroupPicture(*background, rope, packageBacking, "TestDoc_rope", 0, 569);',
        ])
        self.assertEqual([line for line in pictured if line not in added], bare, "objects, order and hit areas stay")
        box = docgen.laid_pictures(docgen.read_layout(self.layout(objects(True))))[1]["box"]
        self.assertEqual(box, (10, 589, 61, 122))

    def test_a_group_picture_that_stays_is_put_on_no_sprite_and_needs_a_picture(self):
        objects = [image("background", width=1000, height=700), area("well_area", x=100, y=200, width=50, height=40),
                   {"kind": "group", "name": "well", "picture": "game-icons:well", "stays": True}]
        result, out = self.run_docgen(self.layout(objects))
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(os.path.join(out, "TestDoc.cpp"), encoding="utf-8") as f:
            self.assertNotIn("addGroupPicture", f.read())
        for stays in ("yes", True):
            group = {"kind": "group", "name": "well", "stays": stays} | ({"picture": "game-icons:well"} if stays == "yes" else {})
            result, _ = self.run_docgen(self.layout(objects[:2] + [group]))
            self.assertEqual(result.returncode, 1)
            self.assertIn('group "well": "stays" is true or false and needs a "picture"', result.stderr)

    def test_a_picture_that_follows_an_object_is_led_by_its_name_and_changes_no_object(self):
        def layout(follows):
            group_lead = {"whileHidden": "chestOpen"} if follows else {}
            prop_lead = {"whileShown": "Room9Cauldron.fire"} if follows else {}
            return self.layout([image("background", width=1000, height=700), image("chestOpen", visible=False),
                                area("chest_area", x=100, y=200, width=50, height=40),
                                {"kind": "group", "name": "chest", "picture": "game-icons:chest", **group_lead}],
                               scenery={"sky": ["#000000", "#000000"], "ground": ["#000000", "#000000"],
                                        "horizon": 300,
                                        "props": [{"picture": "game-icons:cauldron", "x": 200, "y": 100,
                                                   "width": 60, "height": 50},
                                                  {"picture": "game-icons:campfire", "x": 400, "y": 100,
                                                   "width": 60, "height": 50, **prop_lead}]})

        objects, pictures = [], []
        for follows in (False, True):
            result, out = self.run_docgen(layout(follows))
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(os.path.join(out, "TestDoc.cpp"), encoding="utf-8") as f:
                lines = f.read().splitlines()
            objects.append([line for line in lines if "Picture" not in line])
            pictures.append([line for line in lines if "Picture" in line])
        self.assertEqual(objects[0], objects[1], "objects, order and hit areas stay")
        self.assertEqual(pictures[1], [
            '    ExporterSupport::addPictureLedByName(*this, *background, packageBacking, "TestDoc_chest", 95, 195, '
            '"TestDoc", "chestOpen", false);',
            '    ExporterSupport::addPictureLedByName(*this, *background, packageBacking, "TestDoc_prop2", 394, 94, '
            '"Room9Cauldron", "fire", true);',
        ])
        layout_read = docgen.read_layout(layout(True))
        self.assertEqual([place["picture"] for place in docgen.world_pictures(layout_read)], ["game-icons:cauldron"],
                         "a prop that follows an object is not painted into the background")

    def test_laid_pictures_lie_on_the_last_image_that_shows_the_painted_background(self):
        """An image that names the background's asset stands over it, showing the same scene:
        pictures laid on the background itself would be hidden under it."""
        props = [{"picture": "game-icons:cage", "x": 400, "y": 100, "width": 60, "height": 50,
                  "whileHidden": "cageDown"}]
        scenery = {"sky": ["#000000", "#000000"], "ground": ["#000000", "#000000"], "horizon": 300, "props": props}
        objects = [image("background", x=-80, width=1200, height=700),
                   image("cageUp", x=-40, width=1200, height=700, asset="TestDoc_background"),
                   image("cageDown", visible=False),
                   area("hook_area", x=100, y=200, width=50, height=40),
                   {"kind": "group", "name": "hook", "picture": "game-icons:hook"}]
        result, out = self.run_docgen(self.layout(objects, scenery=scenery))
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(os.path.join(out, "TestDoc.cpp"), encoding="utf-8") as f:
            laid = [line for line in f.read().splitlines() if "Picture" in line]
        self.assertEqual(laid, [
            '    ExporterSupport::addGroupPicture(*cageUp, hook, packageBacking, "TestDoc_hook", 135, 195);',
            '    ExporterSupport::addPictureLedByName(*this, *cageUp, packageBacking, "TestDoc_prop1", 434, 94, '
            '"TestDoc", "cageDown", false);',
        ])

    def test_a_picture_follows_one_object_named_plainly(self):
        background = image("background", width=1000, height=700)
        chest = [background, area("chest_area"), image("chestOpen")]
        cases = [
            ("both leads", {"whileShown": "a", "whileHidden": "b"}, 'give one of "whileShown" and "whileHidden"'),
            ("a name that is no name", {"whileShown": "Doc.chest.open"}, 'give one of "whileShown"'),
            ("a name that is no text", {"whileHidden": 3}, 'give one of "whileShown"'),
            ("a lead on a group that stays", {"whileHidden": "chestOpen", "stays": True},
             'a picture that follows an object needs a "picture" and does not stay'),
        ]
        for what, fields, message in cases:
            with self.subTest(what):
                group = {"kind": "group", "name": "chest", "picture": "game-icons:chest", **fields}
                result, _ = self.run_docgen(self.layout(chest + [group]))
                self.assertEqual(result.returncode, 1)
                self.assertIn(message, result.stderr)
        result, _ = self.run_docgen(self.layout(chest + [{"kind": "group", "name": "chest", "whileShown": "chestOpen"}]))
        self.assertIn('a picture that follows an object needs a "picture"', result.stderr)

    def test_the_groups_of_an_embedded_document_show_no_picture(self):
        result, _ = self.run_docgen(self.embedded_layout([
            image("background"), area("well_area"), {"kind": "group", "name": "well", "picture": "game-icons:well"}]))
        self.assertEqual(result.returncode, 1)
        self.assertIn('group "well": the groups of an embedded document show no picture', result.stderr)

    def embedded_layout(self, objects, **top):
        path = os.path.join(self.folder.name, "Overlay.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump({"embedded": True, "objects": objects, **top}, f)
        return path

    def test_embedded_images_are_built_from_the_pictures_compiled_into_the_game(self):
        path = self.embedded_layout(
            [image("menu"), image("help", field="video", asset="help_en_jpg", variants={"cn": "help_cn_jpg"}),
             image("plain", mask="")],
            components=[{"name": "hints", "class": "HintButton", "include": "services/HintButton.h"}])
        result, out = self.run_docgen(path)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(os.path.join(out, "Overlay.h"), encoding="utf-8") as f:
            header = f.read()
        with open(os.path.join(out, "Overlay.cpp"), encoding="utf-8") as f:
            source = f.read()
        self.assertIn('explicit Overlay(const std::string& variant = "");', header)
        self.assertIn("InteractiveSpritePtr video;", header)
        self.assertIn("std::shared_ptr<HintButton> hints;", header)
        self.assertIn('#include "services/HintButton.h"', header)
        self.assertNotIn("packageBacking", source)
        self.assertIn('EmbeddedImages::masked("menu_jpg", "menu_mask_png"), nullptr', source)
        self.assertIn('video = ExporterSupport::addSprite("Overlay", 1, *this, "help", variant == "cn" ? '
                      'EmbeddedImages::masked("help_cn_jpg", "help_mask_png") : '
                      'EmbeddedImages::masked("help_en_jpg", "help_mask_png"), nullptr', source)
        self.assertIn('EmbeddedImages::get("plain_jpg"), nullptr', source)
        self.assertIn("allObjects = {menu, video, plain};", source)
        self.assertLess(source.index("allObjects"), source.index("addChild(hints);"))

    def test_embedded_only_fields_and_bundles_are_refused_where_they_do_not_belong(self):
        cases = [
            ("mask in a bundle document", lambda: self.layout([image("door", mask="door_mask_png")]),
             "only belong to images"),
            ("bundle in an embedded document", lambda: self.embedded_layout([image("door")], bundle="Menu"),
             'names no "bundle"'),
            ("field given twice", lambda: self.embedded_layout([image("a", field="b"), image("b")]),
             'the field "b"'),
            ("component named like an object", lambda: self.embedded_layout(
                [image("a")], components=[{"name": "a", "class": "C", "include": "C.h"}]), 'the field "a"'),
        ]
        for what, make_layout, message in cases:
            with self.subTest(what):
                result, _ = self.run_docgen(make_layout())
                self.assertEqual(result.returncode, 1)
                self.assertIn(message, result.stderr)


if __name__ == "__main__":
    unittest.main()
