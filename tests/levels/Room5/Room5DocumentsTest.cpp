/*
 * Makes each document of level 5 on its own and compares it with the expected tables: object names
 * in creation order, shared names, collections, start states, alphas and image pivots. No room is
 * built and no clock runs, so what is read is the state straight after construction. The order and
 * the collections are checked separately because they differ: an object's index comes from when it
 * was created, its place in a collection from its number.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/levels/Room5/Room5Door.h"
#include "content/levels/Room5/Room5Items.h"
#include "content/levels/Room5/Room5Main.h"
#include "content/levels/Room5/Room5Paper.h"
#include "content/levels/Room5/Room5Statue.h"
#include "content/levels/Room5/Room5StatueBase.h"
#include "content/levels/Room5/Room5Tomb.h"
#include "content/levels/Room5/Room5TombOpen.h"
#include "levels/LevelTestSupport.h"

namespace {

using level_test::makeDocument;
using level_test::Names;
using escapes_test::namesOf;

// The replay stores these indices: a moved object breaks every stored stream.
TEST(Room5DocumentsTest, EveryDocumentHoldsItsObjectsInCreationOrder) {
    // Unlike a plain count, the full list pins every index, since an object's position in it is
    // its index.
    struct Case {
        std::shared_ptr<IDocument> document;
        Names objects;
        // The names in objects that are shared with another scene, again in creation order.
        Names shared;
    };
    // An _area object takes an index of its own: in the main view statue_area is 8 and statue is
    // 9. It can stand before its partner, as there, or after it, as with paper and paper_area in
    // the door scene. Room5Items lists nothing as shared although it also has a candle, a paper
    // and a handle.
    const Case cases[] = {
        {makeDocument<Room5Items>(),
         {"candle", "paper", "handle", "pick", "screwdriver", "circle", "keyPart2", "keyPart1", "key"},
         {}},
        {makeDocument<Room5Main>(),
         {"background", "handle", "coverOpen", "skeleton", "openDoor", "paper", "tombTopOpen", "candle",
          "statue_area", "statue", "tomb_area", "tomb", "door_area", "door"},
         {"handle", "coverOpen", "skeleton", "openDoor", "paper", "tombTopOpen", "candle"}},
        {makeDocument<Room5Door>(),
         {"background", "openDoor", "closedDoor_area", "closedDoor", "paper", "paper_area", "candle", "candle_area",
          "diamond", "diamond_area"},
         {"openDoor", "paper", "candle"}},
        {makeDocument<Room5Paper>(), {"keyMap", "keyMapLit"}, {}},
        {makeDocument<Room5Statue>(),
         {"background", "keyPart2", "keyPart2_area", "coverOpen", "base_area", "base", "skeleton", "pick",
          "pick_area"},
         {"coverOpen", "skeleton"}},
        {makeDocument<Room5StatueBase>(),
         {"background", "greenShield1", "greenShield2", "greenShield3", "redShield1", "redShield2", "redShield3",
          "blueShield1", "blueShield2", "blueShield3", "coverClosed", "breakCover_area", "breakCover", "boxDoorOpen",
          "keyPart1", "keyPart1_area", "marker"},
         {}},
        {makeDocument<Room5Tomb>(),
         {"background", "tombTopOpen", "handle", "handle_area", "key", "key_area", "bottom_area", "bottom"},
         {"tombTopOpen", "handle"}},
        {makeDocument<Room5TombOpen>(),
         {"background", "placeCircle_area", "placeCircle", "circle", "button4_area", "button4", "button3_area",
          "button3", "button2_area", "button2", "button1_area", "button1"},
         {}},
    };
    for (const Case& c : cases) level_test::expectObjectsNamedInCreationOrder(*c.document, c.objects, c.shared);
}

TEST(Room5DocumentsTest, CollectionsRunByNumberWhateverTheCreationOrder) {
    const auto items = makeDocument<Room5Items>();
    // keyPart2 is created before keyPart1, at index 6 against 7, yet comes second in the
    // collection.
    EXPECT_EQ(namesOf(items->keyPartCollection), (Names{"keyPart1", "keyPart2"}));
    const auto tombOpen = makeDocument<Room5TombOpen>();
    EXPECT_EQ(namesOf(tombOpen->buttonCollection), (Names{"button1", "button2", "button3", "button4"}));
    // The buttons are created from 4 down to 1, so button1 opens the collection but is the last of
    // the document's 12 objects.
    EXPECT_EQ(tombOpen->button1->index, 11);
    const auto base = makeDocument<Room5StatueBase>();
    EXPECT_EQ(namesOf(base->redShieldCollection), (Names{"redShield1", "redShield2", "redShield3"}));
    // A document collects just the parts it holds itself: the base has the first and the statue
    // the second, so neither collection has two entries.
    EXPECT_EQ(namesOf(base->keyPartCollection), (Names{"keyPart1"}));
    EXPECT_EQ(namesOf(makeDocument<Room5Statue>()->keyPartCollection), (Names{"keyPart2"}));
}

TEST(Room5DocumentsTest, StartStatesAndAlphasFollowTheTables) {
    struct Case {
        InteractiveSpritePtr object;
        // Whether the object is enabled at the start. The alpha is independent of it: the marker
        // starts hidden but keeps 115 / 255, about 0.451, for when it is shown.
        bool shown;
        double alpha;
    };
    const auto main = makeDocument<Room5Main>();
    const auto door = makeDocument<Room5Door>();
    const auto base = makeDocument<Room5StatueBase>();
    const auto tombOpen = makeDocument<Room5TombOpen>();
    // The document made inside the last row is a temporary that is released once this array is
    // built. The loop therefore takes the scene's name from the object and not from its document.
    const Case cases[] = {
        {main->paper, true, 196.0 / 255},     {main->candle, true, 250.0 / 255}, {main->openDoor, false, 1},
        {door->paper, true, 196.0 / 255},     {door->diamond, true, 171.0 / 255}, {base->marker, false, 115.0 / 255},
        {base->keyPart1, false, 1},           {tombOpen->circle, false, 1},      {tombOpen->button1, false, 1},
        {makeDocument<Room5Paper>()->keyMapLit, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object->documentName + "." + c.object->name());
        EXPECT_EQ(c.object->enabled(), c.shown);
        EXPECT_NEAR(c.object->startAlpha(), c.alpha, 1e-9);
    }
    // The cover hides the shields but lets taps through to them.
    EXPECT_FALSE(base->coverClosed->buttonMode());
    // The hotspot that takes the tool has its own hit area, so the cover above it does not need to
    // react to presses.
    EXPECT_TRUE(base->breakCover->hitArea());
}

// A moved shield lands with its image's pivot on the slot's origin.
TEST(Room5DocumentsTest, EveryShieldTurnsAboutThePivotOfTheImageItShows) {
    const auto base = makeDocument<Room5StatueBase>();
    struct Case {
        InteractiveSpritePtr shield;
        double pivotX, pivotY;
    };
    // The three pivots, (61, 64), (59, 84) and (63, 63), occur once in each set but not under the
    // same numbers: greenShield1, redShield2 and blueShield2 share the first one. The pivot goes
    // with the image, so it cannot be worked out from the shield's number.
    const Case cases[] = {
        {base->greenShield1, 61, 64}, {base->greenShield2, 59, 84}, {base->greenShield3, 63, 63},
        {base->redShield1, 63, 63},   {base->redShield2, 61, 64},   {base->redShield3, 59, 84},
        {base->blueShield1, 59, 84},  {base->blueShield2, 61, 64},  {base->blueShield3, 63, 63},
        {base->marker, 64, 82},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shield->name());
        // The picture is shifted by minus the pivot, which puts the pivot on the sprite's own
        // origin: greenShield1 has its bitmap at (-61, -64). Shields can then trade places by
        // trading coordinates, whatever the size of their images.
        const auto bitmap = c.shield->getChildByName("bitmap");
        // Ends the test before a missing bitmap would be dereferenced.
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->x(), -c.pivotX);
        EXPECT_EQ(bitmap->y(), -c.pivotY);
    }
    // The circle is rotated in play, and rotation happens about the sprite's origin, so its
    // picture is shifted in the same way.
    EXPECT_EQ(makeDocument<Room5TombOpen>()->circle->getChildByName("bitmap")->x(), -90);
}

}  // namespace
