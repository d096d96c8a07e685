#include "view/Help.h"

#include <gtest/gtest.h>

#include "HelpScreen.h"
#include "menu/ShellTestSupport.h"
#include "platform/events/TouchEvent.h"

namespace {

using shell_test::press;

class HelpTest : public shell_test::ShellTest {};

TEST_F(HelpTest, BackUncoversTheViewBeneath) {
    auto menu = startMenu();
    auto beneath = std::make_shared<platform::Sprite>();
    menu->viewMenu()->addChild(beneath);
    auto help = std::make_shared<Help>(menu);
    menu->viewMenu()->addChild(help->view());
    press(*help->screen()->backButton);
    const auto& layer = *menu->viewMenu();
    EXPECT_EQ(layer.getChildAt(layer.numChildren() - 1), beneath);
    EXPECT_EQ(help->view()->parent(), nullptr);
}

TEST_F(HelpTest, MoreGamesOpensThePublishersPage) {
    auto menu = startMenu();
    auto help = std::make_shared<Help>(menu);
    menu->viewMenu()->addChild(help->view());
    press(*help->screen()->walkthroughsButton);
    EXPECT_EQ(headless.host().openedLinks.size(), 1u);
}

TEST_F(HelpTest, PageShowsTheExplanationAndBothButtons) {
    auto menu = startMenu();
    Help help(menu);
    const auto& screen = *help.screen();
    EXPECT_EQ(screen.name(), "HelpScreen");
    EXPECT_EQ(screen.allObjects.size(), 9u);
    for (const auto& object : screen.allObjects) EXPECT_TRUE(object->enabled()) << object->name();
}

}  // namespace
