#include <cmath>

#include "content/levels/Room12/Room12Main.h"
#include "export/ExporterSupport.h"

namespace {

// Twenty frames a second, cycling frame 1 to 8; only the one frame shown.
void flicker(const std::vector<InteractiveSpritePtr>& frames, double time) {
    const auto shown = static_cast<size_t>(std::fmod(time * 20, static_cast<double>(frames.size())));
    for (size_t i = 0; i < frames.size(); ++i) frames[i]->setEnabled(i == shown);
}

}  // namespace

// The two torches flicker in step; their glows pulse between 0 and 0.5, a
// period of pi seconds, out of phase with each other.
void Room12Main::update(double time, double) {
    flicker(fireGroup2_fireCollection, time);
    flicker(fireGroup_fireCollection, time);
    fire->setAlpha(ExporterSupport::pulseAnimation("sin", time, 0, 0.5, 2, 0));
    fire2->setAlpha(ExporterSupport::pulseAnimation("sin", time, 0, 0.5, 2, 200));
}
