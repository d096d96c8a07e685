#!/usr/bin/env python3
"""Fails on an #include under src/ that reaches from a lower layer into a
higher one. The layers, bottom first, are the folders of LAYERS (a folder's
subfolders belong to it; the entry point src/Main.* is the top but for the
launcher). A file may include its own layer and any layer below it.

    scripts/include-layers.py [SRC] [--stamp FILE]

Prints each include that runs upwards and exits 1 when there is one; a file
in a folder that is no layer is refused too, so that a new folder is placed.
"""
import argparse
import os
import re
import sys

LAYERS = ["platform", "util", "language", "core", "save", "export", "assets", "sounds", "services",
          "escapes", "game", "view", "menu", "", "launch"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer_of(relative):
    """The layer of a path under src/: its first folder, "" for the entry point."""
    folder = os.path.dirname(relative)
    return folder.split("/")[0] if folder else ""


def sources(src):
    for folder, _, names in os.walk(src):
        for name in sorted(names):
            if name.endswith((".h", ".cpp")):
                path = os.path.join(folder, name)
                yield os.path.relpath(path, src), path


def resolve(src, relative, name):
    """The included file under src/, or None for one that is generated or outside it."""
    for candidate in (name, os.path.normpath(os.path.join(os.path.dirname(relative), name))):
        if os.path.isfile(os.path.join(src, candidate)):
            return candidate
    return None


def findings(src):
    rank = {layer: number for number, layer in enumerate(LAYERS)}
    found = []
    for relative, path in sources(src):
        own = layer_of(relative)
        if own not in rank:
            found.append(f"{relative}: the folder {own}/ is no layer; place it in scripts/include-layers.py")
            continue
        with open(path, encoding="utf-8") as f:
            text = f.read()
        for name in INCLUDE.findall(text):
            target = resolve(src, relative, name)
            if target is None:
                continue
            theirs = layer_of(target)
            if theirs in rank and rank[theirs] > rank[own]:
                found.append(f"{relative} includes {target}: {own or 'the entry point'} stands below "
                             f"{theirs or 'the entry point'}")
    return found


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("src", nargs="?", default=os.path.join(os.path.dirname(__file__), "..", "src"))
    parser.add_argument("--stamp", help="file to touch when the layers hold")
    args = parser.parse_args(argv)
    found = findings(args.src)
    for line in found:
        print(f"include-layers: {line}", file=sys.stderr)
    if found:
        return 1
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8") as f:
            f.write("")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
