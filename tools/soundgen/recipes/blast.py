"""Explosions and shots: a sharp crack, a boom that drops in pitch, a rumble
that rolls on with falling debris, and the room answering."""

import parts
import synth

KINDS = ("shot", "explosion", "twang")


def render(rng, p):
    kind = p.word("kind", "shot", KINDS)
    out = synth.Mix()
    if kind == "shot":
        crack = synth.highpass(synth.burst(rng, 0.03, attack=0.0001), 800)
        boom = parts.thud(rng, 90, 0.25)
        out.add(0, crack).add(0, boom, 0.8).add(0.0, parts.normalised(synth.lowpass(synth.burst(rng, 0.25), 2000)), 0.5)
        out.add(0.25, parts.press_release(rng, "metal", 0.4, 0.08), 0.15)
        return synth.room(out.result(), rng, 1.1, 0.45, 3500)
    if kind == "twang":
        band = synth.sine(synth.glide(180, 110, 0.35), 0.35) * synth.decay(0.35, 0.35)
        whoosh = parts.noise_swish(rng, 0.3, 800, 2500, 0.8, 0.05, 0.2)
        out.add(0, band, 0.8).add(0.02, whoosh, 0.6)
        out.add(0.35, parts.strike(rng, "metal", 1.8, 0.7)).add(0.38, parts.strike(rng, "glass", 0.6, 0.9), 0.6)
        out.add(0.4, parts.strike(rng, "glass", 0.4, 0.9), 0.4)
        return synth.room(out.result(), rng, 0.6, 0.2)
    seconds = p.number("seconds", 3.0)
    crack = synth.highpass(synth.burst(rng, 0.08, attack=0.0001), 300)
    boom = parts.thud(rng, 50, 0.8)
    rumble = synth.lowpass(synth.brown(rng, seconds), 300) * synth.decay(seconds, seconds, 0.02)
    out.add(0, crack, 0.8).add(0, boom).add(0, parts.normalised(rumble), 0.9)
    for _ in range(30):
        at = 0.2 + 1.6 * rng.uniform(0, 1) ** 1.5
        out.add(at, parts.strike(rng, "stone", rng.uniform(0.2, 0.8), 0.8), rng.uniform(0.05, 0.25))
    return synth.room(out.result(), rng, 1.0, 0.4, 2500)
