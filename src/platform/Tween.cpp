/*
 * Animates numeric properties of objects by name. Tween::to turns a request into a RunningTween
 * and hands it to the engine, which a frame hook of the application advances; a request with
 * neither duration nor delay is finished on the spot. Targets are held weakly, so a tween does not
 * keep its object alive and is dropped once the object is gone. In a frame, values are written
 * first and callbacks run afterwards, when the tween list may change again.
 */
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/Application.h"
#include "platform/display/DisplayObject.h"

namespace platform {

double applyEase(Ease ease, double k) {
    // Clamping makes the ends exact: ExpoOut at k = 1 would otherwise give 1 - 2^-10, about 0.999,
    // and stop just short of the goal.
    if (k <= 0) return 0;
    if (k >= 1) return 1;
    switch (ease) {
    case Ease::ExpoOut: return 1 - std::pow(2.0, -10 * k);
    case Ease::Linear: return k;
    case Ease::QuadOut: return k * (2 - k);
    // Two parabolas that meet at 0.5: k = 0.25 gives 0.125 and k = 0.75 gives 0.875.
    case Ease::QuadInOut: return k < 0.5 ? 2 * k * k : 1 - 2 * (1 - k) * (1 - k);
    }
    return k;
}

namespace {

// Lets the callback pass of advance see that an earlier callback has stopped or cancelled a tween
// it still holds.
enum class TweenState { Running, Finished, Cancelled };

struct RunningTween {
    std::weak_ptr<Tweenable> target;
    const Tweenable* key;  // what stop, cancel and isTweening ask for
    TweenProperties goals;
    TweenProperties starts;  // read when the tween starts, after its delay
    double startMs;
    double runMs;
    int runs;
    TweenOptions options;
    bool started = false;
    TweenState state = TweenState::Running;

    // The expiry check matters because a new object may get the address of a destroyed one and
    // must not inherit its tweens.
    bool belongsTo(const Tweenable* object) const { return key == object && !target.expired(); }
    // Looks at the goals, since the starts are still empty while a tween waits out its delay.
    bool sharesAny(const TweenProperties& properties) const {
        return std::any_of(properties.begin(), properties.end(),
                           [&](const auto& property) { return goals.count(property.first) > 0; });
    }
};

using TweenPtr = std::shared_ptr<RunningTween>;

// Targets that are not display objects have no visibility and are left alone.
void setVisibleOf(Tweenable& target, bool visible) {
    if (auto* object = dynamic_cast<DisplayObject*>(&target)) object->setVisible(visible);
}

void begin(RunningTween& tween, Tweenable& target) {
    tween.started = true;
    for (const auto& [name, goal] : tween.goals) {
        double value;
        // A property the target cannot report gets no start value, and setFraction walks the
        // starts, so it is never written.
        if (target.getNumber(name, value)) tween.starts[name] = value;
    }
    auto alpha = tween.starts.find("alpha");
    // Fading in from alpha 0 shows the object first, or the fade would run on a hidden one.
    if (tween.options.autoVisible && alpha != tween.starts.end() && alpha->second <= 0 && tween.goals.at("alpha") > 0) {
        setVisibleOf(target, true);
    }
}

// 0 is the start values, 1 the goals.
void setFraction(const RunningTween& tween, Tweenable& target, double fraction) {
    for (const auto& [name, start] : tween.starts) {
        // std::lerp returns exactly the start at 0 and exactly the goal at 1, so finished tweens
        // leave no rounding error.
        target.setNumber(name, std::lerp(start, tween.goals.at(name), fraction));
    }
}

// A reflecting tween with an even number of runs ends where it began.
double finalFraction(const RunningTween& tween) {
    return tween.options.reflect && tween.runs % 2 == 0 ? 0 : 1;
}

void finish(RunningTween& tween, Tweenable& target) {
    // An instant tween, or one stopped during its delay, arrives here without its start values.
    if (!tween.started) begin(tween, target);
    setFraction(tween, target, finalFraction(tween));
    tween.state = TweenState::Finished;
    double alpha;
    // Reads alpha back from the target after the final write, so a reflecting fade that returns to
    // 0 hides the object as well.
    if (tween.options.autoVisible && tween.starts.count("alpha") && target.getNumber("alpha", alpha) && alpha <= 0) {
        setVisibleOf(target, false);
    }
}

// Eased fraction of the current run; false once all runs are over.
bool fractionAt(const RunningTween& tween, double elapsedMs, double& fraction) {
    // A zero-length run that had a delay ends at its first step, which also keeps the division
    // below from dividing by 0.
    if (tween.runMs <= 0 || elapsedMs >= tween.runMs * tween.runs) return false;
    const int run = static_cast<int>(elapsedMs / tween.runMs);
    double k = (elapsedMs - run * tween.runMs) / tween.runMs;
    // The time is mirrored before easing, so the way back retraces the same curve. With runs of
    // 200 ms, 250 ms elapsed is run 1 at k = 0.25, mirrored to 0.75.
    if (tween.options.reflect && run % 2 == 1) k = 1 - k;
    fraction = applyEase(tween.options.ease, k);
    return true;
}

class Engine {
public:
    void add(TweenPtr tween) { tweens_.push_back(std::move(tween)); }

