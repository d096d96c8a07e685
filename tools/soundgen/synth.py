"""The building blocks the recipes are made of: noise, filters, envelopes,
modal resonators for struck things, grains, FM tones, a room's reverb, and
the loudness measure that every sound is levelled by.

Every block takes and answers mono float arrays at RATE; a recipe mixes them
with `Mix` and the renderer levels the result.
"""

import numpy as np
from scipy import ndimage, signal

RATE = 44100
# The loudness measure's window: about the span the ear sums a sound over.
LOUDNESS_WINDOW = 0.4


def samples(seconds):
    return max(1, int(round(seconds * RATE)))


def times(count):
    return np.arange(count) / RATE


def white(rng, seconds):
    return rng.uniform(-1.0, 1.0, samples(seconds))


def brown(rng, seconds):
    """Noise with most of its energy low, for rumbles and roars."""
    return highpass(np.cumsum(white(rng, seconds)) * 0.02, 20)


def _biquad(kind, frequency, q):
    """RBJ cookbook coefficients (b, a) of one biquad."""
    frequency = min(max(frequency, 10.0), RATE * 0.45)
    w = 2 * np.pi * frequency / RATE
    alpha = np.sin(w) / (2 * q)
    cos = np.cos(w)
    if kind == "lowpass":
        b = [(1 - cos) / 2, 1 - cos, (1 - cos) / 2]
        a = [1 + alpha, -2 * cos, 1 - alpha]
    elif kind == "highpass":
        b = [(1 + cos) / 2, -(1 + cos), (1 + cos) / 2]
        a = [1 + alpha, -2 * cos, 1 - alpha]
    else:  # bandpass
        b = [alpha, 0.0, -alpha]
        a = [1 + alpha, -2 * cos, 1 - alpha]
    return np.array(b) / a[0], np.array(a) / a[0]


def lowpass(x, frequency, q=0.707):
    return signal.lfilter(*_biquad("lowpass", frequency, q), x)


def highpass(x, frequency, q=0.707):
    return signal.lfilter(*_biquad("highpass", frequency, q), x)


def bandpass(x, frequency, q=1.0):
    return signal.lfilter(*_biquad("bandpass", frequency, q), x)


