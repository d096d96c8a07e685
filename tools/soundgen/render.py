"""Renders a recipe row into a file: the family's recipe makes the sound, the
renderer trims its silent tail, levels it and writes it, effects as 16-bit
mono WAV, music as stereo Ogg Vorbis."""

import hashlib
import importlib
import inspect
import os

import numpy as np
import soundfile

import recipe
import synth

TOOL_DIR = os.path.dirname(os.path.abspath(__file__))
RECIPE_DIR = os.path.join(TOOL_DIR, "recipes")
EFFECT_LOUDNESS = -20.0
MUSIC_LOUDNESS = EFFECT_LOUDNESS - 10.0
CEILING = 10 ** (-1.0 / 20)
MAX_EFFECT_SECONDS = 2.0
# Names that say their sound lasts: they may run to LONG_EFFECT_SECONDS.
LONG_WORDS = ("Explosion", "Vault")
LONG_EFFECT_SECONDS = 4.0
FADE_SECONDS = 0.004
MUSIC_FAMILY = "music"
OGG_BLOCK = 4096


def families():
    return sorted(name[:-3] for name in os.listdir(RECIPE_DIR) if name.endswith(".py") and not name.startswith("_"))


def family_module(family, row=None):
    if family not in families():
        where = f"{row.where}: {row.name}: " if row else ""
        raise recipe.RecipeError(f"{where}no family {family} (families: {', '.join(families())})")
    return importlib.import_module(f"recipes.{family}")


def extension(row):
    return ".ogg" if row.family == MUSIC_FAMILY else ".wav"


def family_files(row):
    """The family's recipe file and those of the families it builds on."""
    module = family_module(row.family, row)
    files, pending = {module.__file__}, [module]
    while pending:
        for value in vars(pending.pop()).values():
            if inspect.ismodule(value) and value.__name__.startswith("recipes.") and value.__file__ not in files:
                files.add(value.__file__)
                pending.append(value)
    return sorted(files)


def fingerprint(row):
    """Changes when the row, its family's recipes or a shared block does."""
    digest = hashlib.sha1(row.key().encode("utf-8"))
    shared = [os.path.join(TOOL_DIR, name) for name in sorted(os.listdir(TOOL_DIR)) if name.endswith(".py")]
    for path in shared + family_files(row):
        with open(path, "rb") as f:
            digest.update(f.read())
    return digest.hexdigest()


def max_seconds(name):
    return LONG_EFFECT_SECONDS if any(word in name for word in LONG_WORDS) else MAX_EFFECT_SECONDS


def trimmed(x):
    """x without its tail under -60 dB of its peak, faded in and out so that neither end clicks."""
    loud = np.nonzero(np.abs(x) > np.max(np.abs(x)) * 1e-3)[0]
    x = x[:loud[-1] + 1 + synth.samples(FADE_SECONDS)].copy()
    fade = synth.samples(FADE_SECONDS)
    x[:synth.samples(0.0005)] *= np.linspace(0, 1, synth.samples(0.0005))
    x[-fade:] *= np.linspace(1, 0, fade)
    return x


def make(row):
    """The row's samples, levelled: (frames,) for an effect, (frames, 2) for music."""
    module = family_module(row.family, row)
    params = row.params()
    try:
        x = np.asarray(module.render(row.rng(), params), dtype=float)
    except recipe.RecipeError as error:
        raise recipe.RecipeError(f"{row.where}: {row.name}: {error}") from None
    if params.unused():
        raise recipe.RecipeError(f"{row.where}: {row.name}: {row.family} takes no {', '.join(params.unused())}")
    if row.family == MUSIC_FAMILY:
        # The loop is rendered whole: neither trimmed nor faded, so that its ends meet.
        return synth.level(x, MUSIC_LOUDNESS, CEILING)
    x = synth.level(trimmed(x), EFFECT_LOUDNESS, CEILING)
    if len(x) > synth.samples(max_seconds(row.name)):
        raise recipe.RecipeError(f"{row.where}: {row.name} lasts {len(x) / synth.RATE:.2f} s, "
                                 f"over {max_seconds(row.name):.0f} s")
    return x


def write(row, path):
    x = make(row)
    if row.family == MUSIC_FAMILY:
        # libvorbis overruns its stack when handed a long piece in one write: a block at a time.
        with soundfile.SoundFile(path, "w", synth.RATE, 2, format="OGG", subtype="VORBIS") as out:
            for start in range(0, len(x), OGG_BLOCK):
                out.write(x[start:start + OGG_BLOCK])
    else:
        soundfile.write(path, x, synth.RATE, format="WAV", subtype="PCM_16")
