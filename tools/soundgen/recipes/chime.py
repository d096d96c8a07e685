"""Tuned things: bells rung, piano keys and their solved phrase, and the
bright arpeggios of a finished level; FM bells, additive strings."""

import numpy as np

import synth

KINDS = ("bell", "piano", "arpeggio")
A4 = 440.0


def note(name):
    """Hz of a note number counted in semitones from A4."""
    return A4 * 2 ** (name / 12)


def bell(frequency, seconds):
    # A bell's partials: the hum an octave under, the minor third, the fifth, the nominal.
    out = synth.fm(frequency, 1.4, 2.5, seconds, seconds, seconds * 0.3)
    for ratio, gain in ((0.5, 0.5), (1.2, 0.35), (1.5, 0.25), (2.0, 0.3), (2.76, 0.15)):
        out = out + gain * synth.sine(frequency * ratio, seconds) * synth.decay(seconds, seconds / (0.5 + ratio))
    return out


def piano(frequency, seconds):
    count = synth.samples(seconds)
    out = np.zeros(count)
    # Strings are stiff: partial n sits a little above n times the fundamental.
    for n in range(1, 12):
        partial = frequency * n * np.sqrt(1 + 0.0004 * n * n)
        if partial > synth.RATE * 0.45:
            break
        out += synth.sine(partial, seconds) * synth.decay(count, seconds / (1 + 0.4 * n), 0.002) / n ** 1.2
    return out


def render(rng, p):
    kind = p.word("kind", "piano", KINDS)
    seconds = p.number("seconds", 1.4)
    notes = p.numbers("notes", "0")
    step = p.number("step", 0.14)
    voice = bell if kind == "bell" else piano
    out = synth.Mix()
    for index, number in enumerate(notes):
        out.add(index * step, voice(note(number), seconds), 1.0 if kind != "arpeggio" else 0.8 + 0.2 * (index == len(notes) - 1))
    return synth.room(out.result(), rng, 0.6, p.number("room", 0.15))
