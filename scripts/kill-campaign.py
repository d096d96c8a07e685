#!/usr/bin/env python3
"""Kill campaign over levels 1 and 12 (a probe, not part of the test command).

The whole application (the playtest driver in --app mode) plays a level's
shortest play from the cover and is killed with SIGKILL at a random moment:
anywhere in the play, or close to its end (after the drags and at the exit);
then, through strace, as it enters each of the last store writes (renames)
and removals (unlinks) of the play, where its exit is recorded.
Then the data home is judged as the next launch finds it:

- every store file decodes;
- a stored replay is a prefix of the play's stream, cut at a record, and
  holds every recorded input the killed run announced but the one in flight;
- a launch that chooses Continue plays the rest of the play to the exit, or,
  when the finish was already saved, the next level is open and no replay is
  left.

    scripts/kill-campaign.py [--build build/dev] [--kills 100] [--seed 1]

Prints one line per level with its figures; exits 1 when anything was lost.
"""

import argparse
import os
import random
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# ---- The local store format: "QSTO", version 1, then a map ----

NULL, FALSE, TRUE, INTEGER, NUMBER, TEXT, BYTES, LIST, MAP = range(9)


class Damaged(Exception):
    pass


def decode_store(data):
    if data[:5] != b"QSTO\x01":
        raise Damaged("header")
    at = [5]

    def take(n):
        if at[0] + n > len(data):
            raise Damaged("cut short")
        chunk = data[at[0]:at[0] + n]
        at[0] += n
        return chunk

    def count():
        return struct.unpack("<I", take(4))[0]

    def value():
        tag = take(1)[0]
        if tag == NULL:
            return None
        if tag in (FALSE, TRUE):
            return tag == TRUE
        if tag == INTEGER:
            return struct.unpack("<q", take(8))[0]
        if tag == NUMBER:
            return struct.unpack("<d", take(8))[0]
        if tag == TEXT:
            return take(count()).decode()
        if tag == BYTES:
            return bytes(take(count()))
        if tag == LIST:
            return [value() for _ in range(count())]
        if tag == MAP:
            return mapping()
        raise Damaged("tag %d" % tag)

    def mapping():
        result = {}
        for _ in range(count()):
            key = take(count()).decode()
            result[key] = value()
        return result

    result = mapping()
    if at[0] != len(data):
        raise Damaged("trailing bytes")
    return result


def encode_store(mapping):
    out = bytearray(b"QSTO\x01")

    def text(s):
        b = s.encode()
        out.extend(struct.pack("<I", len(b)) + b)

    def value(v):
        if isinstance(v, bool):
            out.append(TRUE if v else FALSE)
        elif isinstance(v, int):
            out.append(INTEGER)
            out.extend(struct.pack("<q", v))
        elif isinstance(v, list):
            out.append(LIST)
            out.extend(struct.pack("<I", len(v)))
            for element in v:
                value(element)
        elif isinstance(v, dict):
            out.append(MAP)
            items(v)
        else:
            raise TypeError(v)

    def items(m):
        out.extend(struct.pack("<I", len(m)))
        for key, v in m.items():
            text(key)
            value(v)

    items(mapping)
    return bytes(out)


RECORD = "DunsellowGravemont2"


def replay_store(level):
    return "DunsellowGravemont2_Room_%d" % level


def record_with_levels_finished_before(level):
    finished = [n < level for n in range(1, 16)]
    available = [n <= level for n in range(1, 16)]
    return {"save": {
        "musicOn": True, "soundsOn": True, "animationOn": False,
        "coreLevels": {"count": 15, "shift": 0, "available": available, "finished": finished},
        "expansionLevels": {"count": 3, "shift": 15, "available": [False] * 3, "finished": [False] * 3},
        "diamonds": {"collected": [False] * 15},
        "ratingShown": True, "secretRoomOpened": False,
    }}


def read_stores(home):
    """Every store of the data home by name; raises Damaged for a file that does not decode."""
    stores = {}
    for name in os.listdir(home):
        if name.endswith(".store"):
            with open(os.path.join(home, name), "rb") as f:
                stores[name[:-len(".store")]] = decode_store(f.read())
    return stores


def level_finished(stores, level):
    save = stores.get(RECORD, {}).get("save", {})
    return bool(save.get("coreLevels", {}).get("finished", [False] * 15)[level - 1])


# ---- The plays ----

