/*
 * Drives the hint panel as a player would: it opens a pane, presses buttons through hit testing
 * and reads back the texts shown. Page counts and step texts are static tables indexed by level,
 * so the fixture fills them and sets the stage before it builds the panel. The remaining tests
 * check which language frames are visible, that a rating pays once, and that the panel fits and
 * draws its text at several screen sizes.
 */
#include "services/GameHintsScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "export/ExporterTextField.h"
#include "platform/Snapshot.h"
#include "platform/display/Stage.h"
#include "platform/headless/HeadlessPlatform.h"
#include "services/AdManager.h"
#include "services/GameHintsSaver.h"

namespace {

constexpr int LEVEL_TWO = 2;      // 10 steps on 4 pages
constexpr int NO_PAGES = 3;       // a level whose page count is 0
constexpr int SECRET_LEVEL = 16;  // 24 steps on 8 pages

std::vector<std::string> stepsOf(int level, int count) {
    std::vector<std::string> steps;
    // Each text names its level and step, so a wrong page or a page of another level shows up in
    // the comparison.
    for (int step = 1; step <= count; ++step) steps.push_back("L" + std::to_string(level) + " step " + std::to_string(step));
    return steps;
}

// The cast is unchecked, so only fields that really are an ExporterTextField may be passed.
std::string textOf(const InteractiveSpritePtr& field) { return static_cast<ExporterTextField&>(*field).text(); }

class GameHintsScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        AdManager::stage = platform_.application().stage();
        AdManager::hints_type = 1;
        // Entry level - 1 belongs to a level. Levels not set below have one page and no steps.
        std::vector<int> numbers(GameHintsSaver::HINT_LEVELS, 1);
        std::vector<std::vector<std::string>> texts(GameHintsSaver::HINT_LEVELS);
        numbers[LEVEL_TWO - 1] = 4;
        texts[LEVEL_TWO - 1] = stepsOf(LEVEL_TWO, 10);
        // This level has two steps but a page count of 0, so paging must cope with the count and
        // not rely on the texts.
        numbers[NO_PAGES - 1] = 0;
        texts[NO_PAGES - 1] = stepsOf(NO_PAGES, 2);
        numbers[SECRET_LEVEL - 1] = 8;
        texts[SECRET_LEVEL - 1] = stepsOf(SECRET_LEVEL, 24);
        GameHintsScreen::setNumbers(numbers);
        GameHintsScreen::setTexts(texts);
        // The panel is built last because it needs the stage. It is also declared after platform_,
        // so it is destroyed before the platform.
        panel_ = std::make_shared<GameHintsScreen>();
    }
    void TearDown() override { AdManager::stage.reset(); }

    // A real press at the centre of the object, through hit testing.
    void press(const InteractiveSpritePtr& object) {
        const platform::Rectangle bounds = object->getBounds(&platform_.stage());
        const platform::Point centre{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
        const auto hit = platform_.stage().hitTest(centre);
        // The hit may be a child of the button, so contains is used instead of comparing pointers.
        // A failed ASSERT leaves only press, not the calling test.
        ASSERT_TRUE(object->contains(hit.get())) << object->name() << " is not what a press at its centre hits";
        // Touching down is enough to trigger the buttons; no release is sent.
        platform_.stage().injectTouchDown(centre);
    }

    // The page title and the three steps shown.
    std::vector<std::string> page() const {
        const auto& dialog = *panel_->dialog();
        std::vector<std::string> shown{textOf(dialog.hints_mc_title_txt)};
        for (const auto& field : dialog.hints_mc_txtCollection) shown.push_back(textOf(field));
        return shown;
    }

    platform::headless::HeadlessPlatform platform_;
    // Laid out for the stage of the test.
    std::shared_ptr<GameHintsScreen> panel_;
};

TEST_F(GameHintsScreenTest, PagesShowThreeStepsAndWrapAround) {
    panel_->showHints(LEVEL_TWO);
    using Page = std::vector<std::string>;
    EXPECT_EQ(page(), (Page{"1", "L2 step 1", "L2 step 2", "L2 step 3"}));
    const auto& dialog = *panel_->dialog();
    press(dialog.hints_mc_prev_btn);
    // Page p starts at step 3 * p - 2, so page 4 starts at step 10. With ten steps the other two
    // fields must be emptied, or they would keep the text of page 1.
    EXPECT_EQ(page(), (Page{"4", "L2 step 10", "", ""}));
    press(dialog.hints_mc_next_btn);
    EXPECT_EQ(page(), (Page{"1", "L2 step 1", "L2 step 2", "L2 step 3"}));
    press(dialog.hints_mc_next_btn);
    EXPECT_EQ(page(), (Page{"2", "L2 step 4", "L2 step 5", "L2 step 6"}));
}

