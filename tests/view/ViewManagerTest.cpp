/*
 * Checks what a view adds to its buttons: the click sound, the brightening filter and the action,
 * in that order of effects on a press. It also covers the actions that open new views or chain
 * several steps, and how long a view lives. The fixture puts one TestView on the menu layer above
 * what startMenu leaves there, so the expected counts of views and children include both.
 */
#include "view/ViewManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "menu/ShellTestSupport.h"
#include "platform/SoundLibrary.h"
#include "platform/events/TouchEvent.h"

namespace {

using platform::TouchEvent;
using shell_test::press;

// A view with one button on a plain document.
class TestView : public ViewManager {
public:
    // The tagged constructor delegates here, so every TestView adds exactly one to built.
    explicit TestView(std::shared_ptr<IMenuRoot> menu) : ViewManager(menu) {
        auto document = std::make_shared<platform::Sprite>();
        button = std::make_shared<platform::Sprite>();
        document->addChild(button);
        setView(document);
        ++built;
    }
    TestView(std::shared_ptr<IMenuRoot> menu, std::string tag) : TestView(menu) { this->tag = std::move(tag); }

    using ViewManager::actionAddNewViewMenu;
    using ViewManager::registerArea;
    using ViewManager::registerButton;
    using ViewManager::removeMyView;

    std::shared_ptr<platform::Sprite> button;
    std::string tag;
    // Static, so it carries over from test to test until the fixture sets it back.
    static inline int built = 0;
};

class ViewManagerTest : public shell_test::ShellTest {
protected:
    ViewManagerTest() {
        // Reset before the fixture's own view is made, so every test body starts with built at 1.
        TestView::built = 0;
        menu = startMenu();
        view = std::make_shared<TestView>(menu);
        menu->viewMenu()->addChild(view->view());
        // Drops whatever the menu played while starting, so timesPlayed counts only the test's own
        // presses.
        headless.audio().played.clear();
    }


