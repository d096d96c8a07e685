/*
 * Loads the room's sound files, then binds the room's events to them, one sound per event pattern.
 */
#include "sounds/SoundsRoom1.h"

#include "sounds/SoundAssets.h"

SoundsRoom1::SoundsRoom1() {
    // Holds each sound the table below uses, those with the Common prefix included; keep both in
    // step.
    for (const char* name : {"Common_WoodChestOpen", "Common_EarthWalk", "Common_WoodBoxClick", "Room1_WindowOpen",
                             "Room1_WaterHorse", "Room1_WaterGrab", "Room1_ActorDialogClick", "Room1_PutSaddle"}) {
        SoundAssets::registerSound(name);
    }
    defineSounds("Room1Chest.chestOpen.show", {"Common_WoodChestOpen"});
    defineSounds("SceneStack.$.$", {"Common_EarthWalk"});
    defineSounds("Combination.next", {"Common_WoodBoxClick"});
    defineSounds("Room1House.windowOpen.show", {"Room1_WindowOpen"});
    defineSounds("Room1Horse.horseDown.show", {"Room1_WaterHorse"});
    // Keyed to the well's hiding, whereas the object entries around it are keyed to showing.
    defineSounds("Room1Well.well.hide", {"Room1_WaterGrab"});
    // Only the guide's first line shows it, while the room is still off the display.
    defineSounds("actor.show", {"Room1_ActorDialogClick"});
    defineSounds("Room1Horse.saddle.show", {"Room1_PutSaddle"});
    defineSounds("actor.used.$", {"Room1_ActorDialogClick"});
}
