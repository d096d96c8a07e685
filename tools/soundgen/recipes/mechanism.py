"""Mechanisms: levers thrown, cranks and winches with their ratchets, clocks
ticking and wound, stones and wheels turned against their detents, traps
sprung, telescopes drawn out."""

import parts
import synth
from recipes import creak, scrape

KINDS = ("lever", "crank", "tick", "wind", "rotate", "trap", "spring", "slide")


def ratchet(rng, seconds, rate, material, size, rate_end=None):
    out = synth.Mix()
    for at in synth.pulses(rng, seconds, rate, 0.12, rate_end):
        out.add(at, parts.click(rng, material, size), rng.uniform(0.6, 1.0))
    return out.result()


def render(rng, p):
    kind = p.word("kind", "lever", KINDS)
    material = p.word("material", "metal", parts.NAMES)
    size = p.number("size", 1.0)
    seconds = p.number("seconds", 0.8)
    out = synth.Mix()
    if kind == "lever":
        out.add(0, creak.creak(rng, "metal" if material == "metal" else "wood", seconds * 0.7, 140, 90, 0.4), 0.4)
        out.add(0, ratchet(rng, seconds * 0.6, 12, "metal", 0.4), 0.5)
        out.add(seconds * 0.7, parts.strike(rng, material, 1.3 * size, 0.8))
    elif kind == "crank":
        turns = p.count("turns", 2)
        for index in range(turns):
            out.add(index * seconds / turns, ratchet(rng, seconds / turns * 0.9, 14, "metal", 0.45), 0.8)
        out.add(0, creak.creak(rng, "rope", seconds, 120, 150, 0.6), 0.3)
        out.add(0, scrape.stroke(rng, "stone", seconds, 0.8, 0.5), 0.3)
    elif kind == "tick":
        for index in range(p.count("ticks", 4)):
            out.add(index * 0.25, parts.click(rng, material, 0.3 if index % 2 else 0.36, 0.9))
    elif kind == "wind":
        out.add(0, ratchet(rng, seconds, 22, material, 0.25)).add(seconds, parts.click(rng, "metal", 0.4), 0.8)
    elif kind == "rotate":
        out.add(0, scrape.stroke(rng, material, seconds, 1.0 / size, 0.5), 0.6)
        for index in range(p.count("detents", 2)):
            out.add((index + 1) * seconds / (p.count("detents", 2) + 0.5), parts.strike(rng, material, 0.7 * size, 0.7), 0.6)
    elif kind == "trap":
        out.add(0, parts.click(rng, "metal", 0.3)).add(0.01, creak.creak(rng, "spring", 0.12, 600, 900, 0.2), 0.5)
        out.add(0.05, parts.strike(rng, "wood", 0.9, 0.9)).add(0.055, parts.strike(rng, "metal", 0.6, 1.0), 0.8)
    elif kind == "spring":
        out.add(0, creak.creak(rng, "spring", seconds, 200, 420, 0.2), 0.8).add(seconds, parts.click(rng, "metal", 0.3), 0.7)
    else:
        out.add(0, scrape.stroke(rng, "metal", seconds, 1.0, 0.2), 0.5)
        for index in range(p.count("stops", 3)):
            out.add((index + 1) * seconds / p.count("stops", 3), parts.click(rng, "metal", 0.35), 0.8)
    return synth.room(out.result(), rng, 0.4, p.number("room", 0.15))
