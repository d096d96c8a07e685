#include "content/levels/Room1/Room1Main.h"

#include "export/ExporterSupport.h"

// The fire's glow pulses between 0 and 0.8, a period of pi seconds.
void Room1Main::update(double time, double) {
    fire2->setAlpha(ExporterSupport::pulseAnimation("sin", time, 0, 0.8, 2, 200));
}
