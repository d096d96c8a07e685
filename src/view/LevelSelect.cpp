/*
 * Fills a fixed set of level buttons with the levels of the current page and starts the level that
 * is tapped. The constructor wires the screen, creates a button at each marker and then shows the
 * first page; later pages come through turnPage, which reuses the same buttons while they slide.
 * Levels and states are derived from _page and the save record, with _levelButtons and the
 * screen's markers matched by index. A tap leads to showRoom directly, or through the LoadSave
 * dialog when a replay is stored.
 */
#include "view/LevelSelect.h"

#include <string>

#include "content/layouts/LevelSelectScreen.h"
#include "core/Configuration.h"
#include "view/ILevelRoad.h"
#include "view/IMenuRoot.h"
#include "save/Levels.h"
#include "save/Save.h"
#include "services/AdManager.h"
#include "util/Duration.h"
#include "util/Transition.h"
#include "view/LoadSave.h"
#include "view/SecretRoomInGame.h"
#include "view/level/LevelButton.h"

namespace {

// Finished is tested first, so a level that is both finished and available shows as finished.
std::string stateOf(int level) {
    if (Save::isLevelFinished(level)) return LevelButton::STATE_FINISHED;
    if (Save::isLevelAvailable(level)) return LevelButton::STATE_AVAILABLE;
    return LevelButton::STATE_DISABLED;
}

// Pages count from 1 and positions from 0: with three buttons a page, page 2 position 0 gives 1 *
// 3 + 0 + 1 = 4, and page 5 position 2 gives 15.
int levelAt(int page, size_t position) {
    return (page - 1) * Levels::levelsPerPage + static_cast<int>(position) + 1;
}

// While a page turns, a button shows its new level before its new state:
// it takes no taps until the two agree again, so that a locked level cannot
// be started from the state of the level it showed before.
void takeTaps(LevelButton& button, bool taking) {
    button.view()->setMouseEnabled(taking);
    button.view()->setMouseChildren(taking);
}

}  // namespace

// The menu must not be null, as its package is read at once. The buttons have to exist before
// showPage, which walks _levelButtons.
LevelSelect::LevelSelect(std::shared_ptr<IMenuRoot> menu, int page) : ViewManager(menu) {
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
    // A disabled button still receives taps, so its state is checked here.
    if (button.state() == LevelButton::STATE_DISABLED) return;
    const int level = button.level();
    if (!Save::getRoomReplayData(level)) {
        showRoom(level);
        return;
    }
    // The dialog's actions outlive this view, which the start takes off: they
    // hold it. The stream is read again when Load is chosen: it is the one stored then.
    const auto self = std::static_pointer_cast<LevelSelect>(shared_from_this());
    auto onLoad = [self, level] {
        const auto stored = Save::getRoomReplayData(level);
        // If the replay has gone by the time Load is chosen, the level starts without one, as it
        // does on a plain tap.
        self->showRoom(level, stored ? std::optional<ByteArray>(ByteArray(*stored)) : std::nullopt);
    };
    auto onReset = [self, level] {
        Save::eraseRoomReplay(level);
        self->showRoom(level);
    };
    // Just the dialog's view is handed over: once it reaches the stage, the root keeps the dialog
    // itself alive.
    addNewViewMenu(std::make_shared<LoadSave>(menu(), onLoad, onReset)->view());
}

void LevelSelect::showRoom(int level, std::optional<ByteArray> save) {
    if (auto root = menu()) root->road().showRoom(level, std::move(save));
}

void LevelSelect::showPage(int page) {
    _page = page;
    for (size_t i = 0; i < _levelButtons.size(); ++i) {
        _levelButtons[i]->setLevel(levelAt(page, i));
        _levelButtons[i]->setState(stateOf(_levelButtons[i]->level()));
    }
    syncArrows();
}

// Does not check the page's range; it relies on syncArrows having disabled the arrow that would
// lead past the first or last page.
void LevelSelect::turnPage(int direction) {
    _page += direction;
    // Both arrows stay locked until a button has finished sliding out, when syncArrows releases
    // them.
    _screen->leftButton->setMouseEnabled(false);
    _screen->rightButton->setMouseEnabled(false);
    std::weak_ptr<ViewManager> weakSelf = weak_from_this();
    const double distance = Configuration::gameWidth * direction;
    for (size_t i = 0; i < _levelButtons.size(); ++i) {
        const auto& button = _levelButtons[i];
        // Taken from the marker and not from the button, so a turn begun while the buttons still
        // slide in brings them to the right place.
        const double home = _screen->levelButtonPositionCollection[i]->x();
        button->setLevel(levelAt(_page, i));
        takeTaps(*button, false);
        std::weak_ptr<LevelButton> weakButton = button;
        // With a game width of 960, a button at home 200 going forward slides to -760, jumps to
        // 1160 and slides back to 200. Going back, distance is negative and the path is mirrored.
        Transition::to(button->view(), Duration::levelButtonMove(), {{"x", home - distance}},
                       [weakSelf, weakButton, home, distance] {
                           auto owner = std::static_pointer_cast<LevelSelect>(weakSelf.lock());
                           auto slid = weakButton.lock();
                           // The slide holds the view and the button weakly, so it ends here if
                           // either went away meanwhile.
                           if (!owner || !slid) return;
                           slid->setState(stateOf(slid->level()));
                           takeTaps(*slid, true);
                           owner->syncArrows();
                           slid->view()->setX(home + distance);
                           Transition::to(slid->view(), Duration::levelButtonMove(), {{"x", home}});
                       });
    }
}

void LevelSelect::syncArrows() {
    // Lifts the lock set by turnPage first; the page bounds then decide which arrows are enabled.
    _screen->leftButton->setMouseEnabled(true);
    _screen->rightButton->setMouseEnabled(true);
    _screen->leftButton->changeEnabledState(_page > 1, false);
    _screen->rightButton->changeEnabledState(_page < Levels::maximumPages(), false);
}
