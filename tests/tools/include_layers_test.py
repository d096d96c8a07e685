#!/usr/bin/env python3
"""The layer check refuses an include that runs upwards and a folder that is no layer."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "include-layers.py")


class IncludeLayersTest(unittest.TestCase):
    def check(self, files):
        with tempfile.TemporaryDirectory() as src:
            for name, text in files.items():
                os.makedirs(os.path.join(src, os.path.dirname(name)), exist_ok=True)
                with open(os.path.join(src, name), "w", encoding="utf-8") as f:
                    f.write(text)
            return subprocess.run([sys.executable, SCRIPT, src], capture_output=True, text=True)

    def test_includes_of_the_own_layer_and_below_pass(self):
        result = self.check({"core/Settings.h": '#include "util/Clock.h"\n', "util/Clock.h": "",
                             "menu/Root.cpp": '#include "view/View.h"\n#include "Root.h"\n',
                             "menu/Root.h": "", "view/View.h": '#include "platform/Window.h"\n',
                             "platform/Window.h": "", "Main.cpp": '#include "menu/Root.h"\n'})
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_an_include_from_a_lower_layer_into_a_higher_one_fails_naming_both(self):
        for files, expected in [
            ({"util/Bundle.cpp": '#include "core/Settings.h"\n', "core/Settings.h": ""},
             "util/Bundle.cpp includes core/Settings.h: util stands below core"),
            ({"view/Cover.cpp": '#include "menu/Root.h"\n', "menu/Root.h": ""},
             "view/Cover.cpp includes menu/Root.h: view stands below menu"),
            ({"game/levels/Room1/Room1.cpp": '#include "../../../Main.h"\n', "Main.h": ""},
             "game/levels/Room1/Room1.cpp includes Main.h: game stands below the entry point"),
        ]:
            with self.subTest(expected):
                result = self.check(files)
                self.assertEqual(result.returncode, 1)
                self.assertIn(expected, result.stderr)

    def test_a_folder_that_is_no_layer_fails(self):
        result = self.check({"widgets/Button.h": ""})
        self.assertEqual(result.returncode, 1)
        self.assertIn("the folder widgets/ is no layer", result.stderr)


if __name__ == "__main__":
    unittest.main()