def inputs_of(path):
    inputs = []
    for line in open(path):
        line = line.rstrip("\n")
        if not line or line.startswith("#"):
            continue
        if line.startswith("wait ") and inputs:
            inputs[-1] += "\n" + line
        else:
            inputs.append(line)
    return inputs


def into_level(level):
    on_page = (level - 1) % 3 + 1
    return ("wait 600\npress CoverScreen.playButton\nwait 1000\npress LevelButtonView[%d].icons\nwait 1000\n"
            % on_page)


class Driver:
    def __init__(self, build):
        self.program = os.path.join(build, "playtest")

    def command(self, home, room=None):
        mode = ["--room", str(room)] if room else ["--app"]
        return ["stdbuf", "-oL", self.program, "--data-home", home] + mode + ["-"]

    def run(self, home, script, room=None):
        done = subprocess.run(self.command(home, room), input=script, capture_output=True, text=True)
        return done.returncode, done.stdout.splitlines()

    def killed_at_call(self, home, script, syscall, n):
        """Runs the script under strace, killed as it enters the n-th call of syscall; answers the lines printed."""
        command = ["strace", "-f", "-o", "/dev/null", "-e", "trace=" + syscall,
                   "-e", "inject=%s:signal=SIGKILL:when=%d" % (syscall, n)] + self.command(home)
        done = subprocess.run(command, input=script, capture_output=True, text=True)
        return done.stdout.splitlines()

    def calls(self, home, script, syscall):
        """How often the whole run calls syscall."""
        trace = os.path.join(home, "..", os.path.basename(home) + ".trace")
        subprocess.run(["strace", "-f", "-o", trace, "-e", "trace=" + syscall] + self.command(home),
                       input=script, capture_output=True, text=True)
        with open(trace) as f:
            count = sum(1 for line in f if (" %s(" % syscall) in line)
        os.remove(trace)
        return count

    def killed(self, home, script, delay):
        """Runs the script and kills the process after delay seconds; answers the lines it printed."""
        process = subprocess.Popen(self.command(home), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                   stderr=subprocess.DEVNULL, text=True)
        process.stdin.write(script)
        process.stdin.close()
        time.sleep(delay)
        process.send_signal(signal.SIGKILL)
        out = process.stdout.read()
        process.wait()
        return out.splitlines()


def stream_of(lines):
    for line in reversed(lines):
        if line.startswith("replay "):
            return bytes.fromhex(line[len("replay "):])
    return None


class Level:
    def __init__(self, driver, number):
        self.driver = driver
        self.number = number
        folder = os.path.join(ROOT, "tests", "levels", "Room%d" % number)
        self.inputs = inputs_of(os.path.join(folder, "Room%dShortestPlay.playtest" % number))
        # The stream after each prefix of the play, as the room records it,
        # and how many changes the room announced up to there.
        self.after = []
        self.changes = []
        home = tempfile.mkdtemp(prefix="kill-reference-")
        for k in range(len(self.inputs) + 1):
            status, lines = driver.run(home, "\n".join(self.inputs[:k]) + "\n", room=number)
            if status != 0:
                sys.exit("level %d: the shortest play fails at input %d: %s" % (number, k, lines[-1:]))
            self.after.append(stream_of(lines))
            self.changes.append(sum(1 for line in lines if line == "event roomChanged"))
        shutil.rmtree(home)
        self.stream = self.after[-1]
        drags = [k for k, line in enumerate(self.inputs) if line.startswith("drag ")]
        self.first_drag = drags[0] if drags else len(self.inputs)

    def fresh_home(self):
        home = tempfile.mkdtemp(prefix="kill-home-")
        if self.number > 1:
            with open(os.path.join(home, RECORD + ".store"), "wb") as f:
                f.write(encode_store(record_with_levels_finished_before(self.number)))
        return home

    def whole_play(self):
        return into_level(self.number) + "\n".join(self.inputs) + "\nexpect event roomFinished\nwait 2000\n"

    def inputs_recorded_by(self, stream):
        """The longest prefix of the play whose stream is exactly this one, or None."""
        found = None
        for k, after in enumerate(self.after):
            if after == stream:
                found = k
        return found


