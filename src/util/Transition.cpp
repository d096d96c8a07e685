/*
 * Passes animation requests on to the tween engine, adding the options that rooms rely on. Both
 * methods that start tweens build their options through safeOptions, while delay uses a timer
 * instead. None of these methods reads the enabled flag: animation is skipped by passing durations
 * of 0 or less.
 */
#include "util/Transition.h"

#include <utility>

#include "platform/Timers.h"

bool Transition::enabled = true;

namespace {

// Tweens of a room never touch visibility: the caller sets it.
platform::TweenOptions safeOptions(std::function<void()> onComplete) {
    platform::TweenOptions options;
    options.autoVisible = false;
    options.onComplete = std::move(onComplete);
    return options;
}

}  // namespace

void Transition::to(const std::shared_ptr<platform::Tweenable>& object, double duration,
                    const platform::TweenProperties& properties, std::function<void()> onComplete) {
    platform::Tween::to(object, duration, properties, safeOptions(std::move(onComplete)));
}

void Transition::delay(double duration, std::function<void()> callback) {
    if (duration <= 0) {
        // Unlike blink's onComplete, callback is called unchecked, so it must not be empty.
        callback();
        return;
    }
    // The factor turns seconds into milliseconds: 0.5 becomes 500.
    platform::setTimeout(duration * 1000, std::move(callback));
}

void Transition::apply(const std::shared_ptr<platform::Tweenable>& object,
                       const platform::TweenProperties& properties) {
    platform::Tween::apply(object, properties);
}

void Transition::stop(const platform::Tweenable* object) { platform::Tween::stop(object); }

void Transition::stop(const std::shared_ptr<platform::Tweenable>& object) { stop(object.get()); }

void Transition::blink(const std::shared_ptr<platform::Tweenable>& object, double duration,
                       const platform::TweenProperties& properties, int repeat, std::function<void()> onComplete) {
    // No tween is needed here, since a blink ends at its start values anyway.
    if (duration <= 0) {
        if (onComplete) onComplete();
        return;
    }
    platform::TweenOptions options = safeOptions(std::move(onComplete));
    options.ease = platform::Ease::Linear;
    // Every second run goes back, so 2 x repeat runs end at the start values.
    options.repeat = 2 * repeat - 1;
    // With repeat 1 the option above is 1: one run forth and one repeat back.
    options.reflect = true;
    platform::Tween::to(object, duration, properties, std::move(options));
}
