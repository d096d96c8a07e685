#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/layouts/GameHintsScreenMc.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/events/EventDispatcher.h"

// The modal hint panel, placed straight on the stage above everything the
// root shows: either the walkthrough of a level, three steps a page, or the
// no-hints message with its rating credit. Its backdrop takes every touch
// outside the dialog. It is laid out for the screen when made and again
// whenever the window changes size; the page index lasts until the next
// level starts.
class GameHintsScreen : public platform::Sprite {
public:
    static constexpr int STEPS_PER_PAGE = 3;
    static constexpr double DIVISOR = 1.5;  // the dialog is 2/3 of the screen's shorter side high
    static constexpr double BACKDROP_ALPHA = 0.5;
    static constexpr double PICTURE_X = 65, PICTURE_Y = 95;
    static constexpr double PICTURE_WIDTH = 570, PICTURE_HEIGHT = 180;

    // The single panel, made on first use.
    static GameHintsScreen& instance();

    // The walkthrough tables, per hint level (index level - 1): the page
    // counts and the steps. Each replaces the whole table.
    static void setNumbers(std::vector<int> numbers) { numbers_ = std::move(numbers); }
    static void setTexts(std::vector<std::vector<std::string>> texts) { texts_ = std::move(texts); }
    static const std::vector<int>& numbers() { return numbers_; }
    static const std::vector<std::vector<std::string>>& texts() { return texts_; }

    // Lays the panel out for the advertising service's stage, now and on
    // every resize of it. The game has one (instance()); tests make their own.
    GameHintsScreen();
    ~GameHintsScreen() override;

    // Puts the panel on top of the stage with the level's walkthrough at the current page.
    void showHints(int level);
    // Puts the panel on top of the stage with the no-hints message.
    void showNoHints();
    // Takes the panel off the stage; the page stays.
    void hideHints();
    // Back to the first page.
    void reset();

    int pageIndex() const { return _idx; }
    const std::shared_ptr<GameHintsScreenMc>& dialog() const { return _dialog; }

private:
    void layOut();
    void showOnTop();
    void showPage();
    void showPrevHints();
    void showNextHints();
    void showPicture();
    void rateGameHasHints();
    void rateGameNoHints();
    void chooseFrames();
    void onPress(const InteractiveSpritePtr& button, void (GameHintsScreen::*action)());
    // The step of the shown level, or an empty text past the list's end.
    std::string getText(int step) const;

    static std::vector<int> numbers_;
    static std::vector<std::vector<std::string>> texts_;

    int _idx = 0;
    int _total = 0;
    int _level = 0;
    std::shared_ptr<GameHintsScreenMc> _dialog;
    double _dialogWidth = 0, _dialogHeight = 0;  // the art's own size
    std::shared_ptr<platform::Bitmap> _picture;
    std::weak_ptr<platform::Stage> _stage;
    platform::EventListener _onResize;
};
