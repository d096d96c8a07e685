/*
 * Checks which values Assert takes as false, across numbers, text and pointers, and that the
 * AssertionError carries the given message or an empty one.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "util/Assert.h"

TEST(Assert, FalsyConditionsFailWithTheirMessage) {
    // Taking the argument by value as auto turns the literal "" into a const char*, so that case
    // tests C text and not an array.
    auto expectFailure = [](auto condition) {
        try {
            Assert(condition, "spots.length != markers.length");
            ADD_FAILURE();
        } catch (const AssertionError& error) {
            EXPECT_STREQ(error.what(), "spots.length != markers.length");
        }
    };
    expectFailure(false);
    expectFailure(0);
    expectFailure(0.0);
    // NaN compares unequal to zero, so a plain comparison with 0 would let it pass.
    expectFailure(std::numeric_limits<double>::quiet_NaN());
    expectFailure("");
    expectFailure(std::string());
    expectFailure(static_cast<const int*>(nullptr));
    expectFailure(std::shared_ptr<int>());
}

TEST(Assert, TruthyConditionsPass) {
    int value = 3;
    EXPECT_NO_THROW(Assert(true));
    EXPECT_NO_THROW(Assert(1));
    EXPECT_NO_THROW(Assert(-0.5));
    // Text counts by being non-empty; its content is not read as a number.
    EXPECT_NO_THROW(Assert("0"));
    EXPECT_NO_THROW(Assert(std::string("0")));
    EXPECT_NO_THROW(Assert(&value));
    // The pointer decides here, not the 0 it points to.
    EXPECT_NO_THROW(Assert(std::make_shared<int>(0)));
}

TEST(Assert, MessageDefaultsToEmpty) {
    try {
        Assert(false);
        ADD_FAILURE();
    } catch (const AssertionError& error) {
        EXPECT_STREQ(error.what(), "");
    }
}
