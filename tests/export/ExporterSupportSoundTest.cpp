/*
 * Tests the table that finds the sounds for a gameplay message by pattern. A pattern's brace
 * alternatives are expanded first, and each expansion is then compared with the message part by
 * part, the parts being separated by dots. Within a part "$" is a wildcard, a leading "!" negates,
 * and other characters act as a regular expression. The Table helper defines its rows in order,
 * because order decides between patterns that match the same message.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "export/ExporterSupportSound.h"
#include "language/Language.h"

using Sounds = std::vector<std::string>;
using Rows = std::vector<std::pair<std::string, std::string>>;

namespace {

// A table built from (pattern, sound) rows in order.
class Table : public ExporterSupportSound {
public:
    explicit Table(const Rows& rows) {
        for (const auto& [pattern, sound] : rows) defineSounds(pattern, {sound});
    }
    std::string answer(const std::string& message) const {
        // A null result means that no pattern matched. Otherwise just the first sound is reported,
        // which is enough because each row defines exactly one.
        const Sounds* sounds = match(message);
        return sounds ? sounds->front() : "none";
    }
};

struct Case {
    const char* pattern;
    const char* message;
    bool matches;
};

void expectCases(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        // A new table for each case, so that no pattern from an earlier case can answer.
        Table table(Rows{{c.pattern, "hit"}});
        EXPECT_EQ(table.answer(c.message) == "hit", c.matches) << c.pattern << " / " << c.message;
    }
}

}  // namespace

TEST(SoundPatterns, TheTablesExamples) {
    // A part has to match as a whole, so Room7Crane does not accept Room7Cranes. For the same
    // reason "!key" rejects just key itself and accepts keys.
    expectCases({
        {"SceneStack.$.Room7Crane", "SceneStack.push.Room7Crane", true},
        {"SceneStack.$.Room7Crane", "SceneStack.pop.Room7Crane", true},
        {"SceneStack.$.Room7Crane", "SceneStack.push.Room7Cranes", false},
        {"Room7Crane.handle$.used.$", "Room7Crane.handle3.used.emptyHanded", true},
        {"Room7Crane.handle$.used.$", "Room7Crane.handle1.used.crowbar", true},
        {"Room7Crane.handle$.used.$", "Room7Crane.handle3.show", false},
        {"Room6Upper.lockedDoor.used.!key", "Room6Upper.lockedDoor.used.crowbar", true},
        {"Room6Upper.lockedDoor.used.!key", "Room6Upper.lockedDoor.used.emptyHanded", true},
        {"Room6Upper.lockedDoor.used.!key", "Room6Upper.lockedDoor.used.key", false},
        {"Room6Upper.lockedDoor.used.!key", "Room6Upper.lockedDoor.used.keys", true},
        {"$.{diamond|ruby}.hide", "Room3Main.ruby.hide", true},
        {"$.{diamond|ruby}.hide", "Room3Main.emerald.hide", false},
        {"RoomSpecial1RotationLock.lever{Big|Small}.show", "RoomSpecial1RotationLock.leverSmall.show", true},
    });
}

TEST(SoundPatterns, WildcardAndNegationEdges) {
    // The first "$" in a part becomes the wildcard and a later one stays a regex end mark. So
    // "a$b$c" asks for a "c" after the end and matches nothing, while its negation matches. In
    // "a$b$" the end mark is last, so "axxb" fits but "axbc" does not. After the first "!" is
    // dropped, "!!a" rejects the text "!a" and accepts "a".
    expectCases({
        {"$", "", true},                   // an empty message has one empty part
        {"", "", true},
        {"a", "", false},
        {"$", "anything", true},
        {"$", "a.b", false},               // part counts differ
        {"!$", "anything", false},         // everything matches ".*"
        {"!$", "", false},
        {"a$b$c", "axbc", false},          // the second "$" is an end mark
        {"a$b$c", "ab$c", false},
        {"!a$b$c", "anything", true},
        {"a$b$", "axxb", true},
        {"a$b$", "ab", true},
        {"a$b$", "axbc", false},
        {"a$b$$", "axb", true},
        {"$$", "x", true},
        {"ab$", "ab", true},               // the wildcard may be empty
        {"$ab", "xab", true},
        {"a$a", "a", false},               // prefix and suffix may not overlap
        {"!!a", "!a", false},              // "!" is dropped once
        {"!!a", "a", true},
        {"a..b", "a..b", true},            // empty parts count
        {"a..b", "a.x.b", false},
        {"Room", "room", false},           // case-sensitive
    });
}

TEST(SoundPatterns, OtherCharactersKeepTheirRegexMeaning) {
    // "!a*" accepts "b" because "a*" must cover the whole part; a mere search would find an empty
    // match in "b" and reject it. The empty message is covered by "a*", so there the negation
    // fails.
    expectCases({
        {"a+", "aaa", true},
        {"a+", "a+", false},
        {"x[0-9]", "x7", true},
        {"x[0-9]$", "x7anything", true},   // "$" after the class is still the wildcard
        {"a|b", "b", true},                // "|" outside braces is an alternation
        {"!a*", "", false},
        {"!a*", "b", true},
    });
}

TEST(SoundPatterns, EightyOneExpansionsInOrder) {
    const std::string pattern = "Room5StatueBase.swap.{red|green|blue}Shield{1|2|3}.{red|green|blue}Shield{1|2|3}";
    Table table(Rows{{pattern, "shield"}});
    const char* colours[] = {"red", "green", "blue"};
    std::vector<std::string> expected;
    // The leftmost brace group changes fastest, so the loops nest in reverse, with the last group
    // outermost. Four groups of three give 81 lines: entry 1 changes the first colour, entry 3 the
    // first number, entry 9 the second colour and entry 27 the second number.
    for (int secondNumber = 1; secondNumber <= 3; ++secondNumber)
        for (const char* second : colours)
            for (int firstNumber = 1; firstNumber <= 3; ++firstNumber)
                for (const char* first : colours)
                    expected.push_back(std::string("Room5StatueBase.swap.") + first + "Shield" +
                                       std::to_string(firstNumber) + "." + second + "Shield" +
                                       std::to_string(secondNumber));
    ASSERT_EQ(expected.size(), 81u);
    EXPECT_EQ(expected.front(), "Room5StatueBase.swap.redShield1.redShield1");
    EXPECT_EQ(expected[1], "Room5StatueBase.swap.greenShield1.redShield1");
    EXPECT_EQ(expected[3], "Room5StatueBase.swap.redShield2.redShield1");
    EXPECT_EQ(expected.back(), "Room5StatueBase.swap.blueShield3.blueShield3");
    EXPECT_EQ(Language::getLineCombinations(pattern), expected);
    for (const auto& message : expected) EXPECT_EQ(table.answer(message), "shield") << message;
    // 4 is not among the alternatives, so no expansion fits.
    EXPECT_EQ(table.answer("Room5StatueBase.swap.redShield4.redShield1"), "none");
}

TEST(SoundPatterns, EarlierDefinitionWins) {
    Table table(Rows{{"SceneStack.$.{Room13Main|Room13Statue|Room13MinigameEnd}", "main"},
                 {"SceneStack.push.{Room13Left|Room13Right}", "side"}});
    EXPECT_EQ(table.answer("SceneStack.push.Room13Left"), "side");
    EXPECT_EQ(table.answer("SceneStack.pop.Room13Statue"), "main");
}

TEST(SoundPatterns, BothMatchingDefinitionsAnswerTheEarlierSounds) {
    Table table(Rows{{"a.$", "early"}, {"$.b", "late"}});
    // "a.b" fits both rows and gets the sound of the first; "c.b" fits just the second.
    EXPECT_EQ(table.answer("a.b"), "early");
    EXPECT_EQ(table.answer("c.b"), "late");
}

TEST(SoundPatterns, MessageWithMorePartsThanEveryPatternMatchesNothing) {
    Table table(Rows{{"a.b", "x"}, {"$", "y"}});
    // The longest pattern has two parts and the message four, so the lookup must cope with a part
    // count that no pattern has.
    EXPECT_EQ(table.match("a.b.c.d"), nullptr);
}

TEST(SoundPatterns, EmptyTableMatchesNothing) {
    Table table(Rows{});
    EXPECT_EQ(table.match("a"), nullptr);
}

TEST(SoundPatterns, AlternativeHoldingADotMakesExpansionsOfOtherPartCounts) {
    // The braces are expanded before the text is split at dots, giving "a" with one part and "a.b"
    // with two. Splitting first would cut the brace group in half.
    Table table(Rows{{"{a|a.b}", "x"}});
    EXPECT_EQ(table.answer("a"), "x");
    EXPECT_EQ(table.answer("a.b"), "x");
}

TEST(SoundPatterns, AllExpansionsShareTheOneSoundList) {
    // A class of its own, because Table gives each pattern a single sound and this test needs a
    // list of two.
    class Shared : public ExporterSupportSound {
    public:
        Shared() { defineSounds("{a|b}", {"one", "two"}); }
    } table;
    const Sounds* a = table.match("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(*a, (Sounds{"one", "two"}));
    // Compares the pointers, not the contents: a separate copy of the list for each expansion
    // would fail here.
    EXPECT_EQ(a, table.match("b"));
}
