/*
 * Builds the display root, starts the game when the menu layer reaches the stage, and then answers
 * resizes, keys and the coming and going of views. Control runs from the constructor through
 * startUp to loadMenuPackage, which ends either in the first cover or in a message box and quit.
 * The stage and package listeners hold the root weakly and reach it through a lock, so they do not
 * keep it alive. Layout goes through the shared Configuration, whose screen size syncLayout writes
 * before it computes the scale.
 */
#include "menu/Menu.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/layouts/CoverScreen.h"
#include "core/Configuration.h"
#include "escapes/Room.h"
#include "game/GameMain.h"
#include "game/GameSkin.h"
#include "menu/LevelRoad.h"
#include "view/MenuScale.h"
#include "view/ViewManager.h"
#include "language/Language.h"
#include "platform/Alert.h"
#include "platform/Application.h"
#include "platform/SoundLibrary.h"
#include "platform/Timers.h"
#include "platform/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "save/Save.h"
#include "save/UnsavedProgressNotice.h"
#include "sounds/SoundsMenu.h"
#include "sounds/SoundsMusic.h"
#include "util/FileUtility.h"
#include "util/Platform.h"
#include "util/Quad.h"
#include "util/packageFormats/BundlePackage.h"
#include "util/packageFormats/DecodeOnAllCores.h"
#include "util/packageFormats/QuorEscapePackage.h"
#include "view/Cover.h"

namespace {

using platform::BitmapData;
using platform::Event;

// The cover's document, whose pictures stay decoded while a level plays.
constexpr const char* COVER_DOCUMENT = "CoverScreen";

// Placeholder art: a dark sandstone wall, lit from the middle.
std::shared_ptr<BitmapData> MenuBackground_jpg() {
    constexpr int width = 1136, height = 720;
    auto data = std::make_shared<BitmapData>(width, height, false, 0xFF000000);
    auto& pixels = data->mutablePixels();
    // The start-up waits for this picture: its rows are painted on all cores.
    decodeOnAllCores(height, [&pixels](size_t row) {
        // Each row writes only its own width pixels, from y * width on, so rows painted at the
        // same time share no element.
        const int y = static_cast<int>(row);
        const double dy = (y - height / 2.0) / height;
        for (int x = 0; x < width; ++x) {
            const double dx = (x - width / 2.0) / width;
            // Light falls from 1 at the centre to a floor of 0.15. In the top left corner dx and
            // dy are -0.5, the formula gives about -0.13 and the clamp makes it 0.15; with the
            // joint's 0.7 the red channel is 120 * 0.105 + 0.5, cut to 13. Upright joints shift by
            // 90 on odd courses: at x = 0 to 2 in row 10, at x = 90 to 92 in row 70.
            const double light = std::clamp(1.0 - 1.6 * std::sqrt(dx * dx + dy * dy), 0.15, 1.0);
            // Courses of stone: a darker joint every 60 pixels.
            const double joint = (y % 60 < 3 || (x + (y / 60 % 2) * 90) % 180 < 3) ? 0.7 : 1.0;
            // For these non-negative values adding a half and truncating
            // rounds as lround does, in a fraction of its time.
            auto channel = [&](double base) { return static_cast<uint32_t>(base * light * joint + 0.5); };
            // Light and joint are at most 1, so a channel stays at or below its base and cannot
            // spill into the next byte.
            pixels[y * width + x] = 0xFF000000 | channel(120) << 16 | channel(86) << 8 | channel(48);
        }
    });
    data->markChanged();
    return data;
}

}  // namespace

std::shared_ptr<BitmapData> Menu::MENU_BACKGROUND() {
    // Held weakly: the backdrop leaves the stage for good once a level shows.
    static std::weak_ptr<BitmapData> shown;
    std::shared_ptr<BitmapData> picture = shown.lock();
    if (!picture) {
        picture = MenuBackground_jpg();
        // The caller's pointer is what keeps the picture: once the last one is dropped, lock()
        // gives null and the next call paints again.
        shown = picture;
    }
    return picture;
}

