#include "game/GameMain.h"

#include "core/Configuration.h"
#include "escapes/Game.h"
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
    if (!FileUtility::isSupported()) return;
    std::string name = DEFAULT_LANGUAGE;
    if (auto found = Language::names.find(Language::queryCurrentLanguageCode()); found != Language::names.end()) {
        name = found->second;
    }
    if (name.empty() || !Platform::fileExists("Text/" + name + ".yaml")) name = DEFAULT_LANGUAGE;
    Language::shared().loadLanguage(name, Platform::resolvePath("Text/" + name + ".yaml"));
    Language::shared().setActiveLanguage(name);
}

void GameMain::createRoom(int roomNumber, std::function<void(std::shared_ptr<Room>)> onRoomReady,
                          std::function<void()> onLoadFailed) {
    const bool special = roomNumber >= SPECIAL_ROOM;
    Game::createRoom(special ? CLASS_SPECIAL_PREFIX : CLASS_PREFIX, special ? roomNumber - 665 : roomNumber,
                     std::make_shared<GameSkin>(), std::move(onRoomReady), std::move(onLoadFailed));
}

bool GameMain::doesRoomExist(int roomNumber) { return Game::roomClassExists(CLASS_PREFIX, roomNumber); }

bool GameMain::doesRoomSpecialExist(int roomNumber) {
    return Game::roomClassExists(CLASS_SPECIAL_PREFIX, roomNumber);
}
