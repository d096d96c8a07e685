#pragma once

#include <functional>
#include <memory>

#include "platform/Tween.h"
#include "platform/Tweenable.h"

// Front end to the tween engine for every animation of a room. Tweens started
// here never touch the target's visibility; the caller sets it.
//
// Replay contract: a duration of 0 or less completes inside the call (values
// set, callbacks run), so a chain of animations whose lengths come from
// Duration runs to its end at once while `enabled` is false.
class Transition {
public:
    // Off only during replay playback; Duration reads it.
    static bool enabled;

    // Tweens the properties with exponential ease-out; cancels the target's
    // running tweens of the same properties without their callbacks.
    static void to(const std::shared_ptr<platform::Tweenable>& object, double duration,
                   const platform::TweenProperties& properties, std::function<void()> onComplete = {});
    // Calls back once after the duration on a one-shot timer, at once for 0 or less.
    static void delay(double duration, std::function<void()> callback);
    // Cancels the target's tweens of these properties and sets them now.
    static void apply(const std::shared_ptr<platform::Tweenable>& object, const platform::TweenProperties& properties);
    // Ends every running tween of the object as completed: end values, callbacks.
    static void stop(const platform::Tweenable* object);
    static void stop(const std::shared_ptr<platform::Tweenable>& object);
    // Linear there and back, 2 x repeat runs, ending at the start values; for
    // a duration of 0 or less only onComplete runs and the values stay.
    static void blink(const std::shared_ptr<platform::Tweenable>& object, double duration,
                      const platform::TweenProperties& properties, int repeat = 1,
                      std::function<void()> onComplete = {});
};
