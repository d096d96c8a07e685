"""Glass: clinks of a glass set down or struck, lenses seated, pieces laid,
and bottles breaking into many ringing shards."""

import parts
import synth

KINDS = ("clink", "place", "pieces", "shatter")


def shatter(rng, size):
    out = synth.Mix().add(0, parts.strike(rng, "glass", size, 1.0)).add(0, synth.highpass(synth.burst(rng, 0.05), 1500), 0.7)
    for _ in range(40):
        at = 0.6 * rng.uniform(0, 1) ** 2
        out.add(at, parts.strike(rng, "glass", rng.uniform(0.15, 0.5), 1.0), rng.uniform(0.1, 0.5))
    return out.result()


def render(rng, p):
    kind = p.word("kind", "clink", KINDS)
    size = p.number("size", 1.0)
    if kind == "clink":
        sound = parts.strike(rng, "glass", size, 0.8)
    elif kind == "place":
        sound = synth.Mix().add(0, parts.strike(rng, "glass", size, 0.5)).add(
            0.004, parts.strike(rng, p.word("on", "stone", parts.NAMES), 0.5, 0.5), 0.5).result()
    elif kind == "pieces":
        out = synth.Mix()
        for index in range(p.count("pieces", 4)):
            out.add(index * rng.uniform(0.07, 0.12), parts.strike(rng, "glass", size * rng.uniform(0.4, 0.8), 0.8),
                    rng.uniform(0.5, 1.0))
        sound = out.result()
    else:
        sound = shatter(rng, size)
    return synth.room(sound, rng, 0.5, p.number("room", 0.15))
