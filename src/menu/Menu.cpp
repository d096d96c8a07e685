#include "menu/Menu.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "CoverScreen.h"
#include "core/Configuration.h"
#include "escapes/Actor.h"
#include "escapes/Room.h"
#include "game/GameMain.h"
#include "game/GameSkin.h"
#include "menu/ViewManager.h"
#include "platform/Application.h"
#include "platform/SoundLibrary.h"
#include "platform/Timers.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "save/Save.h"
#include "sounds/SoundsMenu.h"
#include "sounds/SoundsMusic.h"
#include "util/FileUtility.h"
#include "util/Platform.h"
#include "util/Quad.h"
#include "util/packageFormats/BundlePackage.h"
#include "util/packageFormats/QuorEscapePackage.h"
#include "view/Cover.h"
#include "view/LevelSelect.h"

namespace {

using platform::BitmapData;
using platform::Event;

// Placeholder art: a dark sandstone wall, lit from the middle.
std::shared_ptr<BitmapData> MenuBackground_jpg() {
    constexpr int width = 1136, height = 720;
    auto data = std::make_shared<BitmapData>(width, height, false, 0xFF000000);
    auto& pixels = data->mutablePixels();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double dx = (x - width / 2.0) / width, dy = (y - height / 2.0) / height;
            const double light = std::clamp(1.0 - 1.6 * std::sqrt(dx * dx + dy * dy), 0.15, 1.0);
            // Courses of stone: a darker joint every 60 pixels.
            const double joint = (y % 60 < 3 || (x + (y / 60 % 2) * 90) % 180 < 3) ? 0.7 : 1.0;
            auto channel = [&](double base) { return static_cast<uint32_t>(std::lround(base * light * joint)); };
            pixels[y * width + x] = 0xFF000000 | channel(120) << 16 | channel(86) << 8 | channel(48);
        }
    }
    data->markChanged();
    return data;
}

// Places a dialog's guide bubble in the screen's bottom-right corner at the
// menu layer's scale, again whenever the screen size changes.
struct BubblePlacement {
    std::weak_ptr<Actor> bubble;
    std::shared_ptr<GameSkin> skin = std::make_shared<GameSkin>();
    int lastWidth = -1;
    int lastHeight = -1;
    std::weak_ptr<platform::DisplayObject> watchedStage;
    platform::EventListener frameWatch;

    void place() {
        auto shown = bubble.lock();
        if (!shown || (Configuration::screenWidth == lastWidth && Configuration::screenHeight == lastHeight)) return;
        lastWidth = Configuration::screenWidth;
        lastHeight = Configuration::screenHeight;
        skin->refresh();
        shown->setScaleX(1);
        shown->setScaleY(1);
        auto* parent = shown->parent();
        if (!parent) return;
        const platform::Point corner = parent->globalToLocal({double(lastWidth), double(lastHeight)});
        const double adsHeight = GameSkin::calculateAdsSize();
        const double scale = Menu::menuScale(lastWidth, lastHeight - adsHeight);
        shown->setX(corner.x - shown->width());
        shown->setY(corner.y - Configuration::actorHeight - adsHeight / scale);
    }

    void startWatch() {
        auto shown = bubble.lock();
        if (!shown || !shown->stage()) return;
        if (auto* parent = shown->parent()) skin->attach(parent->sharedFromThis());
        auto stage = shown->stage()->sharedFromThis();
        stage->addEventListener(Event::ENTER_FRAME, frameWatch);
        watchedStage = stage;
        place();
    }

    void stopWatch() {
        if (auto stage = watchedStage.lock()) stage->removeEventListener(Event::ENTER_FRAME, frameWatch);
        watchedStage.reset();
    }
};

}  // namespace

std::shared_ptr<BitmapData> Menu::MENU_BACKGROUND() {
    static const std::shared_ptr<BitmapData> picture = MenuBackground_jpg();
    return picture;
}

Menu::Menu() {
    GameMain::init();
    _viewGame = std::make_shared<platform::Sprite>();
    addChild(_viewGame);
    _viewMenu = std::make_shared<platform::Sprite>();
    _viewMenu->addEventListener(Event::ADDED_TO_STAGE, [this](Event& event) {
        if (event.target() == _viewMenu.get() && !_startedUp) startUp();
    });
    _viewMenu->addChild(std::make_shared<platform::Bitmap>(MENU_BACKGROUND(), true));
    addChild(_viewMenu);
    _viewOverlay = std::make_shared<platform::Sprite>();
    addChild(_viewOverlay);
    _adsOverlay = std::make_shared<Quad>(1, 1, 0x000000);
    _adsOverlay->setAlpha(ADS_STRIP_ALPHA);
    addChild(_adsOverlay);
}

Menu::~Menu() = default;

void Menu::startUp() {
    _startedUp = true;
    std::weak_ptr<Menu> self = std::static_pointer_cast<Menu>(sharedFromThis());
    platform::Stage* stage = this->stage();
    stage->addEventListener(platform::KeyboardEvent::KEY_DOWN, [self](Event& event) {
        if (auto root = self.lock()) root->onKeyDown(event);
    });
    stage->addEventListener(Event::RESIZE, [self](Event&) {
        if (auto root = self.lock()) root->syncLayout();
    });
    // The stage already shows one unit per pixel from the top left: no scale mode to set.
    Save::load();
    startSounds();
    loadMenuPackage();
    syncLayout();
}

