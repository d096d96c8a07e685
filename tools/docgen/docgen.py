#!/usr/bin/env python3
"""Turns a layout (content/layouts/<Document>.json) into a C++ document class.

Writes <Document>.h and <Document>.cpp into the output folder. A layout that
breaks a naming rule stops the build with a message naming the file and the
object. The layout format is described in content/layouts/README.md.
An embedded layout's images come from the pictures compiled into the game
(assets/EmbeddedImages.h) instead of a content package.
"""

import argparse
import json
import math
import os
import re
import sys

MAX_OBJECTS = 255
KINDS = ("image", "area", "group", "text")
# A picture that follows an object of the level: shown while it is shown, or while it is hidden.
LEAD_FIELDS = {"whileShown", "whileHidden"}
OBJECT_NAME = re.compile(r"^(?:([A-Za-z][A-Za-z0-9_]*)\.)?([A-Za-z][A-Za-z0-9_]*)$")
BLEND_MODES = ("normal", "multiply", "add")
COMMON_FIELDS = {"kind", "name", "field", "parent", "x", "y", "visible", "shared"}
KIND_FIELDS = {
    "image": {"asset", "width", "height", "pivotX", "pivotY", "alpha", "blend", "taps", "correct", "label",
              "mask", "maskWidth", "maskHeight", "variants", "picture", "tint", "plate", "colour", "flip", "turn", "pictureAt", "plateAt", "clue", "holds"},
    "area": {"width", "height", "pivotX", "pivotY", "taps", "correct"},
    "group": {"mouseChildren", "picture", "tint", "flip", "turn", "hangs", "stays", "holds"} | LEAD_FIELDS,
    "text": {"text", "font", "width", "height", "pivotX", "pivotY", "alpha", "blend", "taps", "correct"},
}
SIZED_KINDS = ("image", "area", "text")
# Image fields that only pictures compiled into the game have.
EMBEDDED_IMAGE_FIELDS = ("mask", "maskWidth", "maskHeight", "variants")
COMPONENT_FIELDS = {"name", "class", "include"}
TOP_LEVEL_FIELDS = {"document", "bundle", "customUpdate", "embedded", "components", "objects", "scenery"}
# What artgen draws: a picture is "<icon set>:<icon name>", colours are "#rrggbb".
PICTURE = re.compile(r"^[a-z0-9-]+:[a-z0-9-]+$")
COLOUR = re.compile(r"^#[0-9a-fA-F]{6}$")
PLATES = ("round", "disc", "shadow", "none")
SCENERY_FIELDS = {"sky", "ground", "horizon", "props"}
PROP_FIELDS = {"picture", "tint", "flip", "turn", "hangs", "x", "y", "width", "height"} | LEAD_FIELDS
TURNS = (0, 90, 180, 270)
IDENTIFIER = re.compile(r"^[A-Za-z][A-Za-z0-9_]*$")
NUMBERED = re.compile(r"^(.*\D)(\d+)$")
NUMBER_IN_STEM = re.compile(r"^(.*\D)(\d+)(\D+)$")
# Members of the document's bases and of the generated class: an object
# named like one would hide it.
RESERVED = {
    "packageBacking", "allObjects", "sharedSprites", "update", "sprite", "name", "setName", "x", "y", "setX",
    "setY", "scaleX", "scaleY", "setScaleX", "setScaleY", "rotation", "setRotation", "alpha", "setAlpha",
    "visible", "setVisible", "blendMode", "setBlendMode", "width", "height", "setWidth", "setHeight", "filters",
    "setFilters", "colorTransform", "setColorTransform", "scrollRect", "setScrollRect", "parent", "stage",
    "removeFromParent", "localMatrix", "concatenatedMatrix", "localToGlobal", "globalToLocal", "getBounds",
    "localBounds", "hitTestContent", "hitAreaOwner", "getNumber", "setNumber", "dispatchEvent",
    "sharedFromThis", "mouseEnabled", "setMouseEnabled", "mouseChildren", "setMouseChildren", "addChild",
    "addChildAt", "removeChild", "removeChildAt", "removeChildren", "numChildren", "getChildAt",
    "getChildIndex", "setChildIndex", "getChildByName", "contains", "children", "graphics", "buttonMode",
    "setButtonMode", "setHitArea", "hitArea", "addEventListener", "removeEventListener",
    "removeAllEventListeners", "hasEventListener", "runListeners", "setTarget", "shared_from_this",
    "weak_from_this",
} | {
    "alignas", "alignof", "and", "asm", "auto", "bool", "break", "case", "catch", "char", "class", "const",
    "constexpr", "continue", "decltype", "default", "delete", "do", "double", "else", "enum", "explicit",
    "export", "extern", "false", "float", "for", "friend", "goto", "if", "inline", "int", "long", "mutable",
    "namespace", "new", "noexcept", "not", "nullptr", "operator", "or", "private", "protected", "public",
    "register", "return", "short", "signed", "sizeof", "static", "struct", "switch", "template", "this",
    "throw", "true", "try", "typedef", "typeid", "typename", "union", "unsigned", "using", "virtual", "void",
    "volatile", "while", "xor",
}


