/*
 * Tests a range of numbered levels with an available and a finished flag for each, and the stored
 * form it is read from. Most stored maps are built by hand to reach limits and gaps.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "save/Levels.h"

using platform::StoreList;
using platform::StoreMap;
using platform::StoreValue;

namespace {

StoreMap storedRange(int64_t count, int64_t shift, StoreList available = {}, StoreList finished = {}) {
    StoreMap map;
    map.set("count", count);
    map.set("shift", shift);
    map.set("available", std::move(available));
    map.set("finished", std::move(finished));
    return map;
}

}  // namespace

TEST(Levels, RangeHoldsTheLevelsAfterItsShift) {
    Levels range(3, 15);
    // With shift 15 and count 3 the range holds 15 < level <= 15 + 3, so 16 to 18.
    struct Case {
        int level;
        bool contained;
    } cases[] = {{15, false}, {16, true}, {18, true}, {19, false}, {0, false}, {-1, false}, {666, false}};
    for (const auto& c : cases) EXPECT_EQ(range.containsLevel(c.level), c.contained) << c.level;
}

TEST(Levels, FlagsOfLevelsOutsideTheRangeStayUnset) {
    Levels range(3, 15);
    range.makeAvailable(19);
    range.finish(15);
    range.makeAvailable(17);
    EXPECT_FALSE(range.isAvailable(19));
    EXPECT_FALSE(range.isFinished(15));
    EXPECT_TRUE(range.isAvailable(17));
    EXPECT_FALSE(range.isFinished(17));
}

TEST(Levels, SerializeRoundTrips) {
    Levels range(3, 15);
    range.makeAvailable(16);
    range.finish(18);
    Levels copy(0);
    copy.deserialize(StoreValue(range.serialize()));
    EXPECT_EQ(copy.count(), 3);
    EXPECT_EQ(copy.shift(), 15);
    EXPECT_TRUE(copy.isAvailable(16));
    EXPECT_TRUE(copy.isFinished(18));
    EXPECT_FALSE(copy.isFinished(16));
}

TEST(Levels, StoredCountsUpToTheLimitAreAccepted) {
    Levels range(15);
    // The available list stays empty here, so its flags read false, while level 2000 is the last
    // entry, index 2000 - 1000 - 1 = 999.
    StoreList finished(1000, StoreValue(true));
    range.deserialize(StoreValue(storedRange(1000, 1000, {}, finished)));
    EXPECT_TRUE(range.isFinished(2000));
    EXPECT_FALSE(range.isAvailable(2000));
}

TEST(Levels, StoredCountOrShiftBeyondTheLimitFails) {
    Levels range(15);
    EXPECT_THROW(range.deserialize(StoreValue(storedRange(1001, 0))), std::runtime_error);
    EXPECT_THROW(range.deserialize(StoreValue(storedRange(3, 1001))), std::runtime_error);
    EXPECT_THROW(range.deserialize(StoreValue(storedRange(3, -1))), std::runtime_error);
}

TEST(Levels, FailureHalfwayKeepsWhatWasCopied) {
    Levels range(15);
    StoreMap stored = storedRange(2, 5);
    stored.remove("available");
    EXPECT_THROW(range.deserialize(StoreValue(stored)), std::runtime_error);
    // Count and shift are read before the lists, so they have already been replaced when the
    // missing list throws.
    EXPECT_EQ(range.count(), 2);
    EXPECT_EQ(range.shift(), 5);
}

TEST(Levels, ZeroCountReadsNoLists) {
    Levels range(15);
    StoreMap stored;
    stored.set("count", 0);
    stored.set("shift", 0);
    // Without levels there is nothing to look up, so absent lists are no error.
    EXPECT_NO_THROW(range.deserialize(StoreValue(stored)));
    EXPECT_FALSE(range.containsLevel(1));
}

TEST(Levels, MaximumLevelAsksTheInstalledHook) {
    // The hook is static and outlives a test, so it is cleared first and again at the end.
    Levels::roomExists = {};
    EXPECT_EQ(Levels::maximumLevel(), 15);
    EXPECT_EQ(Levels::maximumPages(), 5);
    Levels::roomExists = [](int level) { return level <= 15; };
    EXPECT_EQ(Levels::maximumLevel(), 15);
    // A page holds three levels: 15 / 3 = 5 pages, and 18 / 3 = 6 once the hook knows the rooms up
    // to 18.
    Levels::roomExists = [](int level) { return level <= 18; };
    EXPECT_EQ(Levels::maximumLevel(), 18);
    EXPECT_EQ(Levels::maximumPages(), 6);
    Levels::roomExists = {};
}