Menu::Menu(ILevelRoad::RoomFactory roomFactory) {
    GameMain::init();
    ILevelRoad::RoomPrefetch readAhead;
    // The read-ahead goes with the default factory only; a factory given by the caller runs
    // without one.
    if (!roomFactory) {
        roomFactory = [](int level, auto onRoomReady, auto onLoadFailed) {
            GameMain::createRoom(level, std::move(onRoomReady), std::move(onLoadFailed));
        };
        readAhead = GameMain::prefetchRoom;
    }
    // A level's start lets the menus' pictures go before its own decode: the
    // fade keeps what it still shows, and a menu screen shown later decodes
    // its own again. The cover's stay: every way out of a level leads to it
    // at once, and they are held while the fade shows the cover anyway.
    auto prefetch = [this, readAhead = std::move(readAhead)](int level) -> std::shared_ptr<const void> {
        // Looked up when a level starts, as _package is still null when this lambda is made; it
        // stays null when no menu files are found.
        if (_package) _package->releasePictures(COVER_DOCUMENT);
        return readAhead ? readAhead(level) : nullptr;
    };
    // The layers are still null here, so the road can use them only after this constructor has
    // made them.
    _road = std::make_shared<LevelRoad>(*this, std::move(roomFactory), std::move(prefetch));
    _viewGame = std::make_shared<platform::Sprite>();
    addChild(_viewGame);
    _viewMenu = std::make_shared<platform::Sprite>();
    // The target test passes over events that come from the layer's children, and _startedUp keeps
    // a later return to the stage from starting the game twice.
    _viewMenu->addEventListener(Event::ADDED_TO_STAGE, [this](Event& event) {
        if (event.target() == _viewMenu.get() && !_startedUp) startUp();
    });
    _viewMenu->addChild(std::make_shared<platform::Bitmap>(MENU_BACKGROUND(), true));
    addChild(_viewMenu);
    _viewOverlay = std::make_shared<platform::Sprite>();
    addChild(_viewOverlay);
    // The size is a stand-by until syncLayout places the strip.
    _adsOverlay = std::make_shared<Quad>(1, 1, 0x000000);
    _adsOverlay->setAlpha(ADS_STRIP_ALPHA);
    addChild(_adsOverlay);
}

Menu::~Menu() = default;

void Menu::startUp() {
    // Set before anything else, so that an event raised during the start-up cannot enter it again.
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
    UnsavedProgressNotice::install();
    // The record comes before the sounds, since startSounds reads the saved switches.
    Save::load();
    startSounds();
    loadMenuPackage();
    // The first layout is made by hand: the RESIZE listener answers only later changes.
    syncLayout();
}

void Menu::startSounds() {
    SoundsMusic();
    SoundsMenu();
    Configuration::expensiveAnimation = Save::isAnimationEnabled();
    auto& sounds = platform::SoundLibrary::shared();
    sounds.play(SoundsMusic::MUSIC_BACKGROUND, Configuration::musicGroup, MUSIC_VOLUME, -1);
    // The music is started even when it is switched off, and only its group is silenced; raising
    // the group's volume is then enough to hear it.
    sounds.setGroupVolume(Configuration::musicGroup, Save::isMusicEnabled() ? 1 : 0);
    sounds.setGroupVolume(Configuration::soundGroup, Save::areSoundsEnabled() ? 1 : 0);
    auto& application = platform::Application::shared();
    application.addEventListener(Event::ACTIVATE, [](Event&) { platform::SoundLibrary::shared().setMuted(false); });
    application.addEventListener(Event::DEACTIVATE, [](Event&) { platform::SoundLibrary::shared().setMuted(true); });
}

// Prefers the bundle to the packed file. With neither, _package stays null and the cover is shown
// without a package.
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
        // Put off, so that startUp finishes its syncLayout before the cover is made.
        platform::callLater(showFirst);
        return;
    }
    // Both listeners are added before load(), so an outcome raised during that call is heard too.
    _package->addEventListener(Event::COMPLETE, [showFirst](Event&) { showFirst(); });
    _package->addEventListener(IPackage::LOAD_FAILED, [self](Event&) {
        if (auto root = self.lock()) quitOnDamagedFiles(root->_package->loadError());
    });
    // An exception from load() ends the game just as LOAD_FAILED does, with the path put before
    // the reason.
    try {
        _package->load(Platform::resolvePath(path));
    } catch (const std::exception& failure) {
        quitOnDamagedFiles(Platform::resolvePath(path) + ": " + failure.what());
    }
}

