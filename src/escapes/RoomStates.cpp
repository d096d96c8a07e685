// The state-flag and series building blocks of Room.

#include <utility>

#include "escapes/FlippableRef.h"
#include "escapes/Room.h"
#include "util/Utility.h"

// Makes the small actions a room is put together from: a boolean state, showing, hiding or
// toggling a list of objects, and stepping a series. No object changes when an action is made; the
// work is done when it runs, and it then looks up its objects through references that may have
// expired. The room keeps the series in _seriesInUse, which lets the series actions still find
// them.
StateBooleanPtr Room::createStateBoolean(bool value) { return std::make_shared<StateBoolean>(value); }

Room::Action Room::actionSetEach(Flippables flippables, Predicate predicate, bool (*newState)(const IFlippable&)) {
    return [this, targets = FlippableRef::list(flippables), predicate = std::move(predicate), newState] {
        if (!evaluatePredicate(predicate)) return;
        for (const FlippableRef& entry : targets) {
            // newState is asked right before the change, so it sees what earlier entries have
            // caused; an entry whose object is gone is skipped.
            if (auto flippable = entry.lock()) changeEnabledState(flippable, newState(*flippable));
        }
    };
}

Room::Action Room::actionEnable(Flippables toShow, Predicate predicate) {
    return actionSetEach(std::move(toShow), std::move(predicate), [](const IFlippable&) { return true; });
}

Room::Action Room::actionToggle(Flippables toToggle, Predicate predicate) {
    return actionSetEach(std::move(toToggle), std::move(predicate),
                         [](const IFlippable& flippable) { return !flippable.enabled(); });
}

Room::Action Room::actionDisable(Flippables toHide, Predicate predicate) {
    return actionSetEach(std::move(toHide), std::move(predicate), [](const IFlippable&) { return false; });
}

Room::Action Room::actionSeriesNext(SeriesPtr series, Action onCorrect) {
    // The room takes shared ownership while the action stays weak; without this entry, a series
    // that nothing else holds would be gone before the first run.
    _seriesInUse.push_back(series);
    std::weak_ptr<Series> weakSeries = series;
    return [this, weakSeries, onCorrect = std::move(onCorrect)] {
        auto stepped = weakSeries.lock();
        if (!stepped) return;
        stepped->next(*this);
        // There is no solved flag: onCorrect runs again whenever a step leaves the series correct.
        if (stepped->correct()) Utility::execute(onCorrect);
    };
}

Room::Action Room::actionSeriesPrevious(SeriesPtr series, Action onCorrect) {
    _seriesInUse.push_back(series);
    std::weak_ptr<Series> weakSeries = series;
    return [this, weakSeries, onCorrect = std::move(onCorrect)] {
        auto stepped = weakSeries.lock();
        if (!stepped) return;
        stepped->previous(*this);
        if (stepped->correct()) Utility::execute(onCorrect);
    };
}

Room::Action Room::actionSeriesSet(SeriesPtr series, InteractiveSpritePtr target, Action onCorrect) {
    _seriesInUse.push_back(series);
    std::weak_ptr<Series> weakSeries = series;
    std::weak_ptr<InteractiveSprite> weakTarget = target;
    return [this, weakSeries, weakTarget, onCorrect = std::move(onCorrect)] {
        auto stepped = weakSeries.lock();
        if (!stepped) return;
        // A target that is gone arrives here as a null pointer.
        stepped->setSelected(*this, weakTarget.lock());
        if (stepped->correct()) Utility::execute(onCorrect);
    };
}
