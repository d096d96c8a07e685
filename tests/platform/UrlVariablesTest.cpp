/*
 * Checks the decoding of URL query text into a map, with each row giving a text and the exact map
 * it must produce.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/Http.h"

namespace platform {
namespace {

using Variables = std::map<std::string, std::string>;

TEST(UrlVariablesTest, DecodesPairsBlanksEscapesAndRepeatedKeys) {
    // In "%zz", "%4" and "50%" the percent sign lacks two hex digits, so the text stays as it is.
    // A repeated key keeps its last value.
    struct Case {
        const char* text;
        Variables expected;
    } cases[] = {
        {"", {}},
        {"a=1&b=x%20y", {{"a", "1"}, {"b", "x y"}}},
        {"a=x+y", {{"a", "x y"}}},
        {"a=%2B%3d%26", {{"a", "+=&"}}},
        {"a=%zz&b=%4&c=50%", {{"a", "%zz"}, {"b", "%4"}, {"c", "50%"}}},
        {"flag&b=", {{"flag", ""}, {"b", ""}}},
        {"a=1&a=2", {{"a", "2"}}},
        {"a=b=c", {{"a", "b=c"}}},
        {"my+key%21=v", {{"my key!", "v"}}},
        {"&&a=1&", {{"a", "1"}}},
        {"t=%E2%82%AC", {{"t", "\xE2\x82\xAC"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeUrlVariables(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace platform
