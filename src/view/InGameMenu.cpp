#include "view/InGameMenu.h"

#include <string>
#include <utility>

#include "content/layouts/OverlayView.h"
#include "platform/Device.h"
#include "platform/display/Stage.h"
#include "save/Save.h"
#include "services/AdManager.h"
#include "services/GameHintsSaver.h"
#include "services/GameHintsScreen.h"
#include "view/SecretRoomInGame.h"
#include "view/options/InGameOptions.h"

namespace {

constexpr int SECRET_LEVEL = 666;
constexpr double HINT_BUTTON_X = 78;

// The device's language tag, not the game's language, picks the art.
std::string videoArtVariant() {
    const std::string tag = platform::deviceFacts().languageTag;
    return tag == "zh-CN" || tag == "zh-TW" ? "cn" : "";
}

}  // namespace

InGameMenu::InGameMenu(std::shared_ptr<IMenuRoot> menu, int level) : ViewManager(std::move(menu)) {
    // The first overlay of a run opens the hint-credit store.
    GameHintsSaver::instance();
    _levelView = std::make_shared<OverlayView>(videoArtVariant());
    registerButton(_levelView->buttonVideo, [this] { onVideoButton(); });
    registerButton(_levelView->buttonMenu, actionAddNewViewMenu<InGameOptions>());
    registerButton(_levelView->buttonDiamonds, actionAddNewViewMenu<SecretRoomInGame>());
    setView(_levelView);
    _onStage = [this](platform::Event& event) {
        if (event.target() == _levelView.get()) onOverlayOnStage();
    };
    _offStage = [this](platform::Event& event) {
        if (event.target() == _levelView.get()) onOverlayOffStage();
    };
    _levelView->addEventListener(platform::Event::ADDED_TO_STAGE, _onStage);
    _levelView->addEventListener(platform::Event::REMOVED_FROM_STAGE, _offStage);
    _rewardReady = [this](platform::Event&) { onRewardReady(); };
    _rewardNotReady = [this](platform::Event&) { showVideoButton(false); };
    _maxHints = [this](platform::Event&) { showVideoButton(false); };
    _syncInterval.onTick = [this] { syncDiamonds(); };
    _videoLock.onComplete = [this] { _levelView->buttonVideo->setMouseEnabled(true); };

    syncDiamonds();
    _levelView->buttonHelp->setX(HINT_BUTTON_X * AdManager::getScreenScale());
    _levelView->buttonHelp->setLevel(level == SECRET_LEVEL ? SECRET_HINT_LEVEL : level);
}

void InGameMenu::prepare() { GameHintsScreen::instance(); }

InGameMenu::~InGameMenu() {
    // The overlay may outlive the menu inside its room.
    _levelView->removeEventListener(platform::Event::ADDED_TO_STAGE, _onStage);
    _levelView->removeEventListener(platform::Event::REMOVED_FROM_STAGE, _offStage);
    unsubscribe();
}

void InGameMenu::syncDiamonds() {
    const int collected = Save::diamondsCollected();
    const auto& numbers = _levelView->buttonDiamonds_numberCollection;
    for (int i = 0; i < static_cast<int>(numbers.size()); ++i) numbers[i]->changeEnabledState(i == collected, false);
}

void InGameMenu::diamondAnimation(double, double) {}

void InGameMenu::onOverlayOnStage() {
    _syncInterval.start();
    unsubscribe();
    const auto stage = AdManager::stage.lock();
    if (!stage) return;
    stage->addEventListener(AdManager::GAME_REWARD_READY, _rewardReady);
    stage->addEventListener(AdManager::GAME_REWARD_NOT_READY, _rewardNotReady);
    stage->addEventListener(AdManager::HINTS_GET_MAX, _maxHints);
    _subscribedStage = stage;
}

void InGameMenu::onOverlayOffStage() {
    _syncInterval.stop();
    unsubscribe();
}

void InGameMenu::unsubscribe() {
    const auto stage = _subscribedStage.lock();
    _subscribedStage.reset();
    if (!stage) return;
    stage->removeEventListener(AdManager::GAME_REWARD_READY, _rewardReady);
    stage->removeEventListener(AdManager::GAME_REWARD_NOT_READY, _rewardNotReady);
    stage->removeEventListener(AdManager::HINTS_GET_MAX, _maxHints);
}

void InGameMenu::onRewardReady() { showVideoButton(!GameHintsSaver::instance().getMaxHints()); }

void InGameMenu::showVideoButton(bool shown) {
    const auto& button = _levelView->buttonVideo;
    button->changeEnabledState(shown, false);
    // Showing makes a button tappable again; a running lock keeps it off.
    if (_videoLock.running()) button->setMouseEnabled(false);
}

void InGameMenu::onVideoButton() {
    AdManager::showRewardAds(AdManager::REWARD, [] { GameHintsSaver::instance().getFreeHintsByViewVideo(); });
    _levelView->buttonVideo->setMouseEnabled(false);
    _videoLock.reset();
    _videoLock.start();
}
