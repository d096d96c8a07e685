#include "view/LevelSelect.h"

#include <string>

#include "LevelSelectScreen.h"
#include "core/Configuration.h"
#include "escapes/Room.h"
#include "escapes/events/DiamondFoundEvent.h"
#include "game/GameMain.h"
#include "menu/Menu.h"
#include "platform/Trace.h"
#include "platform/Tween.h"
#include "save/Levels.h"
#include "save/Save.h"
#include "services/AdManager.h"
#include "util/Duration.h"
#include "util/Quad.h"
#include "util/Transition.h"
#include "util/Utility.h"
#include "view/Finish.h"
#include "view/InGameMenu.h"
#include "view/LevelDebug.h"
#include "view/LoadSave.h"
#include "view/Rate.h"
#include "view/SecretRoomInGame.h"
#include "view/level/LevelButton.h"

namespace {

constexpr double FADE_SECONDS = 0.25;
constexpr int DIAMOND_COUNT = 15;
constexpr int RATED_LEVEL = 3;

// The room on screen and what the road keeps beside it.
struct ShownLevel {
    std::shared_ptr<Room> room;
    int level = 0;
    std::shared_ptr<ViewManager> viewManager;
    // Held here: the menu lives as long as its room, on the stage or off it.
    std::shared_ptr<InGameMenu> inGameMenu;
    platform::EventListener onChanged;
    platform::EventListener onFound;
    platform::EventListener onFinished;
    // A finish raised while the stored replay plays is handled after it.
    bool replaying = false;
    bool finishedDuringReplay = false;
    bool finished = false;
};

std::shared_ptr<ShownLevel>& shownLevel() {
    static std::shared_ptr<ShownLevel> shown;
    return shown;
}

// Each start gets a number; only the latest may put its room on screen.
int& latestStart() {
    static int start = 0;
    return start;
}

// The latest start that has shown its room or failed.
int& settledStart() {
    static int start = 0;
    return start;
}

std::string stateOf(int level) {
    if (Save::isLevelFinished(level)) return LevelButton::STATE_FINISHED;
    if (Save::isLevelAvailable(level)) return LevelButton::STATE_AVAILABLE;
    return LevelButton::STATE_DISABLED;
}

int levelAt(int page, size_t position) {
    return (page - 1) * Levels::levelsPerPage + static_cast<int>(position) + 1;
}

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

void stopListening(const ShownLevel& shown) {
    shown.room->removeEventListener(Room::ROOM_CHANGED, shown.onChanged);
    shown.room->removeEventListener(DiamondFoundEvent::FOUND, shown.onFound);
    shown.room->removeEventListener(Room::ROOM_FINISHED, shown.onFinished);
}

void forgetShownLevel() {
    auto& shown = shownLevel();
    if (!shown) return;
    stopListening(*shown);
    shown->room->dispose();
    shown.reset();
    Utility::runGC();
}

void onRoomFinished(const std::shared_ptr<ShownLevel>& shown) {
    if (shown->finished) return;
    if (shown->replaying) {
        shown->finishedDuringReplay = true;
        return;
    }
    shown->finished = true;
    const int level = shown->level;
    const int next = level + 1;
    Save::eraseRoomReplay(level);
    Save::makeLevelAvailable(next);
    Save::makeLevelFinished(level);
    Save::update();
    if (next <= Levels::maximumLevel() && Save::isLevelAvailable(next)) {
        LevelSelect::showRoom(shown->viewManager, next);
    } else if (level == Levels::maximumLevel() || level == GameMain::SPECIAL_ROOM) {
        ViewManager& viewManager = *shown->viewManager;
        viewManager.addNewViewMenu(std::make_shared<Finish>(viewManager.menu())->view());
    }
}

void onDiamondFound(const ShownLevel& shown, platform::Event& event) {
    const auto& found = static_cast<DiamondFoundEvent&>(event);
    Save::addDiamondDiscovery(found.id);
    shown.inGameMenu->syncDiamonds();
    if (found.location) shown.inGameMenu->diamondAnimation(found.location->x, found.location->y);
}

void listenToRoom(const std::shared_ptr<ShownLevel>& shown) {
    // The listeners live on the room; they hold the record weakly so that
    // the room and its record do not keep each other.
    std::weak_ptr<ShownLevel> weak = shown;
    shown->onChanged = platform::EventListener([weak](platform::Event&) {
        if (auto level = weak.lock()) Save::storeRoomReplay(level->level, level->room->replay().bytes());
    });
    shown->onFound = platform::EventListener([weak](platform::Event& event) {
        if (auto level = weak.lock()) onDiamondFound(*level, event);
    });
    shown->onFinished = platform::EventListener([weak](platform::Event&) {
        if (auto level = weak.lock()) onRoomFinished(level);
    });
    shown->room->addEventListener(Room::ROOM_CHANGED, shown->onChanged);
    shown->room->addEventListener(DiamondFoundEvent::FOUND, shown->onFound);
    shown->room->addEventListener(Room::ROOM_FINISHED, shown->onFinished);
}

void playReplay(const std::shared_ptr<ShownLevel>& shown, const ByteArray& save) {
    shown->replaying = true;
    shown->room->loadFromReplay(save);
    shown->replaying = false;
    if (shown->finishedDuringReplay) onRoomFinished(shown);
}

void roomLoaded(const std::shared_ptr<ViewManager>& viewManager, int level, const std::optional<ByteArray>& save,
                const std::shared_ptr<Quad>& blackScreen, const std::shared_ptr<Room>& room) {
    // A Back key may have taken the black screen away; then the level shows at once.
    const bool covered = blackScreen->parent() != nullptr;
    viewManager->removeAllViews();
    if (covered) viewManager->addNewViewOverlay(blackScreen);
    forgetShownLevel();

    auto shown = std::make_shared<ShownLevel>();
    shown->room = room;
    shown->level = level;
    shown->viewManager = viewManager;
    shownLevel() = shown;
    shown->inGameMenu = std::make_shared<InGameMenu>(viewManager->menu(), level);
    room->addChild(shown->inGameMenu->view());
    listenToRoom(shown);
    for (int id = 0; id < DIAMOND_COUNT; ++id) {
        if (Save::wasDiamondFound(id)) room->markDiamondAsFound(id);
    }
    viewManager->addNewViewGame(room);
    if (showsRating(level)) {
        viewManager->addNewViewMenu(std::make_shared<Rate>(viewManager->menu())->view());
        Save::markRatingAsShown();
    }
    if (Configuration::debugMenuControls) viewManager->addNewViewOverlay(std::make_shared<LevelDebug>(room));
    fadeOutAndRemove(blackScreen);
    if (save) playReplay(shown, *save);
}

void loadFailed(const std::shared_ptr<ViewManager>& viewManager, int level, const std::shared_ptr<Quad>& blackScreen) {
    platform::trace("Level", level, "could not be loaded; back to the level select");
    blackScreen->removeFromParent();
    const std::shared_ptr<Menu> menu = viewManager->menu();
    if (!menu) return;
    viewManager->removeAllViews();
    viewManager->addNewViewMenu(std::make_shared<LevelSelect>(menu, pageOf(level))->view());
}

}  // namespace

