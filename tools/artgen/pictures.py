"""Composes the art of one image as SVG and rasterises it with rsvg-convert.

An image is a shaded plate with an icon of the two installed icon sets fitted
inside and a label over it; a scene's background is painted from its
scenery (sky and ground gradients, a haze at the horizon, darkened corners)
with its props drawn in at their places; a hotspot's picture is an image
of its own that looks as if painted in. No name is ever written: the only
text is a label, which the layout gives where the player must read it.
"""

import json
import os
import re
import shutil
import subprocess
from concurrent.futures import ThreadPoolExecutor

ICON_SETS = ("fluent-emoji-flat", "game-icons")
# The game's own pictures, for what the installed sets hold no picture of (a cage with its door
# swung open): "drawn:<name>" is content/drawn/<name>.svg, its viewBox fitted as an icon's is (it
# may paint beyond it); currentColor is the tint.
DRAWN_SET = "drawn"
DRAWN_FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "drawn")
SVG_OPENING = re.compile(r'^\s*<svg\b[^>]*\bviewBox="([-0-9.\s]+)"[^>]*>(.*)</svg>\s*$', re.S)
DEFAULT_TINT = "#3b2f24"
DEFAULT_PLATE_COLOUR = "#b48a52"
# A background without scenery: a dark neutral room, its horizon at this share of the height.
DEFAULT_SCENERY = {"sky": ["#2b2420", "#4a3b30"], "ground": ["#3a2e25", "#1e1814"], "props": []}
DEFAULT_HORIZON = 0.62
LABEL_FONT = "DejaVu Sans"
LABEL_INK = "#fffaf0"
LABEL_OUTLINE = "#1d140b"
RENDER_JOBS = 6


class PictureError(Exception):
    pass


def icon_folder():
    cache = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return os.environ.get("QUOR_ICONS") or os.path.join(cache, "quor-escape", "icons")


class Icons:
    """The icon sets in the cache, read when first asked for."""

    def __init__(self, folder=None, drawn_folder=DRAWN_FOLDER):
        self.folder = folder or icon_folder()
        self.drawn_folder = drawn_folder
        self.sets = {}

    def path(self, icon_set):
        return os.path.join(self.folder, "node_modules", "@iconify-json", icon_set, "icons.json")

    def version(self):
        """What the drawn art depends on: the installed versions of the sets."""
        versions = []
        for icon_set in ICON_SETS:
            manifest = os.path.join(os.path.dirname(self.path(icon_set)), "package.json")
            if os.path.isfile(manifest):
                with open(manifest, encoding="utf-8") as f:
                    versions.append(json.load(f).get("version", ""))
        return versions

    def icon_set(self, name):
        if name not in self.sets:
            if name not in ICON_SETS:
                raise PictureError(f'unknown icon set "{name}"; use {" or ".join(ICON_SETS)}')
            try:
                with open(self.path(name), encoding="utf-8") as f:
                    self.sets[name] = json.load(f)
            except OSError:
                raise PictureError(f"the icon set {name} is not installed in {self.folder}; "
                                   "run scripts/install-deps.sh") from None
        return self.sets[name]

    def icon(self, picture):
        """(body, left, top, width, height, flips) of "<set>:<name>", following aliases."""
        set_name, _, name = picture.partition(":")
        if set_name == DRAWN_SET:
            return self.drawn(name)
        data = self.icon_set(set_name)
        h_flip = v_flip = False
        for _ in range(8):
            if name in data["icons"]:
                icon = data["icons"][name]
                get = lambda field, default: icon.get(field, data.get(field, default))  # noqa: E731
                return (icon["body"], get("left", 0), get("top", 0), get("width", 16), get("height", 16),
                        h_flip != icon.get("hFlip", False), v_flip != icon.get("vFlip", False))
            alias = data.get("aliases", {}).get(name)
            if alias is None:
                break
            h_flip, v_flip = h_flip != alias.get("hFlip", False), v_flip != alias.get("vFlip", False)
            name = alias["parent"]
        raise PictureError(f'the icon set {set_name} has no icon "{name}"')

    def drawn(self, name):
        """icon() of one of the game's own pictures."""
        path = os.path.join(self.drawn_folder, name + ".svg")
        try:
            with open(path, encoding="utf-8") as f:
                text = f.read()
        except OSError:
            raise PictureError(f'there is no drawn picture "{name}" ({os.path.normpath(path)})') from None
        found = SVG_OPENING.match(text)
        if not found or len(found.group(1).split()) != 4:
            raise PictureError(f'the drawn picture "{name}" is no <svg> with a viewBox')
        left, top, width, height = (float(number) for number in found.group(1).split())
        return found.group(2), left, top, width, height, False, False


