#pragma once

#include <memory>

#include "platform/display/Sprite.h"

class ILevelRoad;
class IPackage;
class ViewManager;

// What a menu view reaches of the root: the three layers it shows things
// on, the menu package its screen documents are built from, the keeping of
// the views whose documents are shown, and the road of a level.
class IMenuRoot {
public:
    virtual ~IMenuRoot() = default;

    // Game layer (the running room), menu layer (the menu views), overlay
    // layer (fade screens, debug buttons), bottom to top.
    virtual const std::shared_ptr<platform::Sprite>& viewGame() const = 0;
    virtual const std::shared_ptr<platform::Sprite>& viewMenu() const = 0;
    virtual const std::shared_ptr<platform::Sprite>& viewOverlay() const = 0;
    // Removes every child of the game, menu and overlay layers, in that order.
    virtual void removeAllViews() = 0;

    // The menu package; none until the start-up has chosen one or when there is none.
    virtual const std::shared_ptr<IPackage>& menuPackage() const = 0;

    // Views whose documents are on the stage stay alive here (ViewManager).
    virtual void keepView(const std::shared_ptr<ViewManager>& view) = 0;
    virtual void releaseView(const ViewManager* view) = 0;

    virtual ILevelRoad& road() = 0;
    // The root itself, to build views with.
    virtual std::shared_ptr<IMenuRoot> sharedRoot() = 0;
};