void Menu::startSounds() {
    SoundsMusic();
    SoundsMenu();
    Configuration::expensiveAnimation = Save::isAnimationEnabled();
    auto& sounds = platform::SoundLibrary::shared();
    sounds.play(SoundsMusic::MUSIC_BACKGROUND, Configuration::musicGroup, MUSIC_VOLUME, -1);
    sounds.setGroupVolume(Configuration::musicGroup, Save::isMusicEnabled() ? 1 : 0);
    sounds.setGroupVolume(Configuration::soundGroup, Save::areSoundsEnabled() ? 1 : 0);
    auto& application = platform::Application::shared();
    application.addEventListener(Event::ACTIVATE, [](Event&) { platform::SoundLibrary::shared().setMuted(false); });
    application.addEventListener(Event::DEACTIVATE, [](Event&) { platform::SoundLibrary::shared().setMuted(true); });
}

void Menu::loadMenuPackage() {
    std::string path;
    if (FileUtility::isSupported() && Platform::fileExists(MENU_BUNDLE_PATH)) {
        _package = std::make_shared<BundlePackage>();
        path = MENU_BUNDLE_PATH;
    } else if (FileUtility::isSupported() && Platform::fileExists(MENU_PACKED_PATH)) {
        _package = std::make_shared<QuorEscapePackage>();
        path = MENU_PACKED_PATH;
    }
    std::weak_ptr<Menu> self = std::static_pointer_cast<Menu>(sharedFromThis());
    auto showFirst = [self] {
        if (auto root = self.lock()) root->showCover();
    };
    if (!_package) {
        platform::callLater(showFirst);
        return;
    }
    _package->addEventListener(Event::COMPLETE, [showFirst](Event&) { showFirst(); });
    _package->load(Platform::resolvePath(path));
}

void Menu::showCover() {
    auto cover = std::make_shared<Cover>(std::static_pointer_cast<Menu>(sharedFromThis()));
    _viewMenu->addChild(cover->view());
}

void Menu::removeAllViews() {
    _viewGame->removeChildren();
    _viewMenu->removeChildren();
    _viewOverlay->removeChildren();
}

double Menu::menuScale(double width, double height) {
    const double safeWidth = Configuration::gameWidth, safeHeight = Configuration::gameHeight;
    return width / height < safeWidth / safeHeight ? width / safeWidth : height / safeHeight;
}

void Menu::syncLayout() {
    platform::Stage* stage = this->stage();
    if (!stage) return;
    Configuration::reserveAdArea = false;
    Configuration::screenWidth = stage->stageWidth();
    Configuration::screenHeight = stage->stageHeight();
    if (auto room = LevelSelect::currentRoom(); room && room->skin()) room->skin()->refresh();
    const double width = Configuration::screenWidth;
    const double adsHeight = GameSkin::calculateAdsSize();
    const double height = Configuration::screenHeight - adsHeight;
    const double scale = menuScale(width, height);
    const double adsNoScale = GameSkin::adsSizeNoScale();
    const double offset = GameSkin::fullScreenWithAdsOffset(scale);
    _viewMenu->setScrollRect(platform::Rectangle{(MENU_ART_WIDTH - width / scale) / 2,
                                                 (MENU_ART_HEIGHT - height / scale) / 2 - offset, width / scale,
                                                 height / scale + adsNoScale + offset});
    _viewMenu->setScaleX(scale);
    _viewMenu->setScaleY(scale);
    _adsOverlay->resize(0, Configuration::screenHeight - adsHeight, Configuration::screenWidth, adsHeight);
}

bool Menu::coverOnTop() const {
    const int count = _viewMenu->numChildren();
    return count > 0 && dynamic_cast<CoverScreen*>(_viewMenu->getChildAt(count - 1).get());
}

void Menu::onKeyDown(Event& event) {
    const int key = static_cast<platform::KeyboardEvent&>(event).keyCode();
    if (key == platform::KeyboardEvent::DELETE) {
        Save::remove();
    } else if (key == platform::KeyboardEvent::BACK && !coverOnTop()) {
        event.preventDefault();
        removeAllViews();
        showCover();
    }
}

void Menu::keepView(const std::shared_ptr<ViewManager>& view) { _shownViews[view.get()] = view; }

void Menu::releaseView(const ViewManager* view) {
    auto found = _shownViews.find(view);
    if (found == _shownViews.end()) return;
    // The view may be running the action that took it off: it goes on the next turn.
    std::shared_ptr<ViewManager> leaving = std::move(found->second);
    _shownViews.erase(found);
    if (platform::Application::exists()) platform::callLater([leaving] {});
}

std::shared_ptr<Actor> Menu::showActor(const std::string& text) {
    auto bubble = std::make_shared<Actor>();
    bubble->deliverLine(text, false);
    auto placement = std::make_shared<BubblePlacement>();
    placement->bubble = bubble;
    std::weak_ptr<BubblePlacement> weakPlacement = placement;
    placement->frameWatch = platform::EventListener([weakPlacement](Event&) {
        if (auto alive = weakPlacement.lock()) alive->place();
    });
    Actor* raw = bubble.get();
    bubble->addEventListener(Event::ADDED_TO_STAGE, [placement, raw](Event& event) {
        if (event.target() == raw) placement->startWatch();
    });
    bubble->addEventListener(Event::REMOVED_FROM_STAGE, [placement, raw](Event& event) {
        if (event.target() == raw) placement->stopWatch();
    });
    return bubble;
}
