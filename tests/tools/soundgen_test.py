#!/usr/bin/env python3
"""soundgen: a level's sound table becomes a class that registers each sound
once, and its names join the list when the sounds are laid out; every name
renders from its recipe row, and what the game's sounds measure: length,
loudness, no clipping, a seamless music loop, families apart in spectrum."""

import os
import subprocess
import sys
import tempfile
import unittest

import numpy as np
import soundfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
TOOL = os.path.join(ROOT, "tools", "soundgen")
SOUNDGEN = os.path.join(TOOL, "soundgen.py")
CONTENT = os.path.join(ROOT, "content")
sys.path.insert(0, TOOL)

import render  # noqa: E402
import synth  # noqa: E402
from recipes import music  # noqa: E402

TABLE = """# Level 9's sounds.

Room9Main.door.show  Room9_Door
# Any walk.
SceneStack.$.$       Common_Walk Room9_Door
"""
RECIPES = """Menu_Click   interface  kind=button
Common_Walk  footsteps  surface=grass
Room9_Door   door       material=wood
"""


def run_soundgen(*arguments):
    return subprocess.run([sys.executable, SOUNDGEN, *arguments], capture_output=True, text=True)


def write(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path


class SoundgenTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = self.folder.name
        self.level = os.path.join(self.root, "Room9")
        os.makedirs(self.level)
        self.table = write(os.path.join(self.level, "sounds.txt"), TABLE)
        self.names = write(os.path.join(self.root, "names.txt"), "# the shell\nMenu_Click\nCommon_Walk\n")
        self.recipes = write(os.path.join(self.root, "recipes.txt"), RECIPES)
        self.sounds = os.path.join(self.root, "Sounds")

    def tearDown(self):
        self.folder.cleanup()

    def lay_out(self):
        return run_soundgen("--names", self.names, "--table", self.table, "--recipes", self.recipes,
                            "--recordings", self.root, "--out", self.sounds)

    def test_the_class_registers_each_named_sound_once_and_defines_the_rows_in_order(self):
        out = os.path.join(self.root, "generated")
        result = run_soundgen("--table", self.table, "--class", "SoundsRoom9", "--source-out", out)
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

    def test_laying_out_writes_the_list_and_the_tables_names_once_each_and_a_recording_wins(self):
        os.makedirs(self.sounds)
        write(os.path.join(self.sounds, "Gone.wav"), "")
        write(os.path.join(self.root, "Menu_Click.ogg"), "recorded")
        result = self.lay_out()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(sorted(name for name in os.listdir(self.sounds) if not name.startswith(".")),
                         ["Common_Walk.wav", "Menu_Click.ogg", "Room9_Door.wav"])
        with open(os.path.join(self.sounds, "Menu_Click.ogg"), encoding="utf-8") as f:
            self.assertEqual(f.read(), "recorded")

    def test_the_sheets_are_one_picture_per_family_a_row_per_sound(self):
        write(self.recipes, RECIPES.replace("Common_Walk  footsteps  surface=grass", "Common_Walk  door  kind=close"))
        sheets = os.path.join(self.root, "sheets")
        result = run_soundgen("--names", self.names, "--table", self.table, "--recipes", self.recipes,
                              "--recordings", self.root, "--out", self.sounds, "--sheets", sheets)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(sorted(os.listdir(sheets)), ["door.png", "interface.png"])
        heights = {}
        for name in os.listdir(sheets):
            with open(os.path.join(sheets, name), "rb") as f:
                header = f.read(24)
            self.assertEqual(header[:8], b"\x89PNG\r\n\x1a\n")
            heights[name] = int.from_bytes(header[20:24], "big")
        self.assertGreater(heights["door.png"], heights["interface.png"])

    def test_a_pattern_without_a_sound_stops_with_its_line(self):
        write(self.table, "# Level 9.\n\nRoom9Main.door.show\n")
        result = run_soundgen("--table", self.table, "--class", "SoundsRoom9", "--source-out", self.root)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("sounds.txt:3", result.stderr)

    def test_a_faulty_recipe_table_stops_the_build_naming_the_fault(self):
        cases = [
            ("a name without a row", RECIPES.replace("Room9_Door   door       material=wood\n", ""),
             "no recipe row for Room9_Door"),
            ("a row of no sound", RECIPES + "Room9_Window door\n", "recipes.txt:4: Room9_Window is no sound"),
            ("a family that is not", RECIPES.replace("door       material=wood", "portal"), "no family portal"),
            ("a parameter the family does not read", RECIPES.replace("material=wood", "colour=red"),
             "door takes no colour"),
            ("a word the family does not know", RECIPES.replace("material=wood", "material=cheese"),
             "material=cheese is none of"),
            ("a sound longer than its name says", RECIPES.replace("material=wood", "material=stone kind=grind seconds=3"),
             "Room9_Door lasts"),
            ("the same name twice", RECIPES + "Menu_Click interface\n", "Menu_Click has a row already"),
        ]
        for case, recipes, error in cases:
            with self.subTest(case):
                write(self.recipes, recipes)
                result = self.lay_out()
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(error, result.stderr)

    def test_only_the_sounds_whose_row_or_recipe_changed_are_rendered_again(self):
        self.assertEqual(self.lay_out().returncode, 0)
        paths = {name: os.path.join(self.sounds, name + ".wav") for name in ("Menu_Click", "Common_Walk", "Room9_Door")}
        for path in paths.values():
            os.utime(path, (1, 1))
        write(self.recipes, RECIPES.replace("surface=grass", "surface=wood"))
        self.assertEqual(self.lay_out().returncode, 0)
        rewritten = sorted(name for name, path in paths.items() if os.path.getmtime(path) != 1)
        self.assertEqual(rewritten, ["Common_Walk"])


class LoudnessTest(unittest.TestCase):
    def test_a_sine_measures_as_a_loudness_meter_reads_it_and_silence_around_a_sound_does_not_count(self):
        # A 1 kHz sine of amplitude 0.1 reads -23.0 LUFS; the measure leaves out the meters' -0.691 offset.
        tone = 0.1 * synth.sine(1000, 1.0)
        self.assertAlmostEqual(synth.loudness(tone), -23.0 + 0.691, delta=0.2)
        padded = np.concatenate([np.zeros(synth.RATE), tone, np.zeros(synth.RATE)])
        self.assertAlmostEqual(synth.loudness(padded), synth.loudness(tone), delta=0.05)

    def test_levelling_reaches_the_target_without_passing_the_ceiling(self):
        rng = np.random.default_rng(1)
        spiky = np.zeros(synth.RATE // 2)
        spiky[::4000] = 1.0
        for sound in (0.001 * synth.sine(440, 0.5), spiky + 0.01 * rng.standard_normal(len(spiky))):
            levelled = synth.level(sound, render.EFFECT_LOUDNESS, render.CEILING)
            self.assertAlmostEqual(synth.loudness(levelled), render.EFFECT_LOUDNESS, delta=0.5)
            self.assertLessEqual(np.max(np.abs(levelled)), render.CEILING)


def level_tables():
    levels = os.path.join(CONTENT, "levels")
    return [os.path.join(levels, level, "sounds.txt") for level in sorted(os.listdir(levels))
            if os.path.isfile(os.path.join(levels, level, "sounds.txt"))]


def read_names(path):
    with open(path, encoding="utf-8") as f:
        return [line.split()[0] for line in f if line.strip() and not line.startswith("#")]


class MusicLoopTest(unittest.TestCase):
    def test_what_runs_past_the_loops_end_sounds_at_its_start_echo_and_all(self):
        loop = music.Loop(1.0)
        note = synth.sine(440, 0.3)
        loop.add(0.9, note, 1.0)
        wrapped = synth.samples(0.2)
        # Panned to the middle: each channel carries the note at cos 45 degrees.
        np.testing.assert_allclose(loop.buffer[:wrapped, 0], note[-wrapped:] * np.cos(np.pi / 4), atol=1e-9)
        click = music.Loop(1.0)
        click.add(0.99, np.ones(1), 1.0)
        echoed = click.echoed(np.random.default_rng(1), 0.5, 0.5)
        self.assertGreater(np.sum(echoed[:synth.samples(0.4)] ** 2), 0.1 * np.sum(echoed ** 2))


class GameSoundsTest(unittest.TestCase):
    """The game's own sounds, rendered once from the real list, tables and recipes."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.sounds = os.path.join(cls.folder.name, "Sounds")
        result = run_soundgen("--names", os.path.join(CONTENT, "sounds", "names.txt"),
                              *[argument for table in level_tables() for argument in ("--table", table)],
                              "--recipes", os.path.join(CONTENT, "sounds", "recipes.txt"),
                              "--recordings", os.path.join(CONTENT, "sounds"), "--out", cls.sounds)
        assert result.returncode == 0, result.stderr
        cls.families = {}
        with open(os.path.join(CONTENT, "sounds", "recipes.txt"), encoding="utf-8") as f:
            for line in f:
                words = line.split("#", 1)[0].split()
                if words:
                    cls.families[words[0]] = words[1]
        cls.decoded = {}
        for name in os.listdir(cls.sounds):
            if not name.startswith("."):
                cls.decoded[os.path.splitext(name)[0]] = soundfile.read(os.path.join(cls.sounds, name))

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def effects(self):
        return {name: x for name, (x, _) in self.decoded.items() if self.families[name] != render.MUSIC_FAMILY}

    def test_every_name_the_game_registers_has_its_sound(self):
        names = read_names(os.path.join(CONTENT, "sounds", "names.txt"))
        for table in level_tables():
            with open(table, encoding="utf-8") as f:
                names += [sound for line in f if line.strip() and not line.startswith("#") for sound in line.split()[1:]]
        self.assertEqual(sorted(self.decoded), sorted(set(names)))
        self.assertTrue(all(rate == synth.RATE for _, rate in self.decoded.values()))

    def test_effects_last_under_two_seconds_unless_their_name_says_longer(self):
        for name, x in self.effects().items():
            with self.subTest(name):
                seconds = len(x) / synth.RATE
                self.assertGreater(seconds, 0.05)
                limit = 4.0 if name in ("Menu_VaultOpen", "Room7_DynamiteExplosion") else 2.0
                self.assertLessEqual(seconds, limit)

    def test_effects_are_equally_loud_and_the_music_ten_decibels_under_them(self):
        loudness = {name: synth.loudness(x) for name, x in self.effects().items()}
        quietest, loudest = min(loudness, key=loudness.get), max(loudness, key=loudness.get)
        self.assertLessEqual(loudness[loudest] - loudness[quietest], 2.0, f"{quietest} against {loudest}")
        music, _ = self.decoded["Music_Background"]
        self.assertAlmostEqual(np.mean(list(loudness.values())) - synth.loudness(music), 10.0, delta=1.0)

    def test_nothing_clips(self):
        for name, (x, _) in self.decoded.items():
            with self.subTest(name):
                self.assertLess(np.max(np.abs(x)), 0.99)

    def test_the_music_lasts_a_minute_decoded_to_its_exact_length_and_its_end_steps_into_its_start(self):
        music, rate = self.decoded["Music_Background"]
        self.assertEqual(music.shape[1], 2)
        # The encoder pads nothing: the loop is exactly its bars long, 24 bars of 4 beats at 80 a minute.
        self.assertEqual(len(music), synth.samples(24 * 4 * 60 / 80))
        self.assertGreaterEqual(len(music) / rate, 60.0)
        seam = np.concatenate([music[-synth.samples(0.05):], music[:synth.samples(0.05)]])
        for channel in range(2):
            step = abs(music[0, channel] - music[-1, channel])
            self.assertLessEqual(step, np.percentile(np.abs(np.diff(seam[:, channel])), 99), f"channel {channel}")

    def test_sounds_of_different_families_differ_in_spectrum(self):
        def profile(x):
            """dB of each third-octave band from 60 Hz to 16 kHz, against the sound's mean."""
            spectrum = np.abs(np.fft.rfft(x if x.ndim == 1 else x.mean(axis=1))) ** 2
            hz = np.fft.rfftfreq(len(x), 1 / synth.RATE)
            edges = 60 * 2 ** (np.arange(25) / 3)
            bands = np.array([spectrum[(hz >= lo) & (hz < hi)].sum() for lo, hi in zip(edges[:-1], edges[1:])])
            db = 10 * np.log10(np.maximum(bands / bands.sum(), 1e-12))
            return db - db.mean()

        pairs = [("Common_GrassWalk", "Common_BookFlipPage"), ("Common_StoneWalk", "Room12_PianoKey1"),
                 ("Room10_BottleBreak", "Room7_DynamiteExplosion"), ("Room11_Fire", "Room6_PotionPoured"),
                 ("Common_WoodChestOpen", "Common_DiamondPickup"), ("Room4_KeyInsert", "Room15_Dog1"),
                 ("Room5_StoneBlockMove", "Room4_PistolShot"), ("Menu_ButtonClick", "Room13_Wolf"),
                 ("Room7_CraneLiftStones", "Common_GenericItemZoom"), ("Room14_WoodRotate", "Room12_PutGlass1")]
        for first, second in pairs:
            with self.subTest(f"{first} and {second}"):
                self.assertNotEqual(self.families[first], self.families[second])
                difference = profile(self.effects()[first]) - profile(self.effects()[second])
                self.assertGreater(np.sqrt(np.mean(difference ** 2)), 4.0)


if __name__ == "__main__":
    unittest.main()
