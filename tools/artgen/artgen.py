#!/usr/bin/env python3
"""Draws the art of every image of the layouts and lays out the content
bundles: Data/Rooms/<bundle>/<assetId>.png and Data/Menu/<assetId>.png, plus
Data/Menu/Menu.qep, the packed image package of the menu images.

An image is its picture (an icon of the two installed icon sets) on a soft
shaded plate, with a label only where the layout gives one; a document's
top-level "background" is painted from the layout's scenery, and the picture
of each of its hotspot groups, and each prop that follows an object, is an image
of its own at its place, which the document lays on the background (pictures.py).
A real image in <art>/<bundle>/<assetId>.png or .jpg (for --art BUNDLE=FOLDER,
in FOLDER/ for that bundle) replaces the drawn one. Unchanged pictures are not
drawn again.

The images of embedded layouts go into no bundle: --embed writes them into
one C++ source as byte arrays (each colour image and, as grey, the alpha of
its picture as the mask), with real images from <art>/embedded/.
"""

import argparse
import filecmp
import hashlib
import json
import os
import shutil
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "docgen"))

import docgen  # noqa: E402
import pictures  # noqa: E402

MENU_BUNDLE = "Menu"
EMBEDDED_ART = "embedded"
MANIFEST = ".artgen-manifest.json"
IMAGE_EXTENSIONS = (".png", ".jpg")
QEP_MAGIC = b"QEP0"


class Asset:
    """One picture to draw: an image of a layout, or a document's painted background."""

    def __init__(self, asset_id, obj, layout, size=None):
        self.id = asset_id
        self.layout_file = layout.file_name
        width, height = size or (obj["width"], obj["height"])
        self.width = max(1, int(round(width)))
        self.height = max(1, int(round(height)))
        self.painted = obj is docgen.painted_background(layout)
        lines = obj["label"]
        self.image = {"width": self.width, "height": self.height, "picture": obj["picture"], "tint": obj["tint"],
                      "pictureAt": obj["pictureAt"], "plateAt": obj["plateAt"], "flip": obj["flip"], "turn": obj["turn"], "plate": obj["plate"],
                      "colour": obj["colour"],
                      "lines": [line for line in lines.split("\n") if line]}
        if self.painted:
            self.image.update(x=obj["x"], y=obj["y"], scenery=layout.scenery, places=docgen.world_pictures(layout))

    def svg(self, icons):
        try:
            if self.painted:
                return pictures.background_svg(self.image, icons)
            return pictures.image_svg(self.image, icons)
        except pictures.PictureError as error:
            raise pictures.PictureError(f"{self.layout_file}: {self.id}: {error}") from None


class LaidPictureAsset:
    """A picture laid on the background as an image of its own (docgen.laid_pictures: a
    group's, or a prop that follows an object), in its box, shaded at the edges of the
    scene as the background is."""

    def __init__(self, picture, layout):
        self.id = picture["asset"]
        self.layout_file = layout.file_name
        background = docgen.painted_background(layout)
        left, top, width, height = picture["box"]
        place = picture["place"]
        self.image = {"width": width, "height": height,
                      "place": place | {"x": place["x"] - left, "y": place["y"] - top},
                      "scene": (background["x"] - left, background["y"] - top,
                                max(1, int(round(background["width"]))), max(1, int(round(background["height"]))))}

    def svg(self, icons):
        try:
            return pictures.laid_picture_svg(self.image, icons)
        except pictures.PictureError as error:
            raise pictures.PictureError(f"{self.layout_file}: {self.id}: {error}") from None


def bundle_assets(layouts):
    """{bundle: {asset id: Asset}} in document order, then creation order, a document's
    laid pictures after its images. An id shared by several objects is drawn after the
    object it is named after."""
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
                assets[asset_id] = Asset(asset_id, obj, layout)
        for picture in docgen.laid_pictures(layout):
            assets[picture["asset"]] = LaidPictureAsset(picture, layout)
    return bundles


# --- PNG and QEP -----------------------------------------------------------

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


