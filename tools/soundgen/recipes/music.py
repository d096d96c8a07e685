"""The background music: a slow piece in the Hijaz mode on D (the old rooms,
the desert) for a plucked drone, a breathy flute, a plucked lute and a frame
drum. Every note is laid into a circular buffer, its tail wrapping round to
the start, and the room's echo is convolved circularly too, so the loop's end
runs into its start without a seam."""

import functools

import numpy as np
from scipy import signal

import parts
import synth

# Semitones above D4 (MIDI 62) of the mode's degrees: D Eb F# G A Bb C D.
HIJAZ = [0, 1, 4, 5, 7, 8, 10, 12]
D4 = 293.66
# (degree, beats); None rests. Two bars each.
PHRASES = {
    "call": [(4, 1.5), (3, 0.5), (2, 1), (1, 1), (2, 2), (None, 2)],
    "answer": [(4, 1.5), (5, 0.5), (4, 1), (3, 1), (2, 1), (1, 0.5), (0, 2.5)],
    "rise": [(5, 1), (6, 1), (7, 2), (6, 0.5), (5, 0.5), (4, 1), (None, 2)],
    "fall": [(6, 1), (5, 0.5), (4, 0.5), (3, 1), (2, 1), (1, 1), (2, 1), (None, 2)],
}
# Bar by bar: which phrase the flute and the lute begin there.
FLUTE = {4: "call", 6: "answer", 8: "call", 10: "answer", 16: "rise", 18: "fall", 20: "answer"}
LUTE = {12: "rise", 14: "answer"}
# The frame drum's bar in eighths: dum, tek, or nothing.
MAQSUM = ["D", "T", None, "T", "D", None, "T", None]
DRUM_FROM, DRUM_TO = 2, 22


def frequency(degree, octave=0):
    steps = HIJAZ[degree % 7] + 12 * (degree // 7) + 12 * octave
    return D4 * 2 ** (steps / 12)


class Loop:
    """A stereo buffer of a fixed length that notes wrap round in."""

    def __init__(self, seconds):
        self.buffer = np.zeros((synth.samples(seconds), 2))

    def add(self, at, sound, gain, pan=0.0):
        count = len(self.buffer)
        start = synth.samples(at) % count
        panned = gain * np.outer(sound, [np.cos((pan + 1) * np.pi / 4), np.sin((pan + 1) * np.pi / 4)])
        while len(panned):
            end = min(count, start + len(panned))
            self.buffer[start:end] += panned[:end - start]
            panned, start = panned[end - start:], 0

    def echoed(self, rng, seconds, wet):
        """The loop in a room: each channel circularly convolved with its own decaying noise."""
        out = self.buffer.copy()
        count = len(self.buffer)
        for channel in range(2):
            impulse = np.zeros(count)
            tail = synth.lowpass(synth.white(rng, seconds), 3000) * synth.decay(seconds, seconds, 0.02)
            impulse[synth.samples(0.02):synth.samples(0.02) + len(tail)] = tail[:count - synth.samples(0.02)]
            echo = np.fft.irfft(np.fft.rfft(self.buffer[:, channel]) * np.fft.rfft(impulse), count)
            out[:, channel] += wet * echo * np.std(self.buffer[:, channel]) / max(np.std(echo), 1e-12)
        return out


@functools.lru_cache(maxsize=None)
def pluck(frequency_hz, seconds, brightness):
    """A plucked string (Karplus-Strong): a noise burst in a loop of one period, damped."""
    period = synth.RATE / frequency_hz
    delay = int(period)
    fraction = period - delay
    rng = np.random.default_rng(int(frequency_hz * 100))
    excitation = np.zeros(synth.samples(seconds))
    excitation[:delay] = synth.lowpass(rng.uniform(-1, 1, delay), 1500 + 6000 * brightness)
    loss = 0.996
    a = np.zeros(delay + 2)
    a[0] = 1.0
    a[delay] -= loss * (1 - fraction)
    a[delay + 1] -= loss * fraction
    return signal.lfilter([1.0], a, excitation) * synth.swell(seconds, 0.002, 0.3)


def flute(rng, frequency_hz, seconds):
    count = synth.samples(seconds)
    t = synth.times(count)
    vibrato = 1 + 0.006 * np.clip(t / 0.4 - 0.5, 0, 1) * np.sin(2 * np.pi * 5.2 * t)
    tone = synth.sine(frequency_hz * vibrato, seconds) + 0.25 * synth.sine(2 * frequency_hz * vibrato, seconds)
    breath = synth.bandpass(synth.white(rng, seconds), frequency_hz * 2, 2.0)
    envelope = synth.swell(seconds, min(0.12, seconds * 0.4), min(0.25, seconds * 0.5))
    return (tone + 0.5 * parts.normalised(breath)) * envelope


def dum(rng):
    return synth.layer((parts.thud(rng, 75, 0.35), 1.0), (synth.lowpass(synth.burst(rng, 0.05), 600), 0.3))


def tek(rng):
    rim = synth.bandpass(synth.burst(rng, 0.03, attack=0.0002), 3200, 1.5)
    ring = synth.resonate(synth.burst(rng, 0.002), [(760, 0.06, 1.0), (1180, 0.05, 0.7)], tail=0.06)
    return synth.layer((parts.normalised(rim), 0.7), (parts.normalised(ring), 0.4))


def render(rng, p):
    bars = p.count("bars", 24)
    beat = 60.0 / p.number("tempo", 80)
    bar = 4 * beat
    loop = Loop(bars * bar)
    # The drone: a string plucked on each beat, D and A, as a drone lute is.
    for index in range(bars * 4):
        degree, octave = [(4, -2), (0, -1), (0, -1), (0, -2)][index % 4]
        loop.add(index * beat, pluck(frequency(degree, octave), 2.5, 0.3), 0.35, -0.3)
    for start, phrase in FLUTE.items():
        at = start * bar
        for degree, beats in PHRASES[phrase]:
            if degree is not None:
                loop.add(at, flute(rng, frequency(degree), beats * beat * 1.05), 0.22, 0.25)
            at += beats * beat
    for start, phrase in LUTE.items():
        at = start * bar
        for degree, beats in PHRASES[phrase]:
            if degree is not None:
                loop.add(at, pluck(frequency(degree, -1), 1.5, 0.7), 0.5, 0.35)
                if beats >= 1:
                    loop.add(at + beat / 2, pluck(frequency(degree, -1), 1.0, 0.6), 0.25, 0.35)
            at += beats * beat
    for index in range(DRUM_FROM, DRUM_TO):
        for eighth, stroke in enumerate(MAQSUM):
            if stroke:
                gain = (0.5 if stroke == "D" else 0.22) * rng.uniform(0.8, 1.0)
                loop.add(index * bar + eighth * beat / 2, dum(rng) if stroke == "D" else tek(rng), gain, -0.1)
    return loop.echoed(rng, 2.2, p.number("room", 0.5))
