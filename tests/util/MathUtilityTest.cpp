/*
 * Pins the edge cases of clamping, of reading integers from text and of wrapping to 32 bits, with
 * NaN covered for the two functions that take numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "util/MathUtility.h"

TEST(MathUtility, ClampKeepsValuesInsideTheBounds) {
    struct Case {
        double value, expected;
    } cases[] = {{5, 3}, {-1, 0}, {2, 2}, {0, 0}, {3, 3}};
    for (const auto& c : cases) EXPECT_EQ(MathUtility::clamp(c.value, 0, 3), c.expected) << c.value;
}

TEST(MathUtility, ClampReturnsNaNUnchanged) {
    EXPECT_TRUE(std::isnan(MathUtility::clamp(std::numeric_limits<double>::quiet_NaN(), 0, 3)));
}

TEST(MathUtility, ParseIntegerTakesTheIntegerPartOfNumbersAndZeroOtherwise) {
    struct Case {
        const char* text;
        // The whole text has to be a number, so "12abc" gives 0 while surrounding spaces are
        // accepted. Fractions are cut towards zero, and "4294967297", which is 2^32 + 1, wraps to
        // 1.
        int expected;
    } cases[] = {{"90.7", 90}, {"-90.7", -90}, {" 12 ", 12}, {"+4", 4}, {"", 0},         {"abc", 0},
                 {"12abc", 0}, {"1e3", 1000},  {"inf", 0},   {"1e400", 0}, {"4294967297", 1}};
    for (const auto& c : cases) EXPECT_EQ(MathUtility::parseInteger(c.text), c.expected) << c.text;
}

TEST(MathUtility, ToInt32WrapsLikeA32BitInteger) {
    // 2^31 is one above the largest int and wraps to the smallest, written as a subtraction
    // because 2147483648 does not fit an int.
    EXPECT_EQ(MathUtility::toInt32(2147483648.0), -2147483647 - 1);
    EXPECT_EQ(MathUtility::toInt32(-1), -1);
    EXPECT_EQ(MathUtility::toInt32(std::numeric_limits<double>::quiet_NaN()), 0);
}
