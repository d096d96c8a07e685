/*
 * Checks how a TextField measures, wraps, sizes and draws its text. Expected sizes are mostly
 * relations between measurements, such as two lines being twice as high as one, so they do not
 * hard-code the metrics of a font. The helpers widthOf() and heightOf() supply those reference
 * values from a fresh field without wrapping. Where a box and its text meet, 4 pixels of gutter
 * per axis separate their sizes.
 */
#include "platform/display/TextField.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TextFormat formatOf(std::string font, double size, bool bold = false) {
    TextFormat format;
    format.font = std::move(font);
    format.size = size;
    format.bold = bold;
    return format;
}

// Uses a new field on every call, so no box size, wrapping or format carries over from the field
// under test.
double widthOf(const std::string& text, const TextFormat& format = {}) {
    TextField field;
    field.setFormat(format);
    field.setText(text);
    return field.textWidth();
}

double heightOf(const std::string& text, const TextFormat& format = {}) {
    TextField field;
    field.setFormat(format);
    field.setText(text);
    return field.textHeight();
}

// Counts pixels whose top byte exceeds 0x80. The comparison yields 0 or 1, which is added to the
// sum, so faint edge pixels do not count as ink.
int inkedPixels(const BitmapData& image) {
    int inked = 0;
    for (uint32_t pixel : image.pixels()) inked += (pixel >> 24) > 0x80;
    return inked;
}

TEST(TextFieldTest, AutoSizeFitsTheBoxToTheTextWithGutters) {
    TextField field;
    field.setX(50);
    field.setAutoSize(TextAutoSize::Left);
    field.setText("Hello");
    EXPECT_GT(field.textWidth(), 0);
    EXPECT_DOUBLE_EQ(field.boxWidth(), field.textWidth() + 4);
    EXPECT_DOUBLE_EQ(field.boxHeight(), field.textHeight() + 4);
    EXPECT_DOUBLE_EQ(field.x(), 50);
    EXPECT_DOUBLE_EQ(field.localBounds().width, field.boxWidth());
}

TEST(TextFieldTest, AutoSizeKeepsItsNamedSideInPlace) {
    struct Case {
        TextAutoSize mode;
        double anchor;  // 0 left edge, 0.5 middle, 1 right edge
    };
    for (const Case& c : {Case{TextAutoSize::Left, 0}, Case{TextAutoSize::Center, 0.5}, Case{TextAutoSize::Right, 1}}) {
        TextField field;
        field.setX(200);
        field.setAutoSize(c.mode);
        field.setText("Hi");
        // The anchor turns the mode into the point that must not move. For Center it is x plus
        // half the width, so when the text widens the box by 10, x has to drop by 5.
        double before = field.x() + field.boxWidth() * c.anchor;
        field.setText("Hi there, a longer line");
        EXPECT_NEAR(field.x() + field.boxWidth() * c.anchor, before, 1e-9) << static_cast<int>(c.mode);
    }
}

TEST(TextFieldTest, WithoutAutoSizeTheBoxStays) {
    TextField field;
    field.setBoxSize(30, 20);
    field.setText("A text much wider than thirty pixels");
    EXPECT_DOUBLE_EQ(field.boxWidth(), 30);
    EXPECT_DOUBLE_EQ(field.boxHeight(), 20);
    // The text may be measured wider than the box; without auto size or wrapping the box neither
    // grows nor limits the measurement.
    EXPECT_GT(field.textWidth(), 30);
}

TEST(TextFieldTest, WordWrapBreaksAtTheBoxAndAutoSizeGrowsOnlyTheHeight) {
    TextField field;
    field.setBoxSize(100, 10);
    field.setWordWrap(true);
    field.setAutoSize(TextAutoSize::Left);
    field.setText("The quick brown fox jumps over the lazy dog again and again");
    double lineHeight = heightOf("The");
    // 96 is the box width of 100 less the gutters. Wrapping fixes the width, so auto size is left
    // with the height, which grows from 10 to the text height plus 4.
    EXPECT_LE(field.textWidth(), 96);
    EXPECT_GE(field.textHeight(), 3 * lineHeight);
    EXPECT_DOUBLE_EQ(field.boxWidth(), 100);
    EXPECT_DOUBLE_EQ(field.boxHeight(), field.textHeight() + 4);
}

TEST(TextFieldTest, WordWiderThanTheLineIsCut) {
    TextField field;
    field.setBoxSize(40, 100);
    field.setWordWrap(true);
    field.setText("Supercalifragilistic");
    // The word offers no blank to break at, so it can stay within 40 - 4 = 36 pixels only by being
    // split inside, which gives at least two lines.
    EXPECT_LE(field.textWidth(), 36);
    EXPECT_GE(field.textHeight(), 2 * heightOf("S"));
}