TEST_F(GameHintsScreenTest, PageSurvivesClosingUntilTheNextLevelStarts) {
    panel_->showHints(LEVEL_TWO);
    press(panel_->dialog()->hints_mc_next_btn);
    press(panel_->dialog()->hints_mc_next_btn);
    press(panel_->dialog()->close_btn);
    EXPECT_EQ(panel_->parent(), nullptr);
    panel_->showHints(LEVEL_TWO);
    EXPECT_EQ(page()[0], "3");
    // Closing keeps the page, so without this call the next level would open on page 3 instead of
    // page 1.
    panel_->reset();
    panel_->showHints(SECRET_LEVEL);
    EXPECT_EQ(page(), (std::vector<std::string>{"1", "L16 step 1", "L16 step 2", "L16 step 3"}));
}

TEST_F(GameHintsScreenTest, LevelsWithoutPagesOrTablesStayOnOnePage) {
    // Besides the level with a count of 0, these are numbers outside 1 to 16, for which the tables
    // have no entry.
    for (int level : {NO_PAGES, 0, 17, 666}) {
        SCOPED_TRACE(level);
        panel_->reset();
        panel_->showHints(level);
        press(panel_->dialog()->hints_mc_next_btn);
        EXPECT_EQ(page()[0], "1");
        press(panel_->dialog()->hints_mc_prev_btn);
        EXPECT_EQ(page()[0], "1");
    }
    // The last level tried was 666, and its step field is empty rather than showing text from
    // another level.
    EXPECT_EQ(page()[1], "");
}

TEST_F(GameHintsScreenTest, ResizedWindowLaysThePanelOutAgain) {
    panel_->showHints(LEVEL_TWO);
    // The shorter side is now 768, so the dialog is 768 / 1.5 = 512 high and 768 wide, which
    // leaves (1024 - 768) / 2 = 128 on the left and (768 - 512) / 2 = 128 above.
    platform_.stage().resize(1024, 768);
    const platform::Rectangle dialog = panel_->dialog()->getBounds(&platform_.stage());
    EXPECT_DOUBLE_EQ(dialog.x, 128);
    EXPECT_DOUBLE_EQ(dialog.y, 128);
    EXPECT_DOUBLE_EQ(dialog.width, 768);
    EXPECT_DOUBLE_EQ(dialog.height, 512);
    // This point is near the far corner, outside the dialog, so it shows that the area behind the
    // dialog was resized as well.
    EXPECT_TRUE(panel_->contains(platform_.stage().hitTest({1020, 764}).get()));
}

TEST_F(GameHintsScreenTest, PanelIsModalAndShowsOnePaneAtATime) {
    auto under = std::make_shared<InteractiveSprite>();
    under->graphics().beginFill(0xFF0000);
    // The sprite covers the whole stage and would take the presses if the panel let any through.
    under->graphics().drawRect(0, 0, 1280, 720);
    platform_.stage().addChild(under);

    panel_->showNoHints();
    const auto& dialog = *panel_->dialog();
    EXPECT_EQ(platform_.stage().getChildAt(platform_.stage().numChildren() - 1).get(), panel_.get());
    EXPECT_TRUE(dialog.no_hints_mc->visible());
    EXPECT_FALSE(dialog.hints_mc->visible());
    // The first point lies outside the dialog and the second in its middle; both must land on the
    // panel.
    for (const platform::Point point : {platform::Point{5, 5}, platform::Point{640, 360}}) {
        EXPECT_TRUE(panel_->contains(platform_.stage().hitTest(point).get())) << point.x << "," << point.y;
    }
    panel_->showHints(LEVEL_TWO);
    EXPECT_FALSE(dialog.no_hints_mc->visible());
    EXPECT_TRUE(dialog.hints_mc->visible());
}

struct FrameCase {
    const char* tag;
    int hintsType;
    size_t rateFrame;
    size_t messageFrame;
};

TEST_F(GameHintsScreenTest, FramesFollowTheDevicesLanguage) {
    const FrameCase cases[] = {
        {"en-US", 1, 1, 1}, {"zh-HK", 0, 1, 1}, {"zh-CN", 0, 2, 2}, {"zh-CN", 1, 2, 3}, {"zh-TW", 1, 2, 3},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + std::to_string(c.hintsType));
        platform_.host().facts.languageTag = c.tag;
        AdManager::hints_type = c.hintsType;
        // The fixture's panel was built before the language was set, so each row builds its own.
        const GameHintsScreen panel;
        auto shownFrame = [](const std::vector<InteractiveSpritePtr>& frames) {
            size_t shown = 0;
            for (size_t i = 0; i < frames.size(); ++i) {
                // Frames count from 1. The result is 0 when none is visible and 99 when more than
                // one is, so either mistake fails the comparison.
                if (frames[i]->visible()) shown = shown ? 99 : i + 1;
            }
            return shown;
        };
        const auto& dialog = *panel.dialog();
        EXPECT_EQ(shownFrame(dialog.hints_mc_rate_btn_frameCollection), c.rateFrame);
        EXPECT_EQ(shownFrame(dialog.no_hints_mc_rate_btn_frameCollection), c.rateFrame);
        EXPECT_EQ(shownFrame(dialog.no_hints_mc_msg_mc_frameCollection), c.messageFrame);
    }
}

