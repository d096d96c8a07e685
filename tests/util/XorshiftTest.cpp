/*
 * Checks the number stream of Xorshift: one known percent sequence, how a seed becomes the
 * starting state, and what the last-value getters return. The constructor already takes one step,
 * so several tests compare lastInteger right after construction and generate nothing. firstValue
 * repeats that step on its own to give them a reference value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "util/Xorshift.h"

namespace {

// The first step from a given x, written out once more as the check.
uint32_t firstValue(uint32_t x, bool arithmetic) {
    auto shiftRight = [arithmetic](uint32_t v, int bits) {
        // The signed cast makes the shift copy the top bit: 0x80000000 by 8 gives 0xFF800000
        // instead of 0x00800000.
        return arithmetic ? static_cast<uint32_t>(static_cast<int32_t>(v) >> bits) : v >> bits;
    };
    uint32_t w = 88675123;
    uint32_t t = x ^ (x << 11);
    return w ^ shiftRight(w, 19) ^ t ^ shiftRight(t, 8);
}

}  // namespace

TEST(Xorshift, SeedOfALevelGivesTheKnownPercentSequence) {
    Xorshift generator(2308 + 9);
    const double expected[] = {0.7541, 0.316, 0.5187, 0.769, 0.5238};
    for (double value : expected) EXPECT_DOUBLE_EQ(generator.generatePercent(), value);
}

TEST(Xorshift, SeedZeroAndNaNGiveTheUnseededSequence) {
    Xorshift unseeded;
    Xorshift zero(0);
    Xorshift notANumber(std::numeric_limits<double>::quiet_NaN());
    for (int i = 0; i < 20; ++i) {
        uint32_t value = unseeded.generateInteger();
        EXPECT_EQ(zero.generateInteger(), value);
        EXPECT_EQ(notANumber.generateInteger(), value);
    }
}

TEST(Xorshift, ShiftsAreArithmeticFromTheConstructorsStepOn) {
    Xorshift unseeded;
    EXPECT_EQ(unseeded.lastInteger(), firstValue(123556789, true));
    // The two variants differ only through t, whose top bit is set for this x; w lies below 2^31,
    // where both shifts agree.
    EXPECT_NE(unseeded.lastInteger(), firstValue(123556789, false));
}

TEST(Xorshift, NegativeSeedComplementsXBeforeTheFirstStep) {
    EXPECT_EQ(Xorshift(-1).lastInteger(), firstValue(~123556789u, true));
}

TEST(Xorshift, SeedIsTruncatedTowardZeroAndWrappedTo32Bits) {
    EXPECT_EQ(Xorshift(7.9).lastInteger(), Xorshift(7).lastInteger());
    EXPECT_EQ(Xorshift(-7.9).lastInteger(), Xorshift(-7).lastInteger());
    // 2^32 + 5 wraps to 5.
    EXPECT_EQ(Xorshift(4294967296.0 + 5).lastInteger(), Xorshift(5).lastInteger());
}

TEST(Xorshift, LastValuesRepeatTheCurrentStepWithoutAdvancing) {
    Xorshift generator(42);
    uint32_t value = generator.generateInteger();
    EXPECT_EQ(generator.lastInteger(), value);
    EXPECT_DOUBLE_EQ(generator.lastPercent(), (value % 10000) / 10000.0);
    EXPECT_EQ(generator.lastInteger(), value);
}

TEST(Xorshift, PercentStaysBelowOne) {
    Xorshift generator(1);
    for (int i = 0; i < 10000; ++i) {
        double percent = generator.generatePercent();
        EXPECT_GE(percent, 0);
        // A percent is a remainder of 10000 divided by 10000, so 9999 / 10000 is the largest.
        EXPECT_LE(percent, 0.9999);
    }
}