LevelSelect::RoomFactory LevelSelect::roomFactory = [](int level, std::function<void(std::shared_ptr<Room>)> onReady,
                                                      std::function<void()> onFailed) {
    GameMain::createRoom(level, std::move(onReady), std::move(onFailed));
};

std::shared_ptr<Room> LevelSelect::currentRoom() {
    const auto& shown = shownLevel();
    return shown ? shown->room : nullptr;
}

bool LevelSelect::loading() { return settledStart() != latestStart(); }

void LevelSelect::showRoom(std::shared_ptr<ViewManager> viewManager, int level, std::optional<ByteArray> save) {
    if (level == GameMain::SPECIAL_ROOM) Save::setSecretRoomOpened(true);
    const int start = ++latestStart();
    auto blackScreen = std::make_shared<Quad>(Configuration::screenWidth, Configuration::screenHeight, 0x000000);
    blackScreen->setAlpha(0);
    viewManager->addNewViewOverlay(blackScreen);

    // The completion holds the black screen: a Back key may take it off the
    // display, and the start goes on all the same.
    platform::TweenOptions fadeIn;
    fadeIn.onComplete = [viewManager, level, save, blackScreen, start] {
        if (start != latestStart()) {
            blackScreen->removeFromParent();
            return;
        }
        roomFactory(
            level,
            [viewManager, level, save, blackScreen, start](std::shared_ptr<Room> room) {
                // A later start took over while this level loaded: it never shows.
                if (start != latestStart()) {
                    blackScreen->removeFromParent();
                    room->dispose();
                    return;
                }
                settledStart() = start;
                roomLoaded(viewManager, level, save, blackScreen, room);
            },
            [viewManager, level, blackScreen, start] {
                if (start != latestStart()) {
                    blackScreen->removeFromParent();
                    return;
                }
                settledStart() = start;
                loadFailed(viewManager, level, blackScreen);
            });
    };
    platform::Tween::to(blackScreen, FADE_SECONDS, {{"alpha", 1.0}}, fadeIn);
}

