"""Doors, lids, windows and vaults: a latch, the creak or grind of the thing
swinging or sliding, and the knock where it stops; a locked one rattles
against its bolt."""

import numpy as np

import parts
import synth
from recipes import creak, lock

KINDS = ("open", "close", "locked", "grind", "vault")


def swing(rng, material, size, seconds, pitch):
    if material == "stone":
        return grind(rng, seconds, size)
    body = "metal" if material == "metal" else "wood"
    return creak.creak(rng, body, seconds, 110 * pitch / size, 70 * pitch / size, 0.5)


def grind(rng, seconds, size):
    """Stone on stone: a low rumble with grit, wavering as it moves."""
    rumble = synth.lowpass(synth.brown(rng, seconds), 220 / size ** 0.3)
    grit = synth.bandpass(synth.white(rng, seconds), 600, 0.8) * np.clip(1 + 0.5 * synth.wobble(rng, seconds, 6), 0.1, None)
    grain = parts.crunch(rng, seconds, 60, 500, 3000, 0.006)
    return synth.shape(synth.layer((parts.normalised(rumble), 0.8), (parts.normalised(grit), 0.35), (grain, 0.3)),
                       synth.swell(seconds, seconds * 0.2, seconds * 0.3))


def render(rng, p):
    kind = p.word("kind", "open", KINDS)
    material = p.word("material", "wood", ("wood", "metal", "stone"))
    size = p.number("size", 1.0)
    seconds = p.number("seconds", 0.7)
    pitch = p.number("pitch", 1.0)
    unlock = p.word("unlock", "no", ("no", "yes"))
    out, at = synth.Mix(), 0.0
    if unlock == "yes":
        out.add(0, lock.unlock(rng))
        at = 0.45
    if kind == "locked":
        for index in range(p.count("rattles", 3)):
            out.add(at + index * rng.uniform(0.09, 0.13), lock.rattle(rng, material, size), rng.uniform(0.7, 1.0))
    elif kind == "close":
        out.add(at, swing(rng, material, size, seconds * 0.6, pitch * 1.2), 0.5)
        out.add(at + seconds * 0.6, parts.strike(rng, material, 1.4 * size, 0.5))
        out.add(at + seconds * 0.6 + 0.02, parts.click(rng, "metal", 0.35), 0.4)
    elif kind == "vault":
        for index in range(4):
            out.add(index * 0.22, lock.bolt(rng, 1.3), 0.8)
        out.add(0.9, lock.wheel(rng, 0.7), 0.6)
        out.add(1.5, grind(rng, 1.2, 2.0), 0.8)
        out.add(1.55, creak.creak(rng, "metal", 1.1, 70, 45, 0.4), 0.5)
        out.add(2.7, parts.strike(rng, "metal", 3.0, 0.4, 2.0), 0.8)
    elif kind == "grind":
        out.add(at, parts.strike(rng, "stone", size, 0.4), 0.6)
        out.add(at + 0.05, grind(rng, seconds, size))
        out.add(at + seconds, parts.strike(rng, "stone", 1.5 * size, 0.5), 0.7)
    else:
        out.add(at, parts.click(rng, "metal", 0.4 * size), 0.6)
        out.add(at + 0.06, swing(rng, material, size, seconds, pitch), 0.8)
        out.add(at + 0.06 + seconds * 0.9, parts.strike(rng, material, 1.2 * size, 0.4), 0.35)
    return synth.room(out.result(), rng, 0.5 + 0.3 * np.sqrt(size), p.number("room", 0.18))