class LayoutError(Exception):
    pass


class Layout:
    def __init__(self, path):
        self.path = path
        self.file_name = os.path.basename(path)
        self.document = os.path.splitext(self.file_name)[0]
        self.bundle = ""
        self.custom_update = False
        self.embedded = False
        self.objects = []
        self.components = []
        self.scenery = None

    def fail(self, message):
        raise LayoutError(f"{self.file_name}: {message}")


def read_layout(path):
    layout = Layout(path)
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, ValueError) as error:
        layout.fail(f"cannot read the layout: {error}")
    if not isinstance(data, dict):
        layout.fail("the layout must be a JSON object")
    unknown = set(data) - TOP_LEVEL_FIELDS
    if unknown:
        layout.fail(f"unknown field(s) {', '.join(sorted(unknown))}")
    if data.get("document", layout.document) != layout.document:
        layout.fail(f'"document" is "{data["document"]}" but the file is named after "{layout.document}"')
    if not IDENTIFIER.match(layout.document):
        layout.fail(f'"{layout.document}" is no valid document class name')
    layout.embedded = data.get("embedded", False)
    if not isinstance(layout.embedded, bool):
        layout.fail('"embedded" must be true or false')
    layout.bundle = data.get("bundle")
    if layout.embedded:
        if layout.bundle is not None:
            layout.fail('an embedded document takes its images from the game itself, so it names no "bundle"')
    elif not isinstance(layout.bundle, str) or not IDENTIFIER.match(layout.bundle):
        layout.fail('"bundle" must name the content bundle ("Menu" or the level class, as "Room1")')
    layout.custom_update = data.get("customUpdate", False)
    if not isinstance(layout.custom_update, bool):
        layout.fail('"customUpdate" must be true or false')
    objects = data.get("objects")
    if not isinstance(objects, list):
        layout.fail('"objects" must be a list')
    layout.objects = [normalised(layout, position, item) for position, item in enumerate(objects)]
    components = data.get("components", [])
    if not isinstance(components, list):
        layout.fail('"components" must be a list')
    layout.components = [component(layout, item) for item in components]
    if "scenery" in data:
        layout.scenery = scenery(layout, data["scenery"])
    check_rules(layout)
    return layout


def component(layout, item):
    """A display object of a game class, made with its default constructor and
    added after the objects; it is outside allObjects and keeps its own name."""
    if not isinstance(item, dict) or not all(isinstance(item.get(field), str) for field in COMPONENT_FIELDS):
        layout.fail('a component must give "name", "class" and "include" as texts')
    unknown = set(item) - COMPONENT_FIELDS
    if unknown:
        layout.fail(f'component "{item["name"]}" has unknown field(s) {", ".join(sorted(unknown))}')
    if not IDENTIFIER.match(item["class"]):
        layout.fail(f'component "{item["name"]}": "{item["class"]}" is no class name')
    return dict(item)


def scenery(layout, data):
    """The painted background: sky and ground gradients split at the horizon, and props."""
    if not isinstance(data, dict) or set(data) - SCENERY_FIELDS:
        layout.fail(f'"scenery" must be an object of {", ".join(sorted(SCENERY_FIELDS))}')
    for field in ("sky", "ground"):
        pair = data.get(field)
        if not (isinstance(pair, list) and len(pair) == 2 and all(is_colour(c) for c in pair)):
            layout.fail(f'"scenery": "{field}" must be two colours "#rrggbb", top and bottom')
    if not is_number(data.get("horizon")):
        layout.fail('"scenery": "horizon" must be a number, the height where the sky meets the ground')
    props = data.get("props", [])
    if not isinstance(props, list):
        layout.fail('"scenery": "props" must be a list')
    for prop in props:
        if not isinstance(prop, dict) or set(prop) - PROP_FIELDS or not is_picture(prop.get("picture")) \
                or not all(is_number(prop.get(field)) for field in ("x", "y", "width", "height")) \
                or not is_colour(prop.get("tint", "#000000")) or not isinstance(prop.get("flip", False), bool) \
                or prop.get("turn", 0) not in TURNS or not isinstance(prop.get("hangs", False), bool):
            layout.fail('"scenery": a prop is {"picture", "x", "y", "width", "height"} and may give '
                        '"tint", "flip", "turn", "hangs", "whileShown" and "whileHidden"')
    return {"sky": data["sky"], "ground": data["ground"], "horizon": data["horizon"],
            "props": [{field: prop[field] for field in prop if field not in LEAD_FIELDS}
                      | {"lead": lead(layout, f'prop {prop["picture"]}', prop)} for prop in props]}


