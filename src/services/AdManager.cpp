/*
 * Holds the settings and the set-up path that the interstitial, rewarded-video, rating and
 * configuration code builds on. initAds and initRewardAds pass through initAllAds to
 * initMediation, which registers the status handlers, starts the mediation service and then
 * follows the application's activation. From there control comes back through those handlers,
 * which pause or resume the game and hand over to the matching hide or reward step. Settings live
 * in the public statics; flags, counters, parsed orders and pending callbacks live in one State
 * object. The latches in State make repeated set-up calls harmless.
 */
#include "services/AdManager.h"

#include <algorithm>
#include <utility>

#include "platform/AdMediation.h"
#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/SoundLibrary.h"
#include "platform/Trace.h"
#include "platform/display/Stage.h"
#include "services/AdManagerState.h"
#include "services/NetworkOrder.h"

namespace {

constexpr double DEFAULT_SCREEN_WIDTH = 960;
constexpr double DEFAULT_SCREEN_HEIGHT = 640;
constexpr double DEFAULT_INVENTORY_SIZE = 100;
constexpr double DEFAULT_ADS_SIZE = 100;

}  // namespace

// Held weakly, so the service does not keep the stage alive; users of it lock it first and do
// without when it is gone.
std::weak_ptr<platform::Stage> AdManager::stage;
std::shared_ptr<platform::DisplayObject> AdManager::main;
std::string AdManager::iron_id;
std::string AdManager::ratebox_id;
int32_t AdManager::ratebox_interval = ad_defaults::RATEBOX_INTERVAL;
std::string AdManager::moregames_id;
int32_t AdManager::max_free_hints = ad_defaults::HINTS;
int32_t AdManager::max_get_hints = ad_defaults::HINTS;
int32_t AdManager::max_view_video = ad_defaults::VIEW_VIDEO;
int32_t AdManager::hints_type = 0;
bool AdManager::hints_save = true;
double AdManager::screen_width = DEFAULT_SCREEN_WIDTH;
double AdManager::screen_height = DEFAULT_SCREEN_HEIGHT;
double AdManager::inventory_size = DEFAULT_INVENTORY_SIZE;
double AdManager::ads_size = DEFAULT_ADS_SIZE;
// The starting codes are replaced by the first code of an accepted order, see applyOrder.
std::string AdManager::INTERSTITIAL = NETWORK_IRON;
std::string AdManager::REWARD = NETWORK_IRON;
std::string AdManager::order_full_en;
std::string AdManager::order_full_cn;
std::string AdManager::order_reward_en;
std::string AdManager::order_reward_cn;

AdManager::State& AdManager::state() {
    // Built on the first call, so it does not depend on the order in which static objects of
    // different source files are initialised.
    static State current;
    return current;
}

void AdManager::reset() {
    // Assigning a fresh State drops the pending callbacks and reopens the set-up latches. The
    // statics below are outside State, so each has to be put back by hand with the same value as
    // in its definition above; a new setting needs a line in both places.
    state() = State{};
    stage.reset();
    main.reset();
    iron_id.clear();
    ratebox_id.clear();
    ratebox_interval = ad_defaults::RATEBOX_INTERVAL;
    moregames_id.clear();
    max_free_hints = ad_defaults::HINTS;
    max_get_hints = ad_defaults::HINTS;
    max_view_video = ad_defaults::VIEW_VIDEO;
    hints_type = 0;
    hints_save = true;
    screen_width = DEFAULT_SCREEN_WIDTH;
    screen_height = DEFAULT_SCREEN_HEIGHT;
    inventory_size = DEFAULT_INVENTORY_SIZE;
    ads_size = DEFAULT_ADS_SIZE;
    INTERSTITIAL = NETWORK_IRON;
    REWARD = NETWORK_IRON;
    order_full_en.clear();
    order_full_cn.clear();
    order_reward_en.clear();
    order_reward_cn.clear();
}

// These setters just store a value for later reads. Switching rewarded ads on here starts no
// set-up and loads nothing, unlike the remote reward_ads_use key, which goes on to
// applyRemoteRewardAdsUse.
void AdManager::reward_ads_use(bool on) { state().isRewardAdsUse = on; }
void AdManager::interstitial_ads_use(bool on) { state().isInterstitialAdsUse = on; }
void AdManager::rate_alert_use(bool on) { state().isRateAlertUse = on; }
void AdManager::cb_count(int32_t count) { state().cbCount = count; }
void AdManager::cb_interval(int32_t interval) { state().cbInterval = interval; }
void AdManager::delay_cn_min(int32_t ms) { state().delayCnMin = ms; }
void AdManager::delay_cn_max(int32_t ms) { state().delayCnMax = ms; }
void AdManager::delay_en_min(int32_t ms) { state().delayEnMin = ms; }
void AdManager::delay_en_max(int32_t ms) { state().delayEnMax = ms; }
void AdManager::debug_mode(bool on) { state().debugMode = on; }
void AdManager::debug_callback(std::function<void(const std::string&)> callback) {
    state().debugCallback = std::move(callback);
}