class Svg:
    """An SVG document under construction; ids are numbered so that pictures never clash."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.parts = []
        self.ids = 0

    def new_id(self, stem):
        self.ids += 1
        return f"{stem}{self.ids}"

    def add(self, text):
        self.parts.append(text)

    def text(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                f'width="{self.width}" height="{self.height}" viewBox="0 0 {self.width} {self.height}">'
                + "".join(self.parts) + "</svg>")

    def gradient(self, stops, radial=False):
        """A top-to-bottom (or, radial, centre-out) gradient of (offset, colour, opacity) stops."""
        gid = self.new_id("g")
        stop_text = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
        if radial:
            self.add(f'<defs><radialGradient id="{gid}" cx="0.5" cy="0.5" r="0.75">{stop_text}'
                     "</radialGradient></defs>")
        else:
            self.add(f'<defs><linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">{stop_text}'
                     "</linearGradient></defs>")
        return f"url(#{gid})"

    def blur(self, deviation):
        fid = self.new_id("f")
        self.add(f'<defs><filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%">'
                 f'<feGaussianBlur stdDeviation="{deviation:.2f}"/></filter></defs>')
        return f"url(#{fid})"

    def icon(self, icons, picture, x, y, width, height, tint, align="xMidYMid", flip=False, turn=0):
        body, left, top, w, h, h_flip, v_flip = icons.icon(picture)
        h_flip = h_flip != flip
        prefix = self.new_id("i") + "-"
        body = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', body)
        body = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", body)
        body = re.sub(r'href="#([^"]+)"', lambda m: f'href="#{prefix}{m.group(1)}"', body)
        if h_flip or v_flip:
            sx, sy = (-1 if h_flip else 1), (-1 if v_flip else 1)
            tx, ty = (2 * left + w if h_flip else 0), (2 * top + h if v_flip else 0)
            body = f'<g transform="translate({tx} {ty}) scale({sx} {sy})">{body}</g>'
        if turn:
            cx, cy = left + w / 2, top + h / 2
            body = f'<g transform="rotate({turn} {cx} {cy})">{body}</g>'
            if turn in (90, 270):
                left, top, w, h = cx - h / 2, cy - w / 2, h, w
        # A drawn picture may paint beyond its view box, out to its image's edges (a slab hiding all
        # under it): the view box only says where it sits.
        overflow = ' overflow="visible"' if picture.startswith(DRAWN_SET + ":") else ""
        self.add(f'<svg x="{x:.2f}" y="{y:.2f}" width="{width:.2f}" height="{height:.2f}" '
                 f'viewBox="{left} {top} {w} {h}" preserveAspectRatio="{align} meet" color="{tint}"{overflow}>'
                 f'{body}</svg>')


def shade(colour, amount):
    """The colour lightened (amount > 0) or darkened (amount < 0) by a fraction."""
    channels = [int(colour[i:i + 2], 16) for i in (1, 3, 5)]
    target = 255 if amount > 0 else 0
    return "#" + "".join(f"{round(c + (target - c) * abs(amount)):02x}" for c in channels)


def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


# --- an image: plate, picture, label ---------------------------------------

def draw_plate(svg, shape, colour, x, y, width, height):
    """A shaded plate filling the box, with a darker rim and a sheen on its upper half;
    answers the box inside it that a picture may fill. The plate reaches the box's edges,
    with corners rounded little enough that a point a few pixels in from a corner is still
    the plate's, so pictures laid side by side meet as the layout puts them."""
    rim = max(1.0, min(width, height) * 0.03)
    if shape == "disc":
        r = min(width, height) / 2
        cx, cy = x + width / 2, y + height / 2

        def outline(inset):
            return f'<circle cx="{cx:.2f}" cy="{cy:.2f}" r="{r - inset:.2f}"'
        side = (r - rim) * 2 ** 0.5
        inner = (cx - side / 2, cy - side / 2, side, side)
    else:
        radius = min(min(width, height) * 0.2, 12.0)

        def outline(inset):
            return (f'<rect x="{x + inset:.2f}" y="{y + inset:.2f}" width="{width - 2 * inset:.2f}" '
                    f'height="{height - 2 * inset:.2f}" rx="{max(0.0, radius - inset):.2f}"')
        margin = radius * 0.3 + rim
        inner = (x + margin, y + margin, width - 2 * margin, height - 2 * margin)
    fill = svg.gradient([(0, shade(colour, 0.3), 1), (0.5, colour, 1), (1, shade(colour, -0.35), 1)])
    sheen = svg.gradient([(0, "#ffffff", 0.4), (0.45, "#ffffff", 0.0)])
    svg.add(outline(rim / 2) + f' fill="{fill}" stroke="{shade(colour, -0.55)}" stroke-width="{rim:.2f}"/>')
    svg.add(outline(rim * 1.5) + f' fill="{sheen}"/>')
    return inner


