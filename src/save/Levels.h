#pragma once

#include <functional>
#include <vector>

#include "platform/LocalStore.h"

// A range of consecutive level numbers: level L belongs to it when
// shift < L <= shift + count, its flags at index L - shift - 1.
class Levels {
public:
    // A stored count or shift outside 0 to this is damage.
    static constexpr int MAXIMUM_STORED_NUMBER = 1000;
    static constexpr int levelsPerPage = 3;

    // Installed by level creation: whether a level class exists for a number.
    static std::function<bool(int)> roomExists;
    // 18 when a level 17 exists, else 15.
    static int maximumLevel();
    static int maximumPages();

    explicit Levels(int count, int shift = 0);

    bool containsLevel(int level) const;
    void makeAvailable(int level);
    void finish(int level);
    bool isAvailable(int level) const;
    bool isFinished(int level) const;
    int count() const { return count_; }
    int shift() const { return shift_; }

    platform::StoreMap serialize() const;
    // Copies count, shift and then the flags index by index; throws at the
    // first field that is missing or out of range, keeping what was copied.
    void deserialize(const platform::StoreValue& data);

private:
    int count_;
    int shift_;
    std::vector<bool> available_;
    std::vector<bool> finished_;
};
