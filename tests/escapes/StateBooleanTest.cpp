/*
 * Checks StateBoolean's default and given state, and that a write through its IFlippable interface
 * shows in enabled().
 */
#include "escapes/StateBoolean.h"

#include <gtest/gtest.h>

TEST(StateBooleanTest, HoldsTheStateItWasGiven) {
    EXPECT_FALSE(StateBoolean().enabled());
    EXPECT_TRUE(StateBoolean(true).enabled());
}

TEST(StateBooleanTest, WritingStoresTheValue) {
    StateBoolean flag;
    IFlippable& flippable = flag;
    flippable.setEnabled(true);
    EXPECT_TRUE(flag.enabled());
    flippable.setEnabled(false);
    EXPECT_FALSE(flag.enabled());
}
