/*
 * Records the draws of a frame with their bounds and touches no pixel until paint(). That call
 * picks the regions to redraw, clears them and replays the recorded draws over them, sharing large
 * jobs among threads by rows. The list just painted then becomes the one the next frame is
 * compared with.
 */
#include "platform/render/SoftwareDrawTarget.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "platform/render/SoftwareRasterizer.h"

namespace platform::render {

namespace {

constexpr uint32_t OPAQUE_BLACK = 0xFF000000;
// A frame that redraws more pixels than this shares them out among threads,
// each taking its own rows of the image.
constexpr int64_t PIXELS_FOR_THREADS = 128 * 1024;
constexpr unsigned MAX_THREADS = 8;

// The whole pixels that points of the list may touch.
template <typename Points>
SDL_Rect outwardBounds(const Points& points) {
    // A matrix gone NaN or infinite draws nothing.
    bool finite = std::all_of(points.begin(), points.end(),
                              [](SDL_FPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); });
    if (!finite) return {0, 0, 0, 0};
    // The list must not be empty here: a picture brings its corners, and fillPolygon turns away
    // outlines of fewer than three points.
    float left = points[0].x, right = left, top = points[0].y, bottom = top;
    for (const SDL_FPoint& p : points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // Far beyond any window, so that the casts below stay defined.
    constexpr float LIMIT = 1 << 28;
    auto edge = [&](float v) { return static_cast<int>(std::clamp(v, -LIMIT, LIMIT)); };
    int x = edge(std::floor(left)), y = edge(std::floor(top));
    // Rounds outward: points from 1.2 to 3.5 give x 1 and width 3, covering pixels 1 to 3.
    return {x, y, edge(std::ceil(right)) - x, edge(std::ceil(bottom)) - y};
}

}  // namespace

SoftwareDrawTarget::SoftwareDrawTarget(int width, int height) { resize(width, height); }

void SoftwareDrawTarget::resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(size_t(width_) * height_, OPAQUE_BLACK);
    // The cleared image no longer shows the old drawings, so they must not serve for comparison.
    drawn_.clear();
    whole_ = true;
}

SDL_Rect SoftwareDrawTarget::within(const SDL_Rect& rect, const std::optional<SDL_Rect>& clip) const {
    SDL_Rect result{0, 0, 0, 0}, image{0, 0, width_, height_};
    SDL_IntersectRect(&rect, &image, &result);
    if (clip) SDL_IntersectRect(&result, &*clip, &result);
    return result;
}

void SoftwareDrawTarget::drawPicture(const PictureDraw& picture) {
    if (!picture.data || picture.data->width() <= 0 || picture.data->height() <= 0) return;
    record({picture, picture.data->generation(), within(outwardBounds(picture.corners), picture.clip)});
}

void SoftwareDrawTarget::fillPolygon(const PolygonDraw& polygon) {
    if (polygon.outline.size() < 3) return;
    record({polygon, 0, within(outwardBounds(polygon.outline), polygon.clip)});
}

void SoftwareDrawTarget::record(Drawing drawing) {
    // Rectangles that do not meet leave a width or height of zero or less, so such draws are
    // dropped here.
    if (drawing.bounds.w > 0 && drawing.bounds.h > 0) drawing_.push_back(std::move(drawing));
}

std::vector<SDL_Rect> SoftwareDrawTarget::paint() {
    const SDL_Rect image{0, 0, width_, height_};
    std::vector<SDL_Rect> regions = whole_ ? std::vector{image} : changedRegions(drawn_, drawing_, image);
    redrawAll(regions);
    // Only now may the lists change hands, as the comparison and the redraw above read both. The
    // clear gives the moved-from list a known state.
    drawn_ = std::move(drawing_);
    drawing_.clear();
    whole_ = false;
    return regions;
}

void SoftwareDrawTarget::redrawAll(const std::vector<SDL_Rect>& regions) {
    int64_t pixels = 0;
    for (const SDL_Rect& r : regions) pixels += int64_t(r.w) * r.h;
    // hardware_concurrency() may answer 0 when the count is unknown; the clamp makes that one
    // thread.
    const int threads =
        pixels < PIXELS_FOR_THREADS ? 1 : int(std::clamp(std::thread::hardware_concurrency(), 1u, MAX_THREADS));
    // Regions may overlap, so the rows, not the regions, are shared out.
    auto redrawRows = [&](int part) {
        // Bands meet without gap or overlap, so no two threads write the same pixel: 10 rows in 3
        // parts give 0-3, 3-6 and 6-10, ends excluded.
        const int top = height_ * part / threads, bottom = height_ * (part + 1) / threads;
        const SDL_Rect rows{0, top, width_, bottom - top};
        for (const SDL_Rect& region : regions) {
            SDL_Rect piece;
            if (SDL_IntersectRect(&region, &rows, &piece)) redraw(piece);
        }
    };
    // Each jthread joins when this vector is destroyed, so the function returns only after every
    // band is done, and the captured references outlive the threads.
    std::vector<std::jthread> helpers;
    for (int part = 1; part < threads; ++part) helpers.emplace_back(redrawRows, part);
    redrawRows(0);
}

void SoftwareDrawTarget::redraw(const SDL_Rect& region) {
    for (int y = region.y; y < region.y + region.h; ++y) {
        auto row = pixels_.begin() + std::ptrdiff_t(y) * width_;
        // Draws blend with what lies beneath, so without this clearing translucent ones would
        // build up over the previous frame.
        std::fill(row + region.x, row + region.x + region.w, OPAQUE_BLACK);
    }
    const FramePixels frame{pixels_.data(), width_};
    // Recorded order is painting order: later drawings go over earlier ones.
    for (const Drawing& drawing : drawing_) {
        SDL_Rect area;
        if (!SDL_IntersectRect(&drawing.bounds, &region, &area)) continue;
        if (const auto* picture = std::get_if<PictureDraw>(&drawing.draw)) {
            rasterizePicture(frame, *picture, area);
        } else {
            rasterizePolygon(frame, std::get<PolygonDraw>(drawing.draw), area);
        }
    }
}

}  // namespace platform::render
