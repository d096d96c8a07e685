#!/usr/bin/env python3
"""Lays out Data/Sounds/: for every name of the sound list a real recording
(<recordings>/<name>.wav, .mp3 or .ogg) when there is one, else a short,
quiet placeholder tone of two notes that differ from name to name. Names
that begin with "Music_" get a longer, quieter loop of four notes.
"""

import argparse
import math
import os
import shutil
import struct
import sys
import wave
import zlib

RATE = 22050
EXTENSIONS = (".wav", ".mp3", ".ogg")
EFFECT_SECONDS = 0.3
EFFECT_VOLUME = 0.12
MUSIC_NOTE_SECONDS = 0.5
MUSIC_VOLUME = 0.05
BASE_HZ = 220.0


def read_names(path):
    with open(path, encoding="utf-8") as f:
        names = [line.strip() for line in f]
    return [name for name in names if name and not name.startswith("#")]


def notes(name, count):
    """Semitone steps above the base pitch, taken from the name's checksum."""
    value = zlib.crc32(name.encode("utf-8"))
    steps = []
    for _ in range(count):
        steps.append(value % 30)
        value //= 30
    return steps


def tone(frequency, seconds, volume):
    samples = int(RATE * seconds)
    attack = int(RATE * 0.01)
    out = []
    for i in range(samples):
        envelope = min(1.0, i / attack) * math.exp(-4.0 * i / samples)
        out.append(int(32767 * volume * envelope * math.sin(2 * math.pi * frequency * i / RATE)))
    return out


def placeholder(name):
    music = name.startswith("Music_")
    count, seconds, volume = (4, MUSIC_NOTE_SECONDS, MUSIC_VOLUME) if music else (2, EFFECT_SECONDS / 2, EFFECT_VOLUME)
    samples = []
    for step in notes(name, count):
        samples += tone(BASE_HZ * 2 ** (step / 12), seconds, volume)
    return samples


def write_wav(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(struct.pack(f"<{len(samples)}h", *samples))


def recording(recordings, name):
    for extension in EXTENSIONS:
        path = os.path.join(recordings, name + extension)
        if os.path.isfile(path):
            return path
    return None


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--names", required=True, help="the sound list, one name a line")
    parser.add_argument("--recordings", required=True, help="folder of real recordings")
    parser.add_argument("--out", required=True, help="the Data/Sounds folder")
    parser.add_argument("--stamp", help="file to touch when done")
    args = parser.parse_args(argv)
    os.makedirs(args.out, exist_ok=True)
    wanted = set()
    for name in read_names(args.names):
        source = recording(args.recordings, name)
        if source:
            target = os.path.join(args.out, os.path.basename(source))
            shutil.copyfile(source, target)
        else:
            target = os.path.join(args.out, name + ".wav")
            write_wav(target, placeholder(name))
        wanted.add(os.path.basename(target))
    for file_name in os.listdir(args.out):
        if file_name.endswith(EXTENSIONS) and file_name not in wanted:
            os.remove(os.path.join(args.out, file_name))
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8") as f:
            f.write("")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
