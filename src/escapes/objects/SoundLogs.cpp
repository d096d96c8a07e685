/*
 * Shows recent messages as a stack of line sprites and copies messages to the clipboard. add()
 * puts a new line at the front, drops the oldest one above the limit and rebuilds the display
 * list, while the text history keeps growing for copySoundLog(). Each line is built with its own
 * copy button, which handles its pointer events itself.
 */
#include "escapes/objects/SoundLogs.h"

#include <cmath>
#include <numbers>

#include "platform/Clipboard.h"
#include "platform/Timers.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/events/TouchEvent.h"

namespace {

constexpr double LINE_WIDTH = 300;
constexpr double LINE_HEIGHT = 30;
constexpr double DIMMED = 0.5;
constexpr uint32_t MATCHED_COLOR = 0x44FF44;
constexpr uint32_t UNMATCHED_COLOR = 0xFFFFFF;
constexpr double COPIED_MS = 200;

// Approximates a circle by a polygon of 24 corners, one every 15 degrees, starting to the right of
// the centre.
void drawDisc(platform::Graphics& graphics, uint32_t color, double centerX, double centerY, double radius) {
    constexpr int CORNERS = 24;
    std::vector<double> outline;
    for (int i = 0; i < CORNERS; ++i) {
        const double angle = 2 * std::numbers::pi * i / CORNERS;
        outline.push_back(centerX + radius * std::cos(angle));
        outline.push_back(centerY + radius * std::sin(angle));
    }
    graphics.beginFill(color);
    graphics.drawPolygon(outline);
    graphics.endFill();
}

// The copy button of a line: a white disc with a dark centre that grows
// while the pointer is over it.
class CopyTag : public platform::Sprite {
public:
    CopyTag(std::string message, platform::DisplayObject& line) : message_(std::move(message)) {
        setButtonMode(true);
        setMouseChildren(false);
        redraw(4);
        // The tag is a child of its line, which therefore outlives these listeners.
        addEventListener(platform::TouchEvent::POINTER_OVER, [this, &line](platform::Event&) {
            line.setAlpha(1);
            redraw(6);
        });
        addEventListener(platform::TouchEvent::POINTER_OUT, [this, &line](platform::Event&) {
            line.setAlpha(DIMMED);
            redraw(4);
        });
        addEventListener(platform::TouchEvent::TOUCH_DOWN, [this](platform::Event&) { copy(); });
    }

private:
    // Clears first so that the old centre does not remain when the radius shrinks from 6 to 4. The
    // dark disc must be drawn second to lie over the white one.
    void redraw(double innerRadius) {
        graphics().clear();
        drawDisc(graphics(), 0xFFFFFF, 15, 15, 8);
        drawDisc(graphics(), 0x333333, 15, 15, innerRadius);
    }

    void copy() {
        platform::setClipboardText(message_);
        setAlpha(DIMMED);
        // The timer may fire after the line has been dropped from the list, so it holds the tag
        // weakly and does nothing once the tag is gone.
        std::weak_ptr<platform::DisplayObject> self = weak_from_this();
        platform::setTimeout(COPIED_MS, [self] {
            if (auto tag = self.lock()) tag->setAlpha(1);
        });
    }

    std::string message_;
};

platform::SpritePtr makeLine(const std::string& message, bool matched) {
    auto line = std::make_shared<platform::Sprite>();
    line->setMouseEnabled(false);
    auto background = std::make_shared<platform::Shape>();
    background->graphics().beginFill(0x000000, 0.5);
    background->graphics().drawRect(0, 0, LINE_WIDTH, LINE_HEIGHT);
    line->addChild(background);
    auto text = std::make_shared<platform::TextField>();
    platform::TextFormat format;
    format.font = "Verdana";
    format.size = 12;
    format.color = matched ? MATCHED_COLOR : UNMATCHED_COLOR;
    text->setFormat(format);
    text->setAutoSize(platform::TextAutoSize::Left);
    text->setSelectable(false);
    text->setText(message);
    // The text starts at 44, clear of the tag's white disc, which spans 7 to 23 (centre 15, radius
    // 8).
    text->setX(44);
    text->setY(4);
    line->addChild(text);
    line->addChild(std::make_shared<CopyTag>(message, *line));
    line->setAlpha(DIMMED);
    return line;
}

}  // namespace

SoundLogs::SoundLogs() { setMouseEnabled(false); }

void SoundLogs::add(const std::string& text, bool matched) {
    lines_.insert(lines_.begin(), makeLine(text, matched));
    // Each call adds one line, so removing one is enough: with a limit of 14, the fifteenth line
    // is dropped.
    if (lines_.size() > SOUND_LINES) lines_.pop_back();
    history_.push_back(text);
    layOut();
}

void SoundLogs::copySoundLog() const {
    std::string joined;
    for (size_t i = 0; i < history_.size(); ++i) {
        if (i > 0) joined += "\n";
        joined += history_[i];
    }
    platform::setClipboardText(joined);
}

// Rebuilds the children from lines_, so a line dropped there also leaves the display. Each line
// starts where the heights of the newer ones above it end, the newest at 0.
void SoundLogs::layOut() {
    removeChildren();
    double y = 0;
    for (const platform::SpritePtr& line : lines_) {
        line->setY(y);
        y += line->height();
        addChild(line);
    }
}
