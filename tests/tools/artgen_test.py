#!/usr/bin/env python3
"""artgen: pictures of the layout's size, real art replacing them, stale
files removed, the packed image package's layout, and what the pictures
show: the icon's own colours, the painted scenery with its hotspots, labels
only where asked."""

import json
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

ARTGEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "artgen", "artgen.py")
sys.path.insert(0, os.path.dirname(ARTGEN))

import pictures  # noqa: E402


def png_size(path):
    with open(path, "rb") as f:
        data = f.read(24)
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    return struct.unpack(">II", data[16:24])


def png_pixels(path):
    """[[(r, g, b, a)]] of an 8-bit RGBA, RGB or grey PNG."""
    with open(path, "rb") as f:
        data = f.read()
    position, idat, header = 8, b"", None
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        position += 12 + length
    width, height, depth, colour_type = header[:4]
    channels = {0: 1, 2: 3, 6: 4}[colour_type]
    assert depth == 8 and header[6] == 0, header
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                best = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))
                line[i] = (line[i] + best[2]) & 255
        previous = line
        pixels = [tuple(line[x * channels:(x + 1) * channels]) for x in range(width)]
        rows.append([(p * 3 if channels == 1 else p) + ((255,) if channels < 4 else ()) for p in pixels])
    return rows


def near(pixel, colour, tolerance=12):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel[:3], colour))


def rgb(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))


LABEL_INK = rgb("#fffaf0")
RED = (255, 0, 0)


def write_icon_sets(folder):
    """Two tiny icon sets under the real sets' names: a red square in colour, a one-colour disc."""
    sets = {
        "fluent-emoji-flat": {"width": 32, "height": 32,
                              "icons": {"square": {"body": '<rect x="0" y="0" width="32" height="32" fill="#ff0000"/>'}},
                              "aliases": {"box": {"parent": "square"}}},
        "game-icons": {"width": 512, "height": 512,
                       "icons": {"disc": {"body": '<circle cx="256" cy="256" r="256" fill="currentColor"/>'}}},
    }
    for name, data in sets.items():
        path = os.path.join(folder, "node_modules", "@iconify-json", name)
        os.makedirs(path)
        with open(os.path.join(path, "icons.json"), "w", encoding="utf-8") as f:
            json.dump({"prefix": name, **data}, f)


class ArtgenTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = self.folder.name
        self.data = os.path.join(self.root, "Data")
        self.art = os.path.join(self.root, "art")
        self.icons = os.path.join(self.root, "icons")
        write_icon_sets(self.icons)
        os.environ["QUOR_ICONS"] = self.icons

    def tearDown(self):
        self.folder.cleanup()

    def layout(self, document, bundle, objects, **top):
        path = os.path.join(self.root, document + ".json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump({"bundle": bundle, "objects": objects, **top}, f)
        return path

    def run_artgen(self, *layouts, expect_status=0):
        result = subprocess.run([sys.executable, ARTGEN, "--out", self.data, "--art", self.art, *layouts],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, expect_status, result.stderr)
        return result

    def drawn(self, bundle, asset_id):
        return png_pixels(os.path.join(self.data, "Rooms", bundle, asset_id + ".png"))

    def test_an_icon_shows_its_own_colours_inside_its_bounds_and_no_text(self):
        scene = self.layout("Room9Main", "Room9", [
            {"kind": "image", "name": "crate", "width": 60, "height": 60, "picture": "fluent-emoji-flat:box",
             "plate": "round"},
            {"kind": "image", "name": "ball", "width": 40, "height": 40, "picture": "game-icons:disc",
             "tint": "#2060c0", "plate": "none"},
        ])
        self.run_artgen(scene)
        crate = self.drawn("Room9", "Room9Main_crate")
        self.assertTrue(near(crate[30][30], RED, 2), crate[30][30])
        self.assertEqual(crate[0][0][3], 0, "the plate's rounded corner is transparent")
        self.assertFalse(any(near(p, LABEL_INK) and p[3] > 200 for row in crate for p in row), "text was drawn")
        ball = self.drawn("Room9", "Room9Main_ball")
        self.assertTrue(near(ball[20][20], rgb("#2060c0"), 2), ball[20][20])
        self.assertEqual(ball[0][0][3], 0)

    def test_a_painted_background_shows_its_scenery_and_a_hotspot_gets_a_picture_of_its_own(self):
        scene = self.layout("Room9Main", "Room9", [
            {"kind": "image", "name": "background", "width": 200, "height": 100},
            {"kind": "area", "name": "crate_area", "x": 140, "y": 50, "width": 40, "height": 40, "taps": True},
            {"kind": "group", "name": "crate", "picture": "fluent-emoji-flat:square"},
        ], scenery={"sky": ["#4080c0", "#4080c0"], "ground": ["#806040", "#806040"], "horizon": 40})
        self.run_artgen(scene)
        background = self.drawn("Room9", "Room9Main_background")
        self.assertTrue(all(p[3] == 255 for row in background for p in row), "a background is opaque")
        self.assertTrue(near(background[15][100], rgb("#4080c0"), 20), background[15][100])
        self.assertTrue(near(background[70][60], rgb("#806040"), 20), background[70][60])
        self.assertFalse(any(near(p, RED, 30) for row in background for p in row),
                         "the hotspot's picture is not painted into the background, which stays when it goes")
        self.assertFalse(any(near(p, LABEL_INK) for row in background for p in row), "the document's name was drawn")
        # Its own image: the hit area with room for the shadow, (135, 45) to the background's edge.
        crate = self.drawn("Room9", "Room9Main_crate")
        self.assertEqual((len(crate[0]), len(crate)), (50, 50))
        self.assertTrue(near(crate[25][25], RED, 30), crate[25][25])
        self.assertEqual(crate[2][2][3], 0, "around the picture the background shows through")

    def test_a_group_picture_that_stays_is_painted_into_the_background_and_gets_no_image(self):
        scene = self.layout("Room9Main", "Room9", [
            {"kind": "image", "name": "background", "width": 200, "height": 100},
            {"kind": "area", "name": "crate_area", "x": 140, "y": 50, "width": 40, "height": 40, "taps": True},
            {"kind": "group", "name": "crate", "picture": "fluent-emoji-flat:square", "stays": True},
        ], scenery={"sky": ["#4080c0", "#4080c0"], "ground": ["#806040", "#806040"], "horizon": 40})
        self.run_artgen(scene)
        background = self.drawn("Room9", "Room9Main_background")
        self.assertTrue(near(background[70][160], RED, 30), background[70][160])
        self.assertFalse(os.path.exists(os.path.join(self.data, "Rooms", "Room9", "Room9Main_crate.png")))

    def test_a_prop_that_follows_an_object_gets_an_image_of_its_own_instead_of_being_painted(self):
        scene = self.layout("Room9Main", "Room9", [
            {"kind": "image", "name": "background", "width": 200, "height": 100},
        ], scenery={"sky": ["#4080c0", "#4080c0"], "ground": ["#806040", "#806040"], "horizon": 40,
                    "props": [{"picture": "fluent-emoji-flat:square", "x": 20, "y": 50, "width": 40, "height": 40,
                               "whileShown": "Room9Pot.fire"},
                              {"picture": "fluent-emoji-flat:square", "x": 140, "y": 50, "width": 40, "height": 40}]})
        self.run_artgen(scene)
        background = self.drawn("Room9", "Room9Main_background")
        self.assertFalse(near(background[70][40], RED, 30), background[70][40])
        self.assertTrue(near(background[70][160], RED, 30), "the prop that follows nothing is painted")
        prop = self.drawn("Room9", "Room9Main_prop1")
        self.assertEqual((len(prop[0]), len(prop)), (50, 50))
        self.assertTrue(near(prop[25][25], RED, 30), prop[25][25])

    def test_a_prop_that_hangs_hangs_from_the_top_of_its_box_and_casts_no_shadow(self):
        scene = self.layout("Room9Main", "Room9", [
            {"kind": "image", "name": "background", "width": 400, "height": 200},
        ], scenery={"sky": ["#4080c0", "#4080c0"], "ground": ["#4080c0", "#4080c0"], "horizon": 10,
                    "props": [{"picture": "fluent-emoji-flat:square", "x": 100, "y": 40, "width": 60, "height": 100},
                              {"picture": "fluent-emoji-flat:square", "x": 240, "y": 40, "width": 60, "height": 100,
                               "hangs": True}]})
        self.run_artgen(scene)
        background = self.drawn("Room9", "Room9Main_background")
        wall = rgb("#4080c0")
        self.assertTrue(near(background[42][130], wall, 12), "a standing prop stands at the foot of its box")
        self.assertLess(sum(background[138][130][:3]), sum(wall), "with its shadow on the ground")
        self.assertTrue(near(background[42][270], RED, 30), background[42][270])
        self.assertTrue(near(background[138][270], wall, 12), "no shadow under a hanging prop")

    def test_a_hotspot_picture_laid_on_its_background_looks_as_if_painted_into_it(self):
        """The same picture as a prop is painted into the background: the reference."""
        scenery = {"sky": ["#4080c0", "#203050"], "ground": ["#806040", "#402010"], "horizon": 60}
        place = {"x": 4, "y": 50, "width": 40, "height": 40}
        hotspot = self.layout("Room9Main", "Room9", [
            {"kind": "image", "name": "background", "width": 200, "height": 100},
            {"kind": "area", "name": "disc_area", **place, "taps": True},
            {"kind": "group", "name": "disc", "picture": "game-icons:disc", "tint": "#e0e040"},
        ], scenery=scenery)
        painted = self.layout("Room9Prop", "Room9", [
            {"kind": "image", "name": "background", "width": 200, "height": 100},
        ], scenery=dict(scenery, props=[{"picture": "game-icons:disc", "tint": "#e0e040", **place}]))
        self.run_artgen(hotspot, painted)
        background = self.drawn("Room9", "Room9Main_background")
        picture = self.drawn("Room9", "Room9Main_disc")
        reference = self.drawn("Room9", "Room9Prop_background")
        left, top = 0, 45  # the box starts 5 pixels out, cut at the background's left edge
        worst = 0
        for y, row in enumerate(reference):
            for x, expected in enumerate(row):
                shown = background[y][x]
                if left <= x < left + len(picture[0]) and top <= y < top + len(picture):
                    over = picture[y - top][x - left]
                    shown = [over[i] * over[3] / 255 + shown[i] * (1 - over[3] / 255) for i in range(3)]
                worst = max(worst, max(abs(shown[i] - expected[i]) for i in range(3)))
        self.assertLessEqual(worst, 3, "the darkened corners shade the picture as they did")
        self.assertTrue(near(reference[70][24], rgb("#e0e040"), 60), "the reference shows the picture")

    def test_a_clue_label_is_drawn_in_the_middle_of_its_plate(self):
        scene = self.layout("Room9Chest", "Room9", [
            {"kind": "image", "name": "dial_s7", "width": 50, "height": 66, "label": "7"},
        ])
        self.run_artgen(scene)
        dial = self.drawn("Room9", "Room9Chest_dial_s7")
        ink = [(x, y) for y, row in enumerate(dial) for x, p in enumerate(row) if near(p, LABEL_INK, 8)]
        self.assertGreater(len(ink), 40)
        self.assertTrue(all(8 < x < 42 and 8 < y < 58 for x, y in ink), "the label stays well inside its plate")

    def test_a_digit_in_a_narrow_box_stands_as_tall_as_one_in_a_wide_box(self):
        counter = self.layout("Room9Counter", "Room9", [
            {"kind": "image", "name": "zero", "width": 18, "height": 21, "label": "0", "plate": "none"},
            {"kind": "image", "name": "one", "width": 9, "height": 20, "label": "1", "plate": "none"},
        ])
        self.run_artgen(counter)

        def ink_height(asset_id):
            rows = [y for y, row in enumerate(self.drawn("Room9", asset_id)) if any(p[3] > 128 for p in row)]
            return rows[-1] - rows[0] + 1

        self.assertGreaterEqual(ink_height("Room9Counter_one"), 0.8 * ink_height("Room9Counter_zero"))

    def test_an_unknown_picture_fails_naming_the_layout_and_the_image(self):
        scene = self.layout("Room9Main", "Room9", [
            {"kind": "image", "name": "crate", "width": 10, "height": 10, "picture": "fluent-emoji-flat:unicorn"},
        ])
        result = self.run_artgen(scene, expect_status=1)
        self.assertIn("Room9Main.json: Room9Main_crate: the icon set fluent-emoji-flat has no icon", result.stderr)

    def test_a_drawn_picture_sits_where_its_view_box_says_and_may_paint_beyond_it(self):
        drawn = os.path.join(self.root, "drawn")
        os.makedirs(drawn)
        with open(os.path.join(drawn, "bar.svg"), "w", encoding="utf-8") as f:
            # The left half of its view box is tinted, the right half clear; a strip reaches out of
            # it to the image's left edge.
            f.write('<svg xmlns="http://www.w3.org/2000/svg" viewBox="10 10 20 20">\n'
                    '  <rect x="10" y="10" width="10" height="20" fill="currentColor"/>\n'
                    '  <rect x="5" y="15" width="5" height="10" fill="#c02020"/>\n</svg>\n')
        with open(os.path.join(drawn, "flat.svg"), "w", encoding="utf-8") as f:
            f.write('<svg xmlns="http://www.w3.org/2000/svg"><rect width="4" height="4"/></svg>')
        icons = pictures.Icons(self.icons, drawn)
        image = {"width": 100, "height": 100, "picture": "drawn:bar", "lines": [], "plate": "none",
                 "pictureAt": None, "plateAt": None, "tint": "#2060c0", "flip": False, "turn": 0, "colour": None}
        path = os.path.join(self.root, "bar.png")
        with open(path, "wb") as f:
            f.write(pictures.rasterise(pictures.image_svg(image, icons)))
        bar = png_pixels(path)
        self.assertTrue(near(bar[50][20], rgb("#2060c0"), 2), bar[50][20])
        self.assertEqual(bar[50][80][3], 0, "the right half of the view box is clear")
        self.assertTrue(near(bar[50][4], rgb("#c02020"), 2), "the strip beyond the view box is painted")
        self.assertEqual(bar[4][50][3], 0, "the margin is clear where the picture paints nothing")
        for name, message in (("flat", "no <svg> with a viewBox"), ("missing", 'no drawn picture "missing"')):
            with self.subTest(name):
                with self.assertRaisesRegex(pictures.PictureError, message):
                    icons.icon("drawn:" + name)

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

    def test_the_menu_package_holds_every_menu_image_with_its_own_alpha(self):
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
        self.assertEqual([mask for _, mask in sizes], [0, 0])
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
        # The mask is the picture's alpha as grey: dark at the plate's rounded corner, white inside.
        numbers = text.split("const uint8_t picture1[] = {")[1].split("};")[0]
        mask = os.path.join(self.root, "mask.png")
        with open(mask, "wb") as f:
            f.write(bytes(int(n) for n in numbers.replace("\n", "").split(",") if n.strip()))
        pixels = png_pixels(mask)
        self.assertEqual((len(pixels[0]), len(pixels)), (12, 10))
        self.assertLess(pixels[0][0][0], 128)
        self.assertEqual(pixels[4][6][:3], (255, 255, 255))


if __name__ == "__main__":
    unittest.main()
