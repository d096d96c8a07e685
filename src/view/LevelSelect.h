#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "view/ViewManager.h"
#include "util/ByteArray.h"
#include "util/packageFormats/IPackage.h"

class LevelButton;
class LevelSelectScreen;

// The menu view in which the player picks a level: three buttons a page,
// five pages, arrows between them. A level button in the state available
// or finished starts its level on the root's road, through the resume
// dialog when a replay is stored.
class LevelSelect : public ViewManager {
public:
    // page: the page to show first when greater than 0, else the page of the
    // last level played.
    explicit LevelSelect(std::shared_ptr<IMenuRoot> menu, int page = -1);

    int page() const { return _page; }
    const std::vector<std::shared_ptr<LevelButton>>& levelButtons() const { return _levelButtons; }
    const std::shared_ptr<LevelSelectScreen>& screen() const { return _screen; }

private:
    // Starts the level on the root's road.
    void showRoom(int level, std::optional<ByteArray> save = std::nullopt);
    void addLevelButtons(const std::shared_ptr<IPackage>& menuPackage);
    void onLevelButton(const LevelButton& button);
    void showPage(int page);
    void turnPage(int direction);
    void syncArrows();

    std::shared_ptr<LevelSelectScreen> _screen;
    int _page = 1;
    std::vector<std::shared_ptr<LevelButton>> _levelButtons;
};
