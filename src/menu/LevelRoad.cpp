#include "menu/LevelRoad.h"

#include <utility>

#include "core/Configuration.h"
#include "escapes/Room.h"
#include "escapes/events/DiamondFoundEvent.h"
#include "game/GameMain.h"
#include "view/IMenuRoot.h"
#include "platform/Timers.h"
#include "platform/Trace.h"
#include "platform/Tween.h"
#include "save/Levels.h"
#include "save/Save.h"
#include "services/AdManager.h"
#include "util/Quad.h"
#include "util/Utility.h"
#include "view/Finish.h"
#include "view/InGameMenu.h"
#include "view/LevelDebug.h"
#include "view/LevelSelect.h"
#include "view/Rate.h"

namespace {

constexpr double FADE_SECONDS = 0.25;
constexpr int DIAMOND_COUNT = 15;
constexpr int RATED_LEVEL = 3;

// The page that shows the level; the page of the last level played for the secret level.
int pageOf(int level) {
    if (level < 1 || level > Levels::maximumLevel()) return -1;
    return (level - 1) / Levels::levelsPerPage + 1;
}

bool showsRating(int level) {
    if (level == RATED_LEVEL) return true;
    const bool laterRatedLevel = level == 7 || level == 11 || level == 15;
    return laterRatedLevel && !AdManager::hasRateApp();
}

void fadeOutAndRemove(const std::shared_ptr<Quad>& blackScreen) {
    platform::TweenOptions options;
    options.onComplete = [blackScreen] { blackScreen->removeFromParent(); };
    platform::Tween::to(blackScreen, FADE_SECONDS, {{"alpha", 0.0}}, options);
}

}  // namespace

// The room on screen and what the road keeps beside it.
struct LevelRoad::ShownLevel {
    std::shared_ptr<Room> room;
    int level = 0;
    // Held here: the menu lives as long as its room, on the stage or off it.
    std::shared_ptr<InGameMenu> inGameMenu;
    platform::EventListener onChanged;
    platform::EventListener onFound;
    platform::EventListener onFinished;
    // While the stored replay plays, nothing is stored and a finish waits
    // until the playback ends.
    bool replaying = false;
    bool finishedDuringReplay = false;
    bool finished = false;

    void stopListening() const {
        room->removeEventListener(Room::ROOM_CHANGED, onChanged);
        room->removeEventListener(DiamondFoundEvent::FOUND, onFound);
        room->removeEventListener(Room::ROOM_FINISHED, onFinished);
    }
};

LevelRoad::LevelRoad(IMenuRoot& root, RoomFactory roomFactory, RoomPrefetch prefetch)
    : _root(root), _roomFactory(std::move(roomFactory)), _prefetch(std::move(prefetch)) {}

LevelRoad::~LevelRoad() {
    if (_shown) _shown->stopListening();
}

std::shared_ptr<Room> LevelRoad::currentRoom() const { return _shown ? _shown->room : nullptr; }

bool LevelRoad::loading() const { return _settledStart != _latestStart; }

void LevelRoad::showRoom(int level, std::optional<ByteArray> save) {
    if (level == GameMain::SPECIAL_ROOM) Save::setSecretRoomOpened(true);
    const int start = ++_latestStart;
    auto blackScreen = std::make_shared<Quad>(Configuration::screenWidth, Configuration::screenHeight, 0x000000);
    blackScreen->setAlpha(0);
    _root.viewOverlay()->addChild(blackScreen);

    // The completion holds the black screen: a Back key may take it off the
    // display, and the start goes on all the same.
    std::weak_ptr<LevelRoad> weakRoad = weak_from_this();
    platform::TweenOptions fadeIn;
    fadeIn.onComplete = [weakRoad, level, save, blackScreen, start] {
        auto road = weakRoad.lock();
        if (!road || start != road->_latestStart) {
            blackScreen->removeFromParent();
            return;
        }
        road->_roomFactory(
            level,
            [weakRoad, level, save, blackScreen, start](std::shared_ptr<Room> room) {
                if (auto alive = weakRoad.lock()) alive->roomReady(start, level, save, blackScreen, room);
            },
            [weakRoad, level, blackScreen, start] {
                if (auto alive = weakRoad.lock()) alive->roomFailed(start, level, blackScreen);
            });
    };
    platform::Tween::to(blackScreen, FADE_SECONDS, {{"alpha", 1.0}}, fadeIn);
    // Work done now, while the screen is still all but unchanged, is not
    // waited for when the fade ends.
    if (_prefetch) _prefetched = _prefetch(level);
    InGameMenu::prepare();
    prepareMenu(start, level);
}

void LevelRoad::prepareMenu(int start, int level) {
    _preparedMenu.reset();
    // A frame later than the shared part, so that no frame of the fade waits for both.
    std::weak_ptr<LevelRoad> weakRoad = weak_from_this();
    platform::callLater([weakRoad, start, level] {
        auto road = weakRoad.lock();
        if (!road || start != road->_latestStart || !road->loading()) return;
        road->_preparedMenu = std::make_shared<InGameMenu>(road->_root.sharedRoot(), level);
        road->_preparedLevel = level;
    });
}

