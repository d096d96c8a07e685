#include "Main.h"

#include <utility>

#include "menu/Menu.h"
#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/SoundLibrary.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "services/AdManager.h"
#include "services/GameHintsScreen.h"
#include "util/Platform.h"

// GAME_IRON_ID, the ad-mediation service's application key, is a setting of
// the build (CMake cache variable GAME_IRON_ID).

namespace {

using platform::Event;

const std::vector<int> WALKTHROUGH_PAGES = {4, 4, 4, 4, 4, 4, 4, 3, 4, 5, 4, 4, 6, 7, 7, 8};

// The walkthrough steps in play order; a level's wording comes with the level.
std::vector<std::vector<std::string>> walkthroughSteps() {
    return {
        // level 1
        {"点击向导的对话框，再点击水井。", "捡起绳子和水桶。", "在物品栏里把水桶和绳子组合起来。",
         "用系绳的水桶点击水井，打一桶水。", "返回，点击马。", "用装满水的水桶点击水槽给马喝水。",
         "返回，点击箱子，再返回点击窗户。", "点击关着的窗户，记下密码5343。", "返回，点击箱子，把转盘转到5、3、4、3。",
         "拿走圣甲虫，再拿走马鞍。", "返回，点击马，用马鞍点击马。", "点击向导的对话框，再点击装好马鞍的马离开。"},
        // level 2
        {"第1步", "第2步", "第3步", "第4步", "第5步", "第6步", "第7步", "第8步", "第9步", "第10步"},
        // level 3
        {"第1步", "第2步", "第3步", "第4步", "第5步", "第6步", "第7步", "第8步", "第9步", "第10步"},
        // level 4
        {"第1步", "第2步", "第3步", "第4步", "第5步", "第6步", "第7步", "第8步", "第9步", "第10步"},
        // level 5
        {"第1步", "第2步", "第3步", "第4步", "第5步", "第6步", "第7步", "第8步", "第9步", "第10步", "第11步"},
        // level 6
        {"第1步", "第2步", "第3步", "第4步", "第5步", "第6步", "第7步", "第8步", "第9步", "第10步", "第11步"},
        // level 7
        {"第1步", "第2步", "第3步", "第4步", "第5步", "第6步", "第7步", "第8步", "第9步", "第10步", "第11步", "第12步"},
        // level 8
        {"第1步", "第2步", "第3步", "第4步", "第5步", "第6步", "第7步", "第8步", "第9步"},
        // level 9
        {"第1步", "第2步", "第3步", "第4步", "第5步", "第6步", "第7步", "第8步", "第9步", "第10步", "第11步", "第12步"},
        // level 10
        {"第1步", "第2步", "第3步", "第4步", "第5步", "第6步", "第7步", "第8步", "第9步", "第10步", "第11步", "第12步",
         "第13步"},
        // level 11
        {"第1步", "第2步", "第3步", "第4步", "第5步", "第6步", "第7步", "第8步", "第9步", "第10步", "第11步", "第12步"},
        // level 12
        {"第1步", "第2步", "第3步", "第4步", "第5步", "第6步", "第7步", "第8步", "第9步", "第10步", "第11步", "第12步"},
        // level 13
        {"第1步", "第2步", "第3步", "第4步", "第5步", "第6步", "第7步", "第8步", "第9步", "第10步", "第11步", "第12步",
         "第13步", "第14步", "第15步", "第16步", "第17步"},
        // level 14
        {"第1步", "第2步", "第3步", "第4步", "第5步", "第6步", "第7步", "第8步", "第9步", "第10步", "第11步", "第12步",
         "第13步", "第14步", "第15步", "第16步", "第17步", "第18步", "第19步"},
        // level 15
        {"第1步", "第2步", "第3步", "第4步", "第5步", "第6步", "第7步", "第8步", "第9步", "第10步", "第11步", "第12步",
         "第13步", "第14步", "第15步", "第16步", "第17步", "第18步", "第19步", "第20步", "第21步"},
        // the secret level
        {"第1步", "第2步", "第3步", "第4步", "第5步", "第6步", "第7步", "第8步", "第9步", "第10步", "第11步", "第12步",
         "第13步", "第14步", "第15步", "第16步", "第17步", "第18步", "第19步", "第20步", "第21步", "第22步", "第23步", "第24步"},
    };
}

void setGlobalVolume(double volume) { platform::SoundLibrary::shared().setGlobalVolume(volume); }

}  // namespace

Main::Main() : _numbers(WALKTHROUGH_PAGES), _texts(walkthroughSteps()) {
    addEventListener(Event::ADDED_TO_STAGE, [this](Event& event) {
        if (event.target() == this && !_started) onAddedToStage();
    });
}

void Main::onAddedToStage() {
    _started = true;
    // First: the root's constructor already resolves paths in the data directory.
    Platform::init(Platform::AMAZON);
    addChild(std::make_shared<Menu>());
    GameHintsScreen::setNumbers(_numbers);
    GameHintsScreen::setTexts(_texts);
    setAdvertisingSettings(*this);
    AdManager::initAds();
    AdManager::initRateBox();
    AdManager::initRewardAds();
    platform::keepAwake(true);
    listenToTheApplication();
}

void Main::setAdvertisingSettings(Main& main) {
    AdManager::main = main.sharedFromThis();
    AdManager::stage = std::static_pointer_cast<platform::Stage>(main.stage()->sharedFromThis());
    AdManager::max_free_hints = 2;
    AdManager::max_get_hints = 15;
    AdManager::hints_type = 1;
    AdManager::reward_ads_use(true);
    AdManager::iron_id = GAME_IRON_ID;
    AdManager::ratebox_id = "air.av.mistgable";
    AdManager::ratebox_interval = 3;
    AdManager::moregames_id = "Ardo+Venn";
}

void Main::listenToTheApplication() {
    auto& application = platform::Application::shared();
    application.addEventListener(Event::ACTIVATE, [](Event&) { setGlobalVolume(1); });
    application.addEventListener(Event::DEACTIVATE, [](Event&) { setGlobalVolume(0); });
    // The application hears only the keys that the stage's listeners left
    // unconsumed, so a Back key here is one the root let through to the device.
    application.addEventListener(platform::KeyboardEvent::KEY_DOWN, [](Event& event) {
        const int key = static_cast<platform::KeyboardEvent&>(event).keyCode();
        if (key == platform::KeyboardEvent::HOME || key == platform::KeyboardEvent::BACK) setGlobalVolume(0);
    });
}

std::shared_ptr<Main> startApplication(platform::Stage& stage) {
    auto main = std::make_shared<Main>();
    stage.addChild(main);
    return main;
}
