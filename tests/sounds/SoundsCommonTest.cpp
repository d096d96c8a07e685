/*
 * Looks up game messages in the common sound table and compares the sounds it answers with,
 * including two messages that have none.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Trace.h"
#include "platform/headless/HeadlessPlatform.h"
#include "sounds/SoundsCommon.h"

namespace {

using Sounds = std::vector<std::string>;

TEST(SoundsCommonTest, AnswersTheCommonMessagesWithTheirSounds) {
    platform::headless::HeadlessPlatform headless;
    // This sink drops whatever is traced while the table is built; the empty one set afterwards
    // keeps it from staying in place for later tests.
    platform::setTraceSink([](const std::string&) {});
    SoundsCommon table;
    platform::setTraceSink({});
    struct Case {
        const char* message;
        Sounds sounds;
    };
    for (const Case& c : {Case{"Inventory.deselect.key", {"Common_ItemSelect"}},
                          Case{"Room4Main.diamond.hide", {"Common_DiamondPickup"}},
                          Case{"Room4Chest.ruby.hide", {"Common_DiamondPickup"}},
                          Case{"Room6Main.diamond2.hide", {"Common_DiamondPickup"}},
                          Case{"Inventory.swap.key.note", {"Common_ItemSelect"}},
                          Case{"Inventory.add.key", {"Common_PickUpItem", "Common_PickUpItem2"}},
                          Case{"room.exit.roomFinished", {"Common_LevelComplete"}},
                          Case{"Inventory.select.key", {"Common_ItemSelect"}}}) {
        const Sounds* sounds = table.match(c.message);
        // A message without sounds gives a null pointer, so this must stop the test before the
        // pointer is read. The comparison below also covers the order of the sounds, as with the
        // two of "Inventory.add.key".
        ASSERT_NE(sounds, nullptr) << c.message;
        EXPECT_EQ(*sounds, c.sounds) << c.message;
    }
    EXPECT_EQ(table.match("Room4Main.diamond.show"), nullptr);
    EXPECT_EQ(table.match("Inventory.remove.key"), nullptr);
}

}  // namespace