def draw_grounded_picture(svg, icons, picture, tint, x, y, width, height, flip=False, turn=0):
    """A picture standing in its box, with a soft shadow on the ground under it."""
    shadow_h = max(2.0, height * 0.1)
    svg.add(f'<ellipse cx="{x + width / 2:.2f}" cy="{y + height - shadow_h / 2:.2f}" rx="{width * 0.38:.2f}" '
            f'ry="{shadow_h / 2:.2f}" fill="#000000" opacity="0.4" filter="{svg.blur(shadow_h * 0.3)}"/>')
    svg.icon(icons, picture, x, y, width, height - shadow_h * 0.35, tint, "xMidYMax", flip, turn)


# How far a label of digits that is too wide for its box is narrowed before it is made smaller.
NARROWEST_LABEL = 2 / 3
# Every digit of the label font advances by this share of the font size.
DIGIT_ADVANCE = 0.696


def draw_label(svg, lines, x, y, width, height):
    """The label's lines centred in the box, as large as they fit. A label of digits too
    wide for the box's height is first narrowed, so that the digits of a narrow box (a "1"
    beside a "0") stand as tall as their neighbours; its width is known exactly, so it is
    laid from its left end (a narrowed text anchored at its middle lands off centre)."""
    longest = max(len(line) for line in lines)
    tallest = height * 0.92 / (len(lines) * 1.12 - 0.12)
    widest = width * 0.92 / (longest * 0.7)
    digits = all(line.isdigit() for line in lines)
    narrowed = max(NARROWEST_LABEL, min(1.0, widest / tallest)) if digits else 1.0
    size = min(tallest, widest / narrowed)
    line_height = size * 1.12
    top = y + (height - line_height * len(lines)) / 2
    centre = x + width / 2
    for number, line in enumerate(lines):
        baseline = top + line_height * number + line_height * 0.5 + size * 0.36
        if narrowed < 1:
            placed = (f'x="{-len(line) * DIGIT_ADVANCE * size / 2:.2f}" y="{baseline:.2f}" '
                      f'transform="translate({centre:.2f} 0) scale({narrowed:.3f} 1)"')
        else:
            placed = f'x="{centre:.2f}" y="{baseline:.2f}" text-anchor="middle"'
        svg.add(f'<text {placed} font-family="{LABEL_FONT}" font-weight="bold" '
                f'font-size="{size:.2f}" fill="{LABEL_INK}" stroke="{LABEL_OUTLINE}" '
                f'stroke-width="{size * 0.14:.2f}" stroke-linejoin="round" paint-order="stroke">'
                f"{escape(line)}</text>")


def image_svg(image, icons):
    """image: width, height, picture, pictureAt, plateAt, tint, flip, turn, plate, colour, label lines."""
    svg = Svg(image["width"], image["height"])
    w, h = image["width"], image["height"]
    picture, lines = image["picture"], image["lines"]
    plate = image["plate"] or ("shadow" if picture else "round")
    box = tuple(image.get("plateAt") or (0, 0, w, h))
    if plate in ("round", "disc"):
        box = draw_plate(svg, plate, image["colour"] or DEFAULT_PLATE_COLOUR, *box)
    x, y, bw, bh = image["pictureAt"] or box
    if picture:
        picture_h = bh * 0.7 if lines else bh
        tint = image["tint"] or DEFAULT_TINT
        if plate == "shadow":
            draw_grounded_picture(svg, icons, picture, tint, x, y, bw, picture_h, image["flip"], image["turn"])
        else:
            margin = min(bw, picture_h) * 0.08
            svg.icon(icons, picture, x + margin, y + margin, bw - 2 * margin, picture_h - 2 * margin, tint,
                     flip=image["flip"], turn=image["turn"])
        if lines:
            draw_label(svg, lines, x, y + picture_h, bw, bh - picture_h)
    elif lines:
        draw_label(svg, lines, x, y, bw, bh)
    return svg.text()


# --- a scene's background ---------------------------------------------------