    // Takes out the running tweens that match.
    template <class Match>
    std::vector<TweenPtr> take(Match match) {
        std::vector<TweenPtr> taken;
        // Tweens that stay are moved to the front and both parts keep their order, so callbacks of
        // the taken ones run in the order they were added.
        auto split = std::stable_partition(tweens_.begin(), tweens_.end(), [&](const TweenPtr& t) { return !match(*t); });
        taken.assign(split, tweens_.end());
        tweens_.erase(split, tweens_.end());
        return taken;
    }

    int count() const {
        // Tweens of destroyed targets stay listed until the next advance, so they are skipped
        // here.
        return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                               [](const TweenPtr& t) { return !t->target.expired(); }));
    }

    bool any(const Tweenable* target) const {
        return std::any_of(tweens_.begin(), tweens_.end(), [&](const TweenPtr& t) { return t->belongsTo(target); });
    }

    void advance(double nowMs) {
        std::vector<std::pair<TweenPtr, bool>> touched;  // with whether it ended in this frame
        std::vector<TweenPtr> remaining;
        for (const TweenPtr& tween : tweens_) {
            // Holds the target for the whole step; when it is already gone the tween is left out
            // of the new list and its callbacks do not run.
            std::shared_ptr<Tweenable> target = tween->target.lock();
            if (!target) continue;
            if (nowMs < tween->startMs) {
                remaining.push_back(tween);
                continue;
            }
            // Elapsed time counts from the planned start and not from the first frame after it: a
            // tween due at 1000 ms and first stepped at 1016 ms begins 16 ms in.
            step(*tween, *target, nowMs - tween->startMs);
            const bool ended = tween->state == TweenState::Finished;
            if (!ended) remaining.push_back(tween);
            touched.emplace_back(tween, ended);
        }
        tweens_.swap(remaining);
        // Only now, with the list consistent, may callbacks change it; a tween
        // that an earlier callback stopped or cancelled has had its say.
        for (const auto& [tween, ended] : touched) {
            // A tween that ended in this frame is already off the list, so stop and cancel no
            // longer reach it and its onComplete still runs.
            if (!ended && tween->state != TweenState::Running) continue;
            if (tween->options.onUpdate) tween->options.onUpdate();
            if (ended && tween->options.onComplete) tween->options.onComplete();
        }
    }

private:
    static void step(RunningTween& tween, Tweenable& target, double elapsedMs) {
        if (!tween.started) begin(tween, target);
        double fraction;
        if (fractionAt(tween, elapsedMs, fraction)) {
            setFraction(tween, target, fraction);
        } else {
            finish(tween, target);
        }
    }

    std::vector<TweenPtr> tweens_;
};

