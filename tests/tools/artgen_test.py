#!/usr/bin/env python3
"""artgen: placeholders of the layout's size, real art replacing them, stale
files removed, and the packed image package's layout."""

import json
import os
import struct
import subprocess
import sys
import tempfile
import unittest

ARTGEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "artgen", "artgen.py")


def png_size(path):
    with open(path, "rb") as f:
        data = f.read(24)
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    return struct.unpack(">II", data[16:24])


class ArtgenTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = self.folder.name
        self.data = os.path.join(self.root, "Data")
        self.art = os.path.join(self.root, "art")

    def tearDown(self):
        self.folder.cleanup()

    def layout(self, document, bundle, objects):
        path = os.path.join(self.root, document + ".json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump({"bundle": bundle, "objects": objects}, f)
        return path

    def run_artgen(self, *layouts):
        result = subprocess.run([sys.executable, ARTGEN, "--out", self.data, "--art", self.art, *layouts],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_every_image_gets_a_placeholder_of_its_layout_size(self):
        scene = self.layout("Room9Main", "Room9", [
            {"kind": "image", "name": "background", "width": 64, "height": 40},
            {"kind": "image", "name": "lever", "width": 30, "height": 12, "label": "UP"},
            {"kind": "area", "name": "lever_area", "width": 30, "height": 12},
        ])
        self.run_artgen(scene)
        folder = os.path.join(self.data, "Rooms", "Room9")
        self.assertEqual(sorted(os.listdir(folder)), ["Room9Main_background.png", "Room9Main_lever.png"])
        self.assertEqual(png_size(os.path.join(folder, "Room9Main_lever.png")), (30, 12))

    def test_real_art_replaces_the_placeholder_and_stale_files_go(self):
        scene = self.layout("Room9Main", "Room9", [{"kind": "image", "name": "door", "width": 8, "height": 8}])
        self.run_artgen(scene)
        os.makedirs(os.path.join(self.art, "Room9"))
        with open(os.path.join(self.art, "Room9", "Room9Main_door.jpg"), "wb") as f:
            f.write(b"a real photograph")
        self.run_artgen(scene)
        folder = os.path.join(self.data, "Rooms", "Room9")
        self.assertEqual(os.listdir(folder), ["Room9Main_door.jpg"])

    def test_a_bundles_own_art_folder_serves_that_bundle_only(self):
        nine = self.layout("Room9Main", "Room9", [{"kind": "image", "name": "door", "width": 8, "height": 8}])
        eight = self.layout("Room8Main", "Room8", [{"kind": "image", "name": "door", "width": 8, "height": 8}])
        level_art = os.path.join(self.root, "levels", "Room9", "art")
        os.makedirs(level_art)
        for asset_id in ("Room9Main_door", "Room8Main_door"):
            with open(os.path.join(level_art, asset_id + ".jpg"), "wb") as f:
                f.write(b"a real photograph")
        result = subprocess.run([sys.executable, ARTGEN, "--out", self.data, "--art", "Room9=" + level_art, nine, eight],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("Room9Main_door.jpg", os.listdir(os.path.join(self.data, "Rooms", "Room9")))
        self.assertEqual(os.listdir(os.path.join(self.data, "Rooms", "Room8")), ["Room8Main_door.png"])

    def test_the_menu_package_holds_every_menu_image_masked_unless_opaque(self):
        menu = self.layout("CoverScreen", "Menu", [
            {"kind": "image", "name": "background", "width": 20, "height": 10},
            {"kind": "image", "name": "playButton_background", "width": 16, "height": 12},
        ])
        self.run_artgen(menu)
        with open(os.path.join(self.data, "Menu", "Menu.qep"), "rb") as f:
            data = f.read()
        self.assertEqual(data[:4], b"QEP0")
        count, = struct.unpack(">I", data[4:8])
        self.assertEqual(count, 2)
        sizes = [struct.unpack(">II", data[8 + 8 * i:16 + 8 * i]) for i in range(count)]
        self.assertEqual(sizes[0][1], 0)
        self.assertGreater(sizes[1][1], 0)
        self.assertEqual(len(data), 8 + 8 * count + sum(a + b for a, b in sizes))
        second_image = 8 + 8 * count + sizes[0][0]
        self.assertEqual(data[second_image:second_image + 8], b"\x89PNG\r\n\x1a\n")

    def test_embedded_pictures_go_into_one_source_and_into_no_bundle(self):
        path = os.path.join(self.root, "Overlay.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump({"embedded": True, "objects": [
                {"kind": "image", "name": "menu", "width": 12, "height": 8, "maskHeight": 10},
                {"kind": "image", "name": "help", "asset": "help_en_jpg", "variants": {"cn": "help_cn_jpg"},
                 "width": 12, "height": 8},
                {"kind": "image", "name": "again", "asset": "menu_jpg", "mask": "menu_mask_png", "width": 12, "height": 8},
            ]}, f)
        os.makedirs(os.path.join(self.art, "embedded"))
        with open(os.path.join(self.art, "embedded", "help_cn_jpg.jpg"), "wb") as f:
            f.write(bytes([0xFF, 0xD8, 0xFF, 7]))
        source = os.path.join(self.root, "EmbeddedImageData.cpp")
        result = subprocess.run([sys.executable, ARTGEN, "--out", self.data, "--embed", source, "--art", self.art, path],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertFalse(os.path.isdir(os.path.join(self.data, "Rooms")))
        with open(source, encoding="utf-8") as f:
            text = f.read()
        ids = ["menu_jpg", "menu_mask_png", "help_en_jpg", "help_cn_jpg", "help_mask_png"]
        self.assertEqual([line.split('"')[1] for line in text.splitlines() if line.startswith('        {"')], ids)
        self.assertIn("255, 216, 255, 7,", text)
        self.assertEqual(text.count("const uint8_t picture"), len(ids))


if __name__ == "__main__":
    unittest.main()