def lead(layout, owner, item):
    """The object whose showing a picture follows, from "whileShown" or "whileHidden":
    {"document", "object", "whileShown"}, or None. A name without a document is of this one."""
    given = [field for field in ("whileShown", "whileHidden") if field in item]
    if not given:
        return None
    found = OBJECT_NAME.match(item[given[0]]) if isinstance(item[given[0]], str) else None
    if len(given) > 1 or not found:
        layout.fail(f'{owner}: give one of "whileShown" and "whileHidden", naming an object as "name" '
                    'or "Document.name"')
    return {"document": found[1] or layout.document, "object": found[2], "whileShown": given[0] == "whileShown"}


def is_picture(value):
    return isinstance(value, str) and bool(PICTURE.match(value))


def is_colour(value):
    return isinstance(value, str) and bool(COLOUR.match(value))


def normalised(layout, position, item):
    """The object with every optional field filled in; checks field types."""
    if not isinstance(item, dict):
        layout.fail(f"object {position} is not a JSON object")
    name = item.get("name")
    if not isinstance(name, str) or not name:
        layout.fail(f"object {position} has no name")
    kind = item.get("kind")
    if kind not in KINDS:
        layout.fail(f'object "{name}" has kind {json.dumps(kind)}; use one of {", ".join(KINDS)}')
    unknown = set(item) - COMMON_FIELDS - KIND_FIELDS[kind]
    if unknown:
        layout.fail(f'object "{name}" ({kind}) has unknown field(s) {", ".join(sorted(unknown))}')
    obj = {
        "kind": kind, "name": name, "field": item.get("field", name), "parent": item.get("parent"), "x": item.get("x", 0), "y": item.get("y", 0),
        "visible": item.get("visible", True), "shared": item.get("shared", False),
        "pivotX": item.get("pivotX", 0), "pivotY": item.get("pivotY", 0), "alpha": item.get("alpha", 1),
        "blend": item.get("blend", "normal"), "taps": item.get("taps", False),
        "correct": item.get("correct", False), "mouseChildren": item.get("mouseChildren", False),
        "asset": item.get("asset", f"{name}_jpg" if layout.embedded else f"{layout.document}_{name}"),
        "mask": item.get("mask", f"{name}_mask_png"), "variants": variant_assets(item.get("variants", {})),
        "variantPictures": variant_pictures(item.get("variants", {})),
        "label": item.get("label", ""), "picture": item.get("picture"), "tint": item.get("tint"),
        "plate": item.get("plate"), "colour": item.get("colour"), "flip": item.get("flip", False),
        "turn": item.get("turn", 0), "hangs": item.get("hangs", False), "pictureAt": item.get("pictureAt"),
        "plateAt": item.get("plateAt"), "stays": item.get("stays", False),
        "clue": item.get("clue", False), "holds": item.get("holds", []),
        "lead": lead(layout, f'object "{name}"', item),
        "text": item.get("text", ""), "font": item.get("font", ""),
        "width": item.get("width"), "height": item.get("height"),
    }
    obj["maskWidth"] = item.get("maskWidth", obj["width"])
    obj["maskHeight"] = item.get("maskHeight", obj["height"])
    if kind == "image" and not layout.embedded:
        given = [field for field in EMBEDDED_IMAGE_FIELDS if field in item]
        if given:
            layout.fail(f'object "{name}": {", ".join(given)} only belong to images of an embedded document')
    for field in ("x", "y", "pivotX", "pivotY", "alpha"):
        expect(layout, obj, field, is_number, "a number")
    for field in ("pictureAt", "plateAt"):
        if obj[field] is not None and not (isinstance(obj[field], list) and len(obj[field]) == 4
                                           and all(is_number(v) for v in obj[field])):
            layout.fail(f'object "{name}": "{field}" must be [x, y, width, height] inside the image')
    if obj["turn"] not in TURNS:
        layout.fail(f'object "{name}": "turn" must be one of {", ".join(map(str, TURNS))} (degrees clockwise)')
    for field in ("visible", "shared", "taps", "correct", "mouseChildren", "flip", "hangs", "clue"):
        expect(layout, obj, field, lambda v: isinstance(v, bool), "true or false")
    for field in ("field", "asset", "mask", "label", "text", "font"):
        expect(layout, obj, field, lambda v: isinstance(v, str), "a text")
    expect(layout, obj, "variants",
           lambda v: isinstance(v, dict) and all(IDENTIFIER.match(k) and isinstance(a, str) for k, a in v.items()),
           "an object of variant names and asset ids")
    if obj["picture"] is not None and not is_picture(obj["picture"]):
        layout.fail(f'object "{name}": "picture" must be "<icon set>:<icon name>"')
    for field in ("tint", "colour"):
        if obj[field] is not None and not is_colour(obj[field]):
            layout.fail(f'object "{name}": "{field}" must be a colour "#rrggbb"')
    if obj["plate"] is not None and obj["plate"] not in PLATES:
        layout.fail(f'object "{name}" has plate {json.dumps(obj["plate"])}; use one of {", ".join(PLATES)}')
    for variant, fields in item.get("variants", {}).items() if isinstance(item.get("variants"), dict) else ():
        if isinstance(fields, dict) and set(fields) - VARIANT_PICTURE_FIELDS - {"asset"}:
            layout.fail(f'object "{name}": variant "{variant}" may give "asset" and only '
                        f'{", ".join(sorted(VARIANT_PICTURE_FIELDS))}')
    if obj["parent"] is not None and not isinstance(obj["parent"], str):
        layout.fail(f'object "{name}": "parent" must be the name of a group')
    if obj["blend"] not in BLEND_MODES:
        layout.fail(f'object "{name}" has blend {json.dumps(obj["blend"])}; use one of {", ".join(BLEND_MODES)}')
    if kind in SIZED_KINDS:
        for field in ("width", "height"):
            if obj[field] is None:
                layout.fail(f'object "{name}" ({kind}) needs a "{field}"')
            expect(layout, obj, field, lambda v: is_number(v) and v >= 0, "a number of at least 0")
    if kind == "image":
        for field in ("maskWidth", "maskHeight"):
            expect(layout, obj, field, lambda v: is_number(v) and v >= 0, "a number of at least 0")
    return obj


