"""Magic: a scarab's sparkle, a hint marker's glow, a potion coming good,
portals opening and passing, shapes changing; shimmering FM partials over
swelling, gliding air."""

import parts
import synth

KINDS = ("sparkle", "glow", "portal", "transform", "potion")
# A bright, open scale for the sparkles: the major pentatonic from C6.
PENTATONIC = [0, 2, 4, 7, 9]


def twinkle(rng, frequency, seconds=0.5):
    return synth.fm(frequency, 3.5, 1.2, seconds, seconds, seconds * 0.2)


def sparkles(rng, seconds, count, low_octave, rising):
    out = synth.Mix()
    for index in range(count):
        position = index / max(1, count - 1)
        octave = low_octave + (position * 1.5 if rising else rng.uniform(0, 1.5))
        degree = PENTATONIC[int(rng.integers(0, len(PENTATONIC)))]
        frequency = 261.63 * 2 ** (octave + degree / 12)
        out.add(position * seconds, twinkle(rng, frequency, rng.uniform(0.3, 0.6)), rng.uniform(0.4, 1.0))
    return out.result()


def render(rng, p):
    kind = p.word("kind", "sparkle", KINDS)
    seconds = p.number("seconds", 1.0)
    direction = p.word("direction", "up", ("up", "down"))
    start, end = (300.0, 3000.0) if direction == "up" else (3000.0, 300.0)
    out = synth.Mix()
    if kind == "sparkle":
        out.add(0, sparkles(rng, seconds * 0.6, 9, 2, True))
        out.add(0, parts.noise_swish(rng, seconds * 0.6, 3000, 8000, 1.0), 0.15)
    elif kind == "glow":
        pad = sum(synth.sine(261.63 * 2 ** (1 + d / 12) * (1 + 0.003 * synth.sine(5, seconds)), seconds) for d in (0, 7, 16))
        out.add(0, pad * synth.swell(seconds, seconds * 0.4, seconds * 0.5), 0.5)
        out.add(0.1, sparkles(rng, seconds * 0.7, 5, 2.5, False), 0.4)
    elif kind == "portal":
        air = parts.noise_swish(rng, seconds, start, end, 2.0, seconds * 0.5, seconds * 0.4)
        hum = synth.sine(synth.glide(80, 120, seconds), seconds) * synth.swell(seconds, seconds * 0.5, seconds * 0.4)
        out.add(0, air, 0.7).add(0, hum, 0.25).add(seconds * 0.3, sparkles(rng, seconds * 0.6, 10, 1.5, True), 0.5)
    elif kind == "transform":
        glide = synth.glide(start * 0.5, end * 0.5, seconds)
        tone = synth.sine(glide * (1 + 0.02 * synth.sine(7, seconds)), seconds) * synth.swell(seconds, seconds * 0.3, seconds * 0.3)
        out.add(0, tone, 0.5).add(0, parts.noise_swish(rng, seconds, start, end, 1.5), 0.5)
        out.add(seconds * 0.4, sparkles(rng, seconds * 0.5, 7, 2, direction == "up"), 0.5)
    else:
        out.add(0, parts.noise_swish(rng, 0.6, 400, 1200, 1.5), 0.3)
        for at in synth.pulses(rng, 0.6, 20, 0.7):
            out.add(at, parts.bubble(rng, rng.uniform(2, 5)), rng.uniform(0.2, 0.6))
        out.add(0.55, sparkles(rng, 0.4, 5, 2, True), 0.8)
    return synth.room(out.result(), rng, 0.8, p.number("room", 0.25), 7000)
