/*
 * Keeps one found flag per diamond number and converts the flags to and from a stored list,
 * checking numbers before they reach the vector.
 */
#include "save/Diamonds.h"

#include <algorithm>

#include "save/StoredFields.h"

Diamonds::Diamonds() : collected_(COUNT, false) {}

void Diamonds::add(int index) {
    if (index >= 0 && index < COUNT) collected_[index] = true;
}

bool Diamonds::wasFound(int index) const { return index >= 0 && index < COUNT && collected_[index]; }

int Diamonds::collected() const { return static_cast<int>(std::count(collected_.begin(), collected_.end(), true)); }

platform::StoreMap Diamonds::serialize() const {
    platform::StoreMap map;
    map.set("collected", stored::booleans(collected_));
    return map;
}

void Diamonds::deserialize(const platform::StoreValue& data) {
    const platform::StoreList& collected = stored::list(stored::map(data, "diamonds"), "collected");
    // A shorter list changes only its own entries: with 10 stored, flags 10 to 14 stay as they
    // are. Extra entries are dropped.
    size_t entries = std::min(collected.size(), static_cast<size_t>(COUNT));
    for (size_t i = 0; i < entries; ++i) collected_[i] = stored::boolean(collected, i);
}