# What a variant may draw differently from the image it stands in for.
VARIANT_PICTURE_FIELDS = {"picture", "tint", "plate", "colour", "flip", "turn", "label"}


def variant_assets(variants):
    """{variant: asset id}; a variant is its asset id, or {"asset", and picture fields it changes}."""
    if not isinstance(variants, dict):
        return variants
    return {name: v.get("asset") if isinstance(v, dict) else v for name, v in variants.items()}


def variant_pictures(variants):
    if not isinstance(variants, dict):
        return {}
    return {name: {k: x for k, x in v.items() if k in VARIANT_PICTURE_FIELDS}
            for name, v in variants.items() if isinstance(v, dict)}


def is_number(value):
    return isinstance(value, (int, float)) and not isinstance(value, bool)


def expect(layout, obj, field, test, what):
    if not test(obj[field]):
        layout.fail(f'object "{obj["name"]}": "{field}" must be {what}')


def check_rules(layout):
    if len(layout.objects) > MAX_OBJECTS:
        layout.fail(f"{len(layout.objects)} objects; a document holds at most {MAX_OBJECTS} "
                    "(an object's index must fit in one byte of the replay)")
    kinds = {}
    for obj in layout.objects:
        name = obj["name"]
        if not IDENTIFIER.match(name):
            layout.fail(f'"{name}" is no valid name (letters, digits and "_", starting with a letter)')
        if name in RESERVED:
            layout.fail(f'"{name}" is reserved for a member of every document; rename the object')
        if name in kinds:
            layout.fail(f'object "{name}" is defined twice')
        parent = obj["parent"]
        if parent is not None:
            if kinds.get(parent) != "group":
                layout.fail(f'object "{name}" has parent "{parent}", which is no group defined before it')
            if not name.startswith(parent + "_") or len(name) == len(parent) + 1:
                layout.fail(f'object "{name}" lies inside "{parent}", so its name must be "{parent}_" '
                            "followed by its own name")
        kinds[name] = obj["kind"]
    fields = set()
    for field in [obj["field"] for obj in layout.objects] + [item["name"] for item in layout.components]:
        if not IDENTIFIER.match(field) or field in RESERVED or field in fields:
            layout.fail(f'the field "{field}" is no valid name, reserved or given twice')
        fields.add(field)
    for obj in layout.objects:
        name = obj["name"]
        if name.endswith("_area"):
            owner = name[: -len("_area")]
            if owner not in kinds:
                layout.fail(f'"{name}" is a hit area, but there is no object "{owner}" for it')
            if obj["kind"] != "area" or obj["parent"] is not None:
                layout.fail(f'"{name}" is a hit area, so it must be an area directly in the document')
        if obj["kind"] == "group" and not (isinstance(obj["stays"], bool) and (obj["picture"] or not obj["stays"])):
            layout.fail(f'group "{name}": "stays" is true or false and needs a "picture"')
        if obj["lead"] and (not obj["picture"] or obj["stays"]):
            layout.fail(f'group "{name}": a picture that follows an object needs a "picture" and does not stay')
        held = obj["holds"]
        if not (isinstance(held, list) and all(isinstance(n, str) for n in held)) or len(set(held)) != len(held) \
                or not all(kinds.get(n) == "image" or (kinds.get(n) == "group" and n + "_area" in kinds)
                           for n in held):
            layout.fail(f'object "{name}": "holds" must list different images and groups with a hit area '
                        "of the document")
        if obj["kind"] == "group" and obj["picture"]:
            if name + "_area" not in kinds:
                layout.fail(f'group "{name}" has a picture, which is drawn at its hit area; add "{name}_area"')
            if layout.embedded:
                layout.fail(f'group "{name}": the groups of an embedded document show no picture')
            if painted_background(layout) is None:
                layout.fail(f'group "{name}" has a picture, which is drawn on the painted top-level "background"; '
                            'the layout has none')
    props = (layout.scenery or {}).get("props", [])
    if any(prop["lead"] for prop in props) and painted_background(layout) is None:
        layout.fail('a prop that follows an object is laid on the painted top-level "background"; the layout has none')
    assets = {obj["asset"] for obj in layout.objects if obj["kind"] == "image"}
    for picture in laid_pictures(layout):
        if picture["asset"] in assets:
            layout.fail(f'the asset "{picture["asset"]}" is the picture of {picture["owner"]}; '
                        "an image may not use it")


