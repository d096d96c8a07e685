// The game in a real window, measured from inside: the same start as the
// game executable, then one measurement, printed as one line.
//
//   WindowProbe launch            "cover NS": wall clock at the first present that shows the cover
//   WindowProbe idle SCREEN SECS  "cpu PERCENT fps N": nothing touched, after two seconds to settle;
//                                 SCREEN is cover, select or a level number (666: the secret level)
//   WindowProbe enter LEVEL...    "press MS fadeEnd MS": from the level select, the last level's start
//                                 to its first frame, and the fade's end (0.25 s after the start) to it;
//                                 the levels before it are shown first, each two seconds after the one
//                                 before (a level after a level, as from the scarab door or an exit)
//   WindowProbe back LEVEL        "back MS": from the level (entered from the cover, two seconds on),
//                                 the Back key to the first frame of the cover it leads to
//   WindowProbe memory SCREEN...  "peak MIB now MIB anon MIB": from the cover, each SCREEN shown two
//                                 seconds after the one before, then two seconds later the peak
//                                 resident memory so far, the resident set now and its anonymous part
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Main.h"
#include "ProbeClock.h"
#include "view/ILevelRoad.h"
#include "menu/Menu.h"
#include "platform/Application.h"
#include "platform/display/Stage.h"
#include "platform/sdl/SdlPlatform.h"
#include "save/Levels.h"
#include "save/Save.h"
#include "view/LevelSelect.h"

