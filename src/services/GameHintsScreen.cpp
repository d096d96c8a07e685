/*
 * Builds one shared dialog with two faces, the walkthrough pages and the no-hints message, and
 * puts it on the stage when a face is asked for. showHints picks the level and its page count, and
 * showPage redraws text, picture and page number from the level and the page index. The arrows
 * change that index and redraw. Hiding takes the panel off the stage but keeps its state, so it
 * reopens on the same page until reset is called. A stage resize lays everything out again.
 */
#include "services/GameHintsScreen.h"

#include <algorithm>

#include "assets/EmbeddedImages.h"
#include "export/ExporterTextField.h"
#include "platform/Device.h"
#include "platform/Trace.h"
#include "platform/display/Stage.h"
#include "platform/events/TouchEvent.h"
#include "services/AdManager.h"
#include "services/CoreMobileManager.h"
#include "services/GameHintsSaver.h"
#include "services/HintFonts.h"

// Page counts and step texts, both indexed by level - 1. A level outside a table is tolerated: it
// has 0 pages or empty texts.
std::vector<int> GameHintsScreen::numbers_;
std::vector<std::vector<std::string>> GameHintsScreen::texts_;

namespace {

constexpr uint32_t BLACK = 0x000000;

// Shows frame `frame` (from 1) of a clip whose frames are its numbered parts.
void gotoAndStop(const std::vector<InteractiveSpritePtr>& frames, size_t frame) {
    // Turning the other parts off is what makes them behave as frames; a number past the last part
    // hides them all.
    for (size_t i = 0; i < frames.size(); ++i) frames[i]->setEnabledStartState(i + 1 == frame);
}

bool isChineseDevice() {
    const std::string tag = platform::deviceFacts().languageTag;
    return tag == "zh-CN" || tag == "zh-TW";
}

void setText(const InteractiveSpritePtr& field, const std::string& text) {
    // The cast is unchecked, so the field passed must really be an ExporterTextField.
    static_cast<ExporterTextField&>(*field).setText(text);
}

}  // namespace

GameHintsScreen& GameHintsScreen::instance() {
    // Held by shared pointer because showOnTop passes shared ownership to the stage; this static
    // reference keeps the panel alive while it is off the stage.
    static const std::shared_ptr<GameHintsScreen> panel = std::make_shared<GameHintsScreen>();
    return *panel;
}

GameHintsScreen::GameHintsScreen() {
    HintFonts::registerOnce();
    _dialog = std::make_shared<GameHintsScreenMc>();
    // The natural size must be measured before layOut scales the dialog, because each later layout
    // computes its scale from these two values.
    _dialogWidth = _dialog->width();
    _dialogHeight = _dialog->height();
    addChild(_dialog);
    layOut();
    if (const auto stage = AdManager::stage.lock()) {
        _onResize = [this](platform::Event&) { layOut(); };
        stage->addEventListener(platform::Event::RESIZE, _onResize);
        _stage = stage;
    }

    onPress(_dialog->close_btn, &GameHintsScreen::hideHints);
    _picture = std::make_shared<platform::Bitmap>();
    _picture->setX(PICTURE_X);
    _picture->setY(PICTURE_Y);
    _dialog->hints_mc->addChild(_picture);
    onPress(_dialog->hints_mc_prev_btn, &GameHintsScreen::showPrevHints);
    onPress(_dialog->hints_mc_next_btn, &GameHintsScreen::showNextHints);
    onPress(_dialog->hints_mc_rate_btn, &GameHintsScreen::rateGameHasHints);
    onPress(_dialog->no_hints_mc_rate_btn, &GameHintsScreen::rateGameNoHints);
    _dialog->no_hints_mc->setEnabledStartState(false);
    chooseFrames();
}

GameHintsScreen::~GameHintsScreen() {
    // The resize listener captures this panel by plain pointer and must not outlive it.
    if (const auto stage = _stage.lock()) stage->removeEventListener(platform::Event::RESIZE, _onResize);
}

void GameHintsScreen::layOut() {
    const AlertParameter layout = CoreMobileManager::getAlertParameter(DIVISOR, _dialogWidth, _dialogHeight);
    _dialog->setScaleX(layout.dialogInitWidth / _dialogWidth);
    _dialog->setScaleY(layout.dialogInitHeight / _dialogHeight);
    _dialog->setX(layout.dialogInitX);
    _dialog->setY(layout.dialogInitY);
    // The backdrop, drawn in the panel itself.
    graphics().clear();
    graphics().beginFill(BLACK, BACKDROP_ALPHA);
    graphics().drawRect(0, 0, layout.bgInitWidth, layout.bgInitHeight);
    graphics().endFill();
    setX(layout.bgInitX);
    setY(layout.bgInitY);
}

