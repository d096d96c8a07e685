#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <utility>

#include "core/Configuration.h"
#include "escapes/Actor.h"
#include "fixtures/ContentTestSupport.h"
#include "language/Language.h"
#include "menu/Menu.h"
#include "menu/PressSupport.h"
#include "platform/display/Sprite.h"
#include "platform/headless/HeadlessPlatform.h"
#include "save/Save.h"

// The root on the stage of the headless platform, started up and cleared,
// for the tests of the menus' dialogs and door views: as in the game, the
// root keeps the views whose documents are on its menu layer.
class DialogTest {
protected:
    // roomFactory builds the levels the root's road starts; by default the game's.
    explicit DialogTest(ILevelRoad::RoomFactory roomFactory = {}) {
        Save::resetForTests();
        Configuration::screenWidth = 1280;
        Configuration::screenHeight = 720;
        menu_ = std::make_shared<Menu>(std::move(roomFactory));
        platform_.stage().addChild(menu_);
        // The start-up ends with the first cover, once the menu package has
        // been decoded on its worker threads, in real time.
        content_test::runFramesUntil(platform_, [this] { return topName() == "CoverScreen"; },
                                     std::chrono::seconds(60));
        menu_->removeAllViews();
        platform_.audio().played.clear();
    }

    template <class View, class... Args> std::shared_ptr<View> open(Args&&... args) {
        auto view = std::make_shared<View>(menu_, std::forward<Args>(args)...);
        menu_->viewMenu()->addChild(view->view());
        return view;
    }

    static void press(const std::shared_ptr<platform::DisplayObject>& target) { shell_test::press(target); }

    std::string topName() const {
        const auto& layer = *menu_->viewMenu();
        return layer.numChildren() ? layer.getChildAt(static_cast<int>(layer.numChildren()) - 1)->name() : "";
    }

    bool onMenuLayer(const std::shared_ptr<platform::Sprite>& document) const {
        return document->parent() == menu_->viewMenu().get();
    }

    // The guide's bubble when it is the document's last child.
    static const Actor* bubbleOf(const platform::Sprite& document) {
        const int last = static_cast<int>(document.numChildren()) - 1;
        return dynamic_cast<const Actor*>(document.getChildAt(last).get());
    }
    static std::string bubbleLine(const platform::Sprite& document) {
        const Actor* bubble = bubbleOf(document);
        return bubble ? bubble->line() : "(no bubble)";
    }

    static std::string feedback(const char* key) { return Language::shared().getText(key); }

    int soundsPlayed(const std::string& name) {
        int count = 0;
        for (const auto& sound : platform_.audio().played) count += sound.name == name;
        return count;
    }

    platform::headless::HeadlessPlatform platform_;
    std::shared_ptr<Menu> menu_;
};
