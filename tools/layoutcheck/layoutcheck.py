#!/usr/bin/env python3
"""Checks that the levels' layouts draw what a player needs to see.

Over the layouts given:
- edge: a picture whose box crosses the edge of what a window of 4:3
  (1024x768), 16:9 (1280x720) or 21:9 (1920x800) shows of the scene (a
  background or overlay covering the whole scene bleeds by design; an
  inventory item is no scene);
- controls: a picture the player presses or reads (an image that takes taps,
  a group's picture, a clue) more than a quarter under the in-game controls
  at the top of the window at one of those shapes;
- holds: two pictures of one container's contents ("holds") that overlap by
  more than a small margin;
- label: text painted on a picture that is not marked as a clue;
- follows: a picture shown while an object is shown or hidden ("whileShown",
  "whileHidden") that names no object of its level's documents.

With --playtest, instead: every level folder of --plays is played by its
shortest play through the playtest driver, and after every input each object
that the level's wiring listens to and that takes taps must have a picture at
its hit area (an image or group picture of its scene, or a picture painted
into its scene's background).

Every finding is one line on standard output, with its level, document,
object and, for an edge, the window; with --fail they fail the run.
"""

import argparse
import json
import os
import re
import subprocess
import sys
from collections import namedtuple
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "docgen"))

import docgen  # noqa: E402

Box = namedtuple("Box", "x y width height")

# How the skin fits the scene stack into a window (GameSkin::fitScene, no
# advertising area): the inventory strip takes its share on the right, and
# the scene's 860x540 always fits, centred in the 1036x720 content.
CONTENT = Box(0, 0, 1036, 720)
SCENE_WIDTH, SCENE_HEIGHT = 860, 540
GAME_WIDTH, GAME_HEIGHT = 960, 640
STRIP_WIDTH = 100
WINDOWS = (("4:3", 1024, 768), ("16:9", 1280, 720), ("21:9", 1920, 800))

# Two contents may overlap by this much, in document pixels, along either side.
OVERLAP_MARGIN = 8
# A hotspot shows a picture when its scene's pictures cover this share of its
# hit area, or a picture painted into the background this share of it.
PICTURE_SHARE = 0.05
PAINTED_SHARE = 0.25

SPECIAL_ROOM = 666

# The in-game controls over every scene of a level (GameSkin::placeOverlayButton, the
# overlay's pictures), in the skin's general-scale pixels: name, x from the window's left
# (or right), whether from the right, y, width, height.
CONTROLS = (("scarab counter", 0, False, 0, 87, 90), ("hint button", 90, False, 4, 138, 82),
            ("menu button", 186, True, 0, 93, 89))
# A picture may lie under the controls by at most this share of its box.
COVERED_SHARE = 0.25


def visible_box(width, height):
    """The part of the content a window of width x height shows, in document pixels."""
    scale = min(width / GAME_WIDTH, height / GAME_HEIGHT)
    space_width = width - STRIP_WIDTH * scale
    k = space_width / SCENE_WIDTH if space_width / height < SCENE_WIDTH / SCENE_HEIGHT else height / SCENE_HEIGHT
    shown_width, shown_height = space_width / k, height / k
    return Box((CONTENT.width - shown_width) / 2, (CONTENT.height - shown_height) / 2, shown_width, shown_height)


def control_boxes(width, height):
    """(name, box) of the in-game controls of a window of width x height, in document pixels."""
    scale = min(width / GAME_WIDTH, height / GAME_HEIGHT)
    window = visible_box(width, height)
    per_pixel = window.height / height
    for name, x, from_right, y, control_width, control_height in CONTROLS:
        left = width - x * scale if from_right else x * scale
        yield name, Box(window.x + left * per_pixel, window.y + y * scale * per_pixel,
                        control_width * scale * per_pixel, control_height * scale * per_pixel)


def overlap(a, b):
    """(width, height) of the overlap of two boxes, 0 where they do not meet."""
    return (max(0, min(a.x + a.width, b.x + b.width) - max(a.x, b.x)),
            max(0, min(a.y + a.height, b.y + b.height) - max(a.y, b.y)))


def crossed_edges(box, window):
    """The window's edges that the box crosses: partly inside, partly outside."""
    width, height = overlap(box, window)
    if width <= 0 or height <= 0:
        return []
    edges = [("left", box.x < window.x), ("top", box.y < window.y),
             ("right", box.x + box.width > window.x + window.width),
             ("bottom", box.y + box.height > window.y + window.height)]
    return [edge for edge, crossed in edges if crossed]


def describe(box):
    return f"{box.x:g},{box.y:g} {box.width:g}x{box.height:g}"


def drawn_part(obj):
    """(x, y, width, height) of what an image draws, in its own pixels: its plate where
    it has one, else the place its picture is given, else the whole image."""
    whole = [0, 0, obj.get("width") or 0, obj.get("height") or 0]
    if obj["kind"] != "image":
        return whole
    plated = obj.get("plate") in ("round", "disc") or not (obj.get("plate") or obj.get("picture"))
    if plated:
        return obj.get("plateAt") or whole
    return obj.get("pictureAt") or whole


