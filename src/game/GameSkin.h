#pragma once

#include <string>

#include "escapes/Skin.h"
#include "platform/display/DisplayObjectContainer.h"
#include "util/FrameTasks.h"

// The game's skin: places a room's interface for the current screen size
// at the interface scale, fits the scene into the space left of the
// inventory strip, gives the back button, the speech bubble and the hint
// markers their pictures, the inventory slots their hit rectangles, the
// bubble its text styles, and places the in-game overlay's buttons.
// Hooks that run again (refresh, a scene shown twice) replace their
// pictures by name and their per-frame pulse, so nothing piles up.
class GameSkin : public Skin {
public:
    GameSkin();
    // Draws the pictures that the skins of a run share, so that the first
    // room of a run is not held back by them; later calls do nothing.
    static void prepare();

    // min(screen width / 960, screen height / 640).
    static double calculateGeneralScale();
    // The height of the reserved advertising area: 100 while it is reserved, else 0.
    static double adsSizeNoScale();
    // The same at the interface scale.
    static double calculateAdsSize();
    // How far content drawn at scale k must shift so that the reserved area
    // stays clear; 0 while none is reserved.
    static double fullScreenWithAdsOffset(double scale);

    // The pulses running now: one per dressed marker and tap-to-continue text that still exists.
    int pulseCount() const { return _pulses.size(); }

private:
    // Replaces target's child of that name with object (on top at location -1).
    static platform::DisplayObjectPtr attachNewDisplayObject(platform::DisplayObjectPtr object,
                                                             platform::DisplayObjectContainer& target,
                                                             const std::string& name, bool smoothing = true,
                                                             int location = -1);
    // The screen height left above the reserved advertising area.
    static double usableHeight();

    void skinMarker(const platform::DisplayObjectPtr& object);
    static void fitScene(const platform::DisplayObjectPtr& object);
    static void skinBackButton(const platform::DisplayObjectPtr& object);
    static void skinInventory(const platform::DisplayObjectPtr& object);
    static void skinItemSlot(const platform::DisplayObjectPtr& object);
    static void skinLevelNumber(const platform::DisplayObjectPtr& object);
    static void skinActor(const platform::DisplayObjectPtr& object);
    static void skinDialogBackground(const platform::DisplayObjectPtr& object);
    static void skinDialogText(const platform::DisplayObjectPtr& object);
    void skinDialogContinue(const platform::DisplayObjectPtr& object);
    // Button mode, top of the screen at x, at the interface scale.
    static void placeOverlayButton(const platform::DisplayObjectPtr& object, double x);

    FrameTasks _pulses;
};
