#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

namespace platform {

enum class TextAlign { Left, Center, Right };
enum class TextAutoSize { None, Left, Center, Right };

struct TextFormat {
    // "Arial", "Georgia" and "Verdana" are served by fonts of the machine;
    // glyphs the font lacks (Chinese, Japanese, Korean) come from a fallback.
    std::string font = "Arial";
    double size = 12;
    uint32_t color = 0x000000;  // 0xRRGGBB
    bool bold = false;
    TextAlign align = TextAlign::Left;
    double leading = 0;  // extra pixels between lines

    bool operator==(const TextFormat&) const = default;
};

// A box of text. Like a bitmap it is a leaf for hit testing: its box is its
// content. Measuring and drawing go through the platform's text engine.
class TextField : public DisplayObject {
public:
    TextField();

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const TextFormat& format() const { return format_; }
    void setFormat(const TextFormat& format);

    // The box. With auto size the box follows the text (width too, unless
    // word wrap is on) and grows from the named side.
    double boxWidth() const;
    double boxHeight() const;
    void setBoxSize(double width, double height);
    TextAutoSize autoSize() const { return autoSize_; }
    void setAutoSize(TextAutoSize mode);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    bool multiline() const { return multiline_; }
    void setMultiline(bool on) { multiline_ = on; }
    bool selectable() const { return selectable_; }
    void setSelectable(bool on) { selectable_ = on; }

    bool border() const { return border_; }
    void setBorder(bool on) { change(border_, on); }
    uint32_t borderColor() const { return borderColor_; }
    void setBorderColor(uint32_t rgb) { change(borderColor_, rgb); }
    bool background() const { return background_; }
    void setBackground(bool on) { change(background_, on); }
    uint32_t backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(uint32_t rgb) { change(backgroundColor_, rgb); }

    // Size of the laid-out text in pixels, without the 2-pixel gutters.
    double textWidth() const;
    double textHeight() const;

    Rectangle localBounds() const override;
    bool hitTestContent(Point local) const override;

    // The box with its background, border and text drawn into image data
    // at `scale` times its size; kept until something shown changes. Used
    // by renderers.
    std::shared_ptr<BitmapData> rasterize(double scale = 1) const;

private:
    void layout() const;
    // Makes an auto-sized box follow the text.
    void fitBox();

    std::string text_;
    TextFormat format_;
    double boxWidth_ = 100, boxHeight_ = 100;
    TextAutoSize autoSize_ = TextAutoSize::None;
    bool wordWrap_ = false, multiline_ = false, selectable_ = true;
    bool border_ = false, background_ = false;
    uint32_t borderColor_ = 0x000000, backgroundColor_ = 0xFFFFFF;
    mutable bool laidOut_ = false;
    mutable double textWidth_ = 0, textHeight_ = 0;
    mutable std::shared_ptr<BitmapData> raster_;
    mutable std::string rasterKey_;
};

}  // namespace platform
