/*
 * Compares the drawing lists of two frames and returns the rectangles to repaint. The shared start
 * and end are trimmed, the middle is paired by a longest common subsequence, and the bounds of
 * what stays unpaired are merged into a few regions. It all rests on Drawing's equality: a
 * property that affects pixels but is not compared there would leave stale pixels on screen.
 */
#include "platform/render/FrameDamage.h"

#include <algorithm>

namespace platform::render {

namespace {

// Above this many drawings between the frames' common start and end, the
// pairing is not searched and the whole frame counts as changed.
constexpr size_t MAX_PAIRED = 1024;
// Rectangles are joined while more than this many remain, or while joining
// two adds no more than JOIN_SLACK pixels to what is drawn.
constexpr size_t MAX_REGIONS = 8;
constexpr int64_t JOIN_SLACK = 64 * 64;

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool sameClip(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
    return a.has_value() == b.has_value() && (!a || sameRect(*a, *b));
}

bool samePoint(SDL_FPoint a, SDL_FPoint b) { return a.x == b.x && a.y == b.y; }

bool sameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The bitmap itself is not compared here, because Drawing's operator== has already matched the
// generation, which stands for the pixel values.
bool samePicture(const PictureDraw& a, const PictureDraw& b) {
    return a.transform == b.transform && a.smoothing == b.smoothing &&
           std::equal(a.corners.begin(), a.corners.end(), b.corners.begin(), samePoint) && sameColor(a.tint, b.tint) &&
           a.blend == b.blend && sameClip(a.clip, b.clip);
}

bool samePolygon(const PolygonDraw& a, const PolygonDraw& b) {
    return std::equal(a.outline.begin(), a.outline.end(), b.outline.begin(), b.outline.end(), samePoint) &&
           sameColor(a.color, b.color) && a.blend == b.blend && sameClip(a.clip, b.clip);
}

int64_t area(const SDL_Rect& r) { return int64_t(r.w) * r.h; }

SDL_Rect joined(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect result;
    SDL_UnionRect(&a, &b, &result);
    return result;
}

// Which drawings of before[from, endBefore) and after[from, endAfter) are
// paired with one of the other span, in order, as many as can be (one
// longest common subsequence, so that both sides agree).
struct Pairing {
    std::vector<bool> before, after;
};

Pairing pairingOf(const std::vector<Drawing>& before, size_t endBefore, const std::vector<Drawing>& after,
                  size_t endAfter, size_t from) {
    const size_t n = endBefore - from, m = endAfter - from;
    // Entry (i, j) holds the most pairs possible between the tails starting at i and j; the extra
    // row and column stay 0 for empty tails. At the limit of 1024 drawings a side this takes about
    // 4 MB.
    std::vector<uint32_t> longest((n + 1) * (m + 1), 0);
    auto at = [&](size_t i, size_t j) -> uint32_t& { return longest[i * (m + 1) + j]; };
    auto same = [&](size_t i, size_t j) { return before[from + i] == after[from + j]; };
    for (size_t i = n; i-- > 0;) {
        for (size_t j = m; j-- > 0;) {
            at(i, j) = same(i, j) ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
        }
    }
    Pairing pairing{std::vector<bool>(n, false), std::vector<bool>(m, false)};
    // Follows the table from the front. For A, B against B, C, skipping A keeps one pair and
    // skipping B keeps none, so A is skipped and B paired; C is never reached and stays unpaired.
    for (size_t i = 0, j = 0; i < n && j < m;) {
        if (same(i, j)) {
            pairing.before[i++] = true;
            pairing.after[j++] = true;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
    return pairing;
}

// Joins rectangles until few remain and none is worth joining.
std::vector<SDL_Rect> joinedRegions(std::vector<SDL_Rect> regions) {
    while (regions.size() > 1) {
        size_t bestI = 0, bestJ = 1;
        int64_t bestWaste = INT64_MAX;
        for (size_t i = 0; i < regions.size(); ++i) {
            for (size_t j = i + 1; j < regions.size(); ++j) {
                // Pixels the union adds beyond the two areas, negative when they overlap. Two
                // 10x10 squares with a gap of 10 between them span 300 pixels, a waste of 100,
                // which is within the slack.
                int64_t waste = area(joined(regions[i], regions[j])) - area(regions[i]) - area(regions[j]);
                if (waste < bestWaste) {
                    bestWaste = waste;
                    bestI = i;
                    bestJ = j;
                }
            }
        }
        if (regions.size() <= MAX_REGIONS && bestWaste > JOIN_SLACK) break;
        regions[bestI] = joined(regions[bestI], regions[bestJ]);
        // The second index is always the larger, so erasing it does not move the joined rectangle.
        regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(bestJ));
    }
    return regions;
}

}  // namespace

bool Drawing::operator==(const Drawing& other) const {
    // The variant index has to match before the std::get calls below, which would throw on the
    // other kind.
    if (generation != other.generation || !sameRect(bounds, other.bounds) || draw.index() != other.draw.index()) {
        return false;
    }
    if (const auto* picture = std::get_if<PictureDraw>(&draw)) {
        return samePicture(*picture, std::get<PictureDraw>(other.draw));
    }
    return samePolygon(std::get<PolygonDraw>(draw), std::get<PolygonDraw>(other.draw));
}

std::vector<SDL_Rect> changedRegions(const std::vector<Drawing>& before, const std::vector<Drawing>& after,
                                     const SDL_Rect& frame) {
    size_t start = 0;
    while (start < before.size() && start < after.size() && before[start] == after[start]) ++start;
    size_t endBefore = before.size(), endAfter = after.size();
    // Stopping at start keeps the shared end from overlapping the shared start: with A, A against
    // A, one A of the older frame is left over as changed.
    while (endBefore > start && endAfter > start && before[endBefore - 1] == after[endAfter - 1]) {
        --endBefore;
        --endAfter;
    }
    if (endBefore - start > MAX_PAIRED || endAfter - start > MAX_PAIRED) return {frame};
    const Pairing pairing = pairingOf(before, endBefore, after, endAfter, start);
    std::vector<SDL_Rect> regions;
    // A drawing that moved is unpaired in both lists, so its old place is repainted as well as its
    // new one. Equal frames give no regions.
    auto addUnpaired = [&](const std::vector<Drawing>& drawings, const std::vector<bool>& paired) {
        for (size_t i = 0; i < paired.size(); ++i) {
            if (!paired[i]) regions.push_back(drawings[start + i].bounds);
        }
    };
    addUnpaired(before, pairing.before);
    addUnpaired(after, pairing.after);
    return joinedRegions(std::move(regions));
}

}  // namespace platform::render
