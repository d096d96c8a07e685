#include "content/levels/RoomSpecial1/RoomSpecial1Hub.h"

#include <cmath>

#include "export/ExporterSupport.h"

namespace {

// Shows exactly the frame that time gives, at 20 frames a second.
void showFrameAt(const std::vector<InteractiveSpritePtr>& frames, double time) {
    const auto shown = static_cast<size_t>(std::fmod(20 * time, static_cast<double>(frames.size())));
    for (size_t i = 0; i < frames.size(); ++i) frames[i]->setEnabled(i == shown);
}

}  // namespace

// Both fires step through their frames together; their glows pulse in step
// between 0 and 0.5, a period of pi seconds.
void RoomSpecial1Hub::update(double time, double) {
    showFrameAt(fireGroup2_fireCollection, time);
    fire2->setAlpha(ExporterSupport::pulseAnimation("sin", time, 0, 0.5, 2, 200));
    showFrameAt(fireGroup_fireCollection, time);
    fire->setAlpha(ExporterSupport::pulseAnimation("sin", time, 0, 0.5, 2, 200));
}