def sweep(x, kind, start, end, q=1.0, block=256):
    """x through a biquad whose frequency glides geometrically from start to end."""
    out = np.empty_like(x)
    state = np.zeros(2)
    blocks = max(1, (len(x) + block - 1) // block)
    for index in range(blocks):
        part = slice(index * block, (index + 1) * block)
        frequency = start * (end / start) ** (index / max(1, blocks - 1))
        b, a = _biquad(kind, frequency, q)
        out[part], state = signal.lfilter(b, a, x[part], zi=state)
    return out


def decay(count_or_seconds, seconds, attack=0.002):
    """An envelope that rises in attack and falls by 60 dB over seconds."""
    count = count_or_seconds if isinstance(count_or_seconds, int) else samples(count_or_seconds)
    t = times(count)
    rise = np.clip(t / max(attack, 1.0 / RATE), 0, 1)
    return rise * np.exp(-6.9 * t / max(seconds, 1e-3))


def swell(seconds, attack, release):
    """Rises over attack, holds, falls over release (raised cosines)."""
    count = samples(seconds)
    t = times(count)
    rise = np.clip(t / max(attack, 1e-3), 0, 1)
    fall = np.clip((seconds - t) / max(release, 1e-3), 0, 1)
    return (0.5 - 0.5 * np.cos(np.pi * rise)) * (0.5 - 0.5 * np.cos(np.pi * fall))


def shape(x, envelope):
    """x under an envelope; past the envelope's end it holds its last value."""
    held = np.full(len(x), envelope[-1] if len(envelope) else 0.0)
    held[:min(len(x), len(envelope))] = envelope[:len(x)]
    return x * held


def burst(rng, seconds, colour=None, attack=0.0005):
    """A short noise burst, the excitation of a strike; colour is a lowpass corner."""
    x = white(rng, seconds) * decay(samples(seconds), seconds, attack)
    return lowpass(x, colour) if colour else x


def resonate(excitation, modes, tail=0.0):
    """The excitation ringing a bank of modes (frequency Hz, ring seconds to -60 dB, gain)."""
    x = np.concatenate([excitation, np.zeros(samples(tail))]) if tail else excitation
    out = np.zeros_like(x)
    for frequency, ring, gain in modes:
        if frequency >= RATE * 0.45:
            continue
        radius = np.exp(-6.9 / (max(ring, 1e-3) * RATE))
        w = 2 * np.pi * frequency / RATE
        a = [1.0, -2 * radius * np.cos(w), radius * radius]
        out += gain * (1 - radius) * signal.lfilter([1.0, 0.0, -1.0], a, x)
    return out


def modes_of(fundamental, ratios, ring, gains=None, spread=None, rng=None):
    """Modes at fundamental times each ratio, higher ones ringing shorter."""
    gains = gains or [1.0 / (1 + i) for i in range(len(ratios))]
    out = []
    for i, (ratio, gain) in enumerate(zip(ratios, gains)):
        jitter = 1.0 + (rng.uniform(-spread, spread) if spread and rng is not None else 0.0)
        out.append((fundamental * ratio * jitter, ring / (1 + 0.6 * i), gain))
    return out


def sine(frequency, seconds, phase=0.0):
    """A sine whose frequency may be an array (a glide)."""
    count = samples(seconds)
    f = np.broadcast_to(np.asarray(frequency, dtype=float), (count,))
    return np.sin(phase + 2 * np.pi * np.cumsum(f) / RATE)


def glide(start, end, seconds, curve=1.0):
    """A frequency contour from start to end, geometric, bent by curve."""
    position = np.linspace(0, 1, samples(seconds)) ** curve
    return start * (end / start) ** position


def fm(carrier, ratio, index, seconds, ring, index_ring=None):
    """A two-operator FM tone: bells with an inharmonic ratio, woods with a low index."""
    count = samples(seconds)
    t = times(count)
    index_envelope = index * np.exp(-6.9 * t / (index_ring or ring))
    modulator = np.sin(2 * np.pi * carrier * ratio * t)
    return np.sin(2 * np.pi * carrier * t + index_envelope * modulator) * decay(count, ring)


def pulses(rng, seconds, rate, jitter=0.3, rate_end=None):
    """Onset times (seconds) of a train whose rate (per second) may glide."""
    onsets, t = [], 0.0
    while t < seconds:
        onsets.append(t)
        current = rate if rate_end is None else rate * (rate_end / rate) ** (t / seconds)
        t += (1.0 / current) * (1 + rng.uniform(-jitter, jitter))
    return onsets


def wobble(rng, seconds, rate):
    """A slow random wavering of unit deviation whose changes come about rate times a second."""
    x = lowpass(rng.standard_normal(samples(seconds) + samples(0.5)), rate)[samples(0.5):]
    return x / max(np.std(x), 1e-12)


def stick_slip(rng, seconds, start, end, roughness=0.3):
    """An impulse train of gliding pitch with jittered spacing and strength: the
    friction of a hinge, a rope or a plank under load."""
    count = samples(seconds)
    wander = wobble(rng, seconds, 8)
    frequency = glide(start, end, seconds) * np.clip(1 + roughness * 0.3 * wander, 0.3, None)
    phase = np.cumsum(frequency) / RATE
    out = np.zeros(count)
    ticks = np.nonzero(np.diff(np.floor(phase)) > 0)[0]
    out[ticks] = 1 + roughness * rng.standard_normal(len(ticks))
    return out


def room(x, rng, seconds=0.6, wet=0.2, tone=5000.0):
    """x in a stone room: a decaying, darkened noise tail convolved in."""
    impulse = lowpass(white(rng, seconds), tone) * decay(samples(seconds), seconds, 0.004)
    impulse[:samples(0.012)] = 0.0
    tail = signal.fftconvolve(x, impulse)
    tail *= wet * np.sqrt(np.sum(x ** 2) / max(np.sum(tail ** 2), 1e-12))
    tail[:len(x)] += x
    return tail


class Mix:
    """A buffer that sounds are placed into at times; it grows to hold them."""

    def __init__(self):
        self.buffer = np.zeros(0)

    def add(self, at, sound, gain=1.0):
        start = samples(at) if at > 0 else 0
        end = start + len(sound)
        if end > len(self.buffer):
            self.buffer = np.concatenate([self.buffer, np.zeros(end - len(self.buffer))])
        self.buffer[start:end] += gain * sound
        return self

    def result(self):
        return self.buffer


def layer(*pairs):
    """(sound, gain) pairs summed from their starts, the result as long as the longest."""
    out = Mix()
    for sound, gain in pairs:
        out.add(0, sound, gain)
    return out.result()


def _k_weighted(x):
    """The ear's weighting of loudness meters (ITU-R BS.1770): a +4 dB shelf
    above about 1.7 kHz, then a high-pass at 38 Hz; the standard's two
    filters designed anew for RATE."""
    k = np.tan(np.pi * 1681.974450955533 / RATE)
    q = 0.7071752369554196
    high = 10 ** (3.999843853973347 / 20)
    band = high ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf_b = [(high + band * k / q + k * k) / a0, 2 * (k * k - high) / a0, (high - band * k / q + k * k) / a0]
    shelf_a = [1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0]
    k = np.tan(np.pi * 38.13547087602444 / RATE)
    q = 0.5003270373238773
    a0 = 1 + k / q + k * k
    pass_a = [1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0]
    return signal.lfilter([1.0, -2.0, 1.0], pass_a, signal.lfilter(shelf_b, shelf_a, x))


def loudness(x):
    """dB of the K-weighted mean square over the loudest window of LOUDNESS_WINDOW
    (the whole sound when shorter); channels summed, as meters do."""
    x = np.asarray(x, dtype=float)
    channels = x.reshape(len(x), -1)
    power = sum(_k_weighted(channels[:, c]) ** 2 for c in range(channels.shape[1]))
    window = min(len(power), samples(LOUDNESS_WINDOW))
    total = np.concatenate([[0.0], np.cumsum(power)])
    running = (total[window:] - total[:-window]) / window
    return 10 * np.log10(max(running.max(), 1e-20))


def limit(x, ceiling, seconds=0.005):
    """x with its peaks turned down to the ceiling by a gain that looks ahead and
    holds for seconds, then eases back: the waveform is never bent, only quieter
    around a peak."""
    peak = np.abs(x).reshape(len(x), -1).max(axis=1)
    need = np.minimum(1.0, ceiling / np.maximum(peak, 1e-12))
    radius = samples(seconds)
    held = ndimage.minimum_filter1d(need, 2 * radius + 1, mode="nearest")
    # Averaging over no more than the hold's reach keeps the gain under what each sample needs.
    gain = ndimage.uniform_filter1d(held, radius, mode="nearest")
    return x * (gain[:, None] if x.ndim == 2 else gain)


def level(x, target_db, ceiling):
    """x scaled to the loudness target; its peaks over the ceiling are limited and
    the loudness made up again, so nothing clips."""
    for _ in range(8):
        x = x * 10 ** ((target_db - loudness(x)) / 20)
        if np.max(np.abs(x)) <= ceiling:
            return x
        x = limit(x, ceiling)
    return x * min(1.0, ceiling / np.max(np.abs(x)))
