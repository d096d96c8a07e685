#include <cmath>
#include <cstddef>

#include "content/levels/Room15/Room15Crystal.h"
#include "export/ExporterSupport.h"

// The flames cycle through their eight frames every 0.4 s and the glow
// pulses between 0 and 0.5, a period of pi seconds; both run on unseen once
// the torch is taken.
void Room15Crystal::update(double time, double) {
    const auto& frames = fireGroup_fireCollection;
    const auto shown = static_cast<size_t>(std::fmod(time * 20, static_cast<double>(frames.size())));
    for (size_t i = 0; i < frames.size(); ++i) frames[i]->setEnabled(i == shown);
    fire->setAlpha(ExporterSupport::pulseAnimation("sin", time, 0, 0.5, 2, 0));
}