void LevelSelect::resetForTests() {
    auto& shown = shownLevel();
    if (shown) stopListening(*shown);
    shown.reset();
    settledStart() = ++latestStart();
}

LevelSelect::LevelSelect(std::shared_ptr<Menu> menu, int page) : ViewManager(menu) {
    _screen = std::make_shared<LevelSelectScreen>(menu->menuPackage());
    setView(_screen);
    registerButton(_screen->backButton, [this] { removeMyView(); });
    registerButton(_screen->secretRoomButton, actionAddNewViewMenu<SecretRoomInGame>());
    registerButton(_screen->moreGamesButton, [] { AdManager::showMoreGames(); });
    registerButton(_screen->leftButton, [this] { turnPage(-1); });
    registerButton(_screen->rightButton, [this] { turnPage(1); });
    addLevelButtons(menu->menuPackage());
    showPage(page > 0 ? page : Save::lastPlayedLevelPage());
}

void LevelSelect::addLevelButtons(const std::shared_ptr<IPackage>& menuPackage) {
    for (const auto& marker : _screen->levelButtonPositionCollection) {
        auto button = std::make_shared<LevelButton>(menuPackage);
        button->view()->setX(marker->x());
        button->view()->setY(marker->y());
        _screen->addChild(button->view());
        // The button's own view holds this listener: it names the button by its place.
        const size_t position = _levelButtons.size();
        _levelButtons.push_back(button);
        registerButton(button->view(), [this, position] { onLevelButton(*_levelButtons[position]); });
    }
}

void LevelSelect::onLevelButton(const LevelButton& button) {
    if (button.state() == LevelButton::STATE_DISABLED) return;
    const int level = button.level();
    const std::shared_ptr<ViewManager> viewManager = shared_from_this();
    if (!Save::getRoomReplayData(level)) {
        showRoom(viewManager, level);
        return;
    }
    // The stream is read again when Load is chosen: it is the one stored then.
    auto onLoad = [viewManager, level] {
        const auto stored = Save::getRoomReplayData(level);
        showRoom(viewManager, level, stored ? std::optional<ByteArray>(ByteArray(*stored)) : std::nullopt);
    };
    auto onReset = [viewManager, level] {
        Save::eraseRoomReplay(level);
        showRoom(viewManager, level);
    };
    addNewViewMenu(std::make_shared<LoadSave>(menu(), onLoad, onReset)->view());
}

void LevelSelect::showPage(int page) {
    _page = page;
    for (size_t i = 0; i < _levelButtons.size(); ++i) {
        _levelButtons[i]->setLevel(levelAt(page, i));
        _levelButtons[i]->setState(stateOf(_levelButtons[i]->level()));
    }
    syncArrows();
}

void LevelSelect::turnPage(int direction) {
    _page += direction;
    _screen->leftButton->setMouseEnabled(false);
    _screen->rightButton->setMouseEnabled(false);
    std::weak_ptr<ViewManager> weakSelf = weak_from_this();
    const double distance = Configuration::gameWidth * direction;
    for (size_t i = 0; i < _levelButtons.size(); ++i) {
        const auto& button = _levelButtons[i];
        const double home = _screen->levelButtonPositionCollection[i]->x();
        button->setLevel(levelAt(_page, i));
        std::weak_ptr<LevelButton> weakButton = button;
        Transition::to(button->view(), Duration::levelButtonMove(), {{"x", home - distance}},
                       [weakSelf, weakButton, home, distance] {
                           auto owner = std::static_pointer_cast<LevelSelect>(weakSelf.lock());
                           auto slid = weakButton.lock();
                           if (!owner || !slid) return;
                           slid->setState(stateOf(slid->level()));
                           owner->syncArrows();
                           slid->view()->setX(home + distance);
                           Transition::to(slid->view(), Duration::levelButtonMove(), {{"x", home}});
                       });
    }
}

void LevelSelect::syncArrows() {
    _screen->leftButton->setMouseEnabled(true);
    _screen->rightButton->setMouseEnabled(true);
    _screen->leftButton->changeEnabledState(_page > 1, false);
    _screen->rightButton->changeEnabledState(_page < Levels::maximumPages(), false);
}