namespace {

constexpr double SETTLE_MS = 2000;
constexpr double FADE_MS = 250;

void quit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

// One measurement: what runs on every frame and after every present.
struct Probe {
    Menu* root = nullptr;
    std::function<void(double nowMs)> onFrame = [](double) {};
    std::function<void()> onPresented = [] {};
};

void unlockEveryLevel() {
    Save::load();
    for (int level = 1; level <= Levels::maximumLevel(); ++level) Save::makeLevelAvailable(level);
    Save::update();
}

void showLevelSelect(Menu& root) {
    root.removeAllViews();
    root.viewMenu()->addChild(std::make_shared<LevelSelect>(root.sharedRoot(), 1)->view());
}

// The cover (shown already), the level select or a level.
void showScreen(Menu& root, const std::string& screen) {
    if (screen == "select") showLevelSelect(root);
    else if (screen != "cover") root.road().showRoom(std::atoi(screen.c_str()));
}

void measureLaunch(Probe& probe) {
    probe.onPresented = [&probe] {
        if (!probe.root || !probe.root->coverOnTop()) return;
        std::printf("cover %lld\n", static_cast<long long>(probe::wallNs()));
        probe.onPresented = [] {};
        quit();
    };
}

void measureIdle(Probe& probe, const std::string& screen, double seconds) {
    auto started = std::make_shared<double>(-1);
    auto window = std::make_shared<probe::CpuWindow>();
    auto frames = std::make_shared<int>(0);
    probe.onFrame = [&probe, screen, seconds, started, window, frames](double nowMs) {
        if (*started < 0) {
            if (!probe.root->coverOnTop()) return;
            *started = nowMs;
            showScreen(*probe.root, screen);
        } else if (nowMs - *started >= SETTLE_MS && *frames < 0) {
            *window = probe::CpuWindow();
            *frames = 0;
        } else if (*frames >= 0 && window->seconds() >= seconds) {
            std::printf("cpu %.1f fps %.1f\n", window->percent(), *frames / window->seconds());
            probe.onFrame = [](double) {};
            quit();
        }
    };
    *frames = -1;
    probe.onPresented = [frames] {
        if (*frames >= 0) ++*frames;
    };
}

// Shows the screens one after another, two seconds apart (a level after
// a level as when one is finished), then prints the memory figures.
void measureMemory(Probe& probe, std::vector<std::string> screens) {
    auto shownAt = std::make_shared<double>(-1);
    auto next = std::make_shared<size_t>(0);
    probe.onFrame = [&probe, screens, shownAt, next](double nowMs) {
        if (*shownAt < 0 && !probe.root->coverOnTop()) return;
        if (*shownAt >= 0 && nowMs - *shownAt < SETTLE_MS) return;
        if (*next < screens.size()) {
            showScreen(*probe.root, screens[(*next)++]);
            *shownAt = nowMs;
            return;
        }
        probe::printMemory();
        probe.onFrame = [](double) {};
        quit();
    };
}

void measureEntry(Probe& probe, std::vector<int> levels) {
    auto shownAt = std::make_shared<double>(-1);
    auto next = std::make_shared<size_t>(0);
    auto pressedNs = std::make_shared<int64_t>(0);
    probe.onFrame = [&probe, levels, shownAt, next, pressedNs](double nowMs) {
        if (*shownAt < 0) {
            if (!probe.root->coverOnTop()) return;
            *shownAt = nowMs;
            showLevelSelect(*probe.root);
        } else if (*next < levels.size() && nowMs - *shownAt >= SETTLE_MS) {
            *shownAt = nowMs;
            const int level = levels[(*next)++];
            if (*next == levels.size()) *pressedNs = probe::wallNs();
            probe.root->road().showRoom(level);
        }
    };
    probe.onPresented = [&probe, pressedNs] {
        if (*pressedNs == 0 || probe.root->road().loading()) return;
        const double ms = double(probe::wallNs() - *pressedNs) / 1e6;
        std::printf("press %.1f fadeEnd %.1f\n", ms, ms - FADE_MS);
        probe.onPresented = [] {};
        quit();
    };
}

void measureBack(Probe& probe, int level) {
    auto shownAt = std::make_shared<double>(-1);
    auto pressedNs = std::make_shared<int64_t>(0);
    probe.onFrame = [&probe, level, shownAt, pressedNs](double nowMs) {
        if (*shownAt < 0) {
            if (!probe.root->coverOnTop()) return;
            *shownAt = nowMs;
            probe.root->road().showRoom(level);
        } else if (*pressedNs == 0 && nowMs - *shownAt >= SETTLE_MS && !probe.root->road().loading()) {
            SDL_Event event{};
            event.type = SDL_KEYDOWN;
            event.key.keysym.sym = SDLK_ESCAPE;
            event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
            SDL_PushEvent(&event);
            *pressedNs = probe::wallNs();
        }
    };
    probe.onPresented = [&probe, pressedNs] {
        if (*pressedNs == 0 || !probe.root->coverOnTop()) return;
        std::printf("back %.1f\n", double(probe::wallNs() - *pressedNs) / 1e6);
        probe.onPresented = [] {};
        quit();
    };
}

int usage() {
    std::fprintf(stderr,
                 "usage: WindowProbe launch | idle cover|select|LEVEL SECONDS | enter LEVEL... | back LEVEL | "
                 "memory cover|select|LEVEL...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string mode = argv[1];
    Probe probe;
    if (mode == "launch") {
        measureLaunch(probe);
    } else if (mode == "idle" && argc >= 4) {
        unlockEveryLevel();
        measureIdle(probe, argv[2], std::atof(argv[3]));
    } else if (mode == "memory" && argc >= 3) {
        unlockEveryLevel();
        measureMemory(probe, std::vector<std::string>(argv + 2, argv + argc));
    } else if (mode == "enter" && argc >= 3) {
        unlockEveryLevel();
        std::vector<int> levels;
        for (int i = 2; i < argc; ++i) levels.push_back(std::atoi(argv[i]));
        measureEntry(probe, levels);
    } else if (mode == "back" && argc >= 3) {
        unlockEveryLevel();
        measureBack(probe, std::atoi(argv[2]));
    } else {
        return usage();
    }
    platform::sdl::WindowOptions options;
    options.onPresented = [&probe] { probe.onPresented(); };
    return platform::sdl::runApplication(options, [&probe](platform::Stage& stage) {
        const std::shared_ptr<Main> main = startApplication(stage);
        probe.root = &dynamic_cast<Menu&>(*main->getChildAt(0));
        platform::Application::shared().addFrameHook([&probe](double nowMs) { probe.onFrame(nowMs); });
    });
}