def lay_out_bundle(out, bundle, assets, art_dirs, manifest, version, icons, packed):
    """Writes the bundle's folder; when packed, answers the QEP entries of its assets in order."""
    folder = bundle_folder(out, bundle)
    os.makedirs(folder, exist_ok=True)
    real = real_art(art_dirs, bundle)
    real_ids = {os.path.splitext(name)[0] for name in real}
    wanted = set(real)
    for name, path in real.items():
        target = os.path.join(folder, name)
        if not (os.path.isfile(target) and filecmp.cmp(path, target, shallow=False)):
            shutil.copyfile(path, target)
        manifest.pop(os.path.relpath(target, out), None)
    drawn = [asset for asset in assets.values() if asset.id not in real_ids]
    targets = {asset.id: os.path.join(folder, asset.id + ".png") for asset in drawn}
    svgs = {asset.id: asset.svg(icons) for asset in drawn}
    stale = [asset for asset in drawn
             if manifest.get(os.path.relpath(targets[asset.id], out)) != fingerprint(svgs[asset.id], version)
             or not os.path.isfile(targets[asset.id])]
    for asset, data in zip(stale, pictures.rasterise_all([svgs[asset.id] for asset in stale])):
        write_if_changed(targets[asset.id], data)
        manifest[os.path.relpath(targets[asset.id], out)] = fingerprint(svgs[asset.id], version)
    wanted.update(asset.id + ".png" for asset in drawn)
    for name in os.listdir(folder):
        if name.endswith(IMAGE_EXTENSIONS) and name not in wanted:
            os.remove(os.path.join(folder, name))
            manifest.pop(os.path.relpath(os.path.join(folder, name), out), None)
    if not packed:
        return []
    # A packed picture keeps its own alpha: no separate mask.
    return [(read(real_path(real, asset.id) if asset.id in real_ids else targets[asset.id]), b"")
            for asset in assets.values()]


def fingerprint(svg, version):
    return hashlib.sha1((version + svg).encode("utf-8")).hexdigest()


def real_path(real, asset_id):
    return real.get(asset_id + ".png") or real[asset_id + ".jpg"]


def read(path):
    with open(path, "rb") as f:
        return f.read()


# --- pictures compiled into the game ---------------------------------------

def embedded_pictures(layouts, art_dirs, icons):
    """{asset id: encoded bytes} of every colour image and mask of the embedded
    layouts, in document order, then creation order; one entry per id."""
    real = real_art(art_dirs, EMBEDDED_ART)
    svgs = {}
    for layout in sorted(layouts, key=lambda l: l.document):
        if not layout.embedded:
            continue
        for obj in layout.objects:
            if obj["kind"] != "image":
                continue
            svgs.setdefault(obj["asset"], Asset(obj["asset"], obj, layout).svg(icons))
            for variant in sorted(obj["variants"]):
                drawn_as = obj | obj["variantPictures"].get(variant, {})
                svgs.setdefault(obj["variants"][variant], Asset(obj["variants"][variant], drawn_as, layout).svg(icons))
            mask = obj["mask"]
            if mask and mask not in svgs:
                size = (obj["maskWidth"], obj["maskHeight"])
                svgs[mask] = pictures.mask_svg(Asset(obj["asset"], obj, layout, size=size).svg(icons))
    drawn = [asset_id for asset_id in svgs if not has_real(real, asset_id)]
    rasters = dict(zip(drawn, pictures.rasterise_all([svgs[asset_id] for asset_id in drawn])))
    return {asset_id: rasters[asset_id] if asset_id in rasters else read(real_path(real, asset_id)) for asset_id in svgs}


def has_real(real, asset_id):
    return asset_id + ".png" in real or asset_id + ".jpg" in real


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


def tool_version(icons):
    digest = hashlib.sha1()
    for path in (__file__, pictures.__file__):
        digest.update(read(path))
    digest.update(json.dumps(icons.version()).encode("utf-8"))
    return digest.hexdigest()


def lay_out_data(out, layouts, art_dirs, qep_options, icons):
    os.makedirs(out, exist_ok=True)
    manifest_path = os.path.join(out, MANIFEST)
    manifest = json.loads(read(manifest_path)) if os.path.isfile(manifest_path) else {}
    version = tool_version(icons)
    packages = {MENU_BUNDLE: os.path.join(bundle_folder(out, MENU_BUNDLE), "Menu.qep")}
    packages.update(option.split("=", 1) for option in qep_options)
    bundles = bundle_assets(layouts)
    for bundle, path in packages.items():
        entries = []
        if bundle in bundles:
            entries = lay_out_bundle(out, bundle, bundles[bundle], art_dirs, manifest, version, icons, True)
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        write_if_changed(path, qep(entries))
    for bundle, assets in bundles.items():
        if bundle not in packages:
            lay_out_bundle(out, bundle, assets, art_dirs, manifest, version, icons, False)
    with open(manifest_path, "w", encoding="utf-8") as f:
        json.dump(manifest, f, indent=0, sort_keys=True)


def write_embedded_source(path, layouts, art_dirs, icons):
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    write_if_changed(path, embedded_source(embedded_pictures(layouts, art_dirs, icons)).encode("utf-8"))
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
    icons = pictures.Icons()
    try:
        if args.out:
            lay_out_data(args.out, layouts, args.art, args.qep, icons)
        if args.embed:
            write_embedded_source(args.embed, layouts, args.art, icons)
    except pictures.PictureError as error:
        print(f"artgen: error: {error}", file=sys.stderr)
        return 1
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8") as f:
            f.write("")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
