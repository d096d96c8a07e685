"""Paper and cloth: pages turned, books opened, sheets and cards flicked and
dropped, cloth rustled, torn and tied; the swish of a moving sheet with the
crackle of its creases."""

import parts
import synth

KINDS = ("page", "book", "sheet", "card", "cards", "cloth", "rip")


def page(rng, seconds=0.35, brightness=1.0):
    swish = parts.noise_swish(rng, seconds, 1500 * brightness, 4500 * brightness, 0.9, seconds * 0.5, seconds * 0.4)
    crackle = parts.crunch(rng, seconds, 160, 2500, 9000, 0.002)
    snap = synth.highpass(synth.burst(rng, 0.015), 2000)
    return synth.Mix().add(0, swish).add(0, crackle, 0.25).add(seconds * 0.75, snap, 0.5).result()


def cloth(rng, seconds):
    rustle = parts.noise_swish(rng, seconds, 500, 1600, 0.6, seconds * 0.3, seconds * 0.5)
    return synth.layer((rustle, 1.0), (parts.crunch(rng, seconds, 80, 800, 3000, 0.006), 0.15))


def card(rng):
    flick = synth.bandpass(synth.burst(rng, 0.02), 3000, 1.2)
    return synth.Mix().add(0, flick).add(0.012, parts.strike(rng, "wood", 0.25, 0.6), 0.25).result()


def render(rng, p):
    kind = p.word("kind", "page", KINDS)
    seconds = p.number("seconds", 0.4)
    count = p.count("times", 1)
    out = synth.Mix()
    for index in range(count):
        at = index * seconds * rng.uniform(0.8, 1.0)
        if kind == "page":
            out.add(at, page(rng, seconds, rng.uniform(0.9, 1.1)))
        elif kind == "book":
            out.add(at, cloth(rng, 0.2), 0.3).add(at + 0.12, parts.strike(rng, "wood", 1.4, 0.3), 0.8)
            out.add(at + 0.2, page(rng, seconds), 0.6)
        elif kind == "sheet":
            flutter = synth.shape(parts.noise_swish(rng, seconds, 800, 2500, 0.8),
                                  1 + 0.8 * synth.sine(rng.uniform(9, 14), seconds))
            out.add(at, flutter, 0.7).add(at + seconds, synth.lowpass(synth.burst(rng, 0.04), 1500), 0.6)
        elif kind == "card":
            out.add(at, card(rng))
        elif kind == "cards":
            for time in synth.pulses(rng, seconds, 40, 0.4):
                out.add(at + time, card(rng), rng.uniform(0.4, 0.8))
        elif kind == "cloth":
            out.add(at, cloth(rng, seconds))
        else:
            tear = parts.crunch(rng, seconds, 1500, 700, 5000, 0.004)
            out.add(at, synth.shape(synth.layer((tear, 1.0), (cloth(rng, seconds), 0.5)), synth.glide(0.6, 1.0, seconds)))
    return synth.room(out.result(), rng, 0.3, p.number("room", 0.1))
