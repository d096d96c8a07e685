#include "platform/render/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/PixelBlend.h"

namespace platform::render {

namespace {

uint32_t channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }

uint32_t scaled(uint32_t value, uint32_t by) { return (value * by + 127) / 255; }

// Straight-alpha source onto an opaque destination.
uint32_t blendOnto(uint32_t src, uint32_t dst, BlendMode mode) {
    uint32_t a = src >> 24;
    if (a == 0 && mode != BlendMode::Multiply) return dst;
    if (a == 255 && mode == BlendMode::Normal) return src;
    auto mix = [&](int shift) {
        uint32_t s = channel(src, shift), d = channel(dst, shift);
        switch (mode) {
            case BlendMode::Add: return std::min(255u, d + scaled(s, a));
            case BlendMode::Multiply: return std::min(255u, (s * d + d * (255 - a) + 127) / 255);
            default: return (s * a + d * (255 - a) + 127) / 255;
        }
    };
    return packArgb(255, mix(16), mix(8), mix(0));
}

uint32_t tinted(uint32_t argb, SDL_Color tint) {
    if ((tint.r & tint.g & tint.b & tint.a) == 255) return argb;
    return packArgb(scaled(argb >> 24, tint.a), scaled(channel(argb, 16), tint.r), scaled(channel(argb, 8), tint.g),
                    scaled(channel(argb, 0), tint.b));
}

// Calls span(y, x0, x1) for the pixels [x0, x1) of each row of the area
// whose centres lie inside the outline (even-odd), rows top to bottom.
template <typename Span>
void forEachSpan(const std::vector<SDL_FPoint>& outline, const SDL_Rect& area, Span&& span) {
    std::vector<double> crossings;
    const size_t count = outline.size();
    const double low = area.x - 1, high = area.x + area.w + 1;
    for (int y = area.y; y < area.y + area.h; ++y) {
        const double centre = y + 0.5;
        crossings.clear();
        for (size_t i = 0; i < count; ++i) {
            const SDL_FPoint p = outline[i], q = outline[(i + 1) % count];
            // Half-open in y, so that an edge shared by two rows counts in one.
            if ((centre >= p.y) == (centre >= q.y)) continue;
            double x = p.x + (centre - p.y) * (double(q.x) - p.x) / (double(q.y) - p.y);
            crossings.push_back(std::clamp(x, low, high));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
            int x0 = std::max(area.x, static_cast<int>(std::ceil(crossings[k] - 0.5)));
            int x1 = std::min(area.x + area.w, static_cast<int>(std::ceil(crossings[k + 1] - 0.5)));
            if (x0 < x1) span(y, x0, x1);
        }
    }
}

// Maps a target point to the picture's texel space.
struct InverseMap {
    double ux, uy, u0, vx, vy, v0;
    bool valid;
};

InverseMap inverseOf(const PictureDraw& picture) {
    const auto& c = picture.corners;
    const double width = picture.data->width(), height = picture.data->height();
    const double ax = (c[1].x - c[0].x) / width, ay = (c[1].y - c[0].y) / width;
    const double bx = (c[3].x - c[0].x) / height, by = (c[3].y - c[0].y) / height;
    const double det = ax * by - ay * bx;
    if (!std::isfinite(det) || std::abs(det) < 1e-12) return {0, 0, 0, 0, 0, 0, false};
    return {by / det,  -bx / det, (bx * c[0].y - by * c[0].x) / det,
            -ay / det, ax / det,  (ay * c[0].x - ax * c[0].y) / det, true};
}

class Sampler {
public:
    explicit Sampler(const PictureDraw& picture)
        : pixels_(picture.data->pixels().data()),
          width_(picture.data->width()),
          height_(picture.data->height()),
          transform_(picture.transform),
          smoothing_(picture.smoothing) {}

    uint32_t at(double u, double v) const { return smoothing_ ? bilinear(u, v) : texel(int(std::floor(u)), int(std::floor(v))); }

private:
    uint32_t texel(int x, int y) const {
        uint32_t argb = pixels_[size_t(std::clamp(y, 0, height_ - 1)) * width_ + std::clamp(x, 0, width_ - 1)];
        return transform_ ? transform_->apply(argb) : argb;
    }

    // Texel centres at half-texel positions, weights in 256ths.
    uint32_t bilinear(double u, double v) const {
        const double s = u - 0.5, t = v - 0.5;
        const double fs = std::floor(s), ft = std::floor(t);
        const int x = int(fs), y = int(ft);
        const uint32_t wx = std::min(255u, uint32_t((s - fs) * 256)), wy = std::min(255u, uint32_t((t - ft) * 256));
        const uint32_t p00 = texel(x, y), p10 = texel(x + 1, y), p01 = texel(x, y + 1), p11 = texel(x + 1, y + 1);
        auto mix = [&](int shift) {
            uint32_t top = channel(p00, shift) * (256 - wx) + channel(p10, shift) * wx;
            uint32_t bottom = channel(p01, shift) * (256 - wx) + channel(p11, shift) * wx;
            return (top * (256 - wy) + bottom * wy + 32768) >> 16;
        };
        return packArgb(mix(24), mix(16), mix(8), mix(0));
    }

    const uint32_t* pixels_;
    int width_, height_;
    const std::optional<ColorTransform>& transform_;
    bool smoothing_;
};

std::vector<SDL_FPoint> outlineOf(const PictureDraw& picture) {
    return {picture.corners.begin(), picture.corners.end()};
}

}  // namespace

void rasterizePicture(FramePixels frame, const PictureDraw& picture, const SDL_Rect& area) {
    if (!picture.data || picture.data->width() <= 0 || picture.data->height() <= 0) return;
    const InverseMap map = inverseOf(picture);
    if (!map.valid) return;
    const Sampler sampler(picture);
    forEachSpan(outlineOf(picture), area, [&](int y, int x0, int x1) {
        uint32_t* row = frame.pixels + size_t(y) * frame.width;
        const double cy = y + 0.5;
        for (int x = x0; x < x1; ++x) {
            const double cx = x + 0.5;
            uint32_t src = sampler.at(map.ux * cx + map.uy * cy + map.u0, map.vx * cx + map.vy * cy + map.v0);
            row[x] = blendOnto(tinted(src, picture.tint), row[x], picture.blend);
        }
    });
}

void rasterizePolygon(FramePixels frame, const PolygonDraw& polygon, const SDL_Rect& area) {
    if (polygon.outline.size() < 3) return;
    const SDL_Color c = polygon.color;
    const uint32_t src = packArgb(c.a, c.r, c.g, c.b);
    forEachSpan(polygon.outline, area, [&](int y, int x0, int x1) {
        uint32_t* row = frame.pixels + size_t(y) * frame.width;
        for (int x = x0; x < x1; ++x) row[x] = blendOnto(src, row[x], polygon.blend);
    });
}

}  // namespace platform::render