def painted_background(layout):
    """The top-level image "background" that artgen paints from the scenery, if any."""
    for obj in layout.objects:
        if obj["name"] == "background" and obj["kind"] == "image" and obj["parent"] is None \
                and not (obj["picture"] or obj["plate"]):
            return obj
    return None


def picture_ground(layout):
    """The image the laid pictures lie on: the last top-level image that shows the painted
    background's picture (the background itself, or an image that names its asset and so
    stands over it), so that they are seen above everything showing the painted scene."""
    background = painted_background(layout)
    grounds = [obj for obj in layout.objects
               if obj["kind"] == "image" and obj["parent"] is None and obj["asset"] == background["asset"]]
    return grounds[-1]


# Room around a group's picture for its shadow, as a share of the hit area's height.
SHADOW_ROOM = 0.1


def laid_pictures(layout):
    """The pictures laid on the background as images of their own, so that each shows only
    while its group does or while the object it follows is shown (or hidden), in creation
    order, the props that follow an object after the groups: each {"owner", "asset", "place",
    "box", "group", "lead"}. place is the picture's own place ({picture, tint, flip, turn, x,
    y, width, height}), box (x, y, width, height) where its image lies in document pixels:
    the place with room for the shadow, in whole pixels of the background and inside it.
    group is the group whose showing the picture follows when lead (as lead()) is None."""
    background = painted_background(layout)
    if background is None:
        return []
    areas = {obj["name"]: obj for obj in layout.objects if obj["kind"] == "area"}
    places = []
    for obj in layout.objects:
        area = areas.get(obj["name"] + "_area")
        if obj["kind"] == "group" and obj["picture"] and area is not None and not obj["stays"]:
            places.append((f'the group "{obj["name"]}"', f"{layout.document}_{obj['name']}", picture_place(obj, area),
                           obj, obj["lead"]))
    for number, prop in enumerate((layout.scenery or {}).get("props", []), start=1):
        if prop["lead"]:
            places.append((f"prop {number}", f"{layout.document}_prop{number}", picture_place(prop, prop), None,
                           prop["lead"]))
    pictures = []
    for owner, asset, place, group, follows in places:
        box = place_box(background, place)
        if box:
            pictures.append({"owner": owner, "asset": asset, "place": place, "box": box, "group": group,
                             "lead": follows})
    return pictures


