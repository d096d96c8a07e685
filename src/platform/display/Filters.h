#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// Filters change how an object is drawn. The renderer draws a close
// approximation: exact blur kernels are not promised.
struct Filter {
    virtual ~Filter() = default;
};

// A 4x5 colour matrix over (r, g, b, a, 1), channels 0..255, row-major:
// r' = m[0]r + m[1]g + m[2]b + m[3]a + m[4], and so on for g', b', a'.
struct ColorMatrixFilter : Filter {
    std::array<double, 20> matrix{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    // A matrix that adds amount (0..255) to every colour channel.
    static std::shared_ptr<ColorMatrixFilter> brighten(double amount);
};

// A blurred halo of one colour around (or, inner, inside) the object's shape.
struct GlowFilter : Filter {
    uint32_t color = 0xFF0000;  // 0xRRGGBB
    double alpha = 1;
    double blurX = 6, blurY = 6;
    double strength = 2;
    bool inner = false;
    bool knockout = false;
};

// A blurred copy of the object's shape, offset by distance along angle.
struct DropShadowFilter : Filter {
    double distance = 4;
    double angleDegrees = 45;
    uint32_t color = 0x000000;
    double alpha = 1;
    double blurX = 4, blurY = 4;
    double strength = 1;
    bool inner = false;
};

// A bevel whose light and dark sides come from a colour gradient.
struct GradientBevelFilter : Filter {
    double distance = 4;
    double angleDegrees = 45;
    std::vector<uint32_t> colors{0xFFFFFF, 0xFF0000, 0x000000};
    std::vector<double> alphas{1, 0, 1};
    std::vector<double> ratios{0, 128, 255};
    double blurX = 4, blurY = 4;
    double strength = 1;
};

using FilterList = std::vector<std::shared_ptr<const Filter>>;

}  // namespace platform