TEST_F(GameHintsScreenTest, RatingFromTheNoHintsPaneGrantsOneCreditOnce) {
    AdManager::ratebox_id = "air.av.mistgable";
    GameHintsSaver& saver = GameHintsSaver::instance();
    // The saver is one shared instance, so the test compares with the credits found here instead
    // of a fixed number.
    const int credits = saver.totalHints();
    panel_->showNoHints();
    press(panel_->dialog()->no_hints_mc_rate_btn);
    press(panel_->dialog()->no_hints_mc_rate_btn);
    EXPECT_EQ(saver.totalHints(), credits + 1);
    EXPECT_TRUE(panel_->dialog()->no_hints_mc->visible());
    panel_->showHints(LEVEL_TWO);
    press(panel_->dialog()->hints_mc_rate_btn);
    EXPECT_EQ(saver.totalHints(), credits + 1);
    // Each of the three presses opens the store page, although only the first one pays.
    ASSERT_EQ(platform_.host().openedLinks.size(), 3u);
    EXPECT_TRUE(platform_.host().openedLinks[2].ends_with("details?id=air.av.mistgable"));
}

// Counts the pixels of dark ink (well below the light dialog) in a stage rectangle of a rendering.
int inkIn(const platform::BitmapData& image, const platform::Rectangle& area) {
    int ink = 0;
    for (int y = int(area.y); y < int(area.y + area.height); ++y) {
        for (int x = int(area.x); x < int(area.x + area.width); ++x) {
            const uint32_t pixel = image.getPixel32(x, y);
            const int brightness = ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF);
            // The sum runs from 0 for black to 765 for white, with alpha ignored. A grey of 0x60
            // per channel gives 288 and counts as ink; 0x64 gives 300 and does not.
            ink += brightness < 300 ? 1 : 0;
        }
    }
    return ink;
}

struct ScreenSize {
    int width, height;
};

// Every button of both panes lies on the screen, and Chinese steps are drawn glyph by glyph.
TEST(GameHintsScreenLayoutTest, PanelFitsAndShowsItsTextOnEveryScreen) {
    for (const ScreenSize size : {ScreenSize{1280, 720}, ScreenSize{1024, 768}, ScreenSize{2560, 720}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        platform::headless::HeadlessPlatform headless(size.width, size.height);
        AdManager::stage = headless.application().stage();
        GameHintsScreen::setNumbers(std::vector<int>(GameHintsSaver::HINT_LEVELS, 1));
        GameHintsScreen::setTexts(std::vector<std::vector<std::string>>(GameHintsSaver::HINT_LEVELS,
                                                                         {"一一一一一一", "露露露露露露", ""}));
        auto panel = std::make_shared<GameHintsScreen>();
        panel->showHints(1);
        const auto& dialog = *panel->dialog();
        const double shorter = std::min(size.width, size.height);
        const platform::Rectangle box = dialog.getBounds(&headless.stage());
        // On 1280x720 the dialog is 480 high, on 1024x768 it is 512, and on 2560x720 it is 480
        // again, because the shorter side decides.
        EXPECT_NEAR(box.height, shorter * 2 / 3, 1);
        EXPECT_NEAR(box.x + box.width / 2, size.width / 2.0, 1);
        // The button of the other pane is measured too, although that pane is hidden while hints
        // are shown.
        for (const auto& part : {dialog.close_btn, dialog.hints_mc_prev_btn, dialog.hints_mc_next_btn,
                                 dialog.hints_mc_rate_btn, dialog.no_hints_mc_rate_btn}) {
            const platform::Rectangle bounds = part->getBounds(&headless.stage());
            EXPECT_GE(bounds.x, 0) << part->name();
            EXPECT_LE(bounds.x + bounds.width, size.width) << part->name();
            EXPECT_GE(bounds.y, 0) << part->name();
            EXPECT_LE(bounds.y + bounds.height, size.height) << part->name();
        }

        const auto image = platform::renderToBitmapData(headless.stage(), size.width, size.height);
        ASSERT_NE(image, nullptr);
        // Boxes for missing glyphs would look alike; real glyphs differ by their strokes.
        const int fewStrokes = inkIn(*image, dialog.hints_mc_txt1->getBounds(&headless.stage()));
        const int manyStrokes = inkIn(*image, dialog.hints_mc_txt2->getBounds(&headless.stage()));
        EXPECT_GT(fewStrokes, 0);
        // The second character has many more strokes than the first, and both lines hold six
        // characters, so the ink must differ clearly.
        EXPECT_GT(manyStrokes, 2 * fewStrokes);
        // The third step is empty, so no ink here shows that the field's own background is not
        // counted in the two figures above.
        EXPECT_EQ(inkIn(*image, dialog.hints_mc_txt3->getBounds(&headless.stage())), 0);
        // The platform ends with each pass of the loop, so the static pointer is cleared before
        // that.
        AdManager::stage.reset();
    }
}

}  // namespace
