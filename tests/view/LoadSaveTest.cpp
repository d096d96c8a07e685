/*
 * Checks the dialog that asks whether to load or reset a stored game. Callbacks given to the
 * dialog write down their name and whether the dialog was still on the menu layer when they ran,
 * so the order of closing and calling shows in the recorded text. The remaining tests cover empty
 * callbacks and the dialog's look.
 */
#include "view/LoadSave.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "content/layouts/LoadSaveScreen.h"

namespace {

class LoadSaveTest : public DialogTest, public ::testing::Test {
protected:
    // Opens a dialog whose callbacks note their name and whether the dialog was still shown.
    std::shared_ptr<LoadSave> openRecording() {
        // The callbacks read dialog_ only when they run, so it can be set after the dialog has
        // been built, as long as that is before a button is pressed.
        auto dialog = std::make_shared<LoadSave>(
            menu_, [this] { calls_.push_back(shownNow() ? "load over dialog" : "load"); },
            [this] { calls_.push_back(shownNow() ? "reset over dialog" : "reset"); });
        dialog_ = dialog->screen();
        menu_->viewMenu()->addChild(dialog->view());
        return dialog;
    }

    // The null check covers the time before the first dialog has been opened.
    bool shownNow() const { return dialog_ && onMenuLayer(dialog_); }

    std::shared_ptr<platform::Sprite> dialog_;
    std::vector<std::string> calls_;
};

TEST_F(LoadSaveTest, EachButtonClosesTheDialogBeforeItsCallback) {
    struct {
        const char* button;
        std::vector<std::string> calls;
    } cases[] = {{"load", {"load"}}, {"reset", {"reset"}}, {"back", {}}};
    // A callback run too early would record \"load over dialog\" and fail against \"load\". Back
    // has no callback, so its list stays empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        calls_.clear();
        auto dialog = openRecording();
        const auto& screen = *dialog->screen();
        const std::string button = c.button;
        press(button == "load" ? screen.loadButton : button == "reset" ? screen.resetButton : screen.backButton);
        EXPECT_FALSE(onMenuLayer(dialog->screen()));
        EXPECT_EQ(calls_, c.calls);
    }
}

TEST_F(LoadSaveTest, WithoutCallbacksEveryButtonOnlyCloses) {
    for (int button = 0; button < 3; ++button) {
        SCOPED_TRACE(button);
        // Calling an empty std::function throws std::bad_function_call, so this passes only if the
        // dialog leaves empty callbacks alone.
        auto dialog = open<LoadSave>(std::function<void()>{}, std::function<void()>{});
        const auto& screen = *dialog->screen();
        press(button == 0 ? screen.loadButton : button == 1 ? screen.resetButton : screen.backButton);
        EXPECT_FALSE(onMenuLayer(dialog->screen()));
    }
}

TEST_F(LoadSaveTest, ShowsItsFeedbackLineInTheGuidesBubble) {
    auto dialog = open<LoadSave>(std::function<void()>{}, std::function<void()>{});
    EXPECT_EQ(bubbleLine(*dialog->screen()), feedback("feeedbackLoadSave"));
    ASSERT_TRUE(bubbleOf(*dialog->screen()));
    EXPECT_FALSE(bubbleOf(*dialog->screen())->tapToContinue());
    EXPECT_EQ(dialog->screen()->name(), "LoadSaveScreen");
    // 128 / 255 is about 0.502, so the views beneath show half through the background.
    EXPECT_NEAR(dialog->screen()->background->alpha(), 128.0 / 255, 1e-3);
}

}  // namespace
