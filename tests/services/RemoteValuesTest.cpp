/*
 * Pins down how text received from outside is turned into numbers and flags, and which keys, ids
 * and server addresses are accepted. Conversion to a number has three outcomes to tell apart: a
 * value, a wrapped value and no value at all.
 */
#include "services/RemoteValues.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(RemoteValuesTest, NumbersBecome32BitIntegersAsAStoreConvertsThem) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    };
    // The fraction is cut towards zero, then the number wraps modulo 2^32: 4294967297 - 4294967296
    // = 1, and -2147483649 + 4294967296 = 2147483647. 1e300 is a multiple of 2^32 and so gives 0,
    // while 1e400 exceeds a double and gives no value.
    for (const Case& c : {
             Case{"7", 7},
             Case{"2.9", 2},
             Case{"-1.5", -1},
             Case{" 12 ", 12},
             Case{"+4", 4},
             Case{"1e3", 1000},
             Case{"2147483648", -2147483648},
             Case{"4294967297", 1},
             Case{"-2147483649", 2147483647},
             Case{"1e300", 0},
             Case{"-0.5", 0},
             Case{"abc", std::nullopt},
             Case{"3px", std::nullopt},
             Case{"0x10", std::nullopt},
             Case{"nan", std::nullopt},
             Case{"inf", std::nullopt},
             Case{"-infinity", std::nullopt},
             Case{"1e400", std::nullopt},
             Case{" ", std::nullopt},
             Case{"\t \r\n", std::nullopt},
         }) {
        EXPECT_EQ(RemoteValues::toInt32(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(RemoteValuesTest, OnlyTheExactTextTrueIsTrue) {
    EXPECT_TRUE(RemoteValues::toFlag("true"));
    for (const char* text : {"TRUE", "True", "1", "yes", " true", "false"}) EXPECT_FALSE(RemoteValues::toFlag(text)) << text;
}

TEST(RemoteValuesTest, AnApplicationKeyIsExactlyEightHexadecimalDigits) {
    for (const char* key : {"0f1e2d3c", "ABCDEF12", "00000000"}) EXPECT_TRUE(RemoteValues::isApplicationKey(key)) << key;
    for (const char* key : {"", "0f1e2d3", "0f1e2d3c4", "0f1e2d3g", "0f1e 2d3", "0x1e2d3c"})
        EXPECT_FALSE(RemoteValues::isApplicationKey(key)) << key;
}

TEST(RemoteValuesTest, IdsHoldOnlyCharactersThatCannotChangeALink) {
    for (const char* id : {"Ardo+Venn", "air.av.mistgable", "a-b_c~d", "Ardo%20Venn", "%C3%A9"})
        EXPECT_TRUE(RemoteValues::isUrlSafeId(id)) << id;
    // A percent sign needs two hexadecimal digits after it, so "%2", "%zz" and "a%" fail. The raw
    // bytes of an accented letter fail too, although their escaped form %C3%A9 passes.
    for (const char* id : {"", "a b", "a&b=c", "x/../y", "a?b", "a#b", "%2", "%zz", "a%", "\"x\"", "caf\xc3\xa9"})
        EXPECT_FALSE(RemoteValues::isUrlSafeId(id)) << id;
}

TEST(RemoteValuesTest, ServersMustSpeakHttpsUnlessTheyAreOnThisMachine) {
    for (const char* url : {"https://config.example.org", "https://config.example.org:8443/", "HTTPS://Example.org",
                            "http://127.0.0.1:8080", "http://localhost:9", "http://[::1]:80", "http://127.1.2.3",
                            "http://127.255.255.255:1", "http://127.0.0.010:1"})
        EXPECT_TRUE(RemoteValues::isAcceptedServer(url)) << url;
    // Plain http needs a loopback host: four numbers up to 255, of at most three digits each, so
    // 010 passes above but 0001 fails here. In the address with an @ the host is what follows it,
    // not 127.0.0.1.
    for (const char* url : {"", "http://config.example.org", "ftp://127.0.0.1", "http://127.0.0.1.example.org",
                            "http://127.evil.org", "http://127.0.0.1@example.org", "https://", "file:///etc/passwd",
                            "127.0.0.1:8080", "http://127.0.0.999:1", "http://127.0.0.256", "http://127.0.0.0001",
                            "http://127.0.0.1.:1", "http://127..0.1", "http://127.0.0:1", "http://127.0.0.1.2"})
        EXPECT_FALSE(RemoteValues::isAcceptedServer(url)) << url;
}

}  // namespace
