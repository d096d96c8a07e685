/*
 * Shows a message as a black band with white text and removes it again without further calls. The
 * band goes onto the stage at once, and a timer waits out the display time. When it fires, the
 * band gets a per-frame task that moves it up step by step and detaches it once it is out of view.
 * The timer and the task list hold the band weakly, so detaching it also lets its task lapse.
 */
#include "services/HintToast.h"

#include <memory>

#include "platform/Timers.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "services/AdManager.h"
#include "services/CoreMobileManager.h"
#include "util/FrameTasks.h"

namespace {

constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t BLACK = 0x000000;

// One list serves every toast and must outlive the call that made the band; each band is its own
// key, so overlapping toasts slide independently.
FrameTasks& slides() {
    static FrameTasks tasks;
    return tasks;
}

std::shared_ptr<platform::TextField> messageField(const std::string& message, double size) {
    auto field = std::make_shared<platform::TextField>();
    platform::TextFormat format;
    format.size = size;
    format.color = WHITE;
    field->setFormat(format);
    field->setSelectable(false);
    field->setAutoSize(platform::TextAutoSize::Left);
    field->setText(message);
    return field;
}

}  // namespace

void HintToast::show(const std::string& message, double timeMs) {
    const auto stage = AdManager::stage.lock();
    if (!stage) return;
    const AlertParameter layout = CoreMobileManager::getAlertParameter(DIVISOR);
    const double size = layout.txtInitSize;
    const double bandHeight = layout.bgInitHeight / BAND_PART;

    auto band = std::make_shared<platform::Sprite>();
    band->graphics().beginFill(BLACK, BAND_ALPHA);
    band->graphics().drawRect(0, 0, layout.bgInitWidth, bandHeight);
    band->graphics().endFill();
    band->setX(layout.bgInitX);
    band->setY(layout.bgInitY);
    band->setMouseEnabled(false);
    band->setMouseChildren(false);
    auto text = messageField(message, size);
    // The field sizes itself to its text, so it can be centred on the layout's point only after
    // the text is set.
    text->setX(layout.txtInitX - text->width() / 2);
    // The text's centre is divided by the same factor as the band's height, which keeps its
    // relative place within the band.
    text->setY(layout.txtInitY / BAND_PART - text->height() / 2);
    band->addChild(text);
    stage->addChild(band);

    // The step counts per frame, not per millisecond: size 40 gives 20 units a frame. A band 100
    // high that starts at 0 is still kept at -100 and goes on the sixth frame, at -120.
    const double step = size * 0.5;
    const double gone = layout.bgInitY - bandHeight;
    // The stage holds the band; a band taken off meanwhile needs no slide.
    platform::setTimeout(timeMs, [weakBand = std::weak_ptr<platform::Sprite>(band), step, gone] {
        const auto shown = weakBand.lock();
        if (!shown) return;
        slides().set(shown, [step, gone](platform::DisplayObject& object, double) {
            object.setY(object.y() - step);
            if (object.y() < gone) object.removeFromParent();
        });
    });
}
