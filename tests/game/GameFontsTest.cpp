// The game's named text renderers: translation, the two looks, shrinking and centring.
#include <gtest/gtest.h>

#include <typeinfo>

#include "export/ExporterSupport.h"
#include "game/GameFonts.h"
#include "language/Language.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

constexpr const char* ALL_FONTS[] = {"feature_big", "feature",     "button_big", "button",
                                     "button_small", "button_mini", "help"};

class GameFontsTest : public ::testing::Test {
protected:
    // Language::shared is one object for the whole process, so the active language is set back
    // before each test. Croatian has no mPlay line, which the test for a missing key relies on.
    void SetUp() override {
        Language::shared().addLanguage("English", "mBack: Back\nmPlay: Play\nfontSize: 20\n");
        Language::shared().addLanguage("Croatian", "mBack: Natrag\nfontSize: 20\n");
        Language::shared().setActiveLanguage("English");
        GameFonts::init();
    }

    // The text field that the font's renderer drew for a document text in a box.
    std::shared_ptr<platform::TextField> draw(const std::string& font, const std::string& text, double width,
                                              double height) {
        // Goes through addText, so the renderer is found by its name as in a real document. The
        // result is null if the drawn child is not a text field.
        auto field = ExporterSupport::addText("Screen", 0, parent_, "caption", text, font, 0, 0, width, height, 0, 0,
                                              "normal", 1, true, false, false);
        return std::dynamic_pointer_cast<platform::TextField>(field->getChildByName("bitmap"));
    }

    // The box is far wider than the texts, so a font that shrinks its text has no need to, and the
    // width is the text's own.
    double naturalWidth(const std::string& font, const std::string& text) {
        return draw(font, text, 100000, 1000)->width();
    }

    platform::headless::HeadlessPlatform headless_;
    platform::Sprite parent_;
};

// An index past the end gives false and reads nothing. dynamic_cast also accepts a kind derived
// from FilterKind.
template <class FilterKind>
bool hasFilter(const platform::DisplayObject& object, size_t at) {
    const auto& filters = object.filters();
    return at < filters.size() && dynamic_cast<const FilterKind*>(filters[at].get()) != nullptr;
}

}  // namespace

TEST_F(GameFontsTest, EveryFontShowsTheLineOfALanguageKeyAndOtherTextsUnchanged) {
    for (const char* font : ALL_FONTS) {
        SCOPED_TRACE(font);
        auto key = draw(font, "mBack", 300, 80);
        // "12" is no key in either language, so it has to come through unchanged.
        auto number = draw(font, "12", 300, 80);
        ASSERT_TRUE(key && number);
        EXPECT_EQ(key->text(), "Back");
        EXPECT_EQ(number->text(), "12");
        EXPECT_FALSE(key->selectable());
    }
}

TEST_F(GameFontsTest, TheLanguageIsLookedUpAtEveryDrawing) {
    // The renderers were registered while English was active, so one that kept its lines from that
    // time would still show "Back".
    Language::shared().setActiveLanguage("Croatian");
    EXPECT_EQ(draw("button", "mBack", 300, 80)->text(), "Natrag");
    // A key the active language lacks is shown as it is.
    EXPECT_EQ(draw("button", "mPlay", 300, 80)->text(), "mPlay");
}

TEST_F(GameFontsTest, EachFontNameHasItsFaceSizeAndColour) {
    // Feature and button agree in all three values; help is the one entry with another face and
    // with black text. Colours are plain RGB without an alpha byte.
    const struct {
        const char* font;
        const char* face;
        double size;
        uint32_t color;
    } cases[] = {
        {"feature_big", "Arial", 32, 0xE6A874}, {"feature", "Arial", 28, 0xE6A874},
        {"button_big", "Arial", 44, 0xE6A874},  {"button", "Arial", 28, 0xE6A874},
        {"button_small", "Arial", 22, 0xE6A874}, {"button_mini", "Arial", 14, 0xE6A874},
        {"help", "Georgia", 30, 0x000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font);
        const auto field = draw(c.font, "mBack", 300, 80);
        EXPECT_EQ(field->format().font, c.face);
        EXPECT_EQ(field->format().size, c.size);
        EXPECT_EQ(field->format().color, c.color);
    }
}

