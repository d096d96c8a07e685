/*
 * Keeps a text box in step with its content: setters store a value, drop the measurement if it
 * depends on that value, mark the object changed and refit the box. Measuring is lazy and cached
 * behind `laidOut_`, so the size getters and `fitBox()` share one result until something resets
 * the flag. Drawing has its own cache, keyed by a string of everything visible.
 */
#include "platform/display/TextField.h"

#include <sstream>

#include "platform/render/TextEngine.h"

namespace platform {

using render::TextEngine;

TextField::TextField() = default;

void TextField::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    laidOut_ = false;
    markChanged();
    fitBox();
}

void TextField::setFormat(const TextFormat& format) {
    if (format == format_) return;
    format_ = format;
    laidOut_ = false;
    markChanged();
    fitBox();
}

double TextField::boxWidth() const { return boxWidth_; }

double TextField::boxHeight() const { return boxHeight_; }

// With an auto size mode the height given here is replaced at once by the text's height, and the
// width too unless word wrap is on.
void TextField::setBoxSize(double width, double height) {
    boxWidth_ = width;
    boxHeight_ = height;
    laidOut_ = false;
    markChanged();
    fitBox();
}

// The measurement stays valid, because the mode is no input to `layout()`.
void TextField::setAutoSize(TextAutoSize mode) {
    autoSize_ = mode;
    markChanged();
    fitBox();
}

void TextField::setWordWrap(bool on) {
    wordWrap_ = on;
    laidOut_ = false;
    markChanged();
    fitBox();
}

double TextField::textWidth() const {
    layout();
    return textWidth_;
}

double TextField::textHeight() const {
    layout();
    return textHeight_;
}

Rectangle TextField::localBounds() const { return {0, 0, boxWidth_, boxHeight_}; }

bool TextField::hitTestContent(Point local) const { return localBounds().contains(local); }

void TextField::layout() const {
    if (laidOut_) return;
    // A wrap width of 0 means no wrapping. With 2-pixel gutters, a box 100 wide wraps at 96.
    double wrapWidth = wordWrap_ ? boxWidth_ - 2 * TextEngine::GUTTER : 0;
    render::TextLayout measured = TextEngine::shared().layout(text_, format_, wrapWidth);
    textWidth_ = measured.width;
    textHeight_ = measured.height;
    laidOut_ = true;
}

void TextField::fitBox() {
    if (autoSize_ == TextAutoSize::None) return;
    layout();
    boxHeight_ = textHeight_ + 2 * TextEngine::GUTTER;
    // With word wrap the width stays and only the height follows the lines.
    if (wordWrap_) return;
    double width = textWidth_ + 2 * TextEngine::GUTTER;
    // Growth is negative when the text shrinks, which moves the box right. From 100 to 140 wide,
    // Center moves x left by 20 and keeps the middle in place; Right moves it by 40 and keeps the
    // right edge.
    double growth = width - boxWidth_;
    if (autoSize_ == TextAutoSize::Center) setX(x() - growth / 2);
    if (autoSize_ == TextAutoSize::Right) setX(x() - growth);
    // No new layout is needed: this line is reached only without word wrap, where the width does
    // not enter the measurement.
    boxWidth_ = width;
}

std::shared_ptr<BitmapData> TextField::rasterize(double scale) const {
    std::ostringstream key;
    // Any new property that affects the drawing must join this key, or a change to it would return
    // the old image.
    key << text_ << '\x1f' << format_.font << ' ' << format_.size << ' ' << format_.color << ' ' << format_.bold << ' '
        << static_cast<int>(format_.align) << ' ' << format_.leading << ' ' << boxWidth_ << ' ' << boxHeight_ << ' '
        << wordWrap_ << ' ' << border_ << ' ' << borderColor_ << ' ' << background_ << ' ' << backgroundColor_ << ' '
        << scale;
    if (raster_ && rasterKey_ == key.str()) return raster_;
    render::TextBox box{text_,   format_,     boxWidth_,    boxHeight_,      wordWrap_,
                        border_, background_, borderColor_, backgroundColor_};
    raster_ = TextEngine::shared().rasterize(box, scale);
    rasterKey_ = key.str();
    return raster_;
}

}  // namespace platform
