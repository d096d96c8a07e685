/*
 * Checks the help page: its two buttons, the objects it is made of and the fit of its text in each
 * language that has a text file. The button tests put the page on the menu layer and press; the
 * others only build it and read its screen.
 */
#include "view/Help.h"

#include <gtest/gtest.h>

#include "content/layouts/HelpScreen.h"
#include "language/Language.h"
#include "menu/ShellTestSupport.h"
#include "platform/display/TextField.h"
#include "platform/events/TouchEvent.h"
#include "platform/Files.h"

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
    // The sprite put on before the page must be on top again, so Back takes off the page alone.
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

TEST_F(HelpTest, TheWholeHelpTextFitsItsBoxInEveryLanguage) {
    auto menu = startMenu();
    for (const auto& [code, name] : Language::names) {
        const std::string path = platform::files::join(content_test::dataDirectory(), "Text/" + name + ".yaml");
        if (!platform::files::exists(path)) continue;  // a language the game has no texts of yet
        SCOPED_TRACE(name);
        // The language is loaded and made active before the page is built, so that the new page is
        // laid out with that language's text.
        Language::shared().loadLanguage(name, path);
        Language::shared().setActiveLanguage(name);
        Help help(menu);
        const auto& screen = *help.screen();
        // The next line takes child 0 as the text, so the box must hold exactly one child.
        ASSERT_EQ(screen.help->numChildren(), 1u);
        const auto text = std::dynamic_pointer_cast<platform::TextField>(screen.help->getChildAt(0));
        ASSERT_TRUE(text);
        // Centred by its height, a text higher than its box would start above it.
        EXPECT_GE(text->y(), 0);
        // Together with the check above, this catches an overflow at either end: a text 340 high
        // centred in a box of 300 would run from -20 to 320.
        EXPECT_LE(text->y() + text->textHeight(), text->boxHeight());
    }
    // The shared Language object outlives the test, so English is put back for the tests that run
    // after it.
    Language::shared().setActiveLanguage("English");
}

}  // namespace