// The platform is found by a substring of the manufacturer text, while the languages below need an
// exact tag. A "zh-TW" device is therefore not isChinese() and takes the en orders and delays.
bool AdManager::isAndroid() { return platform::deviceFacts().manufacturer.find("Android") != std::string::npos; }
bool AdManager::isiOS() { return platform::deviceFacts().manufacturer.find("iOS") != std::string::npos; }
bool AdManager::isChinese() { return platform::deviceFacts().languageTag == "zh-CN"; }
bool AdManager::isTaiwanese() { return platform::deviceFacts().languageTag == "zh-TW"; }

// Callers must expect nullptr, since devices other than Android have no service here.
platform::AdMediation* AdManager::mediation() { return isAndroid() ? platform::adMediation() : nullptr; }

void AdManager::traceMessage(const std::string& text) {
    const State& s = state();
    if (!s.debugMode) return;
    // A debug callback takes the place of the platform trace; a message does not go to both.
    if (s.debugCallback) {
        s.debugCallback(text);
    } else {
        platform::trace(text);
    }
}

void AdManager::initAds() {
    traceMessage("AdManager.initAds");
    // Must come before cacheInterstitialAds below: cacheMediationInterstitial loads nothing while
    // this flag is false.
    if (isAndroid()) state().isMediationInit = true;
    initAllAds();
    const std::string& order = isChinese() ? order_full_cn : order_full_en;
    // An empty order text leaves the options in State and the starting code as they are.
    if (!order.empty()) applyOrder(order, interstitialOrder(), INTERSTITIAL);
    cacheInterstitialAds();
    // Comes after the start-up order, so that values from the reply replace it and not the other
    // way round. The same call in initRewardAds finds isConfigLoading set and returns.
    loadConfig();
}

void AdManager::initRateBox() { traceMessage("AdManager.initRateBox"); }

void AdManager::initRewardAds() {
    traceMessage("AdManager.initRewardAds");
    initAllAds();
    const std::string& order = isChinese() ? order_reward_cn : order_reward_en;
    if (!order.empty()) applyOrder(order, rewardOrder(), REWARD);
    cacheRewardAds();
    loadConfig();
}

void AdManager::initAllAds() {
    // Shared by initAds, initRewardAds and applyRemoteRewardAdsUse, whichever comes first. The
    // latch closes even when there is no mediation service, so later calls do not look for one
    // again.
    if (state().isAllInit) return;
    state().isAllInit = true;
    initMediation();
}

// Also called directly by applyRemoteIronId, to run init again with a new key. The two listen
// methods have latches of their own, so this second pass adds no duplicate handlers.
void AdManager::initMediation() {
    platform::AdMediation* service = mediation();
    if (!service) return;
    traceMessage("AdManager.initMediation");
    // Handlers go in before init, so that a status raised during init already finds them.
    listenToMediation();
    service->init(iron_id);
    listenToTheApplication();
}

void AdManager::listenToMediation() {
    // exchange sets the latch and yields its old value in one step: the first call sees false and
    // goes on, later ones return.
    if (std::exchange(state().isMediationListening, true)) return;
    using platform::AdMediation;
    // Dereferenced without a test: initMediation has already checked that the service exists, and
    // this method must not be called without that check.
    platform::AdMediation& service = *mediation();
    // Wraps a response so that the event and its datum are traced before it runs. An empty
    // response gives a handler that just traces. The event name is kept as a pointer, so it has to
    // outlive the handler.
    auto traced = [](const char* event, std::function<void(const std::string&)> response) {
        return [event, response = std::move(response)](const std::string& datum) {
            traceMessage(std::string("AdManager.") + event + " " + datum);
            if (response) response(datum);
        };
    };
    service.addStatusHandler(AdMediation::INTERSTITIAL_READY, traced(AdMediation::INTERSTITIAL_READY, {}));
    service.addStatusHandler(AdMediation::INTERSTITIAL_LOAD_FAILED,
                             traced(AdMediation::INTERSTITIAL_LOAD_FAILED,
                                    [](const std::string&) { onInterstitialLoadFailed(); }));
    service.addStatusHandler(AdMediation::INTERSTITIAL_OPENED,
                             traced(AdMediation::INTERSTITIAL_OPENED, [](const std::string&) { pauseGame(); }));
    service.addStatusHandler(AdMediation::INTERSTITIAL_SHOW_SUCCEEDED,
                             traced(AdMediation::INTERSTITIAL_SHOW_SUCCEEDED, {}));
    service.addStatusHandler(AdMediation::INTERSTITIAL_CLOSED,
                             traced(AdMediation::INTERSTITIAL_CLOSED, [](const std::string&) {
                                 // Sound comes back first, because hideInterstitialAds ends by
                                 // running the caller's callback, which may carry on with the
                                 // game.
                                 resumeGame();
                                 hideInterstitialAds();
                             }));
    service.addStatusHandler(AdMediation::REWARDED_VIDEO_AVAILABILITY_CHANGED,
                             traced(AdMediation::REWARDED_VIDEO_AVAILABILITY_CHANGED, onRewardAvailabilityChanged));
    service.addStatusHandler(AdMediation::REWARDED_VIDEO_OPENED,
                             traced(AdMediation::REWARDED_VIDEO_OPENED, [](const std::string&) { pauseGame(); }));
    service.addStatusHandler(AdMediation::REWARDED_VIDEO_STARTED, traced(AdMediation::REWARDED_VIDEO_STARTED, {}));
    service.addStatusHandler(AdMediation::REWARDED_VIDEO_ENDED, traced(AdMediation::REWARDED_VIDEO_ENDED, {}));
    service.addStatusHandler(AdMediation::REWARDED_VIDEO_REWARDED,
                             traced(AdMediation::REWARDED_VIDEO_REWARDED, [](const std::string&) {
                                 // The reward hangs on this event alone. ENDED is merely traced,
                                 // and CLOSED resumes the game and tidies up, so a video closed
                                 // early does not reach callRewardCallback from here. The flag is
                                 // set before the callback step runs.
                                 state().isRewardAdsComplete = true;
                                 callRewardCallback();
                             }));
    service.addStatusHandler(AdMediation::REWARDED_VIDEO_CLOSED,
                             traced(AdMediation::REWARDED_VIDEO_CLOSED, [](const std::string&) {
                                 resumeGame();
                                 hideRewardAds();
                             }));
}

