#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Tweenable.h"

namespace platform {

enum class Ease {
    ExpoOut,  // 1 - 2^(-10k), exactly 1 at k = 1 (the default)
    Linear,
    QuadOut,
    QuadInOut,
};
double applyEase(Ease ease, double k);

using TweenProperties = std::map<std::string, double>;

struct TweenOptions {
    Ease ease = Ease::ExpoOut;
    // Extra runs after the first; with reflect every other run goes back.
    int repeat = 0;
    bool reflect = false;
    double delaySeconds = 0;
    // Automatic visibility for "alpha": a display object becomes visible
    // when a tween raises its alpha from 0 and invisible when one ends at
    // alpha 0. Off for tweens that must leave visibility to their caller.
    bool autoVisible = true;
    // Cancel (without callbacks) the target's running tweens of any of the
    // same properties before starting: whole tweens, with their other
    // properties.
    bool overwrite = true;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
};

// Runs tweens of numeric properties on the frame loop. A tween holds its
// target weakly: when the target is gone, the tween is dropped silently.
// Callbacks run on the main thread, outside the engine's own bookkeeping, so
// they may start, stop or cancel tweens.
class Tween {
public:
    // Tweens the properties from their current values to the given ones.
    // A duration of 0 or less (without a delay) sets them and completes at
    // once, inside the call.
    static void to(const std::shared_ptr<Tweenable>& target, double seconds, const TweenProperties& properties,
                   TweenOptions options = {});
    // Cancels the target's tweens of these properties and sets them at once.
    static void apply(const std::shared_ptr<Tweenable>& target, const TweenProperties& properties);
    // Ends every running tween of the target at once as completed: end values
    // set (the final value of a reflecting tween is where its last run ends),
    // completion callbacks run.
    static void stop(const Tweenable* target);
    // Removes every running tween of the target; no values set, no callbacks.
    static void cancel(const Tweenable* target);
    static bool isTweening(const Tweenable* target);
    // Number of running tweens (for tests).
    static int runningCount();
};

}  // namespace platform
