#pragma once

#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "util/packageFormats/IPackage.h"

class LevelButtonView;

// One level of a level-select page: the level's icon and number and its
// state in the player's progress. It only shows what it is told; the level
// select places, slides and registers its view.
class LevelButton {
public:
    static constexpr const char* STATE_FINISHED = "finished";
    static constexpr const char* STATE_AVAILABLE = "available";
    static constexpr const char* STATE_DISABLED = "disabled";

    explicit LevelButton(std::shared_ptr<IPackage> menuPackage);

    // The outer container; its only child is the button's LevelButtonView.
    const platform::SpritePtr& view() const { return _view; }
    const std::shared_ptr<LevelButtonView>& levelButtonView() const { return _levelButtonView; }

    // -1 before the first set.
    int level() const { return _level; }
    // Shows the level's icon and number; the state stays as it was.
    void setLevel(int level);

    // Empty before the first set.
    const std::string& state() const { return _state; }
    void setState(const std::string& state);

    bool video() const;
    void setVideo(bool value);

private:
    platform::SpritePtr _view;
    std::shared_ptr<LevelButtonView> _levelButtonView;
    int _level = -1;
    std::string _state;
};