class Scene:
    """A layout's pictures, each with its box in document pixels."""

    def __init__(self, layout):
        self.layout = layout
        self.level = layout.bundle or layout.document
        self.objects = {obj["name"]: obj for obj in layout.objects}

    def offset(self, obj):
        x = y = 0
        while obj["parent"] is not None:
            obj = self.objects[obj["parent"]]
            x, y = x + obj["x"], y + obj["y"]
        return x, y

    def box(self, obj):
        """Where the object's picture lies: the part of an image that is drawn (its plate,
        or without one the picture's place in it), a group's hit area."""
        if obj["kind"] == "group":
            area = self.objects.get(obj["name"] + "_area")
            return self.box(area) if area else None
        dx, dy = self.offset(obj)
        x, y, width, height = drawn_part(obj)
        return Box(obj["x"] + dx + x, obj["y"] + dy + y, width, height)

    def pictures(self):
        """(name, box) of every picture drawn in the scene but its painted background."""
        background = docgen.painted_background(self.layout)
        found = [(f"prop {prop['picture']}", Box(prop["x"], prop["y"], prop["width"], prop["height"]))
                 for prop in (self.layout.scenery or {}).get("props", [])]
        for obj in self.layout.objects:
            if obj is background or not (obj["kind"] == "image" or obj["kind"] == "group" and obj["picture"]):
                continue
            box = self.box(obj)
            if box:
                found.append((obj["name"], box))
        return found

    def painted(self):
        """Boxes of the pictures painted into the background: its props (but those that follow
        an object) and the groups that stay."""
        return [Box(place["x"], place["y"], place["width"], place["height"])
                for place in docgen.world_pictures(self.layout)]

    def finding(self, name, text):
        return f"{self.level}: {self.layout.document}.{name}: {text}"


def is_inventory(layout):
    return layout.document == f"{layout.bundle}Items"


def covers(box, other):
    return box.x <= other.x and box.y <= other.y and box.x + box.width >= other.x + other.width \
        and box.y + box.height >= other.y + other.height


def edge_findings(scene):
    if is_inventory(scene.layout):
        return []
    findings = []
    for name, box in scene.pictures():
        if covers(box, CONTENT):
            continue
        for shape, width, height in WINDOWS:
            window = visible_box(width, height)
            edges = crossed_edges(box, window)
            if edges:
                findings.append(scene.finding(
                    name, f"crosses the {' and '.join(edges)} edge at {shape} {width}x{height} "
                          f"(box {describe(box)}, the window shows {describe(Box(*map(round, window)))})"))
    return findings


def must_be_seen(obj):
    """An object the player presses or reads: its picture may not hide under the controls."""
    if obj["kind"] == "group":
        return bool(obj["picture"])
    return obj["kind"] == "image" and bool(obj["taps"] or obj["clue"])


def control_findings(scene):
    if is_inventory(scene.layout):
        return []
    findings = []
    for name, box in scene.pictures():
        if name not in scene.objects or not must_be_seen(scene.objects[name]):
            continue
        for shape, width, height in WINDOWS:
            for control, control_box in control_boxes(width, height):
                covered_width, covered_height = overlap(box, control_box)
                if covered_width * covered_height > COVERED_SHARE * box.width * box.height:
                    findings.append(scene.finding(
                        name, f"lies under the {control} at {shape} {width}x{height} (box {describe(box)}, "
                              f"the {control} {describe(Box(*map(round, control_box)))})"))
    return findings


def holds_findings(scene):
    findings = []
    for obj in scene.layout.objects:
        contents = [(name, scene.box(scene.objects[name])) for name in obj["holds"]]
        for i, (first, a) in enumerate(contents):
            for second, b in contents[i + 1:]:
                width, height = overlap(a, b)
                if width > OVERLAP_MARGIN and height > OVERLAP_MARGIN:
                    findings.append(scene.finding(
                        obj["name"], f"holds {first} and {second}, which overlap by {width:g}x{height:g} "
                                     f"(more than {OVERLAP_MARGIN} px)"))
    return findings


def label_findings(scene):
    findings = []
    for obj in scene.layout.objects:
        labels = [obj["label"]] + [fields["label"] for fields in obj["variantPictures"].values() if "label" in fields]
        for label in labels:
            if label and not obj["clue"]:
                findings.append(scene.finding(
                    obj["name"], f'paints the text {json.dumps(label)} but is not marked "clue": true'))
    return findings


