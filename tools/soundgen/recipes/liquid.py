"""Liquids: pours, splashes, drips and leaks, scooped water, a horse drinking,
bubbling lava: bubbles that rise in pitch as they ring, over the hiss of the
stream."""

import parts
import synth

KINDS = ("pour", "splash", "drip", "leak", "drink", "gloop")


def bubbles(rng, seconds, rate, smallest, largest):
    out = synth.Mix()
    for at in synth.pulses(rng, seconds, rate, 0.8):
        out.add(at, parts.bubble(rng, rng.uniform(smallest, largest)), rng.uniform(0.2, 1.0))
    return out.result()


def splash(rng, size):
    body = parts.noise_swish(rng, 0.3 * size, 3000, 700, 0.7, 0.005, 0.25 * size)
    out = synth.Mix().add(0, body).add(0, parts.normalised(synth.lowpass(synth.burst(rng, 0.08), 350)), 0.5 * size)
    return out.add(0.02, bubbles(rng, 0.35 * size, 30, 1.5, 6), 0.4).result()


def drip(rng):
    return synth.Mix().add(0, parts.bubble(rng, rng.uniform(2.5, 4), 0.05)).add(
        0, synth.highpass(synth.burst(rng, 0.004), 2000), 0.2).result()


def render(rng, p):
    kind = p.word("kind", "pour", KINDS)
    seconds = p.number("seconds", 1.2)
    size = p.number("size", 1.0)
    out = synth.Mix()
    if kind == "pour":
        stream = synth.shape(synth.bandpass(synth.white(rng, seconds), 1800 / size, 0.8),
                             synth.swell(seconds, 0.08, 0.2))
        out.add(0, stream, 0.4).add(0, synth.shape(bubbles(rng, seconds, 60, 1.5 * size, 5 * size),
                                                  synth.swell(seconds, 0.08, 0.2)))
        # The pitch of a filling vessel rises.
        out.add(0, synth.sweep(synth.white(rng, seconds), "bandpass", 500, 1400, 6) * synth.swell(seconds, 0.1, 0.2), 0.5)
    elif kind == "splash":
        out.add(0, splash(rng, size))
    elif kind == "drip":
        for index in range(p.count("drops", 3)):
            out.add(index * seconds / 3 * rng.uniform(0.8, 1.2), drip(rng), rng.uniform(0.6, 1.0))
    elif kind == "leak":
        trickle = synth.shape(synth.bandpass(synth.white(rng, seconds), 2500, 1.0), synth.swell(seconds, 0.2, 0.3))
        out.add(0, trickle, 0.3).add(0, bubbles(rng, seconds, 25, 1.5, 4), 0.7)
    elif kind == "drink":
        for index in range(p.count("gulps", 3)):
            gulp = synth.bandpass(synth.burst(rng, 0.12, attack=0.02), 350, 2) * 3
            out.add(index * 0.3, synth.layer((gulp, 1.0), (bubbles(rng, 0.15, 40, 3, 6), 0.5)))
    else:
        for at in synth.pulses(rng, seconds, 6, 0.6):
            pop = parts.bubble(rng, rng.uniform(12, 25), 0.15)
            out.add(at, synth.layer((pop, 1.0), (synth.lowpass(synth.burst(rng, 0.05), 400), 0.4)), rng.uniform(0.5, 1.0))
        out.add(0, parts.normalised(synth.lowpass(synth.brown(rng, seconds), 200)) * synth.swell(seconds, 0.2, 0.3), 0.3)
    return synth.room(out.result(), rng, 0.45, p.number("room", 0.15))
