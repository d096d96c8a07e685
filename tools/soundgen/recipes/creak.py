"""Creaks: a hinge, a plank, a rope or a spring under load, the stick and slip
of friction ringing the body it is part of."""

import parts
import synth

# Modes of the body each creak rings: base Hz and ratios; and the creak's band.
BODIES = {"wood": (380, [1.0, 2.2, 3.6, 5.1], 0.05, 1100), "metal": (900, [1.0, 2.76, 5.4], 0.25, 2600),
          "rope": (260, [1.0, 2.1, 3.2], 0.03, 700), "spring": (1400, [1.0, 2.9, 4.4], 0.4, 3000)}


def creak(rng, body, seconds, start, end, roughness):
    base, ratios, ring, band = BODIES[body]
    friction = synth.stick_slip(rng, seconds, start, end, roughness)
    rung = synth.resonate(friction, synth.modes_of(base, ratios, ring, rng=rng, spread=0.05))
    shaped = synth.bandpass(rung, band, 0.9) + 0.4 * rung
    return parts.normalised(shaped) * synth.swell(seconds, seconds * 0.2, seconds * 0.25)


def render(rng, p):
    body = p.word("body", "wood", tuple(BODIES))
    seconds = p.number("seconds", 0.8)
    start = p.number("start", 90)
    end = p.number("end", 60)
    roughness = p.number("roughness", 0.4)
    times = p.count("times", 1)
    out = synth.Mix()
    for index in range(times):
        up = 1.0 + 0.15 * (index % 2)
        out.add(index * seconds * 1.05, creak(rng, body, seconds, start * up, end * up, roughness))
    return synth.room(out.result(), rng, 0.4, p.number("room", 0.15))
