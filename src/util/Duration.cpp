/*
 * Works out animation lengths from three switches, two of them player options and one the global
 * transition switch. Each length is computed anew on every call, so a changed switch affects the
 * next animation that asks. The global switch takes part in all three gates, so turning it off
 * brings every length to 0.
 */
#include "util/Duration.h"

#include "util/Transition.h"

namespace {

double gated(bool on, double seconds) { return on ? seconds : 0; }

}  // namespace

// With these defaults and transitions enabled, sceneZoom() reads 0, while itemPickup() and
// spriteFade() both read 0.5.
bool Duration::expensiveAnimationOption = false;
bool Duration::lowCostAnimationOption = true;

bool Duration::expensiveAnimationEnabled() { return expensiveAnimationOption && Transition::enabled; }
bool Duration::lowCostAnimationEnabled() { return lowCostAnimationOption && Transition::enabled; }
// No player option enters here, so these animations keep their length even when both options are
// off.
bool Duration::essentialAnimationEnabled() { return Transition::enabled; }

double Duration::sceneZoom() { return gated(expensiveAnimationEnabled(), 1); }
double Duration::sceneFade() { return gated(expensiveAnimationEnabled(), 2); }
double Duration::sceneZoomFade() { return gated(expensiveAnimationEnabled(), 0.5); }
double Duration::sceneFadeBack() { return gated(expensiveAnimationEnabled(), 0.5); }
double Duration::outro() { return gated(expensiveAnimationEnabled(), 1); }
double Duration::intro() { return gated(expensiveAnimationEnabled(), 2); }

double Duration::itemPickup() { return gated(lowCostAnimationEnabled(), 0.5); }
double Duration::itemPickupBlink() { return gated(lowCostAnimationEnabled(), 0.4); }

double Duration::spriteFade() { return gated(essentialAnimationEnabled(), 0.5); }
double Duration::sequenceBlink() { return gated(essentialAnimationEnabled(), 0.4); }
double Duration::memoryFlip() { return gated(essentialAnimationEnabled(), 0.3); }
double Duration::levelButtonMove() { return gated(essentialAnimationEnabled(), 0.3); }
double Duration::consoleBlink() { return gated(essentialAnimationEnabled(), 0.3); }
double Duration::puzzleRotation() { return gated(essentialAnimationEnabled(), 0.5); }
double Duration::puzzleSwap() { return gated(essentialAnimationEnabled(), 0.5); }
