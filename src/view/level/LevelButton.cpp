/*
 * Drives one LevelButtonView from separate inputs: setLevel picks the enabled icon and writes the
 * number, while setState sets the grey filter, the finished mark and the lock together. Level and
 * state are remembered, so a later call can switch off the old icon or skip repeated work. The
 * video flag has no copy here; it is read back from the view's own enabled state.
 */
#include "view/level/LevelButton.h"

#include "content/layouts/LevelButtonView.h"
#include "platform/display/Filters.h"

namespace {

// Every colour channel becomes 0.3 x (red + green + blue); alpha stays.
std::shared_ptr<const platform::ColorMatrixFilter> greyFilter() {
    static const auto filter = [] {
        auto grey = std::make_shared<platform::ColorMatrixFilter>();
        grey->matrix = {0.3, 0.3, 0.3, 0, 0, 0.3, 0.3, 0.3, 0, 0, 0.3, 0.3, 0.3, 0, 0, 0, 0, 0, 1, 0};
        return grey;
    }();
    return filter;
}

// The icon of a level, none outside the view's levels 1 to 15.
InteractiveSpritePtr iconOf(const LevelButtonView& view, int level) {
    // Level 1 is index 0 and level 15 is index 14.
    if (level < 1 || level > static_cast<int>(view.icons_levelCollection.size())) return nullptr;
    return view.icons_levelCollection[level - 1];
}

}  // namespace

LevelButton::LevelButton(std::shared_ptr<IPackage> menuPackage)
    : _view(std::make_shared<platform::Sprite>()),
      _levelButtonView(std::make_shared<LevelButtonView>(std::move(menuPackage))) {
    _view->addChild(_levelButtonView);
}

void LevelButton::setLevel(int level) {
    // Must run before _level changes, because the old icon is looked up by it; on the first call
    // _level is -1 and there is no old icon.
    if (const auto oldIcon = iconOf(*_levelButtonView, _level)) oldIcon->changeEnabledState(false, false);
    _level = level;
    if (const auto newIcon = iconOf(*_levelButtonView, _level)) newIcon->changeEnabledState(true, false);
    _levelButtonView->number->setText(std::to_string(level));
}

void LevelButton::setState(const std::string& state) {
    if (state == _state) return;
    _state = state;
    const bool disabled = state == STATE_DISABLED;
    _levelButtonView->setFilters(disabled ? platform::FilterList{greyFilter()} : platform::FilterList{});
    _levelButtonView->finished->changeEnabledState(state == STATE_FINISHED, false);
    _levelButtonView->lock->changeEnabledState(disabled, false);
}

bool LevelButton::video() const { return _levelButtonView->video->enabled(); }

void LevelButton::setVideo(bool value) { _levelButtonView->video->changeEnabledState(value, false); }
