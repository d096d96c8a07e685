// The predicate building blocks of Room.

#include <algorithm>

#include "escapes/FlippableRef.h"
#include "escapes/Inventory.h"
#include "escapes/Room.h"

namespace {

using WeakItems = std::vector<std::weak_ptr<InteractiveSprite>>;

// The weak copies keep a stored predicate from keeping sprites alive. An item that is gone simply
// stops matching.
WeakItems weakList(const std::vector<InteractiveSpritePtr>& items) { return {items.begin(), items.end()}; }

}  // namespace

Room::Predicate Room::predicateItem(const InteractiveSpritePtr& item) { return predicateAnyOfItems({item}); }

// Asking this has a side effect: a match takes the selected item out of the inventory. So ask it
// only when the tap will really be carried out.
Room::Predicate Room::predicateAnyOfItems(std::vector<InteractiveSpritePtr> items) {
    return [this, items = weakList(items)] {
        if (wasDisposed() || !inventory()->selectedItem()) return false;
        for (const auto& entry : items) {
            const InteractiveSpritePtr item = entry.lock();
            // An expired entry locks to null, which can't equal the selection, since an empty
            // selection was turned away above.
            if (item != inventory()->selectedItem()) continue;
            // Used up now, whatever the gated block does next.
            inventory()->removeItem(item);
            return true;
        }
        return false;
    };
}

Room::Predicate Room::predicateItemMultiUse(const InteractiveSpritePtr& item) {
    std::weak_ptr<InteractiveSprite> weakItem = item;
    return [this, weakItem] {
        // Without the middle test, an expired item and an empty selection would both be null and
        // compare equal.
        return !wasDisposed() && inventory()->selectedItem() && inventory()->selectedItem() == weakItem.lock();
    };
}

// Negates the multi-use form, so asking uses nothing up. It is also true with nothing selected and
// after the room was disposed.
Room::Predicate Room::predicateNotItem(const InteractiveSpritePtr& item) {
    return [multiUse = predicateItemMultiUse(item)] { return !multiUse(); };
}

Room::Predicate Room::predicateNoneOfItems(std::vector<InteractiveSpritePtr> items) {
    return [this, items = weakList(items)] {
        if (wasDisposed() || !inventory()->selectedItem()) return true;
        return std::none_of(items.begin(), items.end(),
                            [this](const auto& entry) { return entry.lock() == inventory()->selectedItem(); });
    };
}

Room::Predicate Room::predicateInInventory(const InteractiveSpritePtr& item) {
    std::weak_ptr<InteractiveSprite> weakItem = item;
    return [this, weakItem] {
        auto held = weakItem.lock();
        return held && !wasDisposed() && inventory()->hasItem(held);
    };
}

// Also true when the item no longer exists or the room was disposed.
Room::Predicate Room::predicateNotInInventory(const InteractiveSpritePtr& item) {
    return [inInventory = predicateInInventory(item)] { return !inInventory(); };
}

Room::Predicate Room::predicateEnabled(const std::shared_ptr<IFlippable>& target) {
    return [tested = FlippableRef(target)] {
        auto flippable = tested.lock();
        return flippable && flippable->enabled();
    };
}

// Not the plain negation of predicateEnabled: once the target is gone, both are false.
Room::Predicate Room::predicateDisabled(const std::shared_ptr<IFlippable>& target) {
    return [tested = FlippableRef(target)] {
        auto flippable = tested.lock();
        return flippable && !flippable->enabled();
    };
}

Room::Predicate Room::predicateCorrect(const InteractiveSpritePtr& element) {
    std::weak_ptr<InteractiveSprite> weakElement = element;
    return [weakElement] {
        auto tested = weakElement.lock();
        return tested && tested->isCorrect;
    };
}

Room::Predicate Room::predicateSeriesSelection(const SeriesPtr& series, const InteractiveSpritePtr& selection) {
    // The predicate below holds the series only weakly, so the room records it here; a series that
    // nobody held would leave the predicate false for good.
    _seriesInUse.push_back(series);
    std::weak_ptr<Series> weakSeries = series;
    std::weak_ptr<InteractiveSprite> weakSelection = selection;
    return [weakSeries, weakSelection] {
        auto tested = weakSeries.lock();
        auto selected = weakSelection.lock();
        return tested && selected && tested->selected() == selected;
    };
}

// The parts are built now, one per element; later changes to the caller's list don't reach them.
Room::Predicate Room::predicateMultiple(const Flippables& elements,
                                        const std::function<Predicate(const std::shared_ptr<IFlippable>&)>& predicate) {
    std::vector<Predicate> parts;
    parts.reserve(elements.size());
    for (const auto& element : elements) parts.push_back(predicate(element));
    return predicateAnd(std::move(parts));
}

// Asks in list order and stops at the first false, so a predicate that uses an item up belongs
// last: in {enabled, item}, a disabled target leaves the item in the inventory. An empty list is
// true.
Room::Predicate Room::predicateAnd(std::vector<Predicate> predicates) {
    return [predicates = std::move(predicates)] {
        return std::all_of(predicates.begin(), predicates.end(), evaluatePredicate);
    };
}
