"""Things dragged, slid, sawn and brushed: friction noise through the
material's resonances, its pressure wavering, in one or more strokes, with
the knock of the thing coming to rest."""

import numpy as np

import parts
import synth

# The band (Hz) friction of each material sounds in, and its width (Q).
BANDS = {"wood": (700, 1.2), "metal": (2600, 3.0), "stone": (450, 0.9), "glass": (3200, 2.5),
         "ceramic": (1800, 2.0), "bone": (1400, 1.6), "leather": (500, 0.8), "earth": (300, 0.7)}


def stroke(rng, material, seconds, pitch, roughness):
    centre, q = BANDS[material]
    centre *= pitch
    pressure = np.clip(1 + 0.6 * roughness * synth.wobble(rng, seconds, 12), 0.1, None)
    noise = synth.white(rng, seconds) * pressure
    body = synth.sweep(noise, "bandpass", centre * 0.85, centre * 1.15, q)
    grit = parts.crunch(rng, seconds, 120 * roughness, centre, centre * 4, 0.003)
    return synth.shape(synth.layer((parts.normalised(body), 1.0), (grit, 0.4 * roughness)),
                       synth.swell(seconds, seconds * 0.25, seconds * 0.3))


def render(rng, p):
    material = p.word("material", "stone", tuple(BANDS))
    seconds = p.number("seconds", 0.7)
    strokes = p.count("strokes", 1)
    pitch = p.number("pitch", 1.0)
    roughness = p.number("roughness", 0.5)
    end = p.word("end", "none", ("none", "knock", "pop"))
    gap = p.number("gap", 0.05)
    out, at = synth.Mix(), 0.0
    for index in range(strokes):
        # A stroke back sounds a little higher than the stroke forth.
        out.add(at, stroke(rng, material, seconds * rng.uniform(0.9, 1.1), pitch * (1.12 if index % 2 else 1.0),
                           roughness), rng.uniform(0.8, 1.0))
        at += seconds + gap
    if end == "knock":
        out.add(at - gap, parts.strike(rng, material, 1.2 * p.number("size", 1.0), 0.6), 0.7)
    elif end == "pop":
        out.add(at - gap, synth.bandpass(synth.burst(rng, 0.02), 900, 3) * 4, 0.8)
    return synth.room(out.result(), rng, 0.4, p.number("room", 0.15))