void GameHintsScreen::onPress(const InteractiveSpritePtr& button, void (GameHintsScreen::*action)()) {
    // The panel owns its buttons, so their listeners may hold it by plain pointer.
    button->addEventListener(platform::TouchEvent::TOUCH_DOWN, [this, action](platform::Event&) { (this->*action)(); });
}

void GameHintsScreen::chooseFrames() {
    const bool chinese = isChineseDevice();
    gotoAndStop(_dialog->hints_mc_rate_btn_frameCollection, chinese ? 2 : 1);
    // Frame 1 is for devices not set to Chinese; Chinese ones get 2 when hints_type is 0 and 3
    // otherwise. The choice is made once, at construction.
    gotoAndStop(_dialog->no_hints_mc_msg_mc_frameCollection, !chinese ? 1 : AdManager::hints_type == 0 ? 2 : 3);
    gotoAndStop(_dialog->no_hints_mc_rate_btn_frameCollection, chinese ? 2 : 1);
}

void GameHintsScreen::showOnTop() {
    const auto stage = AdManager::stage.lock();
    if (!stage) return;
    stage->addChild(sharedFromThis());
}

void GameHintsScreen::showHints(int level) {
    showOnTop();
    _dialog->hints_mc->setEnabledStartState(true);
    _dialog->no_hints_mc->setEnabledStartState(false);
    _level = level;
    // The page index is left as it is here, so the caller has to reset it when the level changes.
    const bool known = level >= 1 && level <= static_cast<int>(numbers_.size());
    _total = known ? numbers_[level - 1] : 0;
    showPage();
}

void GameHintsScreen::showNoHints() {
    showOnTop();
    _dialog->hints_mc->setEnabledStartState(false);
    _dialog->no_hints_mc->setEnabledStartState(true);
}

void GameHintsScreen::hideHints() { removeFromParent(); }

void GameHintsScreen::reset() {
    platform::trace("reset");
    _idx = 0;
}

std::string GameHintsScreen::getText(int step) const {
    if (_level < 1 || _level > static_cast<int>(texts_.size())) return "";
    const std::vector<std::string>& steps = texts_[_level - 1];
    // An empty string for a missing step also wipes what the previous page left in that field.
    return step >= 0 && step < static_cast<int>(steps.size()) ? steps[step] : "";
}

void GameHintsScreen::showPage() {
    // Cleared first because showPicture returns early when a page has no image, and the last
    // page's picture would otherwise stay.
    _picture->setBitmapData(nullptr);
    const auto& fields = _dialog->hints_mc_txtCollection;
    // Fields take consecutive steps: were STEPS_PER_PAGE 3, index 2 would start at step 6.
    for (int i = 0; i < static_cast<int>(fields.size()); ++i) setText(fields[i], getText(STEPS_PER_PAGE * _idx + i));
    showPicture();
    setText(_dialog->hints_mc_title_txt, std::to_string(_idx + 1));
}

void GameHintsScreen::showPicture() {
    // Names count pages from 1, so level 3 at index 0 asks for "Level3_1_png".
    const std::string assetId = "Level" + std::to_string(_level) + "_" + std::to_string(_idx + 1) + "_png";
    if (EmbeddedImages::encoded(assetId).empty()) {
        platform::trace("no hints img");
        return;
    }
    const auto image = EmbeddedImages::get(assetId);
    if (!image) return;
    _picture->setBitmapData(std::make_shared<platform::BitmapData>(*image));
    // Set after each new bitmap, so that images of different sizes fill the same area.
    _picture->setWidth(PICTURE_WIDTH);
    _picture->setHeight(PICTURE_HEIGHT);
}

void GameHintsScreen::showPrevHints() {
    // Wraps to the last page: with 4 pages, index 0 goes to 3. With none, max keeps the index at 0
    // instead of -1.
    if (--_idx < 0) _idx = std::max(_total - 1, 0);
    showPage();
}

void GameHintsScreen::showNextHints() {
    // With 4 pages, index 3 goes back to 0; with none, the index also returns to 0.
    if (++_idx > _total - 1) _idx = 0;
    showPage();
}

void GameHintsScreen::rateGameHasHints() { AdManager::rateApp(); }

void GameHintsScreen::rateGameNoHints() {
    // The credit is given on the press itself, whatever rateApp leads to, and the saver grants it
    // once. The same button on the walkthrough face gives no credit.
    GameHintsSaver::instance().getFreeHintsByRate();
    AdManager::rateApp();
}
