/*
 * Registers named text renderers and builds the text fields they return. init binds the golden
 * font names to feature_common with their sizes, and "help" to help. Both renderers pass the text
 * through tryToTranslate while building the field, so the language has to be active by then. The
 * golden look shrinks the whole field to fit the box's width, whereas the help look keeps its size
 * and wraps.
 */
#include "game/GameFonts.h"

#include <algorithm>
#include <memory>

#include "export/ExporterSupport.h"
#include "language/Language.h"
#include "platform/display/Filters.h"
#include "platform/display/TextField.h"

namespace {

constexpr uint32_t GOLDEN_TEXT = 0xE6A874;
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t BLACK = 0x000000;
constexpr double HELP_SIZE = 30;

struct GoldenFont {
    const char* name;
    double size;
};

constexpr GoldenFont GOLDEN_FONTS[] = {
    {"feature_big", 32}, {"feature", 28}, {"button_big", 44}, {"button", 28}, {"button_small", 22}, {"button_mini", 14},
};

// Makes new filter objects on each call, so no two fields share one and changing a field's filter
// leaves the others alone.
platform::FilterList goldenFilters() {
    auto bevel = std::make_shared<platform::GradientBevelFilter>();
    bevel->distance = 5;
    bevel->angleDegrees = 90;
    bevel->colors = {0xD0AF71, 0xFFFFA2};
    bevel->alphas = {1, 1};
    bevel->ratios = {0, 255};
    bevel->blurX = bevel->blurY = 5;
    bevel->strength = 1;

    auto glow = std::make_shared<platform::GlowFilter>();
    glow->color = WHITE;
    glow->alpha = 1;
    glow->blurX = glow->blurY = 1;
    glow->strength = 1;

    auto shadow = std::make_shared<platform::DropShadowFilter>();
    shadow->distance = 3;
    shadow->angleDegrees = 90;
    shadow->color = BLACK;
    shadow->alpha = 1;
    shadow->blurX = shadow->blurY = 5;
    shadow->strength = 1.5;
    return {bevel, glow, shadow};
}

platform::FilterList helpFilters() {
    auto glow = std::make_shared<platform::GlowFilter>();
    glow->color = WHITE;
    glow->alpha = 0.5;
    glow->blurX = glow->blurY = 2;
    glow->strength = 2;
    return {glow};
}

}  // namespace

void GameFonts::init() {
    for (const GoldenFont& font : GOLDEN_FONTS) {
        const double size = font.size;
        // The lambda takes a copy of the size because it is used after the loop has ended.
        ExporterSupport::registerFont(font.name, [size](const std::string& text, double width, double height) {
            return feature_common(size, text, width, height);
        });
    }
    ExporterSupport::registerFont("help", &GameFonts::help);
}

platform::DisplayObjectPtr GameFonts::feature_common(double size, const std::string& text, double width,
                                                     double height) {
    auto field = std::make_shared<platform::TextField>();
    platform::TextFormat format;
    format.font = "Arial";
    format.size = size;
    format.color = GOLDEN_TEXT;
    field->setFormat(format);
    field->setSelectable(false);
    // The field takes its size from its text, and the fitting below measures that size, so format
    // and text must be set before it.
    field->setAutoSize(platform::TextAutoSize::Left);
    field->setText(tryToTranslate(text));
    field->setFilters(goldenFilters());

    // Only the width is fitted: a text higher than its box reaches beyond it.
    const double shrink = std::min(1.0, width / field->width());
    // One factor for both axes keeps the letters' proportions. A field 300 wide in a box 200 wide
    // shrinks to 2/3; one 100 wide would give 2, which the minimum holds at 1.
    field->setScaleX(field->scaleX() * shrink);
    field->setScaleY(field->scaleY() * shrink);
    // Width and height are read again here, after the scaling, so the shrunk size is centred. A
    // field 40 high in a box 30 high gets y -5 and sticks out equally above and below.
    field->setX(width / 2 - field->width() / 2);
    field->setY(height / 2 - field->height() / 2);
    return field;
}

platform::DisplayObjectPtr GameFonts::help(const std::string& text, double width, double height) {
    auto field = std::make_shared<platform::TextField>();
    platform::TextFormat format;
    format.font = "Georgia";
    format.size = HELP_SIZE;
    format.color = BLACK;
    format.align = platform::TextAlign::Center;
    field->setFormat(format);
    field->setSelectable(false);
    field->setBoxSize(width, height);
    field->setMultiline(true);
    field->setWordWrap(true);
    field->setText(tryToTranslate(text));
    field->setFilters(helpFilters());
    field->setY(height / 2 - field->textHeight() / 2);
    return field;
}

std::string GameFonts::tryToTranslate(const std::string& string) {
    const Language& language = Language::shared();
    return language.lineExists(string) ? language.getText(string) : string;
}
