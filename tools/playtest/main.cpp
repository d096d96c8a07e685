// playtest [--room N | --app] [--data-home DIR] [--size WxH] SCRIPT
//
// Plays the real game headless from a script and prints what happens; see
// the README for the commands and the output.
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "AppStart.h"
#include "BlocksFixtureRoom.h"
#include "FixtureRoom.h"
#include "PlaytestDriver.h"
#include "RoomLoading.h"
#include "escapes/Game.h"
#include "escapes/Room.h"
#include "game/GameMain.h"
#include "game/GameSkin.h"
#include "platform/headless/HeadlessPlatform.h"
#include "util/Platform.h"
#include "util/packageFormats/BundlePackage.h"

namespace {

constexpr int USAGE_ERROR = 2;

struct Options {
    std::optional<int> room;
    bool app = false;
    std::string dataHome;
    int width = 1280;
    int height = 720;
    std::string script;
};

int usage(const std::string& problem) {
    std::cerr << "playtest: " << problem << "\n"
              << "usage: playtest [--room N | --app] [--data-home DIR] [--size WxH] SCRIPT\n";
    return USAGE_ERROR;
}

std::optional<int> wholeNumber(const std::string& text) {
    try {
        size_t used = 0;
        const int value = std::stoi(text, &used);
        if (used == text.size()) return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// Answers the problem with the arguments, or "" when they are fine.
std::string parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--room" && hasValue) {
            options.room = wholeNumber(argv[++i]);
            if (!options.room) return "--room needs a level number";
        } else if (argument == "--app") {
            options.app = true;
        } else if (argument == "--data-home" && hasValue) {
            options.dataHome = argv[++i];
        } else if (argument == "--size" && hasValue) {
            const std::string size = argv[++i];
            const auto x = size.find('x');
            const auto width = x == std::string::npos ? std::nullopt : wholeNumber(size.substr(0, x));
            const auto height = x == std::string::npos ? std::nullopt : wholeNumber(size.substr(x + 1));
            if (!width || !height || *width <= 0 || *height <= 0) return "--size needs WxH, as 1280x720";
            options.width = *width;
            options.height = *height;
        } else if (options.script.empty() && (argument == "-" || !argument.starts_with("--"))) {
            options.script = argument;
        } else {
            return "unexpected argument " + argument;
        }
    }
    if (options.script.empty()) return "no script given";
    if (options.app == options.room.has_value()) return "give exactly one of --room N and --app";
    return "";
}

// The bundle of the fixture layouts' pictures. Level creation looks for a
// level's pictures under its number ("Rooms/Room99"), so the fixture levels
// are built with this bundle named instead.
constexpr const char* FIXTURE_BUNDLE = "Rooms/Fixture";

bool isFixtureLevel(int level) {
    return level == FixtureRoom::FIXTURE_LEVEL || level == BlocksFixtureRoom::FIXTURE_LEVEL;
}

// Builds the level through level creation and waits for its bundle.
std::shared_ptr<Room> createRoom(platform::headless::HeadlessPlatform& platform, int level) {
    return awaitRoom(platform, [level](auto onReady, auto onFailed) {
        if (isFixtureLevel(level)) {
            Game::createRoomFromPackage(std::make_shared<BundlePackage>(), FIXTURE_BUNDLE, GameMain::CLASS_PREFIX,
                                        level, std::make_shared<GameSkin>(), std::move(onReady), std::move(onFailed));
        } else {
            GameMain::createRoom(level, std::move(onReady), std::move(onFailed));
        }
    });
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const std::string problem = parse(argc, argv, options); !problem.empty()) return usage(problem);

    std::ifstream file;
    if (options.script != "-") {
        file.open(options.script);
        if (!file) return usage("cannot read the script " + options.script);
    }
    std::istream& script = options.script == "-" ? std::cin : file;

    platform::headless::HeadlessPlatform platform(options.width, options.height, options.dataHome);
    PlaytestDriver driver(platform, std::cout);
    if (options.app) {
        if (!startApplicationFollowedBy(platform, driver)) {
            std::cout << "FAIL line 0: the cover did not appear\n";
            return 1;
        }
        return driver.run(script);
    }
    Platform::init(Platform::TEST);
    // Before the room exists, so that its skin dresses it for this size when it joins the stage.
    driver.layOutStage();
    GameMain::init();
    FixtureRoom::registerForTesting();
    BlocksFixtureRoom::registerForTesting();

    const std::shared_ptr<Room> room = createRoom(platform, *options.room);
    if (!room) {
        std::cout << "FAIL line 0: level " << *options.room << " could not be built\n";
        return 1;
    }
    driver.watchRoom(room);
    platform.stage().addChild(room);
    const int status = driver.run(script);
    room->dispose();
    return status;
}
