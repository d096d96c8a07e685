#pragma once

#include <vector>

#include "platform/LocalStore.h"

// The fifteen diamonds (scarabs), numbered 0 to 14.
class Diamonds {
public:
    static constexpr int COUNT = 15;

    Diamonds();

    // Numbers outside 0 to 14 are ignored.
    void add(int index);
    bool wasFound(int index) const;
    int collected() const;

    platform::StoreMap serialize() const;
    // Copies at most 15 entries of "collected"; throws when it is missing,
    // keeping the entries as they were.
    void deserialize(const platform::StoreValue& data);

private:
    std::vector<bool> collected_;
};