TEST(TextFieldTest, MeasurementGrowsWithTextSizeAndWeight) {
    EXPECT_LT(widthOf("a"), widthOf("ab"));
    EXPECT_LT(widthOf("ab"), widthOf("abc"));
    EXPECT_LT(widthOf("Word", formatOf("Arial", 12)), widthOf("Word", formatOf("Arial", 24)));
    EXPECT_LT(heightOf("Word", formatOf("Arial", 12)), heightOf("Word", formatOf("Arial", 24)));
    EXPECT_LT(widthOf("Word", formatOf("Arial", 20)), widthOf("Word", formatOf("Arial", 20, true)));
}

TEST(TextFieldTest, EveryLineBreakStartsALineAndLeadingSpacesThem) {
    double one = heightOf("a");
    EXPECT_GT(one, 0);
    // "\r\n" has to count as one break; taken as two it would measure three lines like "a\n\nb"
    // below.
    for (const std::string text : {"a\nb", "a\r\nb", "a\rb"}) EXPECT_DOUBLE_EQ(heightOf(text), 2 * one) << text;
    EXPECT_DOUBLE_EQ(heightOf("a\n\nb"), 3 * one);
    TextFormat spaced;
    spaced.leading = 5;
    // Leading is added between lines and not after the last: three lines have two gaps, 2 * 5 =
    // 10.
    EXPECT_DOUBLE_EQ(heightOf("a\nb\nc", spaced), 3 * one + 10);
    // The widest line decides the width, not the last one or the sum.
    EXPECT_DOUBLE_EQ(widthOf("ab\nabcd"), widthOf("abcd"));
}

TEST(TextFieldTest, EmptyTextMeasuresNothing) {
    EXPECT_DOUBLE_EQ(widthOf(""), 0);
    EXPECT_DOUBLE_EQ(heightOf(""), 0);
}

TEST(TextFieldTest, FontNamesPickTheirStandInFaces) {
    const std::string sample = "Sphinx of black quartz";
    EXPECT_NE(widthOf(sample, formatOf("Arial", 16)), widthOf(sample, formatOf("Georgia", 16)));
    EXPECT_NE(widthOf(sample, formatOf("Arial", 16)), widthOf(sample, formatOf("Verdana", 16)));
    // An unknown font name measures like Verdana. The checks above show that Arial differs from
    // Verdana, so this equality is not just all names sharing one face.
    EXPECT_DOUBLE_EQ(widthOf(sample, formatOf("NoSuchFont", 16)), widthOf(sample, formatOf("Verdana", 16)));
}

TEST(TextFieldTest, ChineseJapaneseAndKoreanTextIsMeasuredAndDrawn) {
    for (const std::string text : {"你好世界", "こんにちは", "안녕하세요", "Mix 混合 text"}) {
        TextField field;
        TextFormat format = formatOf("Arial", 20);
        field.setFormat(format);
        field.setAutoSize(TextAutoSize::Left);
        field.setText(text);
        // The width bound catches characters that measure as nothing, and the ink count below
        // catches those that have a width but leave no pixels.
        EXPECT_GT(field.textWidth(), 3 * 10) << text;
        auto image = field.rasterize();
        ASSERT_NE(image, nullptr);
        EXPECT_GT(inkedPixels(*image), 20) << text;
    }
}

TEST(TextFieldTest, ChineseTextWrapsBetweenCharacters) {
    TextField field;
    field.setFormat(formatOf("Arial", 20));
    field.setBoxSize(70, 100);
    field.setWordWrap(true);
    // The sentence has no blanks, so reaching three lines within 70 - 4 = 66 pixels requires
    // breaks between characters.
    field.setText("这是一个没有空格的长句子");
    EXPECT_LE(field.textWidth(), 66);
    EXPECT_GE(field.textHeight(), 3 * heightOf("这", formatOf("Arial", 20)));
}

TEST(TextFieldTest, RasterIsKeptUntilSomethingShownChanges) {
    TextField field;
    field.setText("Same");
    auto first = field.rasterize();
    // Compares pointers, not pixels: an unchanged field hands back the same image, and a change of
    // text or background must produce another one.
    EXPECT_EQ(field.rasterize(), first);
    field.setText("Other");
    auto second = field.rasterize();
    EXPECT_NE(second, first);
    field.setBackground(true);
    EXPECT_NE(field.rasterize(), second);
    // The argument scales the raster: the box, whose size was not set, is 100 wide and becomes 200
    // pixels.
    EXPECT_EQ(field.rasterize(2)->width(), 200);
}

TEST(TextFieldTest, ItsBoxIsItsContentForHitTesting) {
    TextField field;
    field.setBoxSize(40, 10);
    // No text is set, so the box alone takes the hit. Its right edge is exclusive: 39 is inside a
    // width of 40, and 40 is outside.
    EXPECT_TRUE(field.hitTestContent({39, 9}));
    EXPECT_FALSE(field.hitTestContent({40, 5}));
    EXPECT_FALSE(field.hitTestContent({-1, 5}));
}

}  // namespace
}  // namespace platform
