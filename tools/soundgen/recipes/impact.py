"""Things struck, dropped and set down: a blow on a material that rings in
its modes, bounces that come faster and weaker, debris for a smash, a
crash of many pieces with a rumble under it."""

import parts
import synth

KINDS = ("put", "drop", "smash", "crash")


def bounces(rng, material, size, hardness, count):
    out, at, gap, gain = synth.Mix(), 0.0, 0.16 * size ** 0.3, 1.0
    for _ in range(count):
        out.add(at, parts.strike(rng, material, size * rng.uniform(0.9, 1.1), hardness), gain)
        at += gap
        gap *= rng.uniform(0.55, 0.7)
        gain *= rng.uniform(0.35, 0.55)
    return out.result()


def debris(rng, material, seconds, pieces, size):
    out = synth.Mix()
    for _ in range(pieces):
        at = seconds * rng.uniform(0, 1) ** 2
        out.add(at, parts.strike(rng, material, size * rng.uniform(0.15, 0.4), 0.9), rng.uniform(0.15, 0.5))
    return out.result()


def render(rng, p):
    kind = p.word("kind", "drop", KINDS)
    material = p.word("material", "wood", parts.NAMES)
    size = p.number("size", 1.0)
    hardness = p.number("hardness", 0.6)
    count = p.count("hits", {"put": 1, "drop": 3, "smash": 1, "crash": 2}[kind])
    spacing = p.number("spacing", 0.0)
    out = synth.Mix()
    for index in range(count):
        at = index * spacing
        if kind == "put":
            soft = synth.lowpass(parts.strike(rng, material, size, hardness * 0.6, 2.5), 2500 + 4000 * hardness)
            out.add(at, soft, rng.uniform(0.8, 1.0))
        elif kind == "drop":
            out.add(at, bounces(rng, material, size, hardness, count if spacing == 0 else 2))
            if spacing == 0:
                break
        else:
            out.add(at, parts.strike(rng, material, size, hardness))
            out.add(at + 0.01, debris(rng, p.word("debris", material, parts.NAMES), 0.5 * size ** 0.5,
                                      p.count("pieces", 14), size), 0.8)
    if kind == "crash":
        rumble = synth.lowpass(synth.brown(rng, 1.2), 160) * synth.decay(1.2, 1.0, 0.01)
        out.add(0, parts.normalised(rumble), 0.6)
    return synth.room(out.result(), rng, 0.4 + 0.2 * size ** 0.5, p.number("room", 0.15))
