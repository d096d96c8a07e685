/*
 * Loads the shared sound files, then binds event patterns to them, several patterns reusing one
 * sound.
 */
#include "sounds/SoundsCommon.h"

#include "sounds/SoundAssets.h"

SoundsCommon::SoundsCommon() {
    // Every sound named in the table below is loaded by this list, so a new table entry needs its
    // name here too.
    for (const char* name : {"Common_ItemSelect", "Common_DiamondPickup", "Common_PickUpItem", "Common_PickUpItem2",
                             "Common_LevelComplete"}) {
        SoundAssets::registerSound(name);
    }
    defineSounds("Inventory.deselect.$", {"Common_ItemSelect"});
    defineSounds("$.{diamond|ruby}.hide", {"Common_DiamondPickup"});
    // The braces above list no numbered names, so diamond1 and diamond2 have their own entries.
    defineSounds("$.diamond1.hide", {"Common_DiamondPickup"});
    defineSounds("$.diamond2.hide", {"Common_DiamondPickup"});
    defineSounds("Inventory.swap.$.$", {"Common_ItemSelect"});
    defineSounds("Inventory.add.$", {"Common_PickUpItem", "Common_PickUpItem2"});
    defineSounds("room.exit.roomFinished", {"Common_LevelComplete"});
    defineSounds("Inventory.select.$", {"Common_ItemSelect"});
}