std::shared_ptr<InGameMenu> LevelRoad::takeMenu(int level) {
    std::shared_ptr<InGameMenu> menu = std::exchange(_preparedMenu, nullptr);
    if (!menu || _preparedLevel != level) return std::make_shared<InGameMenu>(_root.sharedRoot(), level);
    // A scarab may have been recorded since the menu was made.
    menu->syncDiamonds();
    return menu;
}

void LevelRoad::roomReady(int start, int level, const std::optional<ByteArray>& save,
                          const std::shared_ptr<Quad>& blackScreen, const std::shared_ptr<Room>& room) {
    // A later start took over while this level loaded: it never shows.
    if (start != _latestStart) {
        blackScreen->removeFromParent();
        room->dispose();
        return;
    }
    _settledStart = start;
    showLoaded(level, save, blackScreen, room);
}

void LevelRoad::roomFailed(int start, int level, const std::shared_ptr<Quad>& blackScreen) {
    blackScreen->removeFromParent();
    if (start != _latestStart) return;
    _settledStart = start;
    _preparedMenu.reset();
    platform::trace("Level", level, "could not be loaded; back to the level select");
    _root.removeAllViews();
    _root.viewMenu()->addChild(std::make_shared<LevelSelect>(_root.sharedRoot(), pageOf(level))->view());
}

void LevelRoad::showLoaded(int level, const std::optional<ByteArray>& save, const std::shared_ptr<Quad>& blackScreen,
                           const std::shared_ptr<Room>& room) {
    // A Back key may have taken the black screen away; then the level shows at once.
    const bool covered = blackScreen->parent() != nullptr;
    _root.removeAllViews();
    if (covered) _root.viewOverlay()->addChild(blackScreen);
    forgetShownLevel();

    auto shown = std::make_shared<ShownLevel>();
    shown->room = room;
    shown->level = level;
    _shown = shown;
    shown->inGameMenu = takeMenu(level);
    room->addChild(shown->inGameMenu->view());
    listenToRoom(shown);
    for (int id = 0; id < DIAMOND_COUNT; ++id) {
        if (Save::wasDiamondFound(id)) room->markDiamondAsFound(id);
    }
    _root.viewGame()->addChild(room);
    if (showsRating(level)) {
        _root.viewMenu()->addChild(std::make_shared<Rate>(_root.sharedRoot())->view());
        Save::markRatingAsShown();
    }
    if (Configuration::debugMenuControls) _root.viewOverlay()->addChild(std::make_shared<LevelDebug>(room));
    fadeOutAndRemove(blackScreen);
    if (save) playReplay(shown, *save);
}

void LevelRoad::forgetShownLevel() {
    if (!_shown) return;
    _shown->stopListening();
    _shown->room->dispose();
    _shown.reset();
    Utility::runGC();
}

void LevelRoad::listenToRoom(const std::shared_ptr<ShownLevel>& shown) {
    // The listeners live on the room; they hold the record and the road
    // weakly, so that neither keeps the other.
    std::weak_ptr<ShownLevel> weak = shown;
    std::weak_ptr<LevelRoad> weakRoad = weak_from_this();
    // Nothing is written while the stored replay plays: the store already
    // holds it, and rewriting its prefix would shorten it on a kill.
    shown->onChanged = platform::EventListener([weak](platform::Event&) {
        auto level = weak.lock();
        if (level && !level->replaying) Save::storeRoomReplay(level->level, level->room->replay().bytes());
    });
    shown->onFound = platform::EventListener([weak](platform::Event& event) {
        auto level = weak.lock();
        if (!level) return;
        const auto& found = static_cast<DiamondFoundEvent&>(event);
        Save::addDiamondDiscovery(found.id);
        level->inGameMenu->syncDiamonds();
        if (found.location) level->inGameMenu->diamondAnimation(found.location->x, found.location->y);
    });
    shown->onFinished = platform::EventListener([weak, weakRoad](platform::Event&) {
        auto level = weak.lock();
        auto road = weakRoad.lock();
        if (level && road) road->onRoomFinished(level);
    });
    shown->room->addEventListener(Room::ROOM_CHANGED, shown->onChanged);
    shown->room->addEventListener(DiamondFoundEvent::FOUND, shown->onFound);
    shown->room->addEventListener(Room::ROOM_FINISHED, shown->onFinished);
}

void LevelRoad::playReplay(const std::shared_ptr<ShownLevel>& shown, const ByteArray& save) {
    shown->replaying = true;
    shown->room->loadFromReplay(save);
    shown->replaying = false;
    if (shown->finishedDuringReplay) onRoomFinished(shown);
}

void LevelRoad::onRoomFinished(const std::shared_ptr<ShownLevel>& shown) {
    if (shown->finished) return;
    if (shown->replaying) {
        shown->finishedDuringReplay = true;
        return;
    }
    shown->finished = true;
    // A finished level, its inventory and its overlay take no press at all:
    // what is shown over it, or nothing, takes them.
    shown->room->setMouseEnabled(false);
    shown->room->setMouseChildren(false);
    const int level = shown->level;
    const int next = level + 1;
    Save::finishLevel(level);
    if (next <= Levels::maximumLevel() && Save::isLevelAvailable(next)) {
        showRoom(next);
    } else if (level == Levels::maximumLevel() || level == GameMain::SPECIAL_ROOM) {
        _root.viewMenu()->addChild(std::make_shared<Finish>(_root.sharedRoot())->view());
    }
}