// The engine of the current application, kept alive by its frame hook: a new
// application starts with a new engine, and tweens die with theirs.
std::weak_ptr<Engine> currentEngine;

Engine& startEngine() {
    if (std::shared_ptr<Engine> engine = currentEngine.lock()) return *engine;
    auto engine = std::make_shared<Engine>();
    Application::shared().addFrameHook([engine](double nowMs) {
        // This copy keeps the engine alive through advance even if a callback destroys the hook
        // that owns it.
        std::shared_ptr<Engine> self = engine;
        self->advance(nowMs);
    });
    currentEngine = engine;
    return *engine;
}

// Drops a whole tween when a single property overlaps: a new tween of x also ends an older one of
// x and alpha, leaving alpha where it is. No callback runs.
void cancelOverlapping(const Tweenable* target, const TweenProperties& properties) {
    std::shared_ptr<Engine> engine = currentEngine.lock();
    if (!engine) return;
    for (const TweenPtr& tween : engine->take([&](const RunningTween& t) {
             return t.belongsTo(target) && t.sharesAny(properties);
         })) {
        tween->state = TweenState::Cancelled;
    }
}

}  // namespace

void Tween::to(const std::shared_ptr<Tweenable>& target, double seconds, const TweenProperties& properties,
               TweenOptions options) {
    if (!target) return;
    if (options.overwrite) cancelOverlapping(target.get(), properties);
    // Such a tween needs neither the application clock nor the engine, and its onComplete runs
    // before this call returns.
    const bool instant = seconds <= 0 && options.delaySeconds <= 0;
    const double startMs = instant ? 0 : Application::shared().now() + options.delaySeconds * 1000;
    // Braced initializers are evaluated left to right, so repeat is read before options is moved
    // from. A repeat of 1 makes two runs.
    auto tween = std::make_shared<RunningTween>(RunningTween{
        target, target.get(), properties, {}, startMs, seconds * 1000, options.repeat + 1, std::move(options)});
    if (!instant) {
        startEngine().add(std::move(tween));
        return;
    }
    finish(*tween, *target);
    if (tween->options.onComplete) tween->options.onComplete();
}

void Tween::apply(const std::shared_ptr<Tweenable>& target, const TweenProperties& properties) {
    if (!target) return;
    // Without this a running tween would overwrite the new values in the next frame.
    cancelOverlapping(target.get(), properties);
    for (const auto& [name, value] : properties) target->setNumber(name, value);
}

void Tween::stop(const Tweenable* target) {
    std::shared_ptr<Engine> engine = currentEngine.lock();
    if (!engine) return;
    std::vector<TweenPtr> stopped = engine->take([&](const RunningTween& t) { return t.belongsTo(target); });
    // All values are put in place before the first onComplete runs, so a callback sees every
    // stopped tween of the target at its end.
    for (const TweenPtr& tween : stopped) {
        if (std::shared_ptr<Tweenable> object = tween->target.lock()) finish(*tween, *object);
    }
    for (const TweenPtr& tween : stopped) {
        if (tween->state == TweenState::Finished && tween->options.onComplete) tween->options.onComplete();
    }
}

// Unlike stop, leaves the properties at their current values and calls nothing.
void Tween::cancel(const Tweenable* target) {
    std::shared_ptr<Engine> engine = currentEngine.lock();
    if (!engine) return;
    for (const TweenPtr& tween : engine->take([&](const RunningTween& t) { return t.belongsTo(target); })) {
        tween->state = TweenState::Cancelled;
    }
}

// Also true while a tween waits out its delay, but a tween's own onComplete no longer finds it
// here.
bool Tween::isTweening(const Tweenable* target) {
    std::shared_ptr<Engine> engine = currentEngine.lock();
    return engine && engine->any(target);
}

int Tween::runningCount() {
    std::shared_ptr<Engine> engine = currentEngine.lock();
    return engine ? engine->count() : 0;
}

}  // namespace platform
