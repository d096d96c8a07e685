#!/usr/bin/env python3
"""Draws the placeholder art of every image of the layouts and lays out the
content bundles: Data/Rooms/<bundle>/<assetId>.png and Data/Menu/<assetId>.png,
plus Data/Menu/Menu.qep, the packed image package of the menu images.

A placeholder is a flat colour derived from the asset id with a darker
border, the object's name small in the top-left corner and its label large
in the middle; a scene's background (a top-level image named "background")
shows the document's name. Images other than backgrounds have transparent
rounded corners. A real image in <art>/<bundle>/<assetId>.png or .jpg
replaces the placeholder (for --art BUNDLE=FOLDER, in FOLDER/ for that
bundle). Unchanged placeholders are not drawn again.

The images of embedded layouts go into no bundle: --embed writes them into
one C++ source as byte arrays (colour images opaque, masks grey with the
placeholder's shape), with real images from <art>/embedded/.
"""

import argparse
import colorsys
import filecmp
import hashlib
import json
import math
import os
import shutil
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "docgen"))

import docgen  # noqa: E402
import font5x7  # noqa: E402

MENU_BUNDLE = "Menu"
EMBEDDED_ART = "embedded"
MANIFEST = ".artgen-manifest.json"
IMAGE_EXTENSIONS = (".png", ".jpg")
QEP_MAGIC = b"QEP0"


class Asset:
    def __init__(self, asset_id, obj, document, label=None, size=None, named=True):
        self.id = asset_id
        self.named = named
        width, height = size or (obj["width"], obj["height"])
        self.width = max(1, int(round(width)))
        self.height = max(1, int(round(height)))
        self.name = obj["name"]
        self.background = obj["name"] == "background" and obj["parent"] is None
        lines = [line for line in (obj["label"] if label is None else label).split("\n") if line]
        self.lines = ([document] if self.background else []) + lines

    def fingerprint(self, version):
        return json.dumps([version, self.width, self.height, self.name, self.background, self.lines])


def bundle_assets(layouts):
    """{bundle: {asset id: Asset}} in document order, then creation order. An id
    shared by several objects is drawn after the object it is named after."""
    bundles = {}
    for layout in sorted(layouts, key=lambda l: l.document):
        if layout.embedded:
            continue
        assets = bundles.setdefault(layout.bundle, {})
        for obj in layout.objects:
            if obj["kind"] != "image":
                continue
            asset_id = obj["asset"]
            owner = asset_id == f"{layout.document}_{obj['name']}"
            if asset_id not in assets or owner:
                assets[asset_id] = Asset(asset_id, obj, layout.document)
    return bundles


# --- drawing ---------------------------------------------------------------

def colours(asset_id):
    hue = (zlib.crc32(asset_id.encode("utf-8")) % 360) / 360.0
    fill = colorsys.hsv_to_rgb(hue, 0.45, 0.82)
    border = tuple(c * 0.55 for c in fill)
    luminance = 0.299 * fill[0] + 0.587 * fill[1] + 0.114 * fill[2]
    ink = (0.08, 0.08, 0.08) if luminance > 0.55 else (0.97, 0.97, 0.97)
    return tuple(bytes(int(c * 255) for c in colour) + b"\xff" for colour in (fill, border, ink))


