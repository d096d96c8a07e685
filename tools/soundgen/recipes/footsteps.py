"""Footsteps: each step a heel and a toe on the surface, a few steps a walk."""

import parts
import synth

SURFACES = ("grass", "earth", "gravel", "stone", "wood", "metal", "ladder", "patter")


def _grass(rng, weight):
    crunch = parts.crunch(rng, 0.16, 900 * weight, 1800, 7000, 0.003)
    return synth.Mix().add(0, synth.lowpass(synth.burst(rng, 0.06), 500), 0.5 * weight).add(0.005, crunch, 0.6).result()


def _earth(rng, weight):
    body = synth.lowpass(synth.burst(rng, 0.09, attack=0.004), 380)
    grit = parts.crunch(rng, 0.08, 300 * weight, 700, 2500, 0.005)
    return synth.Mix().add(0, parts.normalised(body), 0.8).add(0.01, grit, 0.25).result()


def _gravel(rng, weight):
    out = synth.Mix().add(0, parts.crunch(rng, 0.14, 700 * weight, 900, 5000, 0.006), 0.7)
    for _ in range(4):
        out.add(rng.uniform(0, 0.1), parts.strike(rng, "stone", rng.uniform(0.2, 0.4), 0.9), 0.25)
    return out.add(0, parts.normalised(synth.lowpass(synth.burst(rng, 0.07), 400)), 0.4 * weight).result()


def _stone(rng, weight):
    return synth.layer((parts.strike(rng, "stone", 0.7 + 0.5 * weight, 0.8), 1.0),
                       (parts.crunch(rng, 0.05, 200, 2000, 6000), 0.15))


def _wood(rng, weight):
    return parts.strike(rng, "wood", 1.3 + 0.6 * weight, 0.55)


def _metal(rng, weight):
    return synth.layer((parts.strike(rng, "metal", 1.4 + 0.6 * weight, 0.6, 4.0), 0.6), (_wood(rng, weight), 0.4))


def _ladder(rng, weight):
    rung = parts.strike(rng, "wood", rng.uniform(0.8, 1.1), 0.7)
    creak = synth.bandpass(synth.stick_slip(rng, 0.12, rng.uniform(180, 260), rng.uniform(120, 170), 0.5), 900, 2)
    creak = synth.resonate(creak, synth.modes_of(420, [1, 2.4, 3.7], 0.05))
    return synth.Mix().add(0, rung).add(0.03, parts.normalised(creak), 0.35).result()


def _patter(rng, weight):
    return synth.layer((parts.strike(rng, "wood", 0.25, 0.9), 0.6), (parts.crunch(rng, 0.02, 400, 3000, 8000, 0.002), 0.4))


def step(rng, surface, weight):
    make = globals()["_" + surface]
    heel = make(rng, weight)
    toe = make(rng, weight * 0.6)
    gap = 0.018 if surface == "patter" else rng.uniform(0.05, 0.08)
    return synth.Mix().add(0, heel).add(gap, toe, 0.45).result()


def render(rng, p):
    surfaces = [p.word("surface", "stone", SURFACES)]
    second = p.word("and", "none", SURFACES + ("none",))
    if second != "none":
        surfaces.append(second)
    steps = p.count("steps", 3)
    pace = p.number("pace", 0.42)
    weight = p.number("weight", 1.0)
    out = synth.Mix()
    for index in range(steps):
        at = index * pace * rng.uniform(0.92, 1.08)
        surface = surfaces[index % len(surfaces)]
        out.add(at, step(rng, surface, weight), rng.uniform(0.75, 1.0) * (1.0 if index % 2 == 0 else 0.85))
    dry = out.result()
    return synth.room(dry, rng, 0.35, p.number("room", 0.12))
