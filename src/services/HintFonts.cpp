#include "services/HintFonts.h"

#include <memory>

#include "export/ExporterSupport.h"
#include "platform/display/TextField.h"

namespace {

constexpr uint32_t INK = 0x1E1A16;
// The text engine's margin around the text inside a box.
constexpr double GUTTER = 2;

struct Look {
    const char* name;
    double size;
    bool bold;
    platform::TextAlign align;
    bool wraps;  // else one line, centred vertically in its box
};

constexpr Look LOOKS[] = {
    {"hints_step", 16, false, platform::TextAlign::Left, true},
    {"hints_title", 30, true, platform::TextAlign::Center, false},
    {"hints_message", 24, false, platform::TextAlign::Center, true},
    {"hints_button", 24, true, platform::TextAlign::Center, false},
    {"hints_count", 30, true, platform::TextAlign::Left, false},
};

platform::DisplayObjectPtr draw(const Look& look, const std::string& text, double width, double height) {
    auto field = std::make_shared<platform::TextField>();
    platform::TextFormat format;
    format.size = look.size;
    format.bold = look.bold;
    format.color = INK;
    format.align = look.align;
    field->setFormat(format);
    field->setSelectable(false);
    field->setBoxSize(width, height);
    field->setMultiline(look.wraps);
    field->setWordWrap(look.wraps);
    field->setText(text);
    // Wrapped text starts at the top of its box; a line sits in its middle.
    if (!look.wraps) field->setY(height / 2 - field->textHeight() / 2 - GUTTER);
    return field;
}

}  // namespace

void HintFonts::registerOnce() {
    static const bool registered = [] {
        for (const Look& look : LOOKS) {
            ExporterSupport::registerFont(look.name, [&look](const std::string& text, double width, double height) {
                return draw(look, text, width, height);
            });
        }
        return true;
    }();
    (void)registered;
}
