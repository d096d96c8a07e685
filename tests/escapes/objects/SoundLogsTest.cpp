/*
 * Tests an on-screen message log that shows a limited number of lines, newest at the top, while
 * its history keeps all messages. The fixture finds a line's text and copy button by their place
 * among the line's children. Copying is checked through the headless host's clipboard. Pointer
 * events go straight to the button, while the last test asks the stage which object lies under a
 * point.
 */
#include "escapes/objects/SoundLogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/events/TouchEvent.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

class SoundLogsTest : public ::testing::Test {
protected:
    const platform::TextField& textOf(int line) const {
        const auto& sprite = static_cast<const platform::Sprite&>(*log_->getChildAt(line));
        for (const auto& child : sprite.children()) {
            // The first text field among the children is taken as the message. A line without one
            // throws, which fails the test with a clear reason.
            if (auto* text = dynamic_cast<const platform::TextField*>(child.get())) return *text;
        }
        throw std::logic_error("line without text");
    }
    platform::Sprite& copyButtonOf(int line) const {
        auto& sprite = static_cast<platform::Sprite&>(*log_->getChildAt(line));
        // The button is taken to be the line's last child. If another child were added after it,
        // this would return that one, and the static_cast would not notice.
        return static_cast<platform::Sprite&>(*sprite.getChildAt(sprite.numChildren() - 1));
    }

    platform::headless::HeadlessPlatform headless_;
    std::shared_ptr<SoundLogs> log_ = std::make_shared<SoundLogs>();
};

}  // namespace

TEST_F(SoundLogsTest, ShowsTheLatestFourteenNewestFirstAndKeepsTheWholeHistory) {
    std::vector<std::string> added;
    for (int i = 1; i <= 20; ++i) {
        added.push_back("Message." + std::to_string(i));
        log_->add(added.back());
    }
    ASSERT_EQ(log_->numChildren(), SoundLogs::SOUND_LINES);
    EXPECT_EQ(textOf(0).text(), "Message.20");
    // After 20 messages line i shows message 20 - i, so the last of the 14 lines, at index 13,
    // shows Message.7.
    EXPECT_EQ(textOf(SoundLogs::SOUND_LINES - 1).text(), "Message.7");
    // The history is in the order of adding, the reverse of the display.
    EXPECT_EQ(log_->history(), added);
    for (int line = 0; line < SoundLogs::SOUND_LINES; ++line) {
        EXPECT_DOUBLE_EQ(log_->getChildAt(line)->y(), 30.0 * line);
    }
}

TEST_F(SoundLogsTest, MatchedMessagesAreGreenAndOthersWhite) {
    log_->add("Inventory.add.key", true);
    log_->add("Room.door.used.emptyHanded", false);
    EXPECT_EQ(textOf(0).format().color, 0xFFFFFFu);
    EXPECT_EQ(textOf(1).format().color, 0x44FF44u);
    EXPECT_EQ(textOf(0).format().font, "Verdana");
    EXPECT_DOUBLE_EQ(textOf(0).format().size, 12);
    EXPECT_DOUBLE_EQ(textOf(0).x(), 44);
    EXPECT_DOUBLE_EQ(textOf(0).y(), 4);
}

TEST_F(SoundLogsTest, LongMessageReachesBeyondItsDarkBackground) {
    log_->add(std::string(120, 'W'));
    // The text starts at 44, so it must be more than 256 wide to pass 300; wrapping or clipping it
    // to the background would fail here.
    EXPECT_GT(textOf(0).x() + textOf(0).width(), 300);
    EXPECT_DOUBLE_EQ(log_->getChildAt(0)->y(), 0);
}

TEST_F(SoundLogsTest, CopySoundLogPutsTheHistoryOnTheClipboardOneMessageALine) {
    log_->add("First.message");
    log_->add("Second.message", true);
    log_->copySoundLog();
    // Oldest first, with a line break between messages but none after the last.
    EXPECT_EQ(headless_.host().clipboard, "First.message\nSecond.message");
}

TEST_F(SoundLogsTest, CopyButtonCopiesItsLineAndDimsForAMoment) {
    log_->add("First.message");
    log_->add("Second.message");
    auto& button = copyButtonOf(1);
    EXPECT_TRUE(button.buttonMode());
    platform::TouchEvent press(platform::TouchEvent::TOUCH_DOWN, {0, 0});
    button.dispatchEvent(press);
    EXPECT_EQ(headless_.host().clipboard, "First.message");
    EXPECT_DOUBLE_EQ(button.alpha(), 0.5);
    // The button gets its full alpha back after a delay, so the clock has to move before the next
    // check.
    headless_.advance(250);
    EXPECT_DOUBLE_EQ(button.alpha(), 1);
}

TEST_F(SoundLogsTest, LineBrightensWhileThePointerIsOverItsCopyButton) {
    log_->add("Message");
    auto& line = *log_->getChildAt(0);
    auto& button = copyButtonOf(0);
    EXPECT_DOUBLE_EQ(line.alpha(), 0.5);
    platform::TouchEvent over(platform::TouchEvent::POINTER_OVER, {15, 15}, false);
    button.dispatchEvent(over);
    EXPECT_DOUBLE_EQ(line.alpha(), 1);
    // The redrawn shape is read from the recorded fills: around a centre at 15, a radius of 6
    // reaches about 21, past the limit of 20, which a radius of 5 would not pass.
    EXPECT_GT(button.graphics().fills()[1].points[0].x, 15 + 5);  // the dark disc grew to radius 6
    platform::TouchEvent out(platform::TouchEvent::POINTER_OUT, {100, 100}, false);
    button.dispatchEvent(out);
    EXPECT_DOUBLE_EQ(line.alpha(), 0.5);
}

TEST_F(SoundLogsTest, OnlyTheCopyButtonsTakeTaps) {
    headless_.stage().addChild(log_);
    log_->add("Message");
    EXPECT_FALSE(log_->mouseEnabled());
    EXPECT_EQ(headless_.stage().hitTest({15, 15}).get(), &copyButtonOf(0));
    const auto hitOnText = headless_.stage().hitTest({200, 15});
    // The point may hit nothing or something outside the log; what matters is that no part of the
    // log takes it.
    EXPECT_TRUE(hitOnText == nullptr || !log_->contains(hitOnText.get()));
}
