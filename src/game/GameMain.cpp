/*
 * Connects the game's levels, languages and skin to the general level code. init loads the
 * language, registers the fonts, installs the two lookups for rooms and level classes and then
 * starts the configuration. createRoom and prefetchRoom both translate the level number through
 * levelClassOf, so the bundle read ahead is the one built later.
 */
#include "game/GameMain.h"

#include <utility>

#include "core/Configuration.h"
#include "escapes/Game.h"
#include "escapes/objects/LevelNumberView.h"
#include "game/GameFonts.h"
#include "game/GameSkin.h"
#include "game/LevelClasses.h"
#include "language/Language.h"
#include "save/Levels.h"
#include "util/FileUtility.h"
#include "util/Platform.h"

namespace {
const char* const DEFAULT_LANGUAGE = "English";
}

void GameMain::init() {
    initLanguage();
    GameFonts::init();
    Levels::roomExists = &GameMain::doesRoomExist;
    Game::levelClasses = &LevelClasses::find;
    Configuration::init();
}

void GameMain::initLanguage() {
    // Without file support no language is loaded or made active here.
    if (!FileUtility::isSupported()) return;
    std::string name = DEFAULT_LANGUAGE;
    if (auto found = Language::names.find(Language::queryCurrentLanguageCode()); found != Language::names.end()) {
        name = found->second;
    }
    // A name without a text file falls back to the default, whose own file is not checked.
    if (name.empty() || !Platform::fileExists("Text/" + name + ".yaml")) name = DEFAULT_LANGUAGE;
    Language::shared().loadLanguage(name, Platform::resolvePath("Text/" + name + ".yaml"));
    Language::shared().setActiveLanguage(name);
}

namespace {

// The class prefix and number of a level number.
std::pair<const char*, int> levelClassOf(int roomNumber) {
    // 665 keeps its number and the normal prefix; 666 becomes number 1 with the special prefix.
    const bool special = roomNumber >= GameMain::SPECIAL_ROOM;
    return {special ? GameMain::CLASS_SPECIAL_PREFIX : GameMain::CLASS_PREFIX, special ? roomNumber - 665 : roomNumber};
}

}  // namespace

void GameMain::createRoom(int roomNumber, std::function<void(std::shared_ptr<Room>)> onRoomReady,
                          std::function<void()> onLoadFailed) {
    const auto [prefix, number] = levelClassOf(roomNumber);
    Game::createRoom(prefix, number, std::make_shared<GameSkin>(), std::move(onRoomReady), std::move(onLoadFailed));
}

std::shared_ptr<const void> GameMain::prefetchRoom(int roomNumber) {
    LevelNumberView::prepare();
    GameSkin::prepare();
    const auto [prefix, number] = levelClassOf(roomNumber);
    return Game::prefetchRoom(prefix, number);
}

bool GameMain::doesRoomExist(int roomNumber) { return Game::roomClassExists(CLASS_PREFIX, roomNumber); }

// Takes the class number, not the level number: level 666 is asked for as 1.
bool GameMain::doesRoomSpecialExist(int roomNumber) {
    return Game::roomClassExists(CLASS_SPECIAL_PREFIX, roomNumber);
}
