#pragma once

#include <memory>

#include "view/ViewManager.h"
#include "platform/Timers.h"
#include "platform/events/EventDispatcher.h"

class IMenuRoot;
class OverlayView;

namespace platform {
class Stage;
}

// The controls over a running level: the scarab counter, the hint button,
// the rewarded-video button and the menu button. Its view, the overlay, goes
// on top of the room. While the overlay is on the stage the counter is
// refreshed every 100 ms and the advertising service's events show or hide
// the video button; off the stage neither happens.
class InGameMenu : public ViewManager {
public:
    static constexpr double SYNC_INTERVAL_MS = 100;
    static constexpr double VIDEO_LOCK_MS = 3000;
    // The hint level of the secret level.
    static constexpr int SECRET_HINT_LEVEL = 16;

    // level: the room's level number (1 to 15, or 666).
    InGameMenu(std::shared_ptr<IMenuRoot> menu, int level);
    // Builds what every in-game menu of the run shares (the hints panel,
    // pictures decoded on the main thread), so that the first menu of a
    // run is quick to make; later calls do nothing.
    static void prepare();
    ~InGameMenu() override;

    // Shows the number image of the scarab count, and no other.
    void syncDiamonds();
    // A scarab found at a stage point; the counter's new number is all the screen shows.
    void diamondAnimation(double originX, double originY);

    const std::shared_ptr<OverlayView>& levelView() const { return _levelView; }

private:
    void onOverlayOnStage();
    void onOverlayOffStage();
    void unsubscribe();
    void onRewardReady();
    void showVideoButton(bool shown);
    void onVideoButton();

    std::shared_ptr<OverlayView> _levelView;
    platform::Timer _syncInterval{SYNC_INTERVAL_MS};
    // Held here, so a re-enable never fires once the menu is gone.
    platform::Timer _videoLock{VIDEO_LOCK_MS, 1};
    // The stage whose events the menu handles now, if any.
    std::weak_ptr<platform::Stage> _subscribedStage;
    platform::EventListener _onStage;
    platform::EventListener _offStage;
    platform::EventListener _rewardReady;
    platform::EventListener _rewardNotReady;
    platform::EventListener _maxHints;
};
