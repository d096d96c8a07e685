/*
 * Checks how an order of codes joined by underscores is split into a list and how such a list is
 * walked from a starting code. Splitting either gives the codes or nothing when the order is
 * refused.
 */
#include "services/NetworkOrder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Codes = std::vector<std::string>;

TEST(NetworkOrderTest, SplitsAtUnderscoresKeepingEmptyCodes) {
    EXPECT_EQ(NetworkOrder::split("iron"), Codes{"iron"});
    EXPECT_EQ(NetworkOrder::split("a_iron_b"), (Codes{"a", "iron", "b"}));
    EXPECT_EQ(NetworkOrder::split("_iron"), (Codes{"", "iron"}));
    EXPECT_EQ(NetworkOrder::split(""), Codes{""});
}

TEST(NetworkOrderTest, OrdersTooLongOrWithTooManyCodesAreRefused) {
    // Holds 32 codes in 63 characters, so the 33rd code is refused for the count alone. The 1000
    // and 1001 letters are one code each, so there only the length decides.
    std::string thirtyTwo = "a";
    for (int i = 1; i < 32; ++i) thirtyTwo += "_a";
    EXPECT_EQ(NetworkOrder::split(thirtyTwo)->size(), 32u);
    EXPECT_FALSE(NetworkOrder::split(thirtyTwo + "_a"));
    EXPECT_TRUE(NetworkOrder::split(std::string(1000, 'x')));
    EXPECT_FALSE(NetworkOrder::split(std::string(1001, 'x')));
}

TEST(NetworkOrderTest, AWalkVisitsEachEntryAfterItsStartOnceAndEnds) {
    struct Case {
        const char* start;
        Codes order;
        Codes walk;
    };
    // The walk opens with the start even when the order lacks it: "missing" gives just itself.
    // From "a" in a, b, a it ends at the last entry instead of circling.
    for (const Case& c : {
             Case{"iron", {"iron"}, {"iron"}},
             Case{"a", {"a", "iron"}, {"a", "iron"}},
             Case{"iron", {"iron", "b"}, {"iron", "b"}},
             Case{"a", {"a", "b", "a"}, {"a", "b", "a"}},
             Case{"iron", {"iron", "x", "iron"}, {"iron", "x", "iron"}},
             Case{"missing", {"iron"}, {"missing"}},
             Case{"iron", {"a", "b"}, {"iron"}},
         }) {
        EXPECT_EQ(NetworkOrder::walkFrom(c.start, c.order), c.walk) << c.start;
    }
}

}  // namespace