def judge(level, home, printed):
    """Answers None when nothing was lost beyond the input in flight, else what was."""
    try:
        stores = read_stores(home)
    except Damaged as damage:
        return "a store does not decode: %s" % damage
    announced = sum(1 for line in printed if line == "event roomChanged")
    replay = stores.get(replay_store(level.number), {})
    stream = replay.get("saveData")
    if stream is None:
        if level_finished(stores, level.number) or announced <= 1:
            return None  # the finish was saved, or no input had been recorded yet
        return "no replay and not finished after %d changes" % announced
    k = level.inputs_recorded_by(stream)
    if k is None:
        return "the stored stream is no prefix of the play, cut at an input"
    if level.changes[k] < announced - 1:
        return "the stored stream lost inputs: %d changes kept of %d announced" % (level.changes[k], announced)
    if replay.get("levelFinished", False):
        status, lines = level.driver.run(home, "wait 600\n")  # the next launch completes the finish
    else:
        status, lines = level.driver.run(
            home, into_level(level.number) + "press LoadSaveScreen.loadButton\nwait 1000\n" +
            "\n".join(level.inputs[k:]) + "\nwait 2000\n")
    if status != 0:
        return "the next launch did not play on: %s" % (lines[-1:] if lines else "")
    stores = read_stores(home)
    if not level_finished(stores, level.number):
        return "the level is not finished after the next launch"
    if stores.get(replay_store(level.number), {}).get("saveData") is not None:
        return "the finished level still offers its replay"
    return None


def campaign(driver, number, kills, rng):
    level = Level(driver, number)
    home = level.fresh_home()
    started = time.monotonic()
    status, lines = driver.run(home, level.whole_play())
    duration = time.monotonic() - started
    shutil.rmtree(home)
    if status != 0:
        sys.exit("level %d: the whole play fails: %s" % (number, lines[-1:]))
    figures = {"kills": 0, "near the end": 0, "lost": 0, "resumed": 0, "finished before the kill": 0,
               "before any input": 0, "after a drag": 0, "after the last drag": 0, "at the exit": 0, "at the exit's writes": 0}
    failures = []
    for n in range(kills):
        near_end = n % 2 == 1
        delay = rng.uniform(0.8, 1.0) * duration if near_end else rng.uniform(0.05, 1.0) * duration
        home = level.fresh_home()
        printed = driver.killed(home, level.whole_play(), delay)
        try:
            stores_before = read_stores(home)
        except Damaged:
            stores_before = {}
        stored = stores_before.get(replay_store(number), {})
        had_replay = stored.get("saveData") is not None
        if had_replay:
            k = level.inputs_recorded_by(stored["saveData"])
            figures["after a drag"] += k is not None and k > level.first_drag
            figures["after the last drag"] += k is not None and k >= level.first_drag + 8
            figures["at the exit"] += stored["saveData"] == level.stream or stored.get("levelFinished", False)
        verdict = judge(level, home, printed)
        figures["kills"] += 1
        figures["near the end"] += near_end
        if verdict:
            figures["lost"] += 1
            failures.append("kill %d at %.3f s: %s" % (n, delay, verdict))
        elif had_replay:
            figures["resumed"] += 1
        elif level_finished(stores_before, number):
            figures["finished before the kill"] += 1
        else:
            figures["before any input"] += 1
        shutil.rmtree(home)
    # Then before each of the last store writes and removals, where the exit is recorded.
    for syscall, last in (("rename", 8), ("unlink", 4)):
        home = level.fresh_home()
        total = driver.calls(home, level.whole_play(), syscall)
        shutil.rmtree(home)
        for n in range(max(1, total - last + 1), total + 1):
            home = level.fresh_home()
            printed = driver.killed_at_call(home, level.whole_play(), syscall, n)
            verdict = judge(level, home, printed)
            figures["kills"] += 1
            figures["at the exit's writes"] += 1
            if verdict:
                figures["lost"] += 1
                failures.append("kill before %s %d of %d: %s" % (syscall, n, total, verdict))
            shutil.rmtree(home)
    print("level %d: whole play %.2f s; %s" % (number, duration,
                                                ", ".join("%s %d" % item for item in figures.items())))
    for failure in failures:
        print("  " + failure)
    return not failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "dev"))
    parser.add_argument("--kills", type=int, default=100, help="kills per level")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--levels", type=int, nargs="+", default=[1, 12])
    args = parser.parse_args()
    rng = random.Random(args.seed)
    driver = Driver(args.build)
    ok = all([campaign(driver, level, args.kills, rng) for level in args.levels])
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
