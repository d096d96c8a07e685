#!/usr/bin/env python3
"""soundgen: a level's sound table becomes a class that registers each sound
once, and its names join the list when the sounds are laid out."""

import os
import subprocess
import sys
import tempfile
import unittest

SOUNDGEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "soundgen", "soundgen.py")

TABLE = """# Level 9's sounds.

Room9Main.door.show  Room9_Door
# Any walk.
SceneStack.$.$       Common_Walk Room9_Door
"""


class SoundgenTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = self.folder.name
        self.level = os.path.join(self.root, "Room9")
        os.makedirs(self.level)
        self.table = self.write(os.path.join(self.level, "sounds.txt"), TABLE)

    def tearDown(self):
        self.folder.cleanup()

    def write(self, path, text):
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def run_soundgen(self, *arguments):
        return subprocess.run([sys.executable, SOUNDGEN, *arguments], capture_output=True, text=True)

    def test_the_class_registers_each_named_sound_once_and_defines_the_rows_in_order(self):
        out = os.path.join(self.root, "generated")
        result = self.run_soundgen("--table", self.table, "--class", "SoundsRoom9", "--source-out", out)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(os.path.join(out, "SoundsRoom9.h"), encoding="utf-8") as f:
            header = f.read()
        with open(os.path.join(out, "SoundsRoom9.cpp"), encoding="utf-8") as f:
            source = f.read()
        self.assertIn("// Level 9's sounds.\nclass SoundsRoom9 : public ExporterSupportSound {", header)
        self.assertIn('for (const char* name : {"Room9_Door", "Common_Walk"}) SoundAssets::registerSound(name);',
                      source)
        self.assertIn('    defineSounds("Room9Main.door.show", {"Room9_Door"});\n'
                      '    // Any walk.\n'
                      '    defineSounds("SceneStack.$.$", {"Common_Walk", "Room9_Door"});', source)

    def test_laying_out_writes_the_list_and_the_tables_names_once_each(self):
        names = self.write(os.path.join(self.root, "names.txt"), "# the shell\nMenu_Click\nCommon_Walk\n")
        sounds = os.path.join(self.root, "Sounds")
        os.makedirs(sounds)
        self.write(os.path.join(sounds, "Gone.wav"), "")
        result = self.run_soundgen("--names", names, "--table", self.table, "--recordings", self.root, "--out", sounds)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(sorted(os.listdir(sounds)), ["Common_Walk.wav", "Menu_Click.wav", "Room9_Door.wav"])

    def test_a_pattern_without_a_sound_stops_with_its_line(self):
        self.write(self.table, "# Level 9.\n\nRoom9Main.door.show\n")
        result = self.run_soundgen("--table", self.table, "--class", "SoundsRoom9", "--source-out", self.root)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("sounds.txt:3", result.stderr)


if __name__ == "__main__":
    unittest.main()