void AdManager::listenToTheApplication() {
    if (std::exchange(state().isApplicationListening, true)) return;
    auto& application = platform::Application::shared();
    application.addEventListener(platform::Event::ACTIVATE, [](platform::Event&) {
        // The service is looked up at each event instead of being captured, so a null result is
        // simply passed over.
        if (platform::AdMediation* service = mediation()) service->resume();
    });
    application.addEventListener(platform::Event::DEACTIVATE, [](platform::Event&) {
        if (platform::AdMediation* service = mediation()) service->pause();
    });
}

// Returns a reference into State: applyOrder writes the parsed codes through it, and
// showInterstitialDelay walks the same list.
std::vector<std::string>& AdManager::interstitialOrder() {
    return isChinese() ? state().Order_Full_CN_Options : state().Order_Full_EN_Options;
}

std::vector<std::string>& AdManager::rewardOrder() {
    return isChinese() ? state().Order_Reward_CN_Options : state().Order_Reward_EN_Options;
}

bool AdManager::applyOrder(const std::string& text, std::vector<std::string>& options, std::string& first) {
    std::optional<std::vector<std::string>> codes = NetworkOrder::split(text);
    // A refused text leaves both options and first untouched, so the previous order stays in
    // force. Callers use the result to decide whether to keep the text as well.
    if (!codes) {
        traceMessage("AdManager.applyOrder: order ignored, too long or too many networks");
        return false;
    }
    options = std::move(*codes);
    // Needs at least one code in the split result. For "iron_abc" the options become "iron" and
    // "abc", and first becomes "iron".
    first = options.front();
    traceMessage("AdManager.applyOrder: " + text);
    return true;
}

bool AdManager::walkNetworks(const std::string& adType, const std::vector<std::string>& order,
                             bool (*askService)()) {
    for (const std::string& code : NetworkOrder::walkFrom(adType, order)) {
        // An empty code ends the whole walk as unsuccessful, even if more codes follow.
        if (code.empty()) return false;
        if (code != NETWORK_IRON) {
            traceMessage("AdManager: passing over network " + code);
            continue;
        }
        // False from askService moves on to the next code; true stops the walk. With the codes
        // "abc" and "iron", "abc" is traced and passed over and the service is asked once, for
        // "iron".
        if (askService()) return true;
    }
    return false;
}

double AdManager::getScreenScale() {
    const auto current = stage.lock();
    if (!current) return 1;
    // The smaller ratio keeps the whole design area on the stage. With the default 960 x 640, a
    // stage of 1920 x 960 gives min(2, 1.5) = 1.5, so an inventory size of 100 becomes 150.
    return std::min(current->stageWidth() / screen_width, current->stageHeight() / screen_height);
}

double AdManager::getInventorySize() { return inventory_size * getScreenScale(); }

double AdManager::getAdsSize() { return ads_size * getScreenScale(); }

void AdManager::pauseGame() {
    platform::SoundLibrary::shared().setGlobalVolume(0);
    dispatchOnStage(GAME_PAUSE);
}

// Sets full volume and raises no stage event. A game that halted on GAME_PAUSE has to continue by
// other means, such as the callback it passed when asking for the ad.
void AdManager::resumeGame() { platform::SoundLibrary::shared().setGlobalVolume(1); }

// Drops both kinds at once, so a new interstitial request also forgets a waiting reward callback.
void AdManager::clearCallbacks() {
    state().completeFullCallback = {};
    state().completeRewardCallback = {};
}

void AdManager::dispatchOnStage(const char* type) {
    // lock keeps the stage alive during the dispatch; without a stage the event is dropped.
    if (const auto current = stage.lock()) current->dispatchEvent(type);
}
