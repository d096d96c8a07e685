"""The interface's own sounds: buttons pressed, items chosen, the guide's
line closed; short, soft and clear, never a thing of the rooms."""

import parts
import synth

KINDS = ("button", "select", "dialog")


def render(rng, p):
    kind = p.word("kind", "button", KINDS)
    pitch = p.number("pitch", 1.0)
    if kind == "button":
        tick = synth.bandpass(synth.burst(rng, 0.006), 2500 * pitch, 2)
        tone = synth.sine(1200 * pitch, 0.06) * synth.decay(0.06, 0.06)
        sound = synth.Mix().add(0, tick).add(0, tone, 0.3).add(0.04, synth.bandpass(synth.burst(rng, 0.004), 1800, 2), 0.4)
    elif kind == "select":
        pluck = synth.fm(880 * pitch, 1.0, 1.5, 0.18, 0.18, 0.05)
        sound = synth.Mix().add(0, pluck).add(0.05, synth.fm(1318.5 * pitch, 1.0, 1.0, 0.2, 0.2, 0.05), 0.6)
    else:
        pop = synth.sine(synth.glide(400 * pitch, 900 * pitch, 0.06), 0.06) * synth.decay(0.06, 0.06)
        sound = synth.Mix().add(0, pop).add(0, parts.click(rng, "wood", 0.3), 0.3)
    return synth.room(sound.result(), rng, 0.2, p.number("room", 0.05))