def draw(asset):
    fill, border, ink = colours(asset.id)
    w, h = asset.width, asset.height
    edge = max(1, min(4, min(w, h) // 24))
    inner = max(0, w - 2 * edge)
    solid = border * w
    body = border * min(edge, w) + fill * inner + border * max(0, w - edge - inner)
    rows = [bytearray(solid if y < edge or y >= h - edge else body) for y in range(h)]
    if not asset.background:
        round_corners(rows, w, h)
    if asset.named:
        draw_name(rows, asset, edge, ink)
    draw_lines(rows, asset, ink)
    return rows


def round_corners(rows, w, h):
    radius = min(10, min(w, h) // 6)
    for y in range(radius):
        distance = radius - y - 0.5
        inset = radius - int(math.sqrt(max(0.0, radius * radius - distance * distance)))
        for row in (rows[y], rows[h - 1 - y]):
            for x in list(range(inset)) + list(range(w - inset, w)):
                row[x * 4 + 3] = 0


def draw_text(rows, text, left, top, scale, ink):
    w, h = len(rows[0]) // 4, len(rows)
    run = ink * scale
    for position, character in enumerate(text):
        x0 = left + position * font5x7.ADVANCE * scale
        for gy, cells in enumerate(font5x7.rows(character)):
            for gx, on in enumerate(cells):
                x = x0 + gx * scale
                if not on or x < 0 or x + scale > w:
                    continue
                for y in range(top + gy * scale, top + (gy + 1) * scale):
                    if 0 <= y < h:
                        rows[y][x * 4:(x + scale) * 4] = run


def draw_name(rows, asset, edge, ink):
    scale = 2 if asset.width >= 300 else 1
    room = asset.width - 2 * edge - 4
    if asset.height < font5x7.HEIGHT * scale + 2 * edge + 4:
        return
    text = asset.name[: max(0, room // (font5x7.ADVANCE * scale))]
    draw_text(rows, text, edge + 2, edge + 2, scale, ink)


def draw_lines(rows, asset, ink):
    if not asset.lines:
        return
    longest = max(len(line) for line in asset.lines)
    scale = min(int(asset.width * 0.85) // (longest * font5x7.ADVANCE),
                int(asset.height * 0.6) // (len(asset.lines) * font5x7.LINE_HEIGHT), 16)
    if scale < 1:
        return
    block = len(asset.lines) * font5x7.LINE_HEIGHT * scale - 2 * scale
    top = (asset.height - block) // 2
    for number, line in enumerate(asset.lines):
        width = len(line) * font5x7.ADVANCE * scale - scale
        draw_text(rows, line, (asset.width - width) // 2, top + number * font5x7.LINE_HEIGHT * scale, scale, ink)


# --- PNG and QEP -----------------------------------------------------------

def png(rows, width, channels):
    """PNG bytes of 8-bit rows: 4 channels RGBA, 3 RGB, 1 grey."""
    colour_type = {4: 6, 3: 2, 1: 0}[channels]

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, len(rows), 8, colour_type, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b"")


def qep_entry(rows, width):
    """(image bytes, mask bytes): an opaque picture goes in alone, any other as
    an RGB picture and a grey mask made of its alpha."""
    if all(row[3::4] == b"\xff" * width for row in rows):
        return png([row_without_alpha(row) for row in rows], width, 3), b""
    return png([row_without_alpha(row) for row in rows], width, 3), png([row[3::4] for row in rows], width, 1)


def row_without_alpha(row):
    out = bytearray(len(row) // 4 * 3)
    out[0::3], out[1::3], out[2::3] = row[0::4], row[1::4], row[2::4]
    return out


def qep(entries):
    table = b"".join(struct.pack(">II", len(image), len(mask)) for image, mask in entries)
    data = b"".join(image + mask for image, mask in entries)
    return QEP_MAGIC + struct.pack(">I", len(entries)) + table + data


# --- laying out the bundles ------------------------------------------------

def bundle_folder(out, bundle):
    return os.path.join(out, MENU_BUNDLE) if bundle == MENU_BUNDLE else os.path.join(out, "Rooms", bundle)


def art_folder(art, bundle):
    """The folder of a bundle's real images: <art>/<bundle>/, or, for an --art
    of the form BUNDLE=FOLDER, FOLDER itself for that bundle only."""
    named, separator, folder = art.partition("=")
    if separator:
        return folder if named == bundle else None
    return os.path.join(art, bundle)


def real_art(art_dirs, bundle):
    """{file name: path} of the real images for a bundle; later folders win."""
    found = {}
    for art in art_dirs:
        folder = art_folder(art, bundle)
        if folder and os.path.isdir(folder):
            for name in sorted(os.listdir(folder)):
                if name.endswith(IMAGE_EXTENSIONS):
                    found[name] = os.path.join(folder, name)
    return found


def write_if_changed(path, data):
    if os.path.isfile(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path, "wb") as f:
        f.write(data)


def lay_out_bundle(out, bundle, assets, art_dirs, manifest, version, packed):
    """Writes the bundle's folder; when packed, answers the QEP entries of its assets in order."""
    folder = bundle_folder(out, bundle)
    os.makedirs(folder, exist_ok=True)
    real = real_art(art_dirs, bundle)
    real_ids = {os.path.splitext(name)[0] for name in real}
    wanted = set(real)
    entries = []
    for name, path in real.items():
        target = os.path.join(folder, name)
        if not (os.path.isfile(target) and filecmp.cmp(path, target, shallow=False)):
            shutil.copyfile(path, target)
        manifest.pop(os.path.relpath(target, out), None)
    for asset in assets.values():
        if asset.id in real_ids:
            if packed:
                entries.append((read(real_path(real, asset.id)), b""))
            continue
        target = os.path.join(folder, asset.id + ".png")
        wanted.add(asset.id + ".png")
        key = os.path.relpath(target, out)
        fingerprint = asset.fingerprint(version)
        rows = None
        if manifest.get(key) != fingerprint or not os.path.isfile(target):
            rows = draw(asset)
            write_if_changed(target, png(rows, asset.width, 4))
            manifest[key] = fingerprint
        if packed:
            entries.append(qep_entry(rows or draw(asset), asset.width))
    for name in os.listdir(folder):
        if name.endswith(IMAGE_EXTENSIONS) and name not in wanted:
            os.remove(os.path.join(folder, name))
            manifest.pop(os.path.relpath(os.path.join(folder, name), out), None)
    return entries


def real_path(real, asset_id):
    return real.get(asset_id + ".png") or real[asset_id + ".jpg"]


def read(path):
    with open(path, "rb") as f:
        return f.read()


# --- pictures compiled into the game ---------------------------------------

def embedded_pictures(layouts, art_dirs):
    """{asset id: encoded bytes} of every colour image and mask of the embedded
    layouts, in document order, then creation order; one entry per id."""
    real = real_art(art_dirs, EMBEDDED_ART)
    pictures = {}
    for layout in sorted(layouts, key=lambda l: l.document):
        if not layout.embedded:
            continue
        for obj in layout.objects:
            if obj["kind"] != "image":
                continue
            # The interface's small pictures show their label alone, legible.
            colours = [(obj["asset"], obj["label"])]
            colours += [(asset_id, f"{obj['label']}\n{variant.upper()}") for variant, asset_id in
                        sorted(obj["variants"].items())]
            for asset_id, label in colours:
                if asset_id not in pictures:
                    pictures[asset_id] = embedded_colour(Asset(asset_id, obj, layout.document, label, named=False), real)
            mask = obj["mask"]
            if mask and mask not in pictures:
                size = (obj["maskWidth"], obj["maskHeight"])
                pictures[mask] = embedded_mask(Asset(obj["asset"], obj, layout.document, size=size, named=False), mask,
                                               real)
    return pictures


def embedded_colour(asset, real):
    if asset.id + ".png" in real or asset.id + ".jpg" in real:
        return read(real_path(real, asset.id))
    return png([row_without_alpha(row) for row in draw(asset)], asset.width, 3)


def embedded_mask(asset, mask_id, real):
    """The placeholder's shape as grey, the red channel that becomes the alpha."""
    if mask_id + ".png" in real or mask_id + ".jpg" in real:
        return read(real_path(real, mask_id))
    return png([row[3::4] for row in draw(asset)], asset.width, 1)


def embedded_source(pictures):
    lines = ["// Generated by tools/artgen from the embedded layouts. Do not edit.",
             '#include "assets/EmbeddedImages.h"', "", "#include <map>", "", "namespace {", ""]
    for number, data in enumerate(pictures.values()):
        lines.append(f"const uint8_t picture{number}[] = {{")
        for start in range(0, len(data), 20):
            lines.append("    " + ", ".join(str(b) for b in data[start:start + 20]) + ",")
        lines += ["};", ""]
    lines += ["}  // namespace", "",
              "std::span<const uint8_t> EmbeddedImages::encoded(const std::string& assetId) {",
              "    static const std::map<std::string, std::span<const uint8_t>, std::less<>> pictures = {"]
    lines += [f'        {{{docgen.cpp_string(asset_id)}, picture{number}}},' for number, asset_id in enumerate(pictures)]
    lines += ["    };", "    auto found = pictures.find(assetId);",
              "    return found != pictures.end() ? found->second : std::span<const uint8_t>();", "}", ""]
    return "\n".join(lines)


def tool_version():
    digest = hashlib.sha1()
    for path in (__file__, font5x7.__file__):
        digest.update(read(path))
    return digest.hexdigest()


def lay_out_data(out, layouts, art_dirs, qep_options):
    os.makedirs(out, exist_ok=True)
    manifest_path = os.path.join(out, MANIFEST)
    manifest = json.loads(read(manifest_path)) if os.path.isfile(manifest_path) else {}
    version = tool_version()
    packages = {MENU_BUNDLE: os.path.join(bundle_folder(out, MENU_BUNDLE), "Menu.qep")}
    packages.update(option.split("=", 1) for option in qep_options)
    bundles = bundle_assets(layouts)
    for bundle, path in packages.items():
        entries = []
        if bundle in bundles:
            entries = lay_out_bundle(out, bundle, bundles[bundle], art_dirs, manifest, version, True)
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        write_if_changed(path, qep(entries))
    for bundle, assets in bundles.items():
        if bundle not in packages:
            lay_out_bundle(out, bundle, assets, art_dirs, manifest, version, False)
    with open(manifest_path, "w", encoding="utf-8") as f:
        json.dump(manifest, f, indent=0, sort_keys=True)


def write_embedded_source(path, layouts, art_dirs):
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    write_if_changed(path, embedded_source(embedded_pictures(layouts, art_dirs)).encode("utf-8"))
    # The build compares times: an unchanged source is still made newer than its layouts.
    os.utime(path)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", help="the Data folder to lay out")
    parser.add_argument("--art", action="append", default=[], metavar="FOLDER|BUNDLE=FOLDER",
                        help="folder of real images by bundle, or the folder of one bundle's real images")
    parser.add_argument("--qep", action="append", default=[], metavar="BUNDLE=PATH",
                        help="also write a bundle's images as a packed image package")
    parser.add_argument("--embed", help="C++ source to write with the pictures of the embedded layouts")
    parser.add_argument("--stamp", help="file to touch when done")
    parser.add_argument("layouts", nargs="*")
    args = parser.parse_args(argv)
    if not args.out and not args.embed:
        parser.error("give --out, --embed or both")
    try:
        layouts = [docgen.read_layout(path) for path in args.layouts]
    except docgen.LayoutError as error:
        print(f"artgen: error: {error}", file=sys.stderr)
        return 1
    if args.out:
        lay_out_data(args.out, layouts, args.art, args.qep)
    if args.embed:
        write_embedded_source(args.embed, layouts, args.art)
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8") as f:
            f.write("")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