def picture_place(drawn, where):
    return {field: drawn.get(field) for field in ("picture", "tint")} \
        | {"flip": drawn.get("flip", False), "turn": drawn.get("turn", 0), "hangs": drawn.get("hangs", False)} \
        | {field: where[field] for field in ("x", "y", "width", "height")}


def place_box(background, place):
    """The place with room for its shadow, in whole pixels of the background and inside it; None outside."""
    bx, by = background["x"], background["y"]
    width, height = max(1, int(round(background["width"]))), max(1, int(round(background["height"])))
    room = place["height"] * SHADOW_ROOM + 1
    left = max(0, math.floor(place["x"] - room - bx))
    top = max(0, math.floor(place["y"] - room - by))
    right = min(width, math.ceil(place["x"] + place["width"] + room - bx))
    bottom = min(height, math.ceil(place["y"] + place["height"] + room - by))
    if right <= left or bottom <= top:
        return None
    return (bx + left, by + top, right - left, bottom - top)


def world_pictures(layout):
    """The pictures painted into the background: the props that follow no object, then
    the pictures of the groups marked "stays" (things of the world that are there whether
    or not their hotspot takes taps) at their hit areas, in creation order, as {picture,
    tint, flip, turn, x, y, width, height}."""
    areas = {obj["name"]: obj for obj in layout.objects if obj["kind"] == "area"}
    places = [{field: value for field, value in prop.items() if field != "lead"}
              for prop in (layout.scenery or {}).get("props", []) if not prop["lead"]]
    for obj in layout.objects:
        area = areas.get(obj["name"] + "_area")
        if obj["kind"] == "group" and obj["picture"] and area is not None and obj["stays"]:
            places.append(picture_place(obj, area))
    return places


def collections(layout):
    """Ordered {collection name: [member names]} and {collection of collections: [collection names]}."""
    by_stem = {}
    for obj in layout.objects:
        match = NUMBERED.match(obj["name"])
        if match:
            by_stem.setdefault(match.group(1), []).append((int(match.group(2)), obj["name"]))
    plain = {}
    nested = {}
    for stem, members in by_stem.items():
        members.sort(key=lambda member: member[0])
        for (n, first), (m, second) in zip(members, members[1:]):
            if n == m:
                layout.fail(f'"{first}" and "{second}" both have number {n} in {stem}Collection')
        plain[stem + "Collection"] = [member for _, member in members]
        match = NUMBER_IN_STEM.match(stem)
        if match:
            front, number, back = match.groups()
            nested.setdefault(f"{front}Collection{back}Collection", []).append((int(number), stem + "Collection"))
    for name, members in nested.items():
        members.sort(key=lambda member: member[0])
        nested[name] = [member for _, member in members]
    taken = {obj["field"] for obj in layout.objects} | {item["name"] for item in layout.components}
    for name in list(plain) + list(nested):
        if name in taken or name in RESERVED:
            layout.fail(f'the collection "{name}" clashes with an object of that name')
        taken.add(name)
    return plain, nested


def cpp_string(text):
    return json.dumps(text, ensure_ascii=False)


def cpp_number(value):
    return repr(float(value)) if isinstance(value, float) else str(value)


def cpp_bool(value):
    return "true" if value else "false"


def field_type(obj):
    return "std::shared_ptr<ExporterTextField>" if obj["kind"] == "text" else "InteractiveSpritePtr"


def fields_by_name(layout):
    return {obj["name"]: obj["field"] for obj in layout.objects}


def embedded_image(asset_id):
    return f"EmbeddedImages::get({cpp_string(asset_id)})" if asset_id else "nullptr"


def masked_image(asset_id, mask_id):
    """The embedded colour image, with its mask worked into it once for the run when it has one."""
    if not mask_id:
        return embedded_image(asset_id)
    return f"EmbeddedImages::masked({cpp_string(asset_id or '')}, {cpp_string(mask_id)})"


def colour_image(obj):
    """The masked colour image, chosen by the constructor's variant when the object has variants."""
    choice = masked_image(obj["asset"], obj["mask"])
    for variant, asset_id in reversed(sorted(obj["variants"].items())):
        choice = f"variant == {cpp_string(variant)} ? {masked_image(asset_id, obj['mask'])} : {choice}"
    return choice


