/*
 * Checks what a newly built InventoryView contains: the order, places, sizes and start states of
 * its objects, and the two collections that give access to the slot highlights. A table of
 * expected rows is compared with allObjects and with the child list in one pass, so both must hold
 * the same objects in the same order.
 */
#include "escapes/objects/InventoryView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The row's place in the table is the expected index. There is no x, since each object is expected
// at 0.
struct ObjectRow {
    std::string name;
    double y;
    bool shown;
    double width, height;
};

}  // namespace

TEST(InventoryViewTest, CreatesItsObjectsInOrderWithTheirPlacesAndPictures) {
    auto view = std::make_shared<InventoryView>();
    EXPECT_EQ(view->name(), "InventoryView");
    EXPECT_TRUE(view->sharedSprites().empty());
    EXPECT_EQ(view->packageBacking, nullptr);
    // Highlights run from slot 6 down to slot 1, with the backgrounds before container and the
    // foregrounds after it.
    const std::vector<ObjectRow> rows = {
        {"background", 0, true, 100, 720},
        {"selectedItemBackground6", 534, false, 100, 85},
        {"selectedItemBackground5", 453, false, 100, 85},
        {"selectedItemBackground4", 369, false, 100, 85},
        {"selectedItemBackground3", 285, false, 100, 85},
        {"selectedItemBackground2", 202, false, 100, 85},
        {"selectedItemBackground1", 119, false, 100, 85},
        {"container", 0, true, 0, 0},
        {"selectedItemForeground6", 536, false, 100, 84},
        {"selectedItemForeground5", 453, false, 100, 84},
        {"selectedItemForeground4", 370, false, 100, 84},
        {"selectedItemForeground3", 287, false, 100, 84},
        {"selectedItemForeground2", 203, false, 100, 84},
        {"selectedItemForeground1", 120, false, 100, 84},
    };
    // Fatal on purpose, because the loop below indexes allObjects by row number.
    ASSERT_EQ(view->allObjects.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& object = view->allObjects[i];
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(object->name(), rows[i].name);
        EXPECT_EQ(object->index, static_cast<int>(i));
        EXPECT_EQ(view->getChildAt(static_cast<int>(i)), object);
        EXPECT_DOUBLE_EQ(object->x(), 0);
        EXPECT_DOUBLE_EQ(object->y(), rows[i].y);
        EXPECT_EQ(object->enabled(), rows[i].shown);
        EXPECT_DOUBLE_EQ(object->width(), rows[i].width);
        EXPECT_DOUBLE_EQ(object->height(), rows[i].height);
        EXPECT_FALSE(object->isCorrect);
    }
}

TEST(InventoryViewTest, CollectionsListTheHighlightsInSlotOrder) {
    auto view = std::make_shared<InventoryView>();
    ASSERT_EQ(view->selectedItemBackgroundCollection.size(), 6u);
    ASSERT_EQ(view->selectedItemForegroundCollection.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        // The collections run the other way from allObjects: selectedItemBackground1 is at 0 here
        // but at 6 there.
        EXPECT_EQ(view->selectedItemBackgroundCollection[i]->name(), "selectedItemBackground" + std::to_string(i + 1));
        EXPECT_EQ(view->selectedItemForegroundCollection[i]->name(), "selectedItemForeground" + std::to_string(i + 1));
        EXPECT_FALSE(view->selectedItemForegroundCollection[i]->mouseEnabled());
    }
}
