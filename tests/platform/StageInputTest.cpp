/*
 * Feeds touches, secondary clicks, pointer moves and keys into a Stage through its inject methods
 * and checks which objects hear the resulting events, and in what order. The pointer tests mostly
 * build a small tree with button(), subscribe a TouchLog and compare its entries with a complete
 * list, so an extra event fails the test just as a missing one does. Keys reach the stage first
 * and then the application, if there is one, and the injection's return value tells whether a
 * listener prevented the default.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/TouchEvent.h"

namespace platform {
namespace {

// The area offsets the drawn shape inside the sprite, while the sprite itself stays at its
// parent's origin. A button with area {100, 0, 50, 50} is therefore hit at x 110 although its own
// x was not set.
SpritePtr button(const std::string& name, Rectangle area) {
    auto sprite = std::make_shared<Sprite>();
    sprite->setName(name);
    sprite->graphics().drawRect(area.x, area.y, area.width, area.height);
    return sprite;
}

// Records "type@name" for every event of the types it listens to.
struct TouchLog {
    std::vector<std::string> entries;
    void listen(DisplayObject& object, std::initializer_list<const char*> types) {
        for (const char* type : types) {
            // The listener keeps a pointer to the log and a reference to the object, so both have
            // to outlive the last event raised in the test.
            object.addEventListener(type, EventListener([this, &object](Event& event) {
                entries.push_back(event.type() + "@" + (object.name().empty() ? "stage" : object.name()));
            }));
        }
    }
};

TEST(StageInputTest, TouchDownGoesToTheHitObjectAndBubblesToTheStage) {
    auto stage = std::make_shared<Stage>(200, 200);
    auto panel = std::static_pointer_cast<Sprite>(stage->addChild(std::make_shared<Sprite>()));
    panel->setName("panel");
    panel->setX(50);
    auto ok = std::static_pointer_cast<Sprite>(panel->addChild(button("ok", {0, 0, 20, 20})));
    TouchLog log;
    log.listen(*stage, {TouchEvent::TOUCH_DOWN});
    log.listen(*panel, {TouchEvent::TOUCH_DOWN});
    Point local;
    EventDispatcher* target = nullptr;
    ok->addEventListener(TouchEvent::TOUCH_DOWN, EventListener([&](Event& event) {
        // The panel sits at x 50 and the button at its origin, so the stage point (55, 7) becomes
        // (5, 7) here.
        local = static_cast<TouchEvent&>(event).localPoint(*ok);
        target = event.target();
        EXPECT_TRUE(event.bubbles());
    }));
    stage->injectTouchDown({55, 7});
    EXPECT_EQ(target, ok.get());
    EXPECT_NEAR(local.x, 5, 1e-9);
    EXPECT_NEAR(local.y, 7, 1e-9);
    // The panel comes before the stage because the event climbs from the target through its
    // parents.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"touchDown@panel", "touchDown@stage"}));
}

TEST(StageInputTest, TouchDownOnNothingGoesToTheStageAlsoWhenNotSharedOwned) {
    // A stage on the stack has no shared_ptr owner, so dispatching to the stage itself must not
    // depend on obtaining one.
    Stage stage(100, 100);
    TouchLog log;
    log.listen(stage, {TouchEvent::TOUCH_DOWN});
    stage.injectTouchDown({5, 5});
    EXPECT_EQ(log.entries, (std::vector<std::string>{"touchDown@stage"}));
}

TEST(StageInputTest, SecondaryClickGoesToTheHitObject) {
    Stage stage(100, 100);
    auto target = stage.addChild(button("target", {0, 0, 50, 50}));
    TouchLog log;
    // Listening for TOUCH_DOWN as well proves that a secondary click does not also raise an
    // ordinary touch.
    log.listen(*target, {TouchEvent::SECONDARY_CLICK, TouchEvent::TOUCH_DOWN});
    stage.injectSecondaryClick({10, 10});
    EXPECT_EQ(log.entries, (std::vector<std::string>{"secondaryClick@target"}));
}

TEST(StageInputTest, MovesAndReleasesAreRaisedOnTheStageOnly) {
    Stage stage(100, 100);
    auto target = stage.addChild(button("target", {0, 0, 50, 50}));
    TouchLog log;
    log.listen(stage, {TouchEvent::POINTER_MOVE, TouchEvent::POINTER_UP});
    // The button lies under both injected points, so its absence from the log shows that these
    // events skip hit testing for their target.
    log.listen(*target, {TouchEvent::POINTER_MOVE, TouchEvent::POINTER_UP});
    stage.injectPointerMove({10, 20});
    EXPECT_EQ(stage.pointerPosition().x, 10);
    EXPECT_EQ(stage.pointerPosition().y, 20);
    stage.injectPointerUp({12, 22});
    EXPECT_EQ(log.entries, (std::vector<std::string>{"pointerMove@stage", "pointerUp@stage"}));
}

TEST(StageInputTest, MovesRaiseOverAndOutOnTheObjectsEnteredAndLeft) {
    Stage stage(200, 100);
    auto left = std::static_pointer_cast<Sprite>(stage.addChild(button("left", {0, 0, 50, 50})));
    auto inner = left->addChild(button("inner", {10, 10, 10, 10}));
    auto right = stage.addChild(button("right", {100, 0, 50, 50}));
    TouchLog log;
    // The casts give the braced list one element type; without them its type could not be deduced
    // from Sprite and Stage pointers.
    for (DisplayObject* object : {static_cast<DisplayObject*>(left.get()), inner.get(), right.get(),
                                  static_cast<DisplayObject*>(&stage)}) {
        log.listen(*object, {TouchEvent::POINTER_OVER, TouchEvent::POINTER_OUT});
    }
    // (5, 5) enters left and (6, 6) changes nothing. (15, 15) lies in inner, which counts as
    // leaving left although inner is its child. (110, 10) enters right, and (190, 90) hits no
    // button, so right is left and nothing is entered.
    for (Point p : {Point{5, 5}, Point{6, 6}, Point{15, 15}, Point{110, 10}, Point{190, 90}}) stage.injectPointerMove(p);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"pointerOver@left", "pointerOut@left", "pointerOver@inner",
                                                     "pointerOut@inner", "pointerOver@right", "pointerOut@right"}));
}

TEST(StageInputTest, ProgrammaticDispatchReachesObjectsThatTakeNoTaps) {
    Stage stage(100, 100);
    auto off = std::static_pointer_cast<Sprite>(stage.addChild(button("off", {0, 0, 50, 50})));
    off->setMouseEnabled(false);
    off->setVisible(false);
    int heard = 0;
    off->addEventListener(TouchEvent::TOUCH_DOWN, EventListener([&](Event&) { ++heard; }));
    stage.injectTouchDown({10, 10});
    EXPECT_EQ(heard, 0);
    // Dispatching straight to the sprite involves no hit test, so being invisible and
    // mouse-disabled does not keep the event away.
    TouchEvent replayed(TouchEvent::TOUCH_DOWN, {10, 10});
    off->dispatchEvent(replayed);
    EXPECT_EQ(heard, 1);
}

TEST(StageInputTest, KeyConsumedOnTheStageDoesNotReachTheApplication) {
    Application app(100, 100);
    Stage& stage = *app.stage();
    int appHeard = 0;
    app.addEventListener(KeyboardEvent::KEY_DOWN, EventListener([&](Event&) { ++appHeard; }));
    // Kept in a variable because the same EventListener has to be passed again to remove it.
    EventListener consume([](Event& event) {
        EXPECT_EQ(static_cast<KeyboardEvent&>(event).keyCode(), KeyboardEvent::BACK);
        event.preventDefault();
    });
    stage.addEventListener(KeyboardEvent::KEY_DOWN, consume);
    EXPECT_TRUE(stage.injectKeyDown(KeyboardEvent::BACK));
    EXPECT_EQ(appHeard, 0);
    stage.removeEventListener(KeyboardEvent::KEY_DOWN, consume);
    // With the consuming listener gone the key travels on to the application, whose listener
    // leaves the default alone, so the result is false.
    EXPECT_FALSE(stage.injectKeyDown(KeyboardEvent::BACK));
    EXPECT_EQ(appHeard, 1);
}

TEST(StageInputTest, KeyConsumedByTheApplicationCountsAsConsumed) {
    Application app(100, 100);
    int keyCode = 0;
    app.addEventListener(KeyboardEvent::KEY_DOWN, EventListener([&](Event& event) {
        keyCode = static_cast<KeyboardEvent&>(event).keyCode();
        event.preventDefault();
    }));
    // The application's preventDefault() comes back through the stage's return value, so the
    // caller need not know who consumed the key.
    EXPECT_TRUE(app.stage()->injectKeyDown(KeyboardEvent::DELETE));
    EXPECT_EQ(keyCode, KeyboardEvent::DELETE);
}

TEST(StageInputTest, KeyWithoutAnApplicationIsOnlyRaisedOnTheStage) {
    Stage stage(100, 100);
    int heard = 0;
    stage.addEventListener(KeyboardEvent::KEY_DOWN, EventListener([&](Event&) { ++heard; }));
    EXPECT_FALSE(stage.injectKeyDown(KeyboardEvent::HOME));
    EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace platform