def background_svg(background, icons):
    """background: x, y, width, height, scenery, places: [{picture, tint, flip, turn, x, y, width, height}]
    in document pixels."""
    w, h = background["width"], background["height"]
    scenery = background["scenery"] or dict(DEFAULT_SCENERY, horizon=DEFAULT_HORIZON * h)
    horizon = max(0.0, min(float(h), scenery["horizon"] - background["y"]))
    svg = Svg(w, h)
    sky = svg.gradient([(0, scenery["sky"][0], 1), (1, scenery["sky"][1], 1)])
    ground = svg.gradient([(0, scenery["ground"][0], 1), (1, scenery["ground"][1], 1)])
    svg.add(f'<rect x="0" y="0" width="{w}" height="{max(horizon, 0.01):.2f}" fill="{sky}"/>')
    svg.add(f'<rect x="0" y="{horizon:.2f}" width="{w}" height="{max(h - horizon, 0.01):.2f}" fill="{ground}"/>')
    haze_h = h * 0.08
    haze = svg.gradient([(0, "#ffffff", 0), (0.5, "#ffffff", 0.22), (1, "#ffffff", 0)])
    svg.add(f'<rect x="0" y="{horizon - haze_h / 2:.2f}" width="{w}" height="{haze_h:.2f}" fill="{haze}"/>')
    for place in background["places"]:
        draw_place(svg, icons, place, background["x"], background["y"])
    svg.add(corners_rect(svg, 0, 0, w, h) + "/>")
    return svg.text()


def draw_place(svg, icons, place, left, top):
    """A picture standing at its place (or, with "hangs", hanging from its top without a
    shadow), given in pixels of which (left, top) is the corner of the svg."""
    x, y, tint = place["x"] - left, place["y"] - top, place.get("tint") or DEFAULT_TINT
    flip, turn = place.get("flip", False), place.get("turn", 0)
    if place.get("hangs", False):
        svg.icon(icons, place["picture"], x, y, place["width"], place["height"], tint, "xMidYMin", flip, turn)
    else:
        draw_grounded_picture(svg, icons, place["picture"], tint, x, y, place["width"], place["height"], flip, turn)


def corners_rect(svg, x, y, width, height):
    """The opening of a rect that darkens the corners of the scene lying in that box."""
    corners = svg.gradient([(0.55, "#000000", 0), (1, "#000000", 0.5)], radial=True)
    return f'<rect x="{x}" y="{y}" width="{width}" height="{height}" fill="{corners}"'


def laid_picture_svg(picture, icons):
    """picture: width, height, place: {picture, tint, flip, turn, x, y, width, height} and
    scene: (x, y, width, height) of the background, both in the picture's pixels. The picture
    is darkened as the background's corners are, through its own alpha only, so that laid
    on the background it looks as if painted into it."""
    svg = Svg(picture["width"], picture["height"])
    scene_id, filter_id = svg.new_id("s"), svg.new_id("f")
    x, y, w, h = picture["scene"]
    svg.add(f"<defs>{corners_rect(svg, x, y, w, h)} id=\"{scene_id}\"/>"
            f'<filter id="{filter_id}" filterUnits="userSpaceOnUse" x="0" y="0" width="{picture["width"]}" '
            f'height="{picture["height"]}" color-interpolation-filters="sRGB">'
            f'<feImage xlink:href="#{scene_id}" result="corners"/>'
            '<feComposite in="corners" in2="SourceGraphic" operator="atop"/></filter></defs>')
    svg.add(f'<g filter="url(#{filter_id})">')
    draw_place(svg, icons, picture["place"], 0, 0)
    svg.add("</g>")
    return svg.text()


# --- rasterising --------------------------------------------------------------

def mask_svg(svg_text):
    """The same picture with its alpha as grey on black: the red channel the game takes as alpha."""
    head_end = svg_text.index(">") + 1
    matrix = "0 0 0 1 0  0 0 0 1 0  0 0 0 1 0  0 0 0 0 1"
    return (svg_text[:head_end]
            + '<defs><filter id="alphaAsGrey" filterUnits="userSpaceOnUse" x="0" y="0" width="100%" height="100%" '
            f'color-interpolation-filters="sRGB"><feColorMatrix type="matrix" values="{matrix}"/></filter></defs>'
            '<rect width="100%" height="100%" fill="#000000"/><g filter="url(#alphaAsGrey)">'
            + svg_text[head_end:-len("</svg>")] + "</g></svg>")


def rasterise(svg_text):
    """PNG bytes (RGBA) of an SVG document, at its own size."""
    tool = shutil.which("rsvg-convert")
    if tool is None:
        raise PictureError("rsvg-convert is missing (Debian package librsvg2-bin); run scripts/install-deps.sh")
    result = subprocess.run([tool, "--format", "png"], input=svg_text.encode("utf-8"), capture_output=True)
    if result.returncode != 0:
        raise PictureError(f"rsvg-convert failed: {result.stderr.decode('utf-8', 'replace').strip()}")
    return result.stdout


def rasterise_all(svg_texts):
    """PNG bytes of each SVG document, in order, several at a time."""
    with ThreadPoolExecutor(max_workers=RENDER_JOBS) as pool:
        return list(pool.map(rasterise, svg_texts))
