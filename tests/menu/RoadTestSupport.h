#pragma once

// The road of a level on a started root, with levels that the test builds
// when it says so: the fixture of the road's and the level select's tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/fixtures/FixtureMain.h"
#include "content/layouts/LoadSaveScreen.h"
#include "content/layouts/OverlayView.h"
#include "escapes/Room.h"
#include "view/ILevelRoad.h"
#include "platform/Trace.h"
#include "util/packageFormats/EmptyPackage.h"
#include "view/DialogTestSupport.h"
#include "view/LevelSelect.h"
#include "view/level/LevelButton.h"

namespace road_test {


constexpr double FADE_MS = 250;

// A room of the fixture scene: the door is the exit, the chest any tap.
class ExitRoom : public Room {
public:
    ExitRoom(int seed) : Room(std::make_shared<EmptyPackage>(), seed) {
        main = createScene<FixtureMain>();
        assignClickEvent(main->door, [this] { finishRoom(); });
        assignClickEvent(main->chestClosed, [] {});
        startRoom(main);
    }
    std::shared_ptr<FixtureMain> main;
};

// The fixture room whose chest holds scarab 7.
class ScarabRoom : public Room {
public:
    ScarabRoom() : Room(std::make_shared<EmptyPackage>(), 1) {
        main = createScene<FixtureMain>();
        assignClickEvent(main->chestClosed, actionDiamondFound(7, main->chestClosed));
        startRoom(main);
    }
    std::shared_ptr<FixtureMain> main;
};

// The taps of the fixture room in the replay stream, after its header.
const std::vector<uint8_t> HEADER{1, 2};
const std::vector<uint8_t> CHEST_TAP{2, 3};
const std::vector<uint8_t> DOOR_TAP{2, 1};

inline std::vector<uint8_t> stream(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> bytes;
    for (const auto& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

// Level creation that builds when the test says so.
struct FakeLevels {
    struct Request {
        int level;
        std::function<void(std::shared_ptr<Room>)> ready;
        std::function<void()> failed;
    };
    std::vector<Request> requests;

    std::shared_ptr<ExitRoom> build(size_t index) {
        auto room = std::make_shared<ExitRoom>(requests.at(index).level);
        requests[index].ready(room);
        return room;
    }
};

// A started root whose road builds its levels when the test says so. The
// road's views are the real ones, on the menu layer of the root, which keeps
// them while their documents are shown.
class RoadTest : public DialogTest, public ::testing::Test {
protected:
    RoadTest()
        : DialogTest([this](int level, auto ready, auto failed) { levels_.requests.push_back({level, ready, failed}); }) {}

    void TearDown() override {
        Configuration::debugMenuControls = false;
        platform::setTraceSink({});
    }

    ILevelRoad& road() { return menu_->road(); }

    std::shared_ptr<LevelSelect> openLevelSelect(int page = -1) {
        auto levelSelect = std::make_shared<LevelSelect>(menu_, page);
        menu_->viewMenu()->addChild(levelSelect->view());
        return levelSelect;
    }

    // Starts the level on the road and builds it once asked.
    std::shared_ptr<ExitRoom> startAndBuild(int level, std::optional<ByteArray> save = std::nullopt) {
        road().showRoom(level, std::move(save));
        platform_.advance(FADE_MS + 20);
        return levels_.build(levels_.requests.size() - 1);
    }

    std::vector<int> requestedLevels() const {
        std::vector<int> levels;
        for (const auto& request : levels_.requests) levels.push_back(request.level);
        return levels;
    }

    static std::vector<std::string> states(const LevelSelect& levelSelect) {
        std::vector<std::string> result;
        for (const auto& button : levelSelect.levelButtons()) result.push_back(button->state());
        return result;
    }

    // How many documents of that name the menu layer holds.
    int onMenu(const std::string& name) const {
        int count = 0;
        const auto& layer = *menu_->viewMenu();
        for (int i = 0; i < static_cast<int>(layer.numChildren()); ++i) count += layer.getChildAt(i)->name() == name;
        return count;
    }

    // The resume dialog on top of the menu layer, or nullptr.
    LoadSaveScreen* resumeDialog() const {
        const auto& layer = *menu_->viewMenu();
        if (layer.numChildren() == 0) return nullptr;
        return dynamic_cast<LoadSaveScreen*>(layer.getChildAt(static_cast<int>(layer.numChildren()) - 1).get());
    }

    // The in-game menu's overlay when it is the room's last child, or nullptr.
    static OverlayView* overlayOf(const Room& room) {
        if (room.numChildren() == 0) return nullptr;
        return dynamic_cast<OverlayView*>(room.getChildAt(static_cast<int>(room.numChildren()) - 1).get());
    }

    // The count the scarab counter shows: the index of its one shown number image.
    static int counterShows(const OverlayView& overlay) {
        int shown = -1;
        const auto& numbers = overlay.buttonDiamonds_numberCollection;
        for (int i = 0; i < static_cast<int>(numbers.size()); ++i) {
            if (!numbers[i]->enabled()) continue;
            if (shown >= 0) return -2;
            shown = i;
        }
        return shown;
    }

    static std::vector<int> shownLevels(const LevelSelect& levelSelect) {
        std::vector<int> result;
        for (const auto& button : levelSelect.levelButtons()) result.push_back(button->level());
        return result;
    }

    FakeLevels levels_;
};

}  // namespace road_test
