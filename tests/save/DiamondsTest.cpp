/*
 * Exercises the set of found diamonds on its own, from adding and counting to the trip through a
 * stored map and back.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "save/Diamonds.h"

using platform::StoreList;
using platform::StoreMap;
using platform::StoreValue;

TEST(Diamonds, CountsTheFoundOnes) {
    Diamonds diamonds;
    EXPECT_EQ(diamonds.collected(), 0);
    diamonds.add(0);
    diamonds.add(14);
    // Finding 14 again must not count twice, so 0, 14 and 14 give 2.
    diamonds.add(14);
    EXPECT_EQ(diamonds.collected(), 2);
    EXPECT_TRUE(diamonds.wasFound(14));
    EXPECT_FALSE(diamonds.wasFound(7));
}

TEST(Diamonds, NumbersOutsideTheFifteenAreIgnored) {
    Diamonds diamonds;
    diamonds.add(-1);
    diamonds.add(15);
    EXPECT_EQ(diamonds.collected(), 0);
    EXPECT_FALSE(diamonds.wasFound(15));
    EXPECT_FALSE(diamonds.wasFound(-1));
}

TEST(Diamonds, SerializeRoundTrips) {
    Diamonds diamonds;
    diamonds.add(3);
    Diamonds copy;
    copy.deserialize(StoreValue(diamonds.serialize()));
    EXPECT_TRUE(copy.wasFound(3));
    EXPECT_EQ(copy.collected(), 1);
}

TEST(Diamonds, ShortStoredListKeepsTheRest) {
    Diamonds diamonds;
    diamonds.add(10);
    StoreMap stored;
    // The list covers indexes 0 to 2, and "yes" is no boolean, so 2 reads false. Index 10 lies
    // past its end and keeps the value it had before.
    stored.set("collected", StoreList{true, false, "yes"});
    diamonds.deserialize(StoreValue(stored));
    EXPECT_TRUE(diamonds.wasFound(0));
    EXPECT_FALSE(diamonds.wasFound(2));
    EXPECT_TRUE(diamonds.wasFound(10));
}

TEST(Diamonds, MissingListFails) {
    Diamonds diamonds;
    EXPECT_THROW(diamonds.deserialize(StoreValue(StoreMap{})), std::runtime_error);
    // A value that is no map fails like a map without the list.
    EXPECT_THROW(diamonds.deserialize(StoreValue(true)), std::runtime_error);
}
