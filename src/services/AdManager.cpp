#include "services/AdManager.h"

#include <algorithm>

#include "platform/display/Stage.h"
#include "util/Utility.h"

std::string AdManager::INTERSTITIAL = "interstitial";
std::string AdManager::REWARD = "reward";
std::shared_ptr<platform::DisplayObject> AdManager::main;
std::weak_ptr<platform::Stage> AdManager::stage;
int AdManager::max_free_hints = 3;
int AdManager::max_get_hints = 3;
int AdManager::max_view_video = 2;
int AdManager::hints_type = 0;
bool AdManager::hints_save = true;
bool AdManager::reward_ads_use = false;
std::string AdManager::iron_id;
std::string AdManager::ratebox_id;
int AdManager::ratebox_interval = 3;
std::string AdManager::moregames_id;
bool AdManager::hasRateApp_ = false;

namespace {
const char* const STORE_PAGE = "https://play.google.com/store/apps/";
}

void AdManager::initAds() {}

void AdManager::initRateBox() {}

void AdManager::initRewardAds() {}

void AdManager::showInterstitialAds(const std::string&, std::function<void()>, double) {}

void AdManager::showRewardAds(const std::string&, std::function<void()>) {}

double AdManager::getScreenScale() {
    const auto current = stage.lock();
    if (!current) return 1;
    return std::min(current->stageWidth() / 960.0, current->stageHeight() / 640.0);
}

void AdManager::rateApp() {
    hasRateApp_ = true;
    Utility::openLink(std::string(STORE_PAGE) + "details?id=" + ratebox_id);
}

void AdManager::showMoreGames() { Utility::openLink(std::string(STORE_PAGE) + "developer?id=" + moregames_id); }
