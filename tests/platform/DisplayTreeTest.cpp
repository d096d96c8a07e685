/*
 * Exercises the tree of display objects through its public calls: parent links and child order,
 * stage and bubbling events, geometry, and properties read by name. Parents hold their children
 * through shared pointers, while a child knows its parent by a plain pointer that has to be
 * cleared when either side goes. Many tests let a listener change the tree while an event is still
 * being delivered, so the order of link changes and events matters as much as the end result.
 * Geometry is checked with small numbers that can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace platform {
namespace {

SpritePtr namedSprite(const std::string& name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->setName(name);
    return sprite;
}

std::shared_ptr<Shape> box(double x, double y, double width, double height) {
    auto shape = std::make_shared<Shape>();
    // The bounds come from the rectangle drawn here, so tests can predict sizes from the four
    // arguments.
    shape->graphics().beginFill(0xFF0000);
    shape->graphics().drawRect(x, y, width, height);
    return shape;
}

// Records stage events of the objects it watches as "name:type".
struct StageLog {
    std::vector<std::string> entries;
    void watch(DisplayObject& object) {
        for (const char* type : {Event::ADDED_TO_STAGE, Event::REMOVED_FROM_STAGE}) {
            // The listener keeps a pointer to the log and a reference to the object, so both must
            // outlive every dispatch. The name is read when the event arrives, not when the watch
            // starts.
            object.addEventListener(type, EventListener([this, &object, type](Event& event) {
                // If stage events bubbled, a watched parent would also log those of its children
                // under its own name.
                EXPECT_FALSE(event.bubbles());
                entries.push_back(object.name() + ":" + type);
            }));
        }
    }
};

void expectRect(const Rectangle& actual, const Rectangle& expected) {
    // A tolerance is needed because rotation goes through sine and cosine, which give values such
    // as 6e-17 where zero is meant.
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
    EXPECT_NEAR(actual.width, expected.width, 1e-9);
    EXPECT_NEAR(actual.height, expected.height, 1e-9);
}

TEST(DisplayTreeTest, AddChildSetsParentAndOrder) {
    auto parent = namedSprite("parent");
    auto a = namedSprite("a");
    auto b = namedSprite("b");
    parent->addChild(a);
    // Inserting at 0 pushes the child already there to index 1.
    EXPECT_EQ(parent->addChildAt(b, 0), b);
    EXPECT_EQ(a->parent(), parent.get());
    EXPECT_EQ(parent->getChildAt(0), b);
    EXPECT_EQ(parent->getChildIndex(a.get()), 1);
    EXPECT_EQ(parent->getChildByName("a"), a);
    EXPECT_EQ(parent->getChildByName("missing"), nullptr);
}

TEST(DisplayTreeTest, AddingAChildOfAnotherParentMovesIt) {
    auto first = namedSprite("first");
    auto second = namedSprite("second");
    auto child = namedSprite("child");
    first->addChild(child);
    // The child leaves its old parent within this call, so it is never listed by two parents.
    second->addChild(child);
    EXPECT_EQ(first->numChildren(), 0);
    EXPECT_EQ(child->parent(), second.get());
}

TEST(DisplayTreeTest, AddingAnExistingChildAgainMovesItToTheTop) {
    auto parent = namedSprite("parent");
    auto a = parent->addChild(namedSprite("a"));
    auto b = parent->addChild(namedSprite("b"));
    // The child is taken out before it goes in again: a, b becomes b, a, and the count stays at 2.
    parent->addChild(a);
    EXPECT_EQ(parent->numChildren(), 2);
    EXPECT_EQ(parent->getChildAt(1), a);
    parent->addChildAt(a, 0);
    EXPECT_EQ(parent->getChildAt(0), a);
}

TEST(DisplayTreeTest, SetChildIndexMovesBothWays) {
    auto parent = namedSprite("parent");
    for (const char* name : {"a", "b", "c", "d"}) parent->addChild(namedSprite(name));
    auto order = [&] {
        std::string names;
        for (const auto& child : parent->children()) names += child->name();
        return names;
    };
    // The index is the place the child has afterwards, counted without its old slot. Taking a out
    // of abcd leaves bcd, and inserting it at 2 gives bcad. Moving d to 0 then gives dbca.
    parent->setChildIndex(parent->getChildByName("a").get(), 2);
    EXPECT_EQ(order(), "bcad");
    parent->setChildIndex(parent->getChildByName("d").get(), 0);
    EXPECT_EQ(order(), "dbca");
}

TEST(DisplayTreeTest, BadIndicesAndArgumentsThrow) {
    auto parent = namedSprite("parent");
    auto child = parent->addChild(namedSprite("child"));
    auto stranger = namedSprite("stranger");
    EXPECT_THROW(parent->getChildAt(1), std::out_of_range);
    EXPECT_THROW(parent->getChildAt(-1), std::out_of_range);
    EXPECT_THROW(parent->addChildAt(stranger, 3), std::out_of_range);
    EXPECT_THROW(parent->removeChildAt(5), std::out_of_range);
    // An existing child can only move to a slot already in use, so with one child index 1 is out
    // of range.
    EXPECT_THROW(parent->setChildIndex(child.get(), 1), std::out_of_range);
    // Index 0 is valid here, so the error is about the object, which is not a child of this
    // parent.
    EXPECT_THROW(parent->setChildIndex(stranger.get(), 0), std::invalid_argument);
    // The refused insertion must not leave a parent link behind.
    EXPECT_EQ(stranger->parent(), nullptr);
}

TEST(DisplayTreeTest, AddingAnAncestorAsChildIsRefused) {
    auto parent = namedSprite("parent");
    auto child = std::static_pointer_cast<Sprite>(parent->addChild(namedSprite("child")));
    // Accepting this would close a loop, and any walk up the parent chain would then never end.
    // The two also would own each other and never be freed.
    EXPECT_THROW(child->addChild(parent), std::invalid_argument);
    EXPECT_THROW(parent->addChild(parent), std::invalid_argument);
    EXPECT_THROW(parent->addChild(nullptr), std::invalid_argument);
    // None of the refused calls may have changed the link before throwing.
    EXPECT_EQ(parent->parent(), nullptr);
}

TEST(DisplayTreeTest, RemovalClearsParentAndIgnoresStrangers) {
    auto parent = namedSprite("parent");
    auto child = parent->addChild(namedSprite("child"));
    auto stranger = namedSprite("stranger");
    parent->removeChild(stranger);
    EXPECT_EQ(parent->numChildren(), 1);
    child->removeFromParent();
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(parent->numChildren(), 0);
    // With no parent left, a second removal does nothing.
    child->removeFromParent();
    parent->addChild(child);
    EXPECT_EQ(parent->removeChildAt(0), child);
    EXPECT_EQ(child->parent(), nullptr);
}

TEST(DisplayTreeTest, ContainsFindsDescendantsAndItself) {
    auto root = namedSprite("root");
    auto middle = std::static_pointer_cast<Sprite>(root->addChild(namedSprite("middle")));
    auto leaf = middle->addChild(namedSprite("leaf"));
    EXPECT_TRUE(root->contains(leaf.get()));
    // An object counts as contained in itself, which is also what a check against adding a parent
    // to itself needs.
    EXPECT_TRUE(root->contains(root.get()));
    EXPECT_FALSE(middle->contains(root.get()));
    EXPECT_FALSE(root->contains(nullptr));
}

TEST(DisplayTreeTest, StageEventsReachTheWholeSubtreeParentFirst) {
    Stage stage(100, 100);
    auto parent = namedSprite("parent");
    auto child = std::static_pointer_cast<Sprite>(parent->addChild(namedSprite("child")));
    auto grandchild = child->addChild(namedSprite("grandchild"));
    StageLog log;
    // All elements of the braced list must have one type. The casts bring the two sprites to the
    // base type that the grandchild's pointer has already.
    for (DisplayObject* object : {static_cast<DisplayObject*>(parent.get()), static_cast<DisplayObject*>(child.get()),
                                  grandchild.get()}) {
        log.watch(*object);
    }
    stage.addChild(parent);
    EXPECT_EQ(grandchild->stage(), &stage);
    stage.removeChild(parent);
    EXPECT_EQ(grandchild->stage(), nullptr);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"parent:addedToStage", "child:addedToStage",
                                                     "grandchild:addedToStage", "parent:removedFromStage",
                                                     "child:removedFromStage", "grandchild:removedFromStage"}));
}

TEST(DisplayTreeTest, NoStageEventsOffTheStage) {
    auto parent = namedSprite("parent");
    auto child = namedSprite("child");
    StageLog log;
    log.watch(*child);
    parent->addChild(child);
    parent->removeChild(child);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(child->stage(), nullptr);
}

TEST(DisplayTreeTest, TheStageIsItsOwnStage) {
    Stage stage(320, 200);
    EXPECT_EQ(stage.stage(), &stage);
    EXPECT_EQ(stage.stageWidth(), 320);
    EXPECT_EQ(stage.stageHeight(), 200);
}

TEST(DisplayTreeTest, RemovedListenersStillSeeTheStage) {
    Stage stage(100, 100);
    auto child = namedSprite("child");
    stage.addChild(child);
    Stage* seen = nullptr;
    // The event is sent while the child is still linked to the stage, so a listener can use the
    // stage for its cleanup.
    child->addEventListener(Event::REMOVED_FROM_STAGE, EventListener([&](Event&) { seen = child->stage(); }));
    child->removeFromParent();
    EXPECT_EQ(seen, &stage);
}

TEST(DisplayTreeTest, ObjectsDetachingThemselvesWhenLeavingHearItOnce) {
    Stage stage(100, 100);
    auto parent = std::static_pointer_cast<Sprite>(stage.addChild(namedSprite("parent")));
    auto child = parent->addChild(namedSprite("child"));
    StageLog log;
    log.watch(*parent);
    log.watch(*child);
    // The log was attached first, and listeners of equal priority run in the order they were
    // added, so each object is logged before it detaches itself.
    for (const DisplayObjectPtr& object : {DisplayObjectPtr(parent), child}) {
        object->addEventListener(Event::REMOVED_FROM_STAGE,
                                 EventListener([raw = object.get()](Event&) { raw->removeFromParent(); }));
    }
    // While this removal is under way, each listener asks for the same object to be removed again.
    // The nested call must not send a second event, and the links must still end up cleared.
    stage.removeChild(parent);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"parent:removedFromStage", "child:removedFromStage"}));
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(child->stage(), nullptr);
    EXPECT_EQ(stage.numChildren(), 0);
}

TEST(DisplayTreeTest, MovingBetweenParentsOnTheStageLeavesAndJoinsAgain) {
    Stage stage(100, 100);
    auto a = std::static_pointer_cast<Sprite>(stage.addChild(namedSprite("a")));
    auto b = std::static_pointer_cast<Sprite>(stage.addChild(namedSprite("b")));
    auto child = a->addChild(namedSprite("child"));
    StageLog log;
    log.watch(*child);
    // Both parents are on the same stage, yet the move counts as leaving and joining, in that
    // order.
    b->addChild(child);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"child:removedFromStage", "child:addedToStage"}));
    EXPECT_EQ(child->stage(), &stage);
}

TEST(DisplayTreeTest, ListenerRemovingASiblingDuringStageEventsIsSafe) {
    Stage stage(100, 100);
    auto parent = namedSprite("parent");
    auto first = parent->addChild(namedSprite("first"));
    auto second = parent->addChild(namedSprite("second"));
    // The first child hears the event before its sibling, so the sibling is gone by the time its
    // turn would come.
    first->addEventListener(Event::ADDED_TO_STAGE, EventListener([&](Event&) { parent->removeChild(second); }));
    StageLog log;
    log.watch(*second);
    stage.addChild(parent);
    EXPECT_EQ(parent->numChildren(), 1);
    // The sibling gets neither event: it was removed before it was told that it had joined.
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(second->stage(), nullptr);
}

TEST(DisplayTreeTest, ListenerAddingToTheSameParentKeepsTheAnswerValid) {
    Stage stage(100, 100);
    auto child = namedSprite("child");
    child->addEventListener(Event::ADDED_TO_STAGE, EventListener([&](Event&) {
        // Twenty more children go into the same list while the outer call is still running, which
        // can move the list's storage. The outer call must therefore not answer through a
        // reference into that list.
        for (int i = 0; i < 20; ++i) stage.addChild(namedSprite("extra"));
    }));
    DisplayObjectPtr answer = stage.addChild(child);
    EXPECT_EQ(answer, child);
    // One child plus the 20 added by its listener.
    EXPECT_EQ(stage.numChildren(), 21);
}

TEST(DisplayTreeTest, AddedBubblesFromTheNewChildBeforeItJoinsTheStage) {
    Stage stage(100, 100);
    auto parent = namedSprite("parent");
    stage.addChild(parent);
    std::vector<std::string> heard;
    // The stage can only hear this if the new child is linked to its parent before the event is
    // sent, because bubbling follows the parent links.
    stage.addEventListener(Event::ADDED, EventListener([&](Event& event) {
        heard.push_back("stage hears " + static_cast<DisplayObject*>(event.target())->name());
    }));
    auto child = namedSprite("child");
    child->addEventListener(Event::ADDED_TO_STAGE, EventListener([&](Event&) { heard.push_back("child on stage"); }));
    // One call sends two events: first the bubbling one, then the one for joining the stage.
    parent->addChild(child);
    EXPECT_EQ(heard, (std::vector<std::string>{"stage hears child", "child on stage"}));
}

TEST(DisplayTreeTest, RemoveChildrenRemovesEveryChildFromTheStage) {
    Stage stage(100, 100);
    auto parent = std::static_pointer_cast<Sprite>(stage.addChild(namedSprite("parent")));
    auto a = parent->addChild(namedSprite("a"));
    auto b = parent->addChild(namedSprite("b"));
    StageLog log;
    log.watch(*a);
    log.watch(*b);
    parent->removeChildren();
    EXPECT_EQ(parent->numChildren(), 0);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"a:removedFromStage", "b:removedFromStage"}));
}

TEST(DisplayTreeTest, ChildOutlivingItsParentHasNoParent) {
    auto child = namedSprite("child");
    {
        auto parent = namedSprite("parent");
        parent->addChild(child);
    }
    EXPECT_EQ(child->parent(), nullptr);
}

TEST(DisplayTreeTest, ChildOutlivingTheStageHasNoStage) {
    auto child = namedSprite("child");
    {
        // The same for a stage that goes first: the child must lose its parent and with it its way
        // to the stage.
        Stage stage(10, 10);
        stage.addChild(child);
    }
    EXPECT_EQ(child->stage(), nullptr);
    EXPECT_EQ(child->parent(), nullptr);
}

TEST(DisplayTreeTest, LocalMatrixPlacesScalesThenRotates) {
    Sprite sprite;
    sprite.setX(10);
    sprite.setY(20);
    sprite.setScaleX(2);
    sprite.setRotation(90);
    // Scaling takes (1, 0) to (2, 0), the quarter turn to (0, 2) and the position to (10, 22).
    // Turning before scaling would give (10, 21), as only x is scaled.
    Point p = sprite.localMatrix().apply({1, 0});
    EXPECT_NEAR(p.x, 10, 1e-9);
    EXPECT_NEAR(p.y, 22, 1e-9);
}

TEST(DisplayTreeTest, RotationGoesThroughTheVirtualAccessor) {
    // Remembers the value given, but turns by a quarter more.
    struct Skewed : Sprite {
        double given = 0;
        double rotation() const override { return given + 90; }
        void setRotation(double degrees) override { given = degrees; }
    };
    Skewed sprite;
    // Writing 0 stores it in the override, and reading back gives 0 + 90. Code that used the base
    // class's own field would read 0 and leave the point (1, 0) unturned.
    ASSERT_TRUE(sprite.setNumber("rotation", 0));
    double value = -1;
    ASSERT_TRUE(sprite.getNumber("rotation", value));
    EXPECT_EQ(value, 90);
    Point p = sprite.localMatrix().apply({1, 0});
    EXPECT_NEAR(p.x, 0, 1e-9);
    EXPECT_NEAR(p.y, 1, 1e-9);
}

TEST(DisplayTreeTest, LocalAndGlobalPointsGoThroughEveryAncestor) {
    Stage stage(100, 100);
    auto outer = std::static_pointer_cast<Sprite>(stage.addChild(namedSprite("outer")));
    outer->setX(50);
    outer->setScaleX(2);
    outer->setScaleY(2);
    auto inner = outer->addChild(namedSprite("inner"));
    inner->setY(5);
    // From the inside out: y + 5 gives (1, 6), doubling gives (2, 12), and x + 50 gives (52, 12).
    // The way back undoes these steps in reverse.
    Point global = inner->localToGlobal({1, 1});
    EXPECT_NEAR(global.x, 52, 1e-9);
    EXPECT_NEAR(global.y, 12, 1e-9);
    Point local = inner->globalToLocal(global);
    EXPECT_NEAR(local.x, 1, 1e-9);
    EXPECT_NEAR(local.y, 1, 1e-9);
}

TEST(DisplayTreeTest, ScrollRectShowsItsOriginAtTheObjectsOrigin) {
    auto window = namedSprite("window");
    window->setX(100);
    // The content point (30, 40) is shifted to the object's origin, which lies at x 100 in the
    // parent.
    window->setScrollRect(Rectangle{30, 40, 10, 10});
    EXPECT_NEAR(window->localToGlobal({30, 40}).x, 100, 1e-9);
    EXPECT_NEAR(window->localToGlobal({30, 40}).y, 0, 1e-9);
    // The scroll offset is kept out of the local matrix. If it were included, tx would be 100 - 30
    // = 70.
    EXPECT_NEAR(window->localMatrix().tx, 100, 1e-9);
}

TEST(DisplayTreeTest, ScrollRectClipsBounds) {
    auto window = namedSprite("window");
    window->addChild(box(0, 0, 100, 100));
    window->setScrollRect(Rectangle{30, 40, 10, 20});
    // The box is 100 by 100, but only the 10 by 20 window counts, and it starts at the object's
    // origin and not at (30, 40). A null argument asks for bounds in the parent's space.
    expectRect(window->getBounds(nullptr), {0, 0, 10, 20});
    EXPECT_NEAR(window->width(), 10, 1e-9);
}

TEST(DisplayTreeTest, BoundsUniteChildrenAndGraphics) {
    auto sprite = namedSprite("sprite");
    sprite->graphics().drawRect(-10, -10, 5, 5);
    auto child = sprite->addChild(box(0, 0, 10, 10));
    child->setX(20);
    child->setScaleY(3);
    // The drawing covers -10 to -5 both ways, the child x 20 to 30 and y 0 to 30. Together they
    // span -10 to 30, hence 40 by 40.
    expectRect(sprite->localBounds(), {-10, -10, 40, 40});
}

TEST(DisplayTreeTest, GetBoundsInAnotherObjectsSpace) {
    Stage stage(200, 200);
    auto parent = std::static_pointer_cast<Sprite>(stage.addChild(namedSprite("parent")));
    parent->setX(10);
    parent->setY(10);
    auto child = parent->addChild(box(0, 0, 20, 10));
    child->setX(5);
    child->setRotation(90);
    // The quarter turn takes the 20 by 10 box to x -10 to 0 and y 0 to 20, and the position adds 5
    // to x.
    expectRect(child->getBounds(nullptr), {-5, 0, 10, 20});
    // The parent's offset of (10, 10) moves x from -5 to 5 and y from 0 to 10.
    expectRect(child->getBounds(&stage), {5, 10, 10, 20});
    // In the object's own space neither its position nor its rotation applies.
    expectRect(child->getBounds(child.get()), {0, 0, 20, 10});
}

TEST(DisplayTreeTest, WidthAndHeightFollowAndSetTheScale) {
    auto shape = box(0, 0, 50, 20);
    shape->setScaleX(2);
    EXPECT_NEAR(shape->width(), 100, 1e-9);
    // The size is set through the scale: 60 over a content height of 20 gives 3.
    shape->setHeight(60);
    EXPECT_NEAR(shape->scaleY(), 3, 1e-9);
    EXPECT_NEAR(shape->height(), 60, 1e-9);
}

TEST(DisplayTreeTest, SettingTheSizeOfAnEmptyObjectKeepsItsScale) {
    Sprite empty;
    // With a content width of 0 there is no scale that could give 40, so the old one stays instead
    // of becoming infinite.
    empty.setWidth(40);
    EXPECT_EQ(empty.scaleX(), 1);
    EXPECT_EQ(empty.width(), 0);
}

TEST(DisplayTreeTest, TweenablePropertiesReadAndWriteByName) {
    auto shape = box(0, 0, 10, 10);
    struct Case {
        const char* property;
        double value;
    };
    // The cases share one shape and run in this order, so each value is read back before a later
    // case overwrites it. Width comes after scaleX and replaces its 2.
    for (const Case& c : {Case{"x", 3}, Case{"y", 4}, Case{"scaleX", 2}, Case{"scaleY", 0.5}, Case{"rotation", 30},
                          Case{"alpha", 0.25}, Case{"width", 40}, Case{"height", 15}}) {
        ASSERT_TRUE(shape->setNumber(c.property, c.value)) << c.property;
        double read = 0;
        ASSERT_TRUE(shape->getNumber(c.property, read)) << c.property;
        EXPECT_NEAR(read, c.value, 1e-9) << c.property;
    }
    // 40 over a content width of 10 gives 4. The rotation of 30 degrees set earlier does not enter
    // into the width, or the result would differ.
    EXPECT_NEAR(shape->scaleX(), 4, 1e-9);
    EXPECT_NEAR(shape->alpha(), 0.25, 1e-9);
    double ignored = 0;
    // Unknown names are answered with false and do not throw.
    EXPECT_FALSE(shape->getNumber("depth", ignored));
    EXPECT_FALSE(shape->setNumber("depth", 1));
}

TEST(DisplayTreeTest, BubblingEventsClimbTheParentChainAfterTheTarget) {
    auto root = namedSprite("root");
    auto middle = std::static_pointer_cast<Sprite>(root->addChild(namedSprite("middle")));
    auto leaf = middle->addChild(namedSprite("leaf"));
    std::vector<std::string> seen;
    for (const SpritePtr& object : {root, middle, std::static_pointer_cast<Sprite>(leaf)}) {
        // The target stays the leaf all the way up, while the current target is the object whose
        // listeners are running.
        object->addEventListener("tap", EventListener([&seen, raw = object.get(), target = leaf.get()](Event& event) {
            EXPECT_EQ(event.target(), target);
            EXPECT_EQ(event.currentTarget(), raw);
            seen.push_back(raw->name());
        }));
    }
    leaf->dispatchEvent("tap", true);
    EXPECT_EQ(seen, (std::vector<std::string>{"leaf", "middle", "root"}));
    seen.clear();
    leaf->dispatchEvent("tap", false);
    EXPECT_EQ(seen, (std::vector<std::string>{"leaf"}));
}

TEST(DisplayTreeTest, StopPropagationEndsBubblingAfterTheCurrentObject) {
    auto root = namedSprite("root");
    auto middle = std::static_pointer_cast<Sprite>(root->addChild(namedSprite("middle")));
    auto leaf = middle->addChild(namedSprite("leaf"));
    std::vector<std::string> seen;
    middle->addEventListener("tap", EventListener([&](Event& event) {
        seen.push_back("middle1");
        // Stops the climb to the root but not the other listeners of this object, so middle2 still
        // runs.
        event.stopPropagation();
    }));
    middle->addEventListener("tap", EventListener([&](Event&) { seen.push_back("middle2"); }));
    root->addEventListener("tap", EventListener([&](Event&) { seen.push_back("root"); }));
    leaf->dispatchEvent("tap", true);
    EXPECT_EQ(seen, (std::vector<std::string>{"middle1", "middle2"}));
}

TEST(DisplayTreeTest, BubblingFollowsThePathFixedAtTheStart) {
    auto root = namedSprite("root");
    auto leaf = root->addChild(namedSprite("leaf"));
    bool rootHeard = false;
    // Cuts the link to the root before the event gets there. The root hears it all the same,
    // because the path was collected before the first listener ran.
    leaf->addEventListener("tap", EventListener([&](Event&) { leaf->removeFromParent(); }));
    root->addEventListener("tap", EventListener([&](Event&) { rootHeard = true; }));
    leaf->dispatchEvent("tap", true);
    EXPECT_TRUE(rootHeard);
}

TEST(DisplayTreeTest, TargetStaysAliveWhileItsListenersRun) {
    auto parent = namedSprite("parent");
    // A weak pointer observes the child without owning it. After the scope below, the parent holds
    // the only lasting reference.
    std::weak_ptr<DisplayObject> watched;
    {
        auto child = parent->addChild(namedSprite("child"));
        watched = child;
    }
    bool nameReadable = false;
    DisplayObject* raw = watched.lock().get();
    raw->addEventListener("tap", EventListener([&](Event&) {
        // Drops the parent's reference in the middle of the dispatch. Reading the name next is
        // valid only if the dispatch holds a reference of its own.
        parent->removeChildren();
        nameReadable = raw->name() == "child";
    }));
    raw->dispatchEvent("tap", true);
    EXPECT_TRUE(nameReadable);
    // That reference must end with the dispatch, or the child would leak.
    EXPECT_TRUE(watched.expired());
}

TEST(DisplayTreeTest, ObjectsNotHeldBySharedPointersDispatchToo) {
    // Lives on the stack, so no shared pointer owns it. Keeping the target alive must be optional,
    // because a shared pointer to this object cannot be had.
    Sprite sprite;
    int heard = 0;
    sprite.addEventListener("tap", EventListener([&](Event&) { ++heard; }));
    EXPECT_TRUE(sprite.dispatchEvent("tap", true));
    EXPECT_EQ(heard, 1);
}

TEST(DisplayTreeTest, HitAreaKnowsItsOwnerUntilReplaced) {
    auto owner = namedSprite("owner");
    auto first = namedSprite("first");
    auto second = namedSprite("second");
    owner->setHitArea(first);
    EXPECT_EQ(first->hitAreaOwner(), owner.get());
    // Replacing the area must clear the back link of the old one as well as set that of the new
    // one.
    owner->setHitArea(second);
    EXPECT_EQ(first->hitAreaOwner(), nullptr);
    EXPECT_EQ(second->hitAreaOwner(), owner.get());
    owner->setHitArea(nullptr);
    EXPECT_EQ(second->hitAreaOwner(), nullptr);
    EXPECT_EQ(owner->hitArea(), nullptr);
}

TEST(DisplayTreeTest, HitAreaForgetsAnOwnerThatGoes) {
    auto hitArea = namedSprite("area");
    {
        auto owner = namedSprite("owner");
        // The area outlives its owner here, so the owner has to clear the area's plain pointer to
        // it when it is destroyed.
        owner->setHitArea(hitArea);
    }
    EXPECT_EQ(hitArea->hitAreaOwner(), nullptr);
}

TEST(DisplayTreeTest, BitmapBoundsAreItsImage) {
    Bitmap empty;
    expectRect(empty.localBounds(), {0, 0, 0, 0});
    EXPECT_FALSE(empty.hitTestContent({0, 0}));
    Bitmap bitmap(std::make_shared<BitmapData>(30, 20));
    expectRect(bitmap.localBounds(), {0, 0, 30, 20});
    // The right edge is exclusive: for a width of 30, x 29.5 is inside and 30 is outside.
    EXPECT_TRUE(bitmap.hitTestContent({29.5, 0}));
    EXPECT_FALSE(bitmap.hitTestContent({30, 10}));
    EXPECT_FALSE(bitmap.hitTestContent({-0.5, 10}));
}

TEST(DisplayTreeTest, ResizeRaisesResizeOnTheStage) {
    Stage stage(10, 10);
    int resized = 0;
    stage.addEventListener(Event::RESIZE, EventListener([&](Event&) {
        ++resized;
        // The new size is stored before the event is sent, so listeners can lay out with it at
        // once.
        EXPECT_EQ(stage.stageWidth(), 640);
    }));
    stage.resize(640, 480);
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(stage.stageHeight(), 480);
}

}  // namespace
}  // namespace platform
