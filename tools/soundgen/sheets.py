"""Spectrogram contact sheets: one picture per family, a row per sound with its
name, time across (a fixed scale, so lengths compare), pitch up on a log
scale from 50 Hz to 20 kHz, loudness as colour. Drawn as SVG and rasterised
by rsvg-convert, as the game's art is."""

import base64
import os
import struct
import subprocess
import zlib

import numpy as np
import soundfile

PIXELS_PER_SECOND = 240
# Longer sounds (the music) are drawn at a scale that keeps the sheet this wide.
MOST_PIXELS = 1440
HEIGHT = 96
LABEL_WIDTH = 260
LOW_HZ, HIGH_HZ = 50.0, 20000.0
RANGE_DB = 80.0
# Dark to bright: the colours a quiet to a loud cell is drawn in.
PALETTE = np.array([[0, 0, 4], [60, 15, 110], [180, 54, 122], [250, 135, 60], [252, 253, 191]], dtype=float)


def png(pixels):
    """An 8-bit RGB PNG of an (height, width, 3) array."""
    height, width, _ = pixels.shape
    rows = b"".join(b"\x00" + pixels[y].astype(np.uint8).tobytes() for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b""))


def spectrogram(x, rate, pixels_per_second):
    """(HEIGHT, width) of 0..1: dB under the sound's loudest cell, rows on a log-frequency scale."""
    x = x.mean(axis=1) if x.ndim == 2 else x
    hop = int(rate // pixels_per_second)
    window = np.hanning(2048)
    padded = np.concatenate([np.zeros(1024), x, np.zeros(2048)])
    frames = np.lib.stride_tricks.sliding_window_view(padded, 2048)[::hop][:max(1, len(x) // hop)]
    power = np.abs(np.fft.rfft(frames * window, axis=1)) ** 2
    edges = LOW_HZ * (HIGH_HZ / LOW_HZ) ** (np.arange(HEIGHT + 1) / HEIGHT)
    bins = np.clip((edges * 2048 / rate).astype(int), 0, power.shape[1] - 1)
    rows = np.stack([power[:, lo:max(hi, lo + 1)].mean(axis=1) for lo, hi in zip(bins[:-1], bins[1:])])
    db = 10 * np.log10(np.maximum(rows, 1e-20))
    return np.clip(1 + (db - db.max()) / RANGE_DB, 0, 1)[::-1]


def colour(levels):
    position = levels * (len(PALETTE) - 1)
    low = np.floor(position).astype(int).clip(0, len(PALETTE) - 2)
    share = (position - low)[..., None]
    return PALETTE[low] * (1 - share) + PALETTE[low + 1] * share


def sheet_svg(entries, seconds, scale):
    """entries: (name, loudness dB, seconds, png bytes); scale in pixels a second."""
    width = LABEL_WIDTH + int(seconds * scale) + 10
    row = HEIGHT + 8
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
             f'width="{width}" height="{row * len(entries) + 24}">',
             '<rect width="100%" height="100%" fill="#202024"/>']
    step = max(1, int(60 / scale) + 1)
    for second in range(0, int(seconds) + 1, step):
        x = LABEL_WIDTH + second * scale
        parts.append(f'<text x="{x}" y="14" fill="#aaa" font-family="DejaVu Sans" font-size="11">{second} s</text>')
    for index, (name, loudness, length, data) in enumerate(entries):
        y = 20 + index * row
        image = base64.b64encode(data).decode("ascii")
        parts.append(f'<text x="6" y="{y + HEIGHT / 2}" fill="#eee" font-family="DejaVu Sans" font-size="13">{name}</text>')
        parts.append(f'<text x="6" y="{y + HEIGHT / 2 + 16}" fill="#999" font-family="DejaVu Sans" font-size="11">'
                     f'{length:.2f} s, {loudness:.1f} dB</text>')
        parts.append(f'<image x="{LABEL_WIDTH}" y="{y}" width="{int(length * scale) or 1}" height="{HEIGHT}" '
                     f'xlink:href="data:image/png;base64,{image}"/>')
    parts.append("</svg>")
    return "\n".join(parts)


def draw(families, sounds, out, loudness):
    """families: family -> names; sounds: the folder of the sound files; one PNG per family into out."""
    os.makedirs(out, exist_ok=True)
    for family, names in sorted(families.items()):
        sounds_read = []
        for name in names:
            path = next(os.path.join(sounds, name + ext) for ext in (".wav", ".ogg")
                        if os.path.isfile(os.path.join(sounds, name + ext)))
            sounds_read.append((name,) + soundfile.read(path))
        longest = max(len(x) / rate for _, x, rate in sounds_read)
        scale = min(PIXELS_PER_SECOND, MOST_PIXELS / longest)
        entries = [(name, loudness(x), len(x) / rate, png(colour(spectrogram(x, rate, scale))))
                   for name, x, rate in sounds_read]
        subprocess.run(["rsvg-convert", "-f", "png", "-o", os.path.join(out, family + ".png")],
                       input=sheet_svg(entries, longest, scale).encode("utf-8"), check=True)