def creation_call(layout, index, obj):
    n = cpp_number
    doc = cpp_string(layout.document)
    parent = f"*{fields_by_name(layout)[obj['parent']]}" if obj["parent"] else "*this"
    name = cpp_string(obj["name"])
    state = f"{cpp_bool(obj['visible'])}, {cpp_bool(obj['taps'])}, {cpp_bool(obj['correct'])}"
    kind = obj["kind"]
    if kind == "image" and layout.embedded:
        return (f"ExporterSupport::addSprite({doc}, {index}, {parent}, {name}, {colour_image(obj)}, "
                f"nullptr, {cpp_string(obj['blend'])}, {n(obj['x'])}, {n(obj['y'])}, "
                f"{n(obj['pivotX'])}, {n(obj['pivotY'])}, {n(obj['alpha'])}, {state})")
    if kind == "image":
        return (f"ExporterSupport::addSpriteFromBundle({doc}, {index}, packageBacking, {parent}, {name}, "
                f"{cpp_string(obj['asset'])}, {cpp_string(obj['blend'])}, {n(obj['x'])}, {n(obj['y'])}, "
                f"{n(obj['pivotX'])}, {n(obj['pivotY'])}, {n(obj['alpha'])}, {state})")
    if kind == "area":
        return (f"ExporterSupport::addQuad({doc}, {index}, {parent}, {name}, {n(obj['x'])}, {n(obj['y'])}, "
                f"{n(obj['width'])}, {n(obj['height'])}, {n(obj['pivotX'])}, {n(obj['pivotY'])}, {state})")
    if kind == "group":
        return (f"ExporterSupport::addDummy({doc}, {index}, {parent}, {name}, {cpp_bool(obj['visible'])}, "
                f"{n(obj['x'])}, {n(obj['y'])}, {cpp_bool(obj['mouseChildren'])})")
    return (f"ExporterSupport::addText({doc}, {index}, {parent}, {name}, {cpp_string(obj['text'])}, "
            f"{cpp_string(obj['font'])}, {n(obj['x'])}, {n(obj['y'])}, {n(obj['width'])}, {n(obj['height'])}, "
            f"{n(obj['pivotX'])}, {n(obj['pivotY'])}, {cpp_string(obj['blend'])}, {n(obj['alpha'])}, {state})")


def laid_picture_call(layout, picture):
    """Puts the picture on its ground (picture_ground), which stands at its pivot."""
    ground = picture_ground(layout)
    x = cpp_number(picture["box"][0] - ground["x"] - ground["pivotX"])
    y = cpp_number(picture["box"][1] - ground["y"] - ground["pivotY"])
    asset = cpp_string(picture["asset"])
    follows = picture["lead"]
    if follows is None:
        return (f"    ExporterSupport::addGroupPicture(*{ground['field']}, {picture['group']['field']}, "
                f"packageBacking, {asset}, {x}, {y});")
    return (f"    ExporterSupport::addPictureLedByName(*this, *{ground['field']}, packageBacking, {asset}, {x}, {y}, "
            f"{cpp_string(follows['document'])}, {cpp_string(follows['object'])}, {cpp_bool(follows['whileShown'])});")


def update_comment(layout):
    if layout.custom_update:
        return f"    // Written by hand in {layout.document}Update.cpp, beside the code of its level.\n"
    return "    // Does nothing (the layout sets no \"customUpdate\").\n"


def has_variants(layout):
    return any(obj["kind"] == "image" and obj["variants"] for obj in layout.objects)


def constructor_parameters(layout, declaration):
    if not layout.embedded:
        return "std::shared_ptr<IPackage> package" + (" = nullptr" if declaration else "")
    if has_variants(layout):
        return "const std::string& variant" + (' = ""' if declaration else "")
    return ""


def constructor_comment(layout):
    if not layout.embedded:
        return []
    lines = ["    // Built from the pictures compiled into the game; it has no package."]
    if has_variants(layout):
        names = sorted({v for obj in layout.objects if obj["kind"] == "image" for v in obj["variants"]})
        lines.append(f"    // variant ({', '.join(names)}) picks the images of that variant, any other the defaults.")
    return lines


