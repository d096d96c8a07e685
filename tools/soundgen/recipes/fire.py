"""Fire: matches struck, candles and torches lit and put out, a fire's roar
and crackle, bellows blowing it up, and the sizzle and steam of heat meeting
water or wax."""

import numpy as np

import parts
import synth

KINDS = ("match", "ignite", "burn", "bellows", "sizzle", "steam", "puff")


def crackle(rng, seconds, density):
    out = synth.Mix()
    for at in rng.uniform(0, seconds, int(density * seconds)):
        pop = synth.bandpass(synth.burst(rng, rng.uniform(0.002, 0.008)), rng.uniform(1500, 6000), 1.5)
        out.add(at, pop, rng.uniform(0.2, 1.0) ** 2)
    return out.result()


def roar(rng, seconds, bright=1.0):
    body = synth.lowpass(synth.brown(rng, seconds), 500 * bright)
    flutter = np.clip(1 + 0.5 * synth.wobble(rng, seconds, 6), 0.2, None)
    return synth.shape(parts.normalised(body), flutter)


def flare(rng, seconds):
    """The whoosh of a flame catching."""
    return parts.noise_swish(rng, seconds, 500, 2500, 0.7, seconds * 0.15, seconds * 0.7)


def sizzle(rng, seconds):
    hiss = synth.highpass(synth.white(rng, seconds), 3000)
    spits = crackle(rng, seconds, 120)
    return synth.shape(synth.layer((hiss, 0.5), (spits, 0.8)), synth.swell(seconds, 0.03, seconds * 0.7))


def render(rng, p):
    kind = p.word("kind", "burn", KINDS)
    seconds = p.number("seconds", 1.2)
    out = synth.Mix()
    if kind == "match":
        scratch = synth.shape(synth.bandpass(synth.white(rng, 0.12), 2500, 1.0), synth.swell(0.12, 0.02, 0.03))
        out.add(0, scratch, 0.8).add(0.1, flare(rng, 0.45)).add(0.25, crackle(rng, seconds - 0.25, 25), 0.4)
        out.add(0.25, roar(rng, seconds - 0.25, 2) * synth.decay(seconds - 0.25, seconds), 0.3)
    elif kind == "ignite":
        out.add(0, flare(rng, 0.6)).add(0.2, roar(rng, seconds) * synth.swell(seconds, 0.1, 0.5), 0.8)
        out.add(0.2, crackle(rng, seconds, 40), 0.4)
    elif kind == "burn":
        out.add(0, roar(rng, seconds) * synth.swell(seconds, 0.2, 0.4), 0.8).add(0, crackle(rng, seconds, 50), 0.6)
    elif kind == "bellows":
        for index in range(p.count("blows", 2)):
            at = index * 0.55
            out.add(at, parts.noise_swish(rng, 0.45, 300, 900, 0.6, 0.1, 0.3), 0.7)
            out.add(at + 0.1, roar(rng, 0.45, 1.5) * synth.swell(0.45, 0.1, 0.3), 0.6)
        out.add(0, crackle(rng, seconds, 30), 0.4)
    elif kind == "sizzle":
        out.add(0, sizzle(rng, seconds))
    elif kind == "steam":
        out.add(0, parts.normalised(synth.highpass(synth.white(rng, 0.1), 200)) * synth.decay(0.1, 0.1), 0.5)
        out.add(0.02, sizzle(rng, seconds), 0.8)
        out.add(0.1, parts.noise_swish(rng, seconds, 2000, 5000, 0.5, seconds * 0.2, seconds * 0.6), 0.6)
    else:
        out.add(0, parts.noise_swish(rng, 0.25, 700, 300, 0.6, 0.02, 0.2)).add(0.05, sizzle(rng, 0.3), 0.15)
    return synth.room(out.result(), rng, 0.4, p.number("room", 0.12))
