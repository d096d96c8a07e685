/*
 * Checks where the guide's bubble stands and when it is placed again. The one test hangs a bubble
 * in a dialog on the menu layer, then moves it by hand, runs frames and resizes the stage to see
 * which of these brings it back to the corner.
 */
#include "view/FeedbackBubble.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/Configuration.h"
#include "escapes/Actor.h"
#include "menu/ShellTestSupport.h"

namespace {

class FeedbackBubbleTest : public shell_test::ShellTest {};

TEST_F(FeedbackBubbleTest, GuideBubbleSitsInTheBottomRightCornerAndMovesOnlyWhenTheScreenChanges) {
    auto menu = startMenu();
    auto dialog = std::make_shared<platform::Sprite>();
    menu->viewMenu()->addChild(dialog);
    auto bubble = FeedbackBubble::showActor("A line");
    EXPECT_EQ(bubble->line(), "A line");
    EXPECT_FALSE(bubble->tapToContinue());
    dialog->addChild(bubble);
    // The corner is worked out anew at each call and in the dialog's own coordinates, the ones the
    // bubble's x and y are in.
    auto expectCornered = [&] {
        const platform::Point corner =
            dialog->globalToLocal({double(Configuration::screenWidth), double(Configuration::screenHeight)});
        EXPECT_NEAR(bubble->x(), corner.x - bubble->width(), 1e-6);
        EXPECT_NEAR(bubble->y(), corner.y - Configuration::actorHeight, 1e-6);
    };
    expectCornered();
    // Any x away from the corner will do: were the bubble placed again on every frame, the 5 would
    // be lost.
    bubble->setX(5);
    headless.runFrame();
    EXPECT_EQ(bubble->x(), 5);
    headless.stage().resize(800, 600);
    headless.runFrame();
    expectCornered();
}

}  // namespace
