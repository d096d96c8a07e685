#pragma once

#include <map>
#include <memory>
#include <string>

#include "view/ILevelRoad.h"
#include "view/IMenuRoot.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/events/EventDispatcher.h"

class IPackage;
class LevelRoad;
class Quad;
class ViewManager;

// The root of the display. Its four children, bottom to top: the game
// layer (the running room), the menu layer (the menu views over the
// 1136x720 menu art, scaled by syncLayout), the overlay layer (fade
// screens, debug buttons) and the black advertising strip. When the menu
// layer reaches the stage the application starts: save record, sounds and
// music, the menu package, and the first cover once the package is loaded.
// The root owns the road of a level; views reach it, the layers and the
// menu package through IMenuRoot.
class Menu : public platform::Sprite, public IMenuRoot {
public:
    // Where the menus' content bundle and its packed fallback lie in the data directory.
    static constexpr const char* MENU_BUNDLE_PATH = "Menu";
    static constexpr const char* MENU_PACKED_PATH = "Menu/Menu.qep";
    static constexpr double MENU_ART_WIDTH = 1136;
    static constexpr double MENU_ART_HEIGHT = 720;
    static constexpr double MUSIC_VOLUME = 0.5;
    static constexpr double ADS_STRIP_ALPHA = 0.65;

    // The start-up backdrop's picture (1136x720), compiled into the game;
    // shared while shown, drawn again when nothing shows it any more.
    static std::shared_ptr<platform::BitmapData> MENU_BACKGROUND();

    // Initialises the game (language, fonts, settings overrides) and builds
    // the layers and the road, whose levels roomFactory builds (by default
    // GameMain::createRoom).
    explicit Menu(ILevelRoad::RoomFactory roomFactory = {});
    ~Menu() override;

    const std::shared_ptr<platform::Sprite>& viewGame() const override { return _viewGame; }
    const std::shared_ptr<platform::Sprite>& viewMenu() const override { return _viewMenu; }
    const std::shared_ptr<platform::Sprite>& viewOverlay() const override { return _viewOverlay; }
    const std::shared_ptr<IPackage>& menuPackage() const override { return _package; }
    void removeAllViews() override;
    void keepView(const std::shared_ptr<ViewManager>& view) override;
    void releaseView(const ViewManager* view) override;
    ILevelRoad& road() override;
    std::shared_ptr<IMenuRoot> sharedRoot() override;

    // Lays the root out for the current stage size; also runs on every resize.
    void syncLayout();

    // Whether the cover is the top view of the menu layer: then Back is left to the device.
    bool coverOnTop() const;

private:
    void startUp();
    void startSounds();
    void loadMenuPackage();
    // The menus' own files are damaged: nothing could be shown. Says so (the
    // file and the reason) in a message box and on stderr, then ends the game
    // with status 1.
    static void quitOnDamagedFiles(const std::string& reason);
    // A new cover on top of the menu layer.
    void showCover();
    void onKeyDown(platform::Event& event);

    std::shared_ptr<platform::Sprite> _viewGame;
    std::shared_ptr<platform::Sprite> _viewMenu;
    std::shared_ptr<platform::Sprite> _viewOverlay;
    std::shared_ptr<Quad> _adsOverlay;
    std::shared_ptr<IPackage> _package;
    std::shared_ptr<LevelRoad> _road;
    bool _startedUp = false;
    std::map<const ViewManager*, std::shared_ptr<ViewManager>> _shownViews;
};