void Menu::quitOnDamagedFiles(const std::string& reason) {
    // Traced first, so the reason is on record even if the box cannot be shown.
    platform::trace("The game's files are damaged:", reason);
    const Language& language = Language::shared();
    // Quitting hangs on the box's closing callback, which showMessage also runs when there is no
    // box to show. The English texts stand in for missing language entries.
    platform::showMessage(language.getTextOr("mDamagedTitle", "The game cannot start"),
                          language.getTextOr("mDamaged", "Some of the game's files are damaged. Please install the "
                                                         "game again.") +
                              "\n\n" + reason,
                          [] { platform::Application::shared().quit(1); });
}

// Adds the cover above what the layer already holds; a caller that wants the rest gone calls
// removeAllViews first.
void Menu::showCover() {
    auto cover = std::make_shared<Cover>(std::static_pointer_cast<Menu>(sharedFromThis()));
    _viewMenu->addChild(cover->view());
}

// Empties the three layers but keeps the layers themselves and the strip. The start-up backdrop
// goes with the menu layer's children, while _shownViews is left as it is.
void Menu::removeAllViews() {
    _viewGame->removeChildren();
    _viewMenu->removeChildren();
    _viewOverlay->removeChildren();
}

void Menu::syncLayout() {
    platform::Stage* stage = this->stage();
    // Off the stage there is no size to lay out for, so nothing changes.
    if (!stage) return;
    Configuration::reserveAdArea = false;
    Configuration::screenWidth = stage->stageWidth();
    Configuration::screenHeight = stage->stageHeight();
    if (auto room = _road->currentRoom(); room && room->skin()) room->skin()->refresh();
    const double width = Configuration::screenWidth;
    const double adsHeight = GameSkin::calculateAdsSize();
    const double height = Configuration::screenHeight - adsHeight;
    const double scale = MenuScale::of(width, height);
    const double adsNoScale = GameSkin::adsSizeNoScale();
    const double offset = GameSkin::fullScreenWithAdsOffset(scale);
    // The rectangle is in art units and centred on the art. At scale 2 a width of 2000 shows 1000
    // units, from (1136 - 1000) / 2 = 68; a width of 2400 shows 1200, from -32, past the art's
    // edge. The offset raises the top and is added to the height, so the bottom edge does not move
    // with it.
    _viewMenu->setScrollRect(platform::Rectangle{(MENU_ART_WIDTH - width / scale) / 2,
                                                 (MENU_ART_HEIGHT - height / scale) / 2 - offset, width / scale,
                                                 height / scale + adsNoScale + offset});
    _viewMenu->setScaleX(scale);
    _viewMenu->setScaleY(scale);
    _adsOverlay->resize(0, Configuration::screenHeight - adsHeight, Configuration::screenWidth, adsHeight);
}

// Looks at the last child only: a view above the cover, or an empty layer, gives false.
bool Menu::coverOnTop() const {
    const int count = _viewMenu->numChildren();
    return count > 0 && dynamic_cast<CoverScreen*>(_viewMenu->getChildAt(count - 1).get());
}

void Menu::onKeyDown(Event& event) {
    // The cast is unchecked, so this handler may be registered for keyboard events only.
    const int key = static_cast<platform::KeyboardEvent&>(event).keyCode();
    if (key == platform::KeyboardEvent::DELETE) {
        Save::remove();
    } else if (key == platform::KeyboardEvent::BACK && !coverOnTop()) {
        // Marks Back as handled here; then whatever is shown, a running level included, gives way
        // to a new cover.
        event.preventDefault();
        removeAllViews();
        showCover();
    }
}

ILevelRoad& Menu::road() { return *_road; }

std::shared_ptr<IMenuRoot> Menu::sharedRoot() { return std::static_pointer_cast<Menu>(sharedFromThis()); }

// Keyed by address: keeping the same view again replaces its entry, so a single releaseView lets
// it go.
void Menu::keepView(const std::shared_ptr<ViewManager>& view) { _shownViews[view.get()] = view; }

void Menu::releaseView(const ViewManager* view) {
    auto found = _shownViews.find(view);
    if (found == _shownViews.end()) return;
    // The view may be running the action that took it off: it goes on the next turn.
    std::shared_ptr<ViewManager> leaving = std::move(found->second);
    _shownViews.erase(found);
    // The callback's copy holds the view until the next turn. Without an application there is no
    // such turn, and the view goes when this method returns.
    if (platform::Application::exists()) platform::callLater([leaving] {});
}
