/*
 * Connects the hint button to the credit store and the walkthrough panel. The first arrival on the
 * stage scales the button and registers its listeners; from then on a press asks GameHintsSaver
 * whether the level may be shown, pays, and opens one of the panel's two faces. The label is
 * redrawn from the saver's total after a press and on each free-hint event.
 */
#include "services/GameHintsButton.h"

#include <string>

#include "platform/Trace.h"
#include "platform/display/Stage.h"
#include "platform/events/TouchEvent.h"
#include "services/AdManager.h"
#include "services/GameHintsSaver.h"
#include "services/GameHintsScreen.h"
#include "services/HintFonts.h"

GameHintsButton::GameHintsButton() {
    HintFonts::registerOnce();
    _view = std::make_shared<GameHintsButtonView>();
    addChild(_view);
    addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event&) {
        // The button can reach the stage more than once; a second init would double its listeners,
        // and one press would then pay twice where every showing costs a credit.
        if (!_initialised) init();
    });
    // The panel belongs to the level: it goes when the level leaves the stage,
    // however the player left (Back, the menu, a finished level).
    addEventListener(platform::Event::REMOVED_FROM_STAGE, [this](platform::Event& event) {
        if (event.target() == this && _openedThePanel) GameHintsScreen::instance().hideHints();
    });
}

GameHintsButton::~GameHintsButton() {
    // The listener holds a plain pointer to this button, so it must go before the button does. If
    // the stage has died first, there is nothing to remove.
    if (const auto stage = _stage.lock()) stage->removeEventListener(AdManager::HINTS_GET_FREE, _onFreeHints);
}

void GameHintsButton::setLevel(int level) {
    platform::trace("set level", level);
    _level = level;
    GameHintsScreen::instance().reset();
}

void GameHintsButton::init() {
    _initialised = true;
    const double scale = AdManager::getScreenScale();
    setScaleX(scale);
    setScaleY(scale);
    // The art's group takes every press on the button; its parts take none of their own.
    _view->button->addEventListener(platform::TouchEvent::TOUCH_DOWN, [this](platform::Event&) { showGameHints(); });
    if (const auto stage = AdManager::stage.lock()) {
        _onFreeHints = [this](platform::Event&) { update(); };
        stage->addEventListener(AdManager::HINTS_GET_FREE, _onFreeHints);
        _stage = stage;
    }
    update();
}

void GameHintsButton::update() {
    platform::trace("update game hints button");
    const std::string count = std::to_string(GameHintsSaver::instance().totalHints());
    // The art comes with or without a backdrop: 3 credits read "x 3" on the first and "3" on the
    // second.
    if (_view->bg) {
        _view->bg->setWidth(BACKGROUND_WIDTH);
        _view->txt->setText("x " + count);
    } else {
        _view->txt->setText(count);
    }
}

void GameHintsButton::showGameHints() {
    _openedThePanel = true;
    GameHintsSaver& saver = GameHintsSaver::instance();
    if (saver.checkHintsUnLock(_level)) {
        saver.setHintsUnlock(_level);
        GameHintsScreen::instance().showHints(_level);
    } else {
        GameHintsScreen::instance().showNoHints();
    }
    // Spending raises no event, so the label is refreshed here.
    update();
}
