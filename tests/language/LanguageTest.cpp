#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "language/Language.h"
#include "platform/Files.h"
#include "platform/display/Sprite.h"
#include "platform/headless/HeadlessPlatform.h"

using Lines = std::vector<std::string>;

TEST(LanguageReader, TrimsKeysAndStripsQuotesKeepingColonsAndHashes) {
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
        ASSERT_TRUE(map.count(c.key)) << c.data;
        EXPECT_EQ(map.at(c.key), c.value) << c.data;
    }
}

TEST(LanguageReader, SkipsCommentsEmptyKeysAndLinesWithoutColon) {
    auto map = Language::parseSimpleYAML("# a: 1\n   # b: 2\n\n: 3\n   \nno colon here\nc: 4\n");
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(map.at("c"), "4");
}

TEST(LanguageReader, NonBreakingSpaceIsNotTrimmed) {
    auto map = Language::parseSimpleYAML("a: \xC2\xA0x");
    EXPECT_EQ(map.at("a"), "\xC2\xA0x");
}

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
    EXPECT_FALSE(Language::linesMatch("a{b|c}", "a"));
}

TEST(LanguageTexts, ErrorTextsInLookupOrder) {
    Language language;
    EXPECT_EQ(language.getText("mPlay"), "[ERROR] Language not set.");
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
    EXPECT_FALSE(language.lineExists("m{Sounds|Music}On"));
}

TEST(LanguageTexts, AddingALanguageAgainReplacesItsTable) {
    Language language;
    language.addLanguage("English", "a: 1\nb: 2\n");
    language.addLanguage("English", "a: 3\n");
    language.setActiveLanguage("English");
    EXPECT_EQ(language.getText("a"), "3");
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
    language.addLanguage("English", "fontSize: 24.9\n");
    EXPECT_EQ(language.recommendedFontSize(), 24);
    language.addLanguage("English", "fontSize: big\n");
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
    EXPECT_TRUE(english->visible());
    EXPECT_FALSE(russian->visible());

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
        EXPECT_TRUE(language.lineExists("fontSize"));
        EXPECT_EQ(language.recommendedFontSize(), 20);
    }
}