def lead_findings(scene, levels):
    """A picture that follows an object (whileShown, whileHidden) that no document of its level has."""
    leads = [(f"prop {prop['picture']}", prop["lead"]) for prop in (scene.layout.scenery or {}).get("props", [])]
    leads += [(obj["name"], obj["lead"]) for obj in scene.layout.objects]
    findings = []
    for name, follows in leads:
        if follows and follows["object"] not in levels.get(scene.level, {}).get(follows["document"], ()):
            findings.append(scene.finding(
                name, f'follows {follows["document"]}.{follows["object"]}, which is no object of the level'))
    return findings


def layout_findings(layouts):
    scenes = [Scene(layout) for layout in sorted(layouts, key=lambda l: l.document)]
    levels = {}
    for scene in scenes:
        levels.setdefault(scene.level, {})[scene.layout.document] = scene.objects
    findings = []
    for scene in scenes:
        findings += edge_findings(scene) + control_findings(scene) + holds_findings(scene) + label_findings(scene) \
            + lead_findings(scene, levels)
    return findings


# --- hotspots in play ------------------------------------------------------

def level_number(folder_name):
    """Room<N> is level N, RoomSpecial<K> the secret level SPECIAL_ROOM - 1 + K."""
    found = re.fullmatch(r"Room(Special)?([1-9][0-9]*)", folder_name)
    if not found:
        return None
    return SPECIAL_ROOM - 1 + int(found[2]) if found[1] else int(found[2])


def inputs_of(play):
    """The play's inputs, each with the waits that follow it."""
    inputs = []
    for line in play.splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        if line.startswith("wait ") and inputs:
            inputs[-1].append(line)
        else:
            inputs.append([line])
    return inputs


def play_hotspots(playtest, level, inputs):
    """[(DOC.OBJ, hit area, picture share)] of every state, from the start on, and
    the driver's failure, if any: "hotspots" before the first input and after each."""
    script = "hotspots\n" + "".join("\n".join(lines) + "\nhotspots\n" for lines in inputs)
    run = subprocess.run([playtest, "--room", str(level_number(level)), "-"], input=script, capture_output=True,
                         text=True, check=False)
    states, failure = [], None
    for line in run.stdout.splitlines():
        words = line.split()
        if words[:1] == ["hotspots"]:
            states.append([])
        elif words[:1] == ["hotspot"] and states:
            x, y, width, height, share = map(int, words[2:7])
            states[-1].append((words[1], Box(x, y, width, height), share / 100))
        elif line.startswith("FAIL"):
            failure = line
    return states, failure


def level_findings(playtest, level, play, scenes):
    with open(play, encoding="utf-8") as f:
        inputs = inputs_of(f.read())
    findings, reported = [], set()
    states, failure = play_hotspots(playtest, level, inputs)
    for after, hotspots in enumerate(states):
        for name, area, share in hotspots:
            document, _, obj = name.partition(".")
            scene = scenes.get(document)
            if name in reported or scene is None or share >= PICTURE_SHARE:
                continue
            painted = max((w * h for w, h in (overlap(area, box) for box in scene.painted())), default=0)
            if painted >= PAINTED_SHARE * area.width * area.height:
                continue
            reported.add(name)
            moment = f"after input {after} ({inputs[after - 1][0]})" if after else "at the start"
            findings.append(f"{level}: {name}: is wired and takes taps {moment}, but no picture is drawn at "
                            f"its hit area ({describe(area)})")
    if failure:
        findings.append(f"{level}: the shortest play failed: {failure}")
    return findings


def hotspot_findings(playtest, plays, layouts, jobs):
    """Plays every level folder of plays with a shortest play, jobs at once."""
    scenes = {layout.document: Scene(layout) for layout in layouts}
    levels = [(level, os.path.join(plays, level, f"{level}ShortestPlay.playtest"))
              for level in sorted(os.listdir(plays))]
    levels = [(level, play) for level, play in levels if level_number(level) is not None and os.path.isfile(play)]
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        found = pool.map(lambda level: level_findings(playtest, level[0], level[1], scenes), levels)
    return [finding for findings in found for finding in findings]


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--fail", action="store_true", help="findings fail the run (exit status 1)")
    parser.add_argument("--playtest", help="the playtest driver: check the hotspots of the shortest plays instead")
    parser.add_argument("--plays", help="with --playtest: the folder of the level folders (tests/levels)")
    parser.add_argument("--jobs", type=int, default=4, help="with --playtest: plays run at once (default 4)")
    parser.add_argument("layouts", nargs="+")
    args = parser.parse_args(argv)
    if bool(args.playtest) != bool(args.plays):
        parser.error("--playtest and --plays go together")
    try:
        layouts = [docgen.read_layout(path) for path in args.layouts]
    except docgen.LayoutError as error:
        print(f"layoutcheck: error: {error}", file=sys.stderr)
        return 1
    if args.playtest:
        findings = hotspot_findings(args.playtest, args.plays, layouts, args.jobs)
    else:
        findings = layout_findings(layouts)
    for finding in findings:
        print(f"layoutcheck: {finding}")
    return 1 if findings and args.fail else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
