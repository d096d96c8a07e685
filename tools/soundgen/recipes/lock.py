"""Locks, keys, buckles and chains: the small metal sounds of teeth, wards,
bolts and links."""

import parts
import synth

KINDS = ("insert", "turn", "buckle", "chains", "coin")


def insert(rng):
    """A key sliding in past the pins: a short scrape and a run of ticks."""
    out = synth.Mix().add(0, parts.normalised(synth.bandpass(synth.white(rng, 0.18), 3500, 2.0)) *
                          synth.swell(0.18, 0.03, 0.05), 0.35)
    for index in range(5):
        out.add(0.02 + index * 0.032, parts.click(rng, "metal", 0.18), 0.5)
    return out.add(0.2, parts.click(rng, "metal", 0.3), 0.8).result()


def turn(rng):
    """The key turning: a grinding tick and the bolt thrown."""
    out = synth.Mix().add(0, parts.click(rng, "metal", 0.22), 0.5)
    out.add(0.05, parts.normalised(synth.bandpass(synth.white(rng, 0.12), 2500, 3)) * synth.swell(0.12, 0.02, 0.04), 0.2)
    return out.add(0.17, bolt(rng, 0.7)).result()


def unlock(rng):
    return synth.Mix().add(0, insert(rng), 0.7).add(0.25, turn(rng)).result()


def bolt(rng, size=1.0):
    """A bolt shot home: a heavy click with the lock's body behind it."""
    return synth.layer((parts.strike(rng, "metal", 0.6 * size, 0.9), 1.0), (parts.strike(rng, "wood", 1.2 * size, 0.5), 0.4))


def rattle(rng, material, size):
    """A handle pulled against its bolt."""
    return synth.layer((parts.strike(rng, "metal", 0.5, 0.8), 0.7), (parts.strike(rng, material, 1.3 * size, 0.5), 0.6))


def wheel(rng, seconds):
    """A big wheel spun: its ratchet's clicks slowing."""
    out = synth.Mix()
    for at in synth.pulses(rng, seconds, 14, 0.1, 5):
        out.add(at, parts.click(rng, "metal", 0.45), rng.uniform(0.6, 0.9))
    return out.result()


def chains(rng, seconds, links):
    """Links jingling against each other, and the chain's weight falling slack."""
    out = synth.Mix()
    for _ in range(links):
        at = seconds * rng.uniform(0, 1) ** 1.5
        out.add(at, parts.strike(rng, "metal", rng.uniform(0.3, 0.6), 0.9), rng.uniform(0.2, 0.7))
    return out.add(seconds * 0.7, parts.strike(rng, "metal", 1.6, 0.5), 0.5).result()


def render(rng, p):
    kind = p.word("kind", "insert", KINDS)
    if kind == "insert":
        sound = insert(rng)
    elif kind == "turn":
        sound = turn(rng)
    elif kind == "buckle":
        sound = synth.Mix().add(0, parts.press_release(rng, "metal", 0.35, 0.07)).add(
            0.1, parts.strike(rng, "leather", 1.0, 0.4), 0.4).result()
    elif kind == "chains":
        sound = chains(rng, p.number("seconds", 0.9), p.count("links", 24))
    else:
        sound = synth.Mix().add(0, parts.strike(rng, "metal", 0.25, 0.9)).add(0.09, parts.strike(rng, "metal", 0.3, 0.8), 0.5)
        sound = sound.add(0.2, parts.strike(rng, "metal", 0.32, 0.8), 0.3).result()
    return synth.room(sound, rng, 0.3, p.number("room", 0.12))
