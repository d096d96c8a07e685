/*
 * Walks a display tree from back to front and turns each visible object into picture and polygon
 * draws on a target. Matrix, colour, blend mode and clip travel down by value, so siblings cannot
 * disturb one another. Objects with pixel filters take a detour: a second Renderer draws them on
 * an offscreen canvas, and the filtered image is cached by object. finishFrame has to follow each
 * frame, because it drops the cached images that the frame did not use.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/render/Canvas.h"
#include "platform/render/FilterEffects.h"
#include "platform/render/SdlDrawTarget.h"

namespace platform::render {

namespace {

// Images bigger than this skip their pixel filters rather than exhaust memory.
constexpr int64_t MAX_FILTER_PIXELS = 4096 * 4096;

Uint8 unit(double value) { return static_cast<Uint8>(std::clamp(std::lround(value * 255), 0L, 255L)); }

// Whether the vertex colour can carry the transform (texture x colour).
bool fitsModulation(const ColorTransform& c) {
    // An 8-bit vertex colour can only darken, so offsets and colour multipliers outside 0..1 have
    // to be worked into the pixels instead.
    auto inUnit = [](double m) { return m >= 0 && m <= 1; };
    return c.redOffset == 0 && c.greenOffset == 0 && c.blueOffset == 0 && c.alphaOffset == 0 &&
           inUnit(c.redMultiplier) && inUnit(c.greenMultiplier) && inUnit(c.blueMultiplier) && c.alphaMultiplier >= 0;
}

// The offset counts too, since a positive one can make pixels visible even when the multiplier is
// 0.
bool fullyTransparent(const ColorTransform& c) { return c.alphaMultiplier <= 0 && c.alphaOffset <= 0; }

// The root of the area factor, one number for uneven scales: 2 by 8 gives 4. Rotation does not
// change it, and mirroring is removed by the absolute value.
double deviceScale(const Matrix& m) { return std::sqrt(std::abs(m.a * m.d - m.b * m.c)); }

Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }

// The pixel edge that an edge at v moves to, so that the pixels covered are
// those whose centres lie inside.
int pixelEdge(double v) { return static_cast<int>(std::ceil(v - 0.5)); }

// SDL draws an upright rectangle of geometry as a rectangle whose fractional
// edges it truncates, losing the last column or row; on pixel edges it is
// exact, so upright transforms put their corners there.
SDL_FPoint devicePoint(const Matrix& m, Point p) {
    Point q = m.apply(p);
    if (m.b == 0 && m.c == 0) return {float(pixelEdge(q.x)), float(pixelEdge(q.y))};
    return {float(q.x), float(q.y)};
}

SDL_Rect roundedRect(const Rectangle& r) {
    // Sizes come from the rounded edges, not the rounded width, so neighbouring rectangles meet
    // without gap or overlap. Edges at 0.4 and 10.4 become 0 and 10. This is the rounding
    // devicePoint uses, so clips line up with upright pictures.
    int left = pixelEdge(r.left()), top = pixelEdge(r.top());
    return {left, top, pixelEdge(r.right()) - left, pixelEdge(r.bottom()) - top};
}

SDL_Rect outwardRect(const Rectangle& r) {
    int left = static_cast<int>(std::floor(r.left())), top = static_cast<int>(std::floor(r.top()));
    return {left, top, static_cast<int>(std::ceil(r.right())) - left, static_cast<int>(std::ceil(r.bottom())) - top};
}

SDL_Rect intersect(const std::optional<SDL_Rect>& clip, const SDL_Rect& box) {
    // No clip means no limit. When the two do not overlap, the width or height comes out as zero
    // or less, which callers test for.
    if (!clip) return box;
    SDL_Rect result{0, 0, 0, 0};
    SDL_IntersectRect(&*clip, &box, &result);
    return result;
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

SDL_Rect shifted(const SDL_Rect& r, int dx, int dy) { return {r.x + dx, r.y + dy, r.w, r.h}; }

// Whether what is drawn with this colour keeps the alpha of what it draws.
bool keepsAlpha(const ColorTransform& c) { return c.alphaMultiplier >= 1 && c.alphaOffset >= 0; }

// Whether the upright rectangle, drawn with the matrix, covers the area.
bool rectCovers(const Matrix& m, const Rectangle& r, const SDL_Rect& area) {
    if (m.b != 0 || m.c != 0) return false;
    SDL_FPoint p = devicePoint(m, {r.left(), r.top()}), q = devicePoint(m, {r.right(), r.bottom()});
    // Minimum and maximum are taken because a mirrored matrix swaps the corners.
    return std::min(p.x, q.x) <= area.x && std::min(p.y, q.y) <= area.y && std::max(p.x, q.x) >= area.x + area.w &&
           std::max(p.y, q.y) >= area.y + area.h;
}

bool isUprightRectangle(const std::vector<Point>& points) {
    if (points.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % 4];
        if (a.x != b.x && a.y != b.y) return false;
    }
    return true;
}

bool graphicsCover(const Graphics& graphics, const Matrix& m, const SDL_Rect& area) {
    return std::any_of(graphics.fills().begin(), graphics.fills().end(), [&](const Graphics::Fill& fill) {
        // One fill must cover the area alone; several that cover it together are not recognised,
        // which merely costs some drawing.
        return fill.alpha >= 1 && isUprightRectangle(fill.points) && rectCovers(m, fill.bounds(), area);
    });
}

// How deep below a container an opaque cover is looked for: deep enough for
// a screen's background under its layer, view and document.
constexpr int COVER_SEARCH_DEPTH = 5;

// Whether the object, drawn as its parent's child in `matrix` and `color`,
// paints every pixel of the area opaquely.
bool hidesArea(const DisplayObject& object, const Matrix& parentMatrix, const ColorTransform& parentColor,
               const SDL_Rect& area, int depth) {
    // The test may only err towards false: a wrong false draws something hidden, while a wrong
    // true would skip siblings that should be seen. Anything that could let the background through
    // therefore rules the object out.
    if (!object.visible() || object.alpha() * object.leaderAlpha() < 1 || object.blendMode() != BlendMode::Normal ||
        object.scrollRect() || !object.filters().empty() || !keepsAlpha(parentColor * object.colorTransform())) {
        return false;
    }
    Matrix matrix = parentMatrix * object.localMatrix();
    ColorTransform color = parentColor * object.colorTransform();
    if (auto* bitmap = dynamic_cast<const Bitmap*>(&object)) {
        const auto& data = bitmap->bitmapData();
        return data && data->isOpaque() && rectCovers(matrix, bitmap->localBounds(), area);
    }
    const Graphics* graphics = nullptr;
    if (auto* shape = dynamic_cast<const Shape*>(&object)) graphics = &shape->graphics();
    if (auto* sprite = dynamic_cast<const Sprite*>(&object)) graphics = &sprite->graphics();
    if (graphics && graphicsCover(*graphics, matrix, area)) return true;
    auto* container = dynamic_cast<const DisplayObjectContainer*>(&object);
    if (!container || depth <= 0) return false;
    // Reached when the object's own graphics do not cover the area; one child must then do so by
    // itself, with one level less left to search.
    return std::any_of(container->children().begin(), container->children().end(), [&](const DisplayObjectPtr& child) {
        return hidesArea(*child, matrix, color, area, depth - 1);
    });
}

}  // namespace

// Decides whether a cached picture can be reused. Whatever changes its pixels must be part of the
// key, or an outdated image stays on screen.
bool Renderer::FilteredKey::operator==(const FilteredKey& other) const {
    bool sameClip = clip.has_value() == other.clip.has_value() && (!clip || sameRect(*clip, *other.clip));
    return version == other.version && matrix == other.matrix && color == other.color && sameRect(box, other.box) &&
           sameClip;
}

// The reference points into the owned target, so ownTarget_ has to be initialised before target_.
Renderer::Renderer(SDL_Renderer* target)
    : ownTarget_(std::make_unique<SdlDrawTarget>(target)), target_(*ownTarget_) {}

void Renderer::finishFrame() {
    target_.finishFrame();
    // Mark and sweep: drawFiltered sets the mark, and a surviving entry has it cleared for the
    // next frame. Entries are keyed by object address, so this also drops those of objects that no
    // longer exist.
    for (auto it = filtered_.begin(); it != filtered_.end();) {
        if (it->second.drawn) {
            it->second.drawn = false;
            ++it;
        } else {
            it = filtered_.erase(it);
        }
    }
}

void Renderer::drawTree(const DisplayObject& root, const Matrix& matrix, const ColorTransform& color) {
    // Of the root's own properties, its filters, scroll rectangle and content take effect;
    // position, visibility, alpha, colour transform and blend mode are not read, so the caller
    // supplies placement and colour.
    State state{matrix, color * colorMatrixTransform(root.filters()), BlendMode::Normal, std::nullopt};
    drawObject(root, state, root.filters());
}

void Renderer::drawChild(const DisplayObject& child, const State& parent) {
    if (!child.visible()) return;
    ColorTransform fade;
    fade.alphaMultiplier = child.alpha() * child.leaderAlpha();
    // The colour product reads from right to left: the child's own transform, its fade, its colour
    // matrices, then the parent's colour. A child in Normal mode inherits the parent's blend mode.
    State state{parent.matrix * child.localMatrix(),
                parent.color * colorMatrixTransform(child.filters()) * fade * child.colorTransform(),
                child.blendMode() != BlendMode::Normal ? child.blendMode() : parent.blend, parent.clip};
    drawObject(child, state, child.filters());
}

void Renderer::drawObject(const DisplayObject& object, State state, const FilterList& filters) {
    // Ends the whole branch, since descendants multiply into this colour.
    if (fullyTransparent(state.color)) return;
    if (const auto& scroll = object.scrollRect()) {
        // The clip is taken before the content is shifted, because the window stays put while what
        // lies under it scrolls. With a scroll rectangle at x 30 and width 100, the window spans 0
        // to 100 and shows content from 30 to 130. Under rotation the clip is the bounding box of
        // the window.
        state.clip =
            intersect(state.clip, roundedRect(state.matrix.applyToRect({0, 0, scroll->width, scroll->height})));
        if (state.clip->w <= 0 || state.clip->h <= 0) return;
        state.matrix = state.matrix * translation(-scroll->x, -scroll->y);
    }
    if (hasPixelFilters(filters)) {
        drawFiltered(object, state, filters);
    } else {
        drawContent(object, state);
    }
}

void Renderer::drawContent(const DisplayObject& object, const State& state) {
    if (auto* bitmap = dynamic_cast<const Bitmap*>(&object)) {
        drawImage(bitmap->bitmapData(), bitmap->smoothing(), state.matrix, state);
    } else if (auto* text = dynamic_cast<const TextField*>(&object)) {
        drawText(*text, state);
    } else if (auto* shape = dynamic_cast<const Shape*>(&object)) {
        drawGraphics(shape->graphics(), state);
    } else if (auto* sprite = dynamic_cast<const Sprite*>(&object)) {
        drawGraphics(sprite->graphics(), state);
    }
    // Tested apart from the chain above, since an object may have graphics as well as children;
    // its own graphics come first and so lie beneath them.
    if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
        const auto& children = container->children();
        for (size_t i = firstShownChild(*container, state); i < children.size(); ++i) drawChild(*children[i], state);
    }
}

size_t Renderer::firstShownChild(const DisplayObjectContainer& container, const State& state) const {
    const auto& children = container.children();
    // Skipping is sound only if a cover really replaces what is below it, which a blend mode other
    // than Normal or a fading colour would prevent.
    if (children.size() < 2 || state.blend != BlendMode::Normal || !keepsAlpha(state.color)) return 0;
    SDL_Point size = target_.size();
    SDL_Rect area{0, 0, size.x, size.y};
    if (state.clip) area = intersect(area, *state.clip);
    if (area.w <= 0 || area.h <= 0) return 0;
    // Searches from the front, so the topmost cover wins and the most children are skipped. Child
    // 0 needs no test, as the answer would be 0 anyway.
    for (size_t i = children.size() - 1; i > 0; --i) {
        if (hidesArea(*children[i], state.matrix, state.color, area, COVER_SEARCH_DEPTH)) return i;
    }
    return 0;
}

// Draws the object offscreen at its final place, runs the pixel filters
// over that image and lays the result on the target; the result is kept
// for the next frames.
void Renderer::drawFiltered(const DisplayObject& object, const State& state, const FilterList& filters) {
    double scale = deviceScale(state.matrix);
    double reach = pixelFilterReach(filters, scale);
    SDL_Point output = target_.size();
    Rectangle bounds = state.matrix.applyToRect(object.localBounds());
    Rectangle area{bounds.x - reach, bounds.y - reach, bounds.width + 2 * reach, bounds.height + 2 * reach};
    // Limits the picture to the screen plus the reach on each side, so that an object just off
    // screen still throws its halo in. With reach 20 and width 800, x runs from -20 to 820.
    area = area.intersected({-reach, -reach, output.x + 2 * reach, output.y + 2 * reach});
    SDL_Rect box = outwardRect(area);
    if (box.w <= 0 || box.h <= 0) return;
    if (int64_t(box.w) * box.h > MAX_FILTER_PIXELS) {
        drawContent(object, state);
        return;
    }
    // The picture is the same wherever the object lies on whole pixels.
    int originX = static_cast<int>(std::floor(state.matrix.tx)), originY = static_cast<int>(std::floor(state.matrix.ty));
    // Box, matrix and clip are stored relative to the whole-pixel origin. Moving from tx 12.25 to
    // 13.25 leaves 0.25 in both keys, so the image is reused, unless the screen's limit crops the
    // box differently.
    FilteredKey key{object.version(), state.matrix, state.color, shifted(box, -originX, -originY), std::nullopt};
    key.matrix.tx -= originX;
    key.matrix.ty -= originY;
    // Alpha is left out of the key, so a fading object keeps its cached image.
    key.color.alphaMultiplier = 1;
    if (state.clip) key.clip = shifted(*state.clip, -originX, -originY);
    // The reference stays valid while the picture is rendered, because the nested Renderer fills a
    // cache of its own.
    FilteredPicture& picture = filtered_[&object];
    picture.drawn = true;
    if (!picture.image || !(picture.key == key)) {
        if (!renderFiltered(object, state, filters, box, picture)) {
            drawContent(object, state);
            return;
        }
        // Stored only after success, so a failed render cannot pass off an older image as current.
        picture.key = key;
    }
    // Alpha fades the filtered whole, halo included, so it is applied last.
    Uint8 alpha = unit(std::min(state.color.alphaMultiplier, 1.0));
    // The image is already in target pixels and lands on a whole-pixel position, so it needs no
    // smoothing. The blend mode is applied here, to the filtered whole.
    drawPicture(picture.image, std::nullopt, false, translation(box.x, box.y), SDL_Color{255, 255, 255, alpha}, state);
}

bool Renderer::renderFiltered(const DisplayObject& object, const State& state, const FilterList& filters,
                              const SDL_Rect& box, FilteredPicture& picture) {
    Canvas canvas(box.w, box.h);
    if (!canvas.renderer()) return false;
    State inner = state;
    // Multiplying from the left shifts in target pixels, after scaling and rotation, so the box's
    // corner lands on the canvas origin. The clip below moves by the same amount.
    inner.matrix = translation(-box.x, -box.y) * state.matrix;
    // Alpha and blend mode are neutral in here, because drawFiltered applies them to the finished
    // image; otherwise they would count twice.
    inner.color.alphaMultiplier = 1;
    inner.blend = BlendMode::Normal;
    if (inner.clip) inner.clip = shifted(*inner.clip, -box.x, -box.y);
    // Calls drawContent, not drawObject: scrolling is already in the state, and the filters would
    // lead straight back here.
    Renderer(canvas.renderer()).drawContent(object, inner);

    auto image = canvas.toBitmapData();
    // Filters run in list order, each on the result of the one before.
    for (const auto& filter : filters) {
        if (filter && isPixelFilter(*filter)) applyPixelFilter(*image, *filter, deviceScale(state.matrix));
    }
    picture.image = image;
    return true;
}

void Renderer::drawGraphics(const Graphics& graphics, const State& state) {
    for (const Graphics::Fill& fill : graphics.fills()) {
        if (fill.alpha <= 0 || fill.points.size() < 3) continue;
        // Polygons carry no colour transform, so it is worked into the fill colour here, offsets
        // included. A fill may become fully transparent by it and is then skipped.
        uint32_t argb = state.color.apply((uint32_t(unit(fill.alpha)) << 24) | (fill.color & 0xFFFFFF));
        if ((argb >> 24) == 0) continue;
        SDL_Color color{Uint8(argb >> 16), Uint8(argb >> 8), Uint8(argb), Uint8(argb >> 24)};
        PolygonDraw polygon{{}, color, state.blend, state.clip};
        for (Point p : fill.points) polygon.outline.push_back(devicePoint(state.matrix, p));
        target_.fillPolygon(polygon);
    }
}

void Renderer::drawText(const TextField& field, const State& state) {
    // Text is drawn at its shown size (in steps, to keep the cache useful
    // while scale tweens) so that enlarged text stays sharp.
    double scale = std::clamp(std::round(deviceScale(state.matrix) * 4) / 4, 0.25, 8.0);
    auto raster = field.rasterize(scale);
    if (!raster) return;
    // Undoes the raster's scale. A shown scale of 1.3 is rasterized at 1.25, then drawn enlarged
    // by 1.3 / 1.25 = 1.04.
    Matrix matrix = state.matrix * Matrix{1 / scale, 0, 0, 1 / scale, 0, 0};
    // From a whole-pixel origin the right and bottom edges round the same way at each position, so
    // upright text does not change size by a pixel while it moves.
    if (matrix.b == 0 && matrix.c == 0) {
        matrix.tx = std::round(matrix.tx);
        matrix.ty = std::round(matrix.ty);
    }
    drawImage(raster, true, matrix, state);
}

void Renderer::drawImage(const std::shared_ptr<BitmapData>& data, bool smoothing, const Matrix& matrix,
                         const State& state) {
    if (!data || data->width() <= 0 || data->height() <= 0) return;
    bool modulate = fitsModulation(state.color);
    const ColorTransform& c = state.color;
    // Colour goes by exactly one route: as tint when it fits, otherwise as a transform with a
    // white tint, so it is not applied twice.
    SDL_Color tint = modulate ? SDL_Color{unit(c.redMultiplier), unit(c.greenMultiplier), unit(c.blueMultiplier),
                                          unit(c.alphaMultiplier)}
                              : SDL_Color{255, 255, 255, 255};
    drawPicture(data, modulate ? std::nullopt : std::optional(state.color), smoothing, matrix, tint, state);
}

void Renderer::drawPicture(const std::shared_ptr<BitmapData>& data, std::optional<ColorTransform> transform,
                           bool smoothing, const Matrix& matrix, SDL_Color tint, const State& state) {
    const double width = data->width(), height = data->height();
    const Point corners[4] = {{0, 0}, {width, 0}, {width, height}, {0, height}};
    PictureDraw picture{data, std::move(transform), smoothing, {}, tint, state.blend, state.clip};
    // Corners keep the order that PictureDraw expects, also when the matrix mirrors or rotates the
    // picture.
    for (int i = 0; i < 4; ++i) picture.corners[i] = devicePoint(matrix, corners[i]);
    target_.drawPicture(picture);
}

}  // namespace platform::render