def header(layout, plain, nested):
    doc = layout.document
    public = [o for o in layout.objects if not o["name"].endswith("_area")]
    private = [o for o in layout.objects if o["name"].endswith("_area")]
    parameters = constructor_parameters(layout, True)
    explicit = "explicit " if parameters else ""
    lines = [
        f"// Generated by tools/docgen from {layout.file_name}. Do not edit.",
        "#pragma once",
        "",
        "#include <memory>",
        "#include <string>",
        "#include <vector>",
        "",
        '#include "export/ExporterTextField.h"',
        '#include "export/IDocument.h"',
        '#include "export/objects/InteractiveSprite.h"',
        '#include "platform/display/Sprite.h"',
        '#include "util/packageFormats/IPackage.h"',
    ]
    lines += sorted({f'#include "{item["include"]}"' for item in layout.components})
    lines += [
        "",
        f"class {doc} : public platform::Sprite, public IDocument {{",
        "public:",
        *constructor_comment(layout),
        f"    {explicit}{doc}({parameters});",
        "",
        "    const std::string& name() const override;",
        "    std::vector<InteractiveSpritePtr> sharedSprites() const override;",
        update_comment(layout) + "    void update(double time, double dt) override;",
        "    std::shared_ptr<platform::Sprite> sprite() override;",
        "",
    ]
    lines += [f"    {field_type(o)} {o['field']};" for o in public]
    lines += [f"    std::vector<InteractiveSpritePtr> {name};" for name in plain]
    lines += [f"    std::vector<std::vector<InteractiveSpritePtr>> {name};" for name in nested]
    lines += [f"    std::shared_ptr<{item['class']}> {item['name']};" for item in layout.components]
    if private:
        lines += ["", "private:"]
        lines += [f"    {field_type(o)} {o['field']};" for o in private]
    lines += ["};", ""]
    return "\n".join(lines)


def source(layout, plain, nested):
    doc = layout.document
    field = fields_by_name(layout)
    body = [] if layout.embedded else ["    packageBacking = std::move(package);"]
    body.append(f"    setName({cpp_string(doc)});")
    body += [f"    {o['field']} = {creation_call(layout, i, o)};" for i, o in enumerate(layout.objects)]
    body += [laid_picture_call(layout, picture) for picture in laid_pictures(layout)]
    body.append("    allObjects = {" + ", ".join(o["field"] for o in layout.objects) + "};")
    body += [f"    {field[o['name'][:-len('_area')]]}->setHitArea({o['field']});"
             for o in layout.objects if o["name"].endswith("_area")]
    body += [f"    {name} = {{{', '.join(field[m] for m in members)}}};" for name, members in plain.items()]
    body += [f"    {name} = {{{', '.join(members)}}};" for name, members in nested.items()]
    for item in layout.components:
        body += [f"    {item['name']} = std::make_shared<{item['class']}>();", f"    addChild({item['name']});"]
    shared = ", ".join(o["field"] for o in layout.objects if o["shared"])
    includes = ['#include "assets/EmbeddedImages.h"'] if layout.embedded else []
    lines = [
        f"// Generated by tools/docgen from {layout.file_name}. Do not edit.",
        f'#include "{doc}.h"',
        "",
        "#include <utility>",
        "",
        *includes,
        '#include "export/ExporterSupport.h"',
        "",
        f"{doc}::{doc}({constructor_parameters(layout, False)}) {{",
        *body,
        "}",
        "",
        f"const std::string& {doc}::name() const {{ return platform::Sprite::name(); }}",
        "",
        f"std::vector<InteractiveSpritePtr> {doc}::sharedSprites() const {{ return {{{shared}}}; }}",
        "",
        f"std::shared_ptr<platform::Sprite> {doc}::sprite() {{",
        "    return std::static_pointer_cast<platform::Sprite>(sharedFromThis());",
        "}",
        "",
    ]
    if not layout.custom_update:
        lines += [f"void {doc}::update(double, double) {{}}", ""]
    return "\n".join(lines)


def generate(layout_path, out_dir, update_dir=None):
    layout = read_layout(layout_path)
    if layout.custom_update and update_dir is not None:
        hook = os.path.join(update_dir, f"{layout.document}Update.cpp")
        if not os.path.isfile(hook):
            layout.fail(f'"customUpdate" is true, so {layout.document}::update must be written in {hook}')
    plain, nested = collections(layout)
    os.makedirs(out_dir, exist_ok=True)
    for extension, text in ((".h", header(layout, plain, nested)), (".cpp", source(layout, plain, nested))):
        with open(os.path.join(out_dir, layout.document + extension), "w", encoding="utf-8") as f:
            f.write(text)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="folder for the generated sources")
    parser.add_argument("--update-dir", help="folder of the hand-written <Document>Update.cpp files")
    parser.add_argument("layouts", nargs="+")
    args = parser.parse_args(argv)
    try:
        for layout_path in args.layouts:
            generate(layout_path, args.out, args.update_dir)
    except LayoutError as error:
        print(f"docgen: error: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
