"""Animals: a dog's barks and growls, a wolf's howl, birds' chirps and wings;
a voiced source with a pitch contour through the formants
of a throat, or a whistle for the birds."""

import numpy as np

import parts
import synth

KINDS = ("bark", "growl", "howl", "bird")


def voice(rng, contour, seconds, formants, breath=0.2):
    """A glottal buzz of the contour's pitch through formant bands (Hz, Q, gain)."""
    count = synth.samples(seconds)
    f = np.broadcast_to(contour, (count,)) * (1 + 0.01 * rng.standard_normal(count))
    phase = np.cumsum(f) / synth.RATE
    buzz = 2 * (phase % 1.0) - 1
    source = buzz + breath * synth.white(rng, seconds)
    out = sum(gain * synth.bandpass(source, frequency, q) for frequency, q, gain in formants)
    return parts.normalised(out)


def bark(rng, size):
    seconds = 0.16 * size
    contour = synth.glide(520 / size, 300 / size, seconds, 0.6)
    formants = [(700 / size ** 0.5, 4, 1.0), (1200 / size ** 0.5, 5, 0.7), (2600, 6, 0.3)]
    return voice(rng, contour, seconds, formants, 0.6) * synth.swell(seconds, 0.012, seconds * 0.6)


def render(rng, p):
    kind = p.word("kind", "bark", KINDS)
    size = p.number("size", 1.0)
    times = p.count("times", 1)
    out = synth.Mix()
    if kind == "bark":
        for index in range(times):
            out.add(index * rng.uniform(0.24, 0.32), bark(rng, size * rng.uniform(0.95, 1.05)), rng.uniform(0.8, 1.0))
    elif kind == "growl":
        seconds = p.number("seconds", 1.0)
        contour = 80 / size * (1 + 0.1 * synth.sine(3, seconds))
        rough = 1 + 0.6 * synth.sine(28, seconds)
        out.add(0, voice(rng, contour, seconds, [(500, 3, 1.0), (900, 4, 0.5)], 0.4) * rough * synth.swell(seconds, 0.1, 0.2))
        for index in range(times - 1):
            out.add(seconds + 0.05 + index * 0.3, bark(rng, size), 0.9)
    elif kind == "howl":
        seconds = p.number("seconds", 1.8)
        t = np.linspace(0, 1, synth.samples(seconds))
        contour = (380 + 260 * np.sin(np.pi * np.clip(t * 1.6, 0, 1)) ** 0.7 - 80 * t) * (1 + 0.01 * synth.sine(6, seconds))
        formants = [(800, 3, 1.0), (1300, 4, 0.4), (2400, 6, 0.15)]
        out.add(0, voice(rng, contour, seconds, formants, 0.1) * synth.swell(seconds, 0.25, 0.5))
    else:
        for index in range(times):
            at = index * 0.14
            chirp = synth.sine(synth.glide(2800, 4200 + 400 * (index % 2), 0.08, 0.5), 0.08) * synth.swell(0.08, 0.01, 0.04)
            out.add(at, chirp, 0.6)
        for at in synth.pulses(rng, 0.45, 16, 0.2):
            out.add(times * 0.14 + at, synth.lowpass(synth.burst(rng, 0.03), 1200), 0.4)
    return synth.room(out.result(), rng, 0.6, p.number("room", 0.15))
