/*
 * Checks the path of a language file from its bytes to a displayed text: reading the file,
 * splitting it into keys and values, expanding the alternatives in a key, and looking up texts in
 * the active language. Limits on file size, number of combinations and table size are tested with
 * inputs that would otherwise exhaust time or memory, measured by hostile_input::measure. Most
 * tests build their own Language, so tables do not carry over between them. A text can be looked
 * up once a language is active and has a table; the two steps may come in either order.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/HostileInput.h"
#include "language/Language.h"
#include "platform/Files.h"
#include "platform/Trace.h"
#include "platform/display/Sprite.h"
#include "platform/headless/HeadlessPlatform.h"

using Lines = std::vector<std::string>;

TEST(LanguageReader, TrimsKeysAndStripsQuotesKeepingColonsAndHashes) {
    // The value is trimmed before its quotes are stripped; otherwise the trailing spaces would
    // hide the closing quote. The split is at the first colon, so the one after "Room" stays in
    // the value.
    auto map = Language::parseSimpleYAML("  title  :   \"Room: #1 here\"  \n");
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map.at("title"), "Room: #1 here");
}

TEST(LanguageReader, LineCases) {
    struct Case {
        const char* data;
        const char* key;
        const char* value;
    } cases[] = {
        {"a: \"open", "a", "ope"},                 // no closing quote: first and last character go
        {"a: \"", "a", ""},                        // a lone quote leaves nothing
        {"a: b\r\nc: d\r\n", "a", "b"},            // CR LF reads as LF
        {"a: b\r\nc: d\r\n", "c", "d"},
        {"a: one: two", "a", "one: two"},          // the first colon splits
        {"a: text # not a comment", "a", "text # not a comment"},
        {"a: 1\na: 2", "a", "2"},                  // the later line wins
        {"\ta\t:\tx\v\f", "a", "x"},               // codes 9 to 13 are trimmed
        {"a:", "a", ""},
    };
    for (const auto& c : cases) {
        auto map = Language::parseSimpleYAML(c.data);
        // Stops before at(), which would throw on a missing key and hide which line failed.
        ASSERT_TRUE(map.count(c.key)) << c.data;
        EXPECT_EQ(map.at(c.key), c.value) << c.data;
    }
}

TEST(LanguageReader, SkipsCommentsEmptyKeysAndLinesWithoutColon) {
    // The second comment is indented, so a line is trimmed before its first character is tested
    // for a hash. Only "c: 4" has both a colon and a key.
    auto map = Language::parseSimpleYAML("# a: 1\n   # b: 2\n\n: 3\n   \nno colon here\nc: 4\n");
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(map.at("c"), "4");
}

TEST(LanguageReader, NonBreakingSpaceIsNotTrimmed) {
    // In UTF-8 this space is the two bytes C2 A0. Neither is among the trimmed codes, so trimming
    // must work on exactly those codes and not cut into a multi-byte character.
    auto map = Language::parseSimpleYAML("a: \xC2\xA0x");
    EXPECT_EQ(map.at("a"), "\xC2\xA0x");
}

// The first group varies fastest, so "x{a|b}y{c|d}" gives both choices of the first group for c
// and then both for d. An empty option counts as a choice, a stray closing brace is dropped, and a
// group left open ends with the line.
TEST(LanguageCombinations, Expansions) {
    struct Case {
        const char* line;
        Lines expected;
    } cases[] = {
        {"x{a|b}y{c|d}", {"xayc", "xbyc", "xayd", "xbyd"}},
        {"plain", {"plain"}},
        {"", {""}},
        {"a{}b", {"ab"}},
        {"{|x}y", {"y", "xy"}},
        {"a}b", {"ab"}},
        {"m{Sounds|Music}On", {"mSoundsOn", "mMusicOn"}},
        {"{a|b}{c|d|e}", {"ac", "bc", "ad", "bd", "ae", "be"}},
        {"x{a|b", {"xa", "xb"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Language::getLineCombinations(c.line), c.expected) << c.line;
}

TEST(LanguageCombinations, LinesMatchAnyExpansion) {
    EXPECT_TRUE(Language::linesMatch("a{b|c}", "ac"));
    // The group has no empty option, so "a" alone is not one of its expansions.
    EXPECT_FALSE(Language::linesMatch("a{b|c}", "a"));
}

// Collects the trace lines written during a test.
class Traces {
public:
    // The sink keeps a pointer to this object, so the object must stay where it is until the
    // destructor removes the sink. A second Traces alive at the same time would take the lines
    // away from the first.
    Traces() { platform::setTraceSink([this](const std::string& line) { lines.push_back(line); }); }
    ~Traces() { platform::setTraceSink({}); }
    Lines lines;
};

// n groups of the alternatives a to z, cut to the given number of options each.
std::string groups(const std::vector<int>& options) {
    std::string line;
    // For example {2, 3} gives "{a|b}{a|b|c}", which has 2 * 3 = 6 combinations. A count above 26
    // would run past the letter z.
    for (int count : options) {
        line += "{";
        for (int k = 0; k < count; ++k) line += std::string(k ? "|" : "") + static_cast<char>('a' + k);
        line += "}";
    }
    return line;
}

TEST(LanguageCombinations, ALineOfTooManyCombinationsOrBytesExpandsToNoneAndIsTraced) {
    const std::string tooMany = "Line refused, more than 1000 combinations: ";
    const std::string tooLong = "Line refused, its combinations hold more than 1048576 bytes: ";
    // Both limits are inclusive. 10 * 10 * 10 = 1000 combinations pass and 7 * 11 * 13 = 1001 do
    // not. For the bytes, two combinations of 1 + 524287 make exactly 1048576 and pass, while one
    // more x makes 1048578. In the last case the count is allowed, but 1000 * 2003 bytes are too
    // many.
    struct Case {
        std::string line;
        size_t combinations;
        std::string trace;
    } cases[] = {
        {groups({10, 10, 10}), 1000, ""},
        {groups({7, 11, 13}), 0, tooMany},              // 1001
        {groups(std::vector<int>(14, 4)), 0, tooMany},  // 4^14: hundreds of millions of keys
        {groups(std::vector<int>(64, 2)), 0, tooMany},  // 2^64 would overflow a count of 64 bits
        {groups({2}) + std::string(524287, 'x'), 2, ""},  // two combinations of 512 kB: 1 MiB exactly
        {groups({2}) + std::string(524288, 'x'), 0, tooLong},
        {groups({10, 10, 10}) + std::string(2000, 'x'), 0, tooLong},  // 2 MB from a line of 2 kB
    };
    for (const Case& c : cases) {
        Traces traces;
        std::vector<std::string> expanded;
        const auto cost = hostile_input::measure([&] { expanded = Language::getLineCombinations(c.line); });
        EXPECT_EQ(expanded.size(), c.combinations) << c.line.substr(0, 80);
        EXPECT_LT(cost.seconds, hostile_input::MAX_SECONDS) << c.line.substr(0, 80);
        EXPECT_LT(cost.peakGrowthMiB, hostile_input::MAX_PEAK_GROWTH_MIB) << c.line.substr(0, 80);
        // An accepted line must leave no trace, and a refused one exactly one, which quotes the
        // line in full. The failure messages cut the line to 80 characters because some cases are
        // half a megabyte long.
        EXPECT_EQ(traces.lines, c.trace.empty() ? Lines{} : Lines{c.trace + c.line}) << c.line.substr(0, 80);
    }
    // "aaa" would be one of the 1001 expansions, but a refused line expands to none and so matches
    // nothing.
    EXPECT_FALSE(Language::linesMatch(groups({7, 11, 13}), "aaa"));
}

TEST(LanguageCombinations, ALineOfManyGroupsExpandsInTimeOfItsLength) {
    std::string line;
    // 200000 groups of one option still make a single combination, so the limit on combinations
    // does not stop this line. Work that grew with the square of its length would miss the time
    // limit.
    for (int i = 0; i < 200000; ++i) line += "{x}";
    std::vector<std::string> expanded;
    const auto cost = hostile_input::measure([&] { expanded = Language::getLineCombinations(line); });
    ASSERT_EQ(expanded.size(), 1u);
    EXPECT_EQ(expanded[0], std::string(200000, 'x'));
    EXPECT_LT(cost.seconds, hostile_input::MAX_SECONDS);
}

TEST(LanguageFiles, AKeyOfTooManyCombinationsIsLeftOutAndTheRestLoads) {
    Traces traces;
    Language language;
    const auto cost = hostile_input::measure(
        [&] { language.loadLanguage("English", hostile_input::fixture("combinations.yaml")); });
    EXPECT_LT(cost.seconds, hostile_input::MAX_SECONDS);
    EXPECT_LT(cost.peakGrowthMiB, hostile_input::MAX_PEAK_GROWTH_MIB);
    language.setActiveLanguage("English");
    EXPECT_EQ(language.getText("title"), "Quor Escape");
    EXPECT_EQ(language.recommendedFontSize(), 20);
    // One of the keys that the refused line would have produced. Its absence shows that the line
    // was dropped as a whole, while the title and font size still loaded.
    EXPECT_FALSE(language.lineExists("aaaaaaaaaaaaaa"));
    ASSERT_EQ(traces.lines.size(), 1u);
    EXPECT_TRUE(traces.lines[0].starts_with("Line refused, more than 1000 combinations: {a|b|c|d}")) << traces.lines[0];
}

TEST(LanguageFiles, AFileThatWouldFillTheTablePastItsBudgetStopsThereAndKeepsTheLinesBefore) {
    // Each line expands to 1000 keys sharing a text of 1000 bytes: a megabyte a line.
    std::string text;
    // Numbering from 10 keeps the line numbers at two digits, so all keys have the same length and
    // each line costs the same.
    for (int line = 10; line < 60; ++line) text += "k" + std::to_string(line) + groups({10, 10, 10}) + ": " + std::string(1000, 't') + "\n";
    Traces traces;
    Language language;
    const auto cost = hostile_input::measure([&] { language.addLanguage("English", text); });
    EXPECT_LT(cost.seconds, hostile_input::MAX_SECONDS);
    EXPECT_LT(cost.peakGrowthMiB, hostile_input::MAX_PEAK_GROWTH_MIB);
    language.setActiveLanguage("English");
    // The last combination of the fifteenth line is present and the first of the sixteenth is not,
    // so the table ends between two lines.
    EXPECT_TRUE(language.lineExists("k24jjj"));
    EXPECT_FALSE(language.lineExists("k25aaa"));
    EXPECT_EQ(traces.lines,
              Lines{"Language English holds more than 16777216 bytes, stopped at the line: k25" + groups({10, 10, 10})});
}

TEST(LanguageFiles, SpecialAndOversizedFilesAreTracedAndAddNothing) {
    // The process id keeps runs at the same time apart, and the removal below clears what an
    // earlier run with the same id may have left.
    const auto directory = std::filesystem::temp_directory_path() / ("language-hostile-" + std::to_string(::getpid()));
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    const auto fifo = directory / "fifo.yaml";
    // Opening a pipe for reading normally waits for a writer. None ever comes here, so a plain
    // open would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto zeros = directory / "zeros.yaml";
    // An endless source: reading until the end of the file would never finish.
    std::filesystem::create_symlink("/dev/zero", zeros);
    const auto large = directory / "large.yaml";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // file is resized. The valid first line makes sure that "mPlay" would be found if the file
    // were read after all.
    std::ofstream(large) << "mPlay: Play\n";
    std::filesystem::resize_file(large, Language::MAX_FILE_BYTES + 1);
    for (const auto& path : {fifo, zeros, large}) {
        Traces traces;
        Language language;
        const auto cost = hostile_input::measure([&] { language.loadLanguage("English", path.string()); });
        EXPECT_LT(cost.seconds, hostile_input::MAX_SECONDS) << path;
        EXPECT_LT(cost.peakGrowthMiB, hostile_input::MAX_PEAK_GROWTH_MIB) << path;
        language.setActiveLanguage("English");
        // This error means that the language has no table at all. An empty table would give the
        // "Line does not exist" text instead.
        EXPECT_EQ(language.getText("mPlay"), "[Error] Language dictionary not defined.") << path;
        // One failure leaves two lines: first one about the file itself, then one from the
        // language loading that gave up on it.
        ASSERT_EQ(traces.lines.size(), 2u) << path;
        EXPECT_TRUE(traces.lines[0].starts_with("File not read: " + path.string())) << traces.lines[0];
        EXPECT_EQ(traces.lines[1], "Language file could not be read: " + path.string());
    }
    std::filesystem::remove_all(directory);
}

TEST(LanguageTexts, ErrorTextsInLookupOrder) {
    Language language;
    EXPECT_EQ(language.getText("mPlay"), "[ERROR] Language not set.");
    // A language can become active before it has a table; the lookup then reports the missing
    // table instead of the missing language.
    language.setActiveLanguage("English");
    EXPECT_EQ(language.getText("mPlay"), "[Error] Language dictionary not defined.");
    language.addLanguage("English", "mPlay: Play\n");
    EXPECT_EQ(language.getText("mPlay"), "Play");
    EXPECT_EQ(language.getText("mQuit"), "[ERROR] Line does not exist in language: mQuit");
}

TEST(LanguageTexts, ExpandedKeysShareTheirText) {
    Language language;
    language.addLanguage("English", "m{Sounds|Music}On: On\n");
    language.setActiveLanguage("English");
    EXPECT_EQ(language.getText("mSoundsOn"), "On");
    EXPECT_EQ(language.getText("mMusicOn"), "On");
    EXPECT_TRUE(language.lineExists("mMusicOn"));
    // The table holds the expanded keys, not the pattern they came from.
    EXPECT_FALSE(language.lineExists("m{Sounds|Music}On"));
}

TEST(LanguageTexts, AddingALanguageAgainReplacesItsTable) {
    Language language;
    language.addLanguage("English", "a: 1\nb: 2\n");
    language.addLanguage("English", "a: 3\n");
    language.setActiveLanguage("English");
    EXPECT_EQ(language.getText("a"), "3");
    // The new table replaces the old one and is not merged into it, so a key missing from the
    // second text is gone.
    EXPECT_FALSE(language.lineExists("b"));
}

TEST(LanguageTexts, LineExistsIsFalseWhileNothingIsLoaded) {
    Language language;
    EXPECT_FALSE(language.lineExists("a"));
    language.setActiveLanguage("English");
    EXPECT_FALSE(language.lineExists("a"));
}

TEST(LanguageTexts, RecommendedFontSize) {
    Language language;
    EXPECT_EQ(language.recommendedFontSize(), 20);
    language.addLanguage("English", "a: 1\n");
    language.setActiveLanguage("English");
    EXPECT_EQ(language.recommendedFontSize(), 20);
    // Replacing the active language's table takes effect without activating it again. The fraction
    // is cut off, not rounded: 24.9 gives 24.
    language.addLanguage("English", "fontSize: 24.9\n");
    EXPECT_EQ(language.recommendedFontSize(), 24);
    language.addLanguage("English", "fontSize: big\n");
    // 20 stands in for a missing line only. A line whose value is not a number gives 0.
    EXPECT_EQ(language.recommendedFontSize(), 0);
}

TEST(LanguageTexts, SharedIsOneInstance) { EXPECT_EQ(&Language::shared(), &Language::shared()); }

TEST(LanguageFiles, LoadLanguageReadsTheFileWhole) {
    auto directory = std::filesystem::temp_directory_path() / "language-test";
    std::filesystem::create_directories(directory);
    auto path = directory / "English.yaml";
    std::ofstream(path) << "fontSize: 20\r\nmPlay: Play\r\n";
    Language language;
    language.loadLanguage("English", path.string());
    language.setActiveLanguage("English");
    EXPECT_EQ(language.getText("mPlay"), "Play");
    EXPECT_EQ(language.recommendedFontSize(), 20);
    std::filesystem::remove_all(directory);
}

class LanguageDevice : public ::testing::Test {
protected:
    platform::headless::HeadlessPlatform headless;
};

TEST_F(LanguageDevice, CodeIsTheFirstPreferredLanguageLowerCased) {
    struct Case {
        Lines preferred;
        const char* tag;
        const char* expected;
    } cases[] = {{{"pt-BR", "en-US"}, "en-US", "pt"}, {{"ZH-Hans"}, "en", "zh"}, {{}, "fr-FR", "fr"}, {{}, "nl", "nl"}};
    // The first preferred language wins, and the tag is used when that list is empty. The part
    // before the hyphen is lower-cased, so "ZH-Hans" becomes "zh" even though the tag says "en".
    for (const auto& c : cases) {
        headless.host().facts.preferredLanguages = c.preferred;
        headless.host().facts.languageTag = c.tag;
        EXPECT_EQ(Language::queryCurrentLanguageCode(), c.expected) << c.tag;
    }
}

TEST(LanguageNames, TableNamesTenLanguages) {
    EXPECT_EQ(Language::names.size(), 10u);
    EXPECT_EQ(Language::names.at("fr"), "French");
    EXPECT_EQ(Language::names.count("nl"), 0u);
}

TEST(LanguageSprites, ActiveLanguageShowsItsPartsAndHidesTheOldOnes) {
    Language language;
    auto sprite = std::make_shared<platform::Sprite>();
    auto english = std::make_shared<platform::Sprite>();
    english->setName("titleLanguageEnglish");
    english->setVisible(false);
    auto russian = std::make_shared<platform::Sprite>();
    russian->setName("titleLanguageRussian");
    russian->setVisible(false);
    sprite->addChild(english);
    sprite->addChild(russian);

    language.setActiveLanguage("English");
    EXPECT_EQ(language.makeTranslatableSprite(sprite), sprite);
    // Both parts start hidden, so making the sprite translatable must itself show the part of the
    // language that is already active.
    EXPECT_TRUE(english->visible());
    EXPECT_FALSE(russian->visible());

    // No second call for the sprite: once registered, it follows later changes of language.
    language.setActiveLanguage("Russian");
    EXPECT_FALSE(english->visible());
    EXPECT_TRUE(russian->visible());
}

TEST(LanguageSprites, RegistryHoldsSpritesWeakly) {
    Language language;
    std::weak_ptr<platform::Sprite> weak;
    {
        auto sprite = std::make_shared<platform::Sprite>();
        weak = sprite;
        language.makeTranslatableSprite(sprite);
    }
    // The sprite's only owner went out of scope above, so a registry that kept it alive would fail
    // here. The next line then changes the language while the registered sprite no longer exists.
    EXPECT_TRUE(weak.expired());
    EXPECT_NO_THROW(language.setActiveLanguage("English"));
}

TEST(LanguageFiles, EveryShippedLanguageFileRecommendsTwenty) {
    const std::string text = platform::files::join(platform::files::applicationDirectory(), "Data/Text");
    for (const char* name : {"English", "Chinese", "Croatian", "Japanese", "Korean", "Portuguese", "Russian"}) {
        SCOPED_TRACE(name);
        Language language;
        const std::string path = platform::files::join(text, std::string(name) + ".yaml");
        ASSERT_TRUE(platform::files::exists(path));
        language.loadLanguage(name, path);
        language.setActiveLanguage(name);
        // Needed beside the next check, because 20 is also what a file without a fontSize line
        // would give.
        EXPECT_TRUE(language.lineExists("fontSize"));
        EXPECT_EQ(language.recommendedFontSize(), 20);
    }
}