    std::shared_ptr<Menu> menu;
    std::shared_ptr<TestView> view;
};

TEST_F(ViewManagerTest, PressPlaysTheClickThenRunsTheActionThenBrightens) {
    std::vector<std::string> seen;
    // The action notes what it finds while running: one click already played shows that the sound
    // comes first, and "unfiltered" shows that the highlight was cleared before the action.
    view->registerButton(view->button, [&] {
        seen.push_back("action after " + std::to_string(timesPlayed("Menu_ButtonClick")) + " click");
        seen.push_back(view->button->filters().empty() ? "unfiltered" : "filtered");
    });
    // The button starts highlighted, since otherwise "unfiltered" in the action would prove
    // nothing.
    view->button->setFilters({ViewManager::lightenFilter()});
    press(*view->button);
    EXPECT_EQ(seen, (std::vector<std::string>{"action after 1 click", "unfiltered"}));
    ASSERT_EQ(view->button->filters().size(), 1u);
    // Smart pointers compare by identity, so lightenFilter has to hand out the same object on each
    // call.
    EXPECT_EQ(view->button->filters()[0], ViewManager::lightenFilter());
}

TEST_F(ViewManagerTest, SilentSoundGroupPlaysNoClickButTheActionRuns) {
    platform::SoundLibrary::shared().setGroupVolume(Configuration::soundGroup, 0);
    int actions = 0;
    view->registerButton(view->button, [&] { ++actions; });
    press(*view->button);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(timesPlayed("Menu_ButtonClick"), 0);
}

TEST_F(ViewManagerTest, ButtonRegisteredTwiceClicksTwiceAndRunsBothActionsInOrder) {
    std::vector<int> order;
    view->registerButton(view->button, [&] { order.push_back(1); });
    // Registering adds to the earlier registration and does not replace it. Doing it again to
    // change an action would run both and click twice.
    view->registerButton(view->button, [&] { order.push_back(2); });
    press(*view->button);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(timesPlayed("Menu_ButtonClick"), 2);
}

TEST_F(ViewManagerTest, HoverBrightensAndLeavingClearsButAnAreaNeverBrightens) {
    auto area = std::make_shared<platform::Sprite>();
    view->view()->addChild(area);
    view->registerButton(view->button);
    view->registerArea(area);
    // Both targets get the same kind of event, so the difference in filters comes from how they
    // were registered.
    for (auto* target : {view->button.get(), area.get()}) {
        platform::Event over(TouchEvent::POINTER_OVER);
        target->dispatchEvent(over);
    }
    EXPECT_EQ(view->button->filters().size(), 1u);
    EXPECT_TRUE(area->filters().empty());
    press(*area);
    EXPECT_TRUE(area->filters().empty());
    // An area still clicks when pressed; it only lacks the highlight.
    EXPECT_EQ(timesPlayed("Menu_ButtonClick"), 1);
    platform::Event out(TouchEvent::POINTER_OUT);
    view->button->dispatchEvent(out);
    EXPECT_TRUE(view->button->filters().empty());
}

TEST_F(ViewManagerTest, LightenFilterScalesColoursByOneAndAHalfPlusFifteen) {
    const auto& m = ViewManager::lightenFilter()->matrix;
    // Each row holds four factors and an offset. A colour value of 100 becomes 100 * 1.5 + 15 =
    // 165, and the last row leaves alpha as it is.
    const std::array<double, 20> expected{1.5, 0, 0, 0, 15, 0, 1.5, 0, 0, 15, 0, 0, 1.5, 0, 15, 0, 0, 0, 1, 0};
    EXPECT_EQ(m, expected);
}

TEST_F(ViewManagerTest, AddNewViewActionOpensANewViewOnEveryPress) {
    view->registerButton(view->button, view->actionAddNewViewMenu<TestView>());
    press(*view->button);
    press(*view->button);
    // The fixture's view plus one for each press makes 3.
    EXPECT_EQ(TestView::built, 3);
    // One child from startMenu, the fixture's view and the two new ones make 4.
    EXPECT_EQ(menu->viewMenu()->numChildren(), 4);
}

TEST_F(ViewManagerTest, AddNewViewActionHandsOnOneExtraArgumentAndRefusesTwoWhenCalled) {
    auto one = view->actionAddNewViewMenu<TestView>(std::string("tagged"));
    one();
    EXPECT_EQ(TestView::built, 2);
    // Two extra arguments compile although TestView has no such constructor. The error comes only
    // when the action is called, so just the call stands inside the try.
    auto two = view->actionAddNewViewMenu<TestView>(1, 2);
    try {
        two();
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Missing constructor with that many arguments?");
    }
}

TEST_F(ViewManagerTest, ActionMultipleRunsEveryActionInOrderEvenAfterTheViewTookItselfOff) {
    std::vector<int> order;
    // A raw pointer, because a shared one captured in the button's action would keep the view
    // alive through its own button.
    TestView* shown = view.get();
    // The empty action in the middle must be skipped, and the last one must run although the first
    // has taken the view off.
    view->registerButton(view->button, ViewManager::actionMultiple({[shown] { shown->removeMyView(); }, {},
                                                                     [&] { order.push_back(2); }}));
    // Kept separately, because the way to the button through the fixture's view ends with the
    // reset below.
    auto button = view->button;
    view.reset();
    press(*button);
    EXPECT_EQ(order, std::vector<int>{2});
    EXPECT_EQ(menu->viewMenu()->numChildren(), 1);
}

TEST_F(ViewManagerTest, ShownViewLivesWhileItsDocumentIsOnTheStageAndGoesAfter) {
    std::weak_ptr<TestView> watched = view;
    view.reset();
    // The fixture's reference is gone, so surviving this frame shows that being on the stage is
    // enough to keep the view.
    headless.runFrame();
    ASSERT_FALSE(watched.expired());
    watched.lock()->removeMyView();
    headless.runFrame();
    EXPECT_TRUE(watched.expired());
}

}  // namespace
