"""Air moved: an item taken up into the pocket, a picture zoomed in."""

import parts
import synth

KINDS = ("zoom", "pickup")


def render(rng, p):
    kind = p.word("kind", "zoom", KINDS)
    seconds = p.number("seconds", 0.35)
    pitch = p.number("pitch", 1.0)
    out = synth.Mix()
    if kind == "zoom":
        out.add(0, parts.noise_swish(rng, seconds, 500 * pitch, 2500 * pitch, 1.4, seconds * 0.6, seconds * 0.3))
    else:
        out.add(0, parts.noise_swish(rng, seconds, 700 * pitch, 3000 * pitch, 1.2, seconds * 0.3, seconds * 0.5), 0.7)
        pluck = synth.fm(660 * pitch, 2.0, 1.0, 0.25, 0.25, 0.05)
        out.add(seconds * 0.5, pluck, 0.5).add(seconds * 0.5 + 0.07, synth.fm(990 * pitch, 2.0, 1.0, 0.25, 0.25, 0.05), 0.4)
    return synth.room(out.result(), rng, 0.3, p.number("room", 0.1))