TEST_F(GameFontsTest, GoldenTextsHaveBevelGlowAndShadowInThatOrder) {
    const auto field = draw("button", "mBack", 300, 80);
    // Filters are applied one after another, each to the result of the one before, so the glow
    // surrounds the bevelled letters and the shadow falls from both. The count is asserted because
    // the lines below index the list.
    ASSERT_EQ(field->filters().size(), 3u);
    EXPECT_TRUE(hasFilter<platform::GradientBevelFilter>(*field, 0));
    EXPECT_TRUE(hasFilter<platform::GlowFilter>(*field, 1));
    EXPECT_TRUE(hasFilter<platform::DropShadowFilter>(*field, 2));
    const auto& bevel = static_cast<const platform::GradientBevelFilter&>(*field->filters()[0]);
    EXPECT_EQ(bevel.colors, (std::vector<uint32_t>{0xD0AF71, 0xFFFFA2}));
    EXPECT_EQ(bevel.angleDegrees, 90);
    const auto& shadow = static_cast<const platform::DropShadowFilter&>(*field->filters()[2]);
    EXPECT_EQ(shadow.distance, 3);
    EXPECT_EQ(shadow.strength, 1.5);
}

TEST_F(GameFontsTest, HelpTextHasOneSoftWhiteGlow) {
    const auto field = draw("help", "mBack", 300, 80);
    ASSERT_EQ(field->filters().size(), 1u);
    // Asserted and not just expected, because the static_cast below relies on the kind being
    // right.
    ASSERT_TRUE(hasFilter<platform::GlowFilter>(*field, 0));
    const auto& glow = static_cast<const platform::GlowFilter&>(*field->filters()[0]);
    EXPECT_EQ(glow.color, 0xFFFFFFu);
    EXPECT_EQ(glow.alpha, 0.5);
    EXPECT_EQ(glow.strength, 2);
}

TEST_F(GameFontsTest, GoldenTextTwiceAsWideAsItsBoxIsDrawnAtHalfSizeCentredBothWays) {
    const double natural = naturalWidth("button_big", "mPlay");
    // Half the natural width forces a scale of (natural / 2) / natural = 0.5, and the height is
    // scaled by the same factor, which keeps the letters in proportion. The text then fills the
    // box from x = 0, and its middle lies at 120 / 2 = 60.
    const double boxWidth = natural / 2, boxHeight = 120;
    const auto field = draw("button_big", "mPlay", boxWidth, boxHeight);
    EXPECT_DOUBLE_EQ(field->scaleX(), 0.5);
    EXPECT_DOUBLE_EQ(field->scaleY(), 0.5);
    EXPECT_NEAR(field->width(), boxWidth, 1e-9);
    EXPECT_NEAR(field->x(), 0, 1e-9);
    EXPECT_NEAR(field->y() + field->height() / 2, boxHeight / 2, 1e-9);
}

TEST_F(GameFontsTest, GoldenTextNarrowerThanItsBoxKeepsItsSizeAndIsCentred) {
    const auto field = draw("button", "12", 400, 100);
    // Text is only ever shrunk to fit, not enlarged to fill the box. Its middle lies at half the
    // box, 400 / 2 = 200 across and 100 / 2 = 50 down.
    EXPECT_EQ(field->scaleX(), 1);
    EXPECT_NEAR(field->x() + field->width() / 2, 200, 1e-9);
    EXPECT_NEAR(field->y() + field->height() / 2, 50, 1e-9);
}

TEST_F(GameFontsTest, GoldenTextHigherThanItsBoxIsNotShrunkAndReachesBeyondItAboveAndBelow) {
    // Only the width decides about shrinking. The text is centred on y = 5, half of the height 10,
    // so a text higher than 10 starts at a negative y and ends below the box.
    const auto field = draw("button_big", "12", 400, 10);
    EXPECT_EQ(field->scaleY(), 1);
    EXPECT_LT(field->y(), 0);
    EXPECT_GT(field->y() + field->height(), 10);
}

TEST_F(GameFontsTest, LongHelpTextWrapsAtTheBoxWidthAndIsCentredByItsLines) {
    // Not a language key, so the sentence itself is drawn.
    const std::string text = "Tap the things you see, take what you find, and use it where it fits.";
    const auto field = draw("help", text, 300, 60);
    EXPECT_TRUE(field->wordWrap());
    EXPECT_EQ(field->format().align, platform::TextAlign::Center);
    EXPECT_EQ(field->boxWidth(), 300);
    EXPECT_EQ(field->boxHeight(), 60);
    // The field is as wide as the box, so it needs no shift; the centring across comes from the
    // paragraph alignment.
    EXPECT_EQ(field->x(), 0);
    EXPECT_GT(field->textHeight(), 2 * 30);  // several lines
    EXPECT_DOUBLE_EQ(field->y(), 30 - field->textHeight() / 2);
    EXPECT_LT(field->y(), 0);  // starts above the box's top
}
