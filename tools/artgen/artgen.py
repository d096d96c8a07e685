#!/usr/bin/env python3
"""Draws the placeholder art of every image of the layouts and lays out the
content bundles: Data/Rooms/<bundle>/<assetId>.png and Data/Menu/<assetId>.png,
plus Data/Menu/Menu.qep, the packed image package of the menu images.

A placeholder is a flat colour derived from the asset id with a darker
border, the object's name small in the top-left corner and its label large
in the middle; a scene's background (a top-level image named "background")
shows the document's name. Images other than backgrounds have transparent
rounded corners. A real image in <art>/<bundle>/<assetId>.png or .jpg
replaces the placeholder. Unchanged placeholders are not drawn again.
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
MANIFEST = ".artgen-manifest.json"
IMAGE_EXTENSIONS = (".png", ".jpg")
QEP_MAGIC = b"QEP0"


class Asset:
    def __init__(self, asset_id, obj, document):
        self.id = asset_id
        self.width = max(1, int(round(obj["width"])))
        self.height = max(1, int(round(obj["height"])))
        self.name = obj["name"]
        self.background = obj["name"] == "background" and obj["parent"] is None
        lines = [line for line in obj["label"].split("\n") if line]
        self.lines = ([document] if self.background else []) + lines

    def fingerprint(self, version):
        return json.dumps([version, self.width, self.height, self.name, self.background, self.lines])


def bundle_assets(layouts):
    """{bundle: {asset id: Asset}} in document order, then creation order. An id
    shared by several objects is drawn after the object it is named after."""
    bundles = {}
    for layout in sorted(layouts, key=lambda l: l.document):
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


def real_art(art_dirs, bundle):
    """{file name: path} of the real images for a bundle; later folders win."""
    found = {}
    for art in art_dirs:
        folder = os.path.join(art, bundle)
        if os.path.isdir(folder):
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


def tool_version():
    digest = hashlib.sha1()
    for path in (__file__, font5x7.__file__):
        digest.update(read(path))
    return digest.hexdigest()


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="the Data folder")
    parser.add_argument("--art", action="append", default=[], help="folder of real images by bundle")
    parser.add_argument("--qep", action="append", default=[], metavar="BUNDLE=PATH",
                        help="also write a bundle's images as a packed image package")
    parser.add_argument("--stamp", help="file to touch when done")
    parser.add_argument("layouts", nargs="*")
    args = parser.parse_args(argv)
    try:
        layouts = [docgen.read_layout(path) for path in args.layouts]
    except docgen.LayoutError as error:
        print(f"artgen: error: {error}", file=sys.stderr)
        return 1
    os.makedirs(args.out, exist_ok=True)
    manifest_path = os.path.join(args.out, MANIFEST)
    manifest = json.loads(read(manifest_path)) if os.path.isfile(manifest_path) else {}
    version = tool_version()
    packages = {MENU_BUNDLE: os.path.join(bundle_folder(args.out, MENU_BUNDLE), "Menu.qep")}
    packages.update(option.split("=", 1) for option in args.qep)
    bundles = bundle_assets(layouts)
    for bundle, path in packages.items():
        entries = []
        if bundle in bundles:
            entries = lay_out_bundle(args.out, bundle, bundles[bundle], args.art, manifest, version, True)
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        write_if_changed(path, qep(entries))
    for bundle, assets in bundles.items():
        if bundle not in packages:
            lay_out_bundle(args.out, bundle, assets, args.art, manifest, version, False)
    with open(manifest_path, "w", encoding="utf-8") as f:
        json.dump(manifest, f, indent=0, sort_keys=True)
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8") as f:
            f.write("")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
