/*
 * Checks where a HintMarker places itself and when it does so again. The marker goes to the centre
 * of its target's hit area, or of the target itself if it has none, as the frontmost child of the
 * target's parent. Writing enabled through setEnabled repeats that placement and fades the marker,
 * while a state change made through a Room leaves the position as it was.
 */
#include "escapes/HintMarker.h"

#include <gtest/gtest.h>

#include "tests/fixtures/FixtureMain.h"
#include "escapes/Room.h"
#include "platform/headless/HeadlessPlatform.h"
#include "util/Transition.h"

namespace {

class HintMarkerTest : public ::testing::Test {
protected:
    // The fade test needs transitions that take time, as it looks at alpha both at the start and
    // after 550 ms.
    void SetUp() override { Transition::enabled = true; }

    // A 40 x 20 target at (100, 60).
    static platform::SpritePtr box() {
        auto target = std::make_shared<platform::Sprite>();
        target->graphics().beginFill(0xFFFFFF);
        target->graphics().drawRect(0, 0, 40, 20);
        target->setX(100);
        target->setY(60);
        return target;
    }

    platform::headless::HeadlessPlatform headless_;
    std::shared_ptr<FixtureMain> main_ = std::make_shared<FixtureMain>();
};

}  // namespace

TEST_F(HintMarkerTest, StartsHiddenWithoutTapsOrDocument) {
    auto marker = HintMarker::create(box());
    EXPECT_EQ(marker->name(), "#marker");
    EXPECT_FALSE(marker->enabled());
    EXPECT_FALSE(marker->visible());
    EXPECT_FALSE(marker->mouseEnabled());
    EXPECT_FALSE(marker->mouseChildren());
    EXPECT_TRUE(marker->documentName.empty());
}

TEST_F(HintMarkerTest, SitsAtTheCentreOfTheTargetsHitAreaFrontmostInItsParent) {
    auto marker = HintMarker::create(main_->door);
    // door_area: 220 x 320 at (140, 190).
    EXPECT_DOUBLE_EQ(marker->x(), 250);
    // The centre is 140 + 220 / 2 = 250 across and 190 + 320 / 2 = 350 down.
    EXPECT_DOUBLE_EQ(marker->y(), 350);
    EXPECT_EQ(marker->parent(), main_.get());
    EXPECT_EQ(main_->getChildIndex(marker.get()), main_->numChildren() - 1);
}

TEST_F(HintMarkerTest, SitsAtTheCentreOfATargetWithoutHitArea) {
    auto parent = std::make_shared<platform::Sprite>();
    auto target = box();
    parent->addChild(target);
    // A sibling in front of the target, so that the marker's last place shows it goes in front of
    // all children and not merely above its target.
    parent->addChild(std::make_shared<platform::Sprite>());
    auto marker = HintMarker::create(target);
    EXPECT_DOUBLE_EQ(marker->x(), 120);
    EXPECT_DOUBLE_EQ(marker->y(), 70);
    EXPECT_EQ(parent->getChildAt(parent->numChildren() - 1), marker);
}

TEST_F(HintMarkerTest, TargetWithoutParentLeavesTheMarkerUnplacedInTheTree) {
    auto marker = HintMarker::create(box());
    EXPECT_EQ(marker->parent(), nullptr);
}

TEST_F(HintMarkerTest, WritingEnabledFadesAndPlacesTheMarkerAgain) {
    auto first = std::make_shared<platform::Sprite>();
    auto second = std::make_shared<platform::Sprite>();
    auto target = box();
    first->addChild(target);
    auto marker = HintMarker::create(target);
    // Adding the target to another parent takes it out of the first. The marker doesn't follow by
    // itself; the write of enabled below moves it, to x = 300 + 40 / 2 = 320.
    second->addChild(target);
    target->setX(300);
    marker->setEnabled(true);
    EXPECT_EQ(marker->parent(), second.get());
    EXPECT_DOUBLE_EQ(marker->x(), 320);
    EXPECT_TRUE(marker->visible());
    EXPECT_DOUBLE_EQ(marker->alpha(), 0);
    headless_.advance(550);
    EXPECT_DOUBLE_EQ(marker->alpha(), 1);
    second->removeChild(target);
    // Switching off places the marker again too: the target has no parent now, so the marker
    // leaves the tree.
    marker->setEnabled(false);
    EXPECT_EQ(marker->parent(), nullptr);
}

TEST_F(HintMarkerTest, TheRoomsStateChangeLeavesThePlaceAlone) {
    Room room(nullptr, 1);
    auto first = std::make_shared<platform::Sprite>();
    auto target = box();
    first->addChild(target);
    auto marker = HintMarker::create(target);
    target->setX(300);
    room.changeEnabledState(marker, true);
    EXPECT_TRUE(marker->enabled());
    // Still 100 + 20 from the creation; a new placement would have given 320.
    EXPECT_DOUBLE_EQ(marker->x(), 120);
}
