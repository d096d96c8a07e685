"""Parts that several families build with: struck objects of each material,
the clicks of latches, crunching grains, thuds and bubbles."""

import numpy as np

import synth

# The lowest mode (Hz) of a hand-sized piece, the ratios of its modes, how long
# the lowest rings (s), how much of the strike is noise, and that noise's corner.
MATERIALS = {
    "wood": (310.0, [1.0, 2.3, 3.9, 5.4, 7.8], 0.10, 0.35, 3500.0),
    "metal": (640.0, [1.0, 2.76, 5.40, 8.93, 13.3], 0.9, 0.08, 9000.0),
    "stone": (260.0, [1.0, 1.9, 3.2, 4.7, 6.6, 9.1], 0.035, 0.6, 3000.0),
    "glass": (1900.0, [1.0, 2.32, 4.25, 6.63], 0.55, 0.1, 12000.0),
    "ceramic": (950.0, [1.0, 2.1, 3.6, 5.3], 0.2, 0.25, 8000.0),
    "leather": (120.0, [1.0, 1.6, 2.4], 0.03, 0.7, 900.0),
    "bone": (700.0, [1.0, 2.4, 4.4], 0.06, 0.4, 5000.0),
    "earth": (90.0, [1.0, 1.7], 0.04, 0.8, 700.0),
}
NAMES = tuple(MATERIALS)


def strike(rng, material, size=1.0, hardness=0.5, damping=1.0):
    """One blow on a piece of material; a larger size rings lower and longer,
    a harder blow is brighter, a piece held or laid on something (damping
    over 1) rings shorter."""
    fundamental, ratios, ring, noise_share, colour = MATERIALS[material]
    fundamental /= size
    ring *= size ** 0.5 / damping
    contact = 0.0004 + 0.006 * (1 - hardness) * size ** 0.5
    excitation = synth.burst(rng, contact, colour * (0.4 + hardness))
    gains = [rng.uniform(0.5, 1.0) / (1 + 0.7 * i) for i in range(len(ratios))]
    body = synth.resonate(excitation, synth.modes_of(fundamental, ratios, ring, gains, 0.04, rng), tail=ring * 1.2)
    body /= max(np.max(np.abs(body)), 1e-9)
    noise_seconds = 0.012 + 0.03 * size ** 0.5
    noise = synth.burst(rng, noise_seconds, colour * (0.5 + hardness), 0.0003)
    noise /= max(np.max(np.abs(noise)), 1e-9)
    out = synth.Mix().add(0, body, 1 - noise_share).add(0, noise, noise_share)
    if size > 1.2:
        thud_seconds = 0.08 * size ** 0.5
        out.add(0, thud(rng, fundamental * 0.35, thud_seconds), 0.6)
    return out.result()


def thud(rng, frequency, seconds):
    """The low body of a heavy thing landing."""
    pitch = synth.glide(frequency * 1.6, frequency, seconds, 0.3)
    body = synth.sine(pitch, seconds) * synth.decay(seconds, seconds, 0.003)
    return synth.layer((body, 1.0), (synth.lowpass(synth.burst(rng, seconds * 0.6), frequency * 4), 0.3))


def click(rng, material="metal", size=0.3, hardness=0.9):
    """A latch, a catch or a key's tooth: a tiny, hard strike."""
    return strike(rng, material, size, hardness)


def press_release(rng, material, size, gap=0.05):
    """A catch that goes down and comes back: two clicks, the second lighter."""
    return synth.Mix().add(0, click(rng, material, size)).add(gap, click(rng, material, size * 0.8), 0.45).result()


def crunch(rng, seconds, density, low, high, grain=0.004):
    """Many tiny cracks: grass, gravel, snow, paper creases."""
    out = synth.Mix()
    count = max(1, int(density * seconds))
    for at in np.sort(rng.uniform(0, seconds, count)):
        length = grain * rng.uniform(0.4, 1.6)
        frequency = np.exp(rng.uniform(np.log(low), np.log(high)))
        piece = synth.bandpass(synth.burst(rng, length), frequency, 1.5)
        envelope = np.sin(np.pi * min(1.0, at / (seconds * 0.3))) if at < seconds * 0.3 else 1.0
        out.add(at, piece, rng.uniform(0.3, 1.0) * envelope)
    return out.result()


def bubble(rng, radius_mm=3.0, seconds=None):
    """One bubble: a sine whose pitch rises as it rings away (3 mm is about 1 kHz)."""
    frequency = 3000.0 / radius_mm
    seconds = seconds or 0.02 + 0.01 * radius_mm
    pitch = frequency * (1 + 1.2 * np.linspace(0, 1, synth.samples(seconds)) ** 1.5)
    return synth.sine(pitch, seconds) * synth.decay(seconds, seconds, 0.001)


def noise_swish(rng, seconds, start, end, q=1.2, attack=None, release=None):
    """Air or fabric moving: noise through a gliding band, swelling and falling."""
    shape = synth.swell(seconds, attack or seconds * 0.4, release or seconds * 0.5)
    return synth.sweep(synth.white(rng, seconds), "bandpass", start, end, q) * shape


def normalised(x):
    return x / max(np.max(np.abs(x)), 1e-12)
