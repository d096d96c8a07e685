/*
 * Holds two flags, available and finished, for each level of a consecutive range. Queries and
 * changes ask containsLevel() first, so a level outside the range reads as false and changes
 * nothing. The two vectors are sized together and must hold at least count_ flags.
 */
#include "save/Levels.h"

#include <algorithm>

#include "save/StoredFields.h"

std::function<bool(int)> Levels::roomExists;

int Levels::maximumLevel() { return roomExists && roomExists(17) ? 18 : 15; }

int Levels::maximumPages() { return maximumLevel() / levelsPerPage; }

// count_ is declared before the vectors, so its clamped value is ready when they are sized.
Levels::Levels(int count, int shift)
    : count_(std::max(count, 0)), shift_(shift), available_(count_, false), finished_(count_, false) {}

// With shift 15 and count 3 the levels are 16 to 18, and level 16 uses index 0.
bool Levels::containsLevel(int level) const { return level > shift_ && level <= shift_ + count_; }

void Levels::makeAvailable(int level) {
    if (containsLevel(level)) available_[level - shift_ - 1] = true;
}

void Levels::finish(int level) {
    if (containsLevel(level)) finished_[level - shift_ - 1] = true;
}

bool Levels::isAvailable(int level) const { return containsLevel(level) && available_[level - shift_ - 1]; }

bool Levels::isFinished(int level) const { return containsLevel(level) && finished_[level - shift_ - 1]; }

platform::StoreMap Levels::serialize() const {
    platform::StoreMap map;
    map.set("count", count_);
    map.set("shift", shift_);
    map.set("available", stored::booleans(available_));
    map.set("finished", stored::booleans(finished_));
    return map;
}

void Levels::deserialize(const platform::StoreValue& data) {
    const platform::StoreMap& map = stored::map(data, "levels");
    int count = stored::count(map, "count", MAXIMUM_STORED_NUMBER);
    count_ = count;
    // The vectors only grow, and do so before shift is read, so a throw there still leaves a flag
    // for every level in count_.
    if (static_cast<size_t>(count) > available_.size()) {
        available_.resize(count, false);
        finished_.resize(count, false);
    }
    shift_ = stored::count(map, "shift", MAXIMUM_STORED_NUMBER);
    for (int i = 0; i < count; ++i) {
        available_[i] = stored::boolean(stored::list(map, "available"), i);
        finished_[i] = stored::boolean(stored::list(map, "finished"), i);
    }
}
