/*
 * Fetches settings over HTTP and lays them over the start-up values. loadConfig starts
 * requestConfig, whose reply arrives in onConfigReply and goes on to a redirect, an error or
 * loadConfigComplete. Each failure, whether a bad address, a transport error or a bad status, ends
 * in loadConfigError, which moves to the fallback server once. The flags isConfigLoading,
 * isConfigTryAgain and isConfigLoaded in State carry the progress, and reloadAds uses them to
 * start again. A missing key leaves its setting alone.
 */
#include <chrono>
#include <map>
#include <optional>

#include "core/Configuration.h"
#include "platform/Http.h"
#include "services/AdManager.h"
#include "services/AdManagerState.h"
#include "services/RemoteValues.h"

// The remote configuration: one request per run to the configuration
// server, one to the fallback server after an error, and the reply applied
// key by key.

namespace {

// Passed to httpGet with every request, redirects included, to bound the size of a reply.
constexpr size_t MAX_REPLY_BYTES = 64 * 1024;
constexpr int FIRST_HTTP_ERROR_STATUS = 400;
constexpr int MAX_REDIRECTS = 3;

using Values = std::map<std::string, std::string>;

std::string millisecondsSinceEpoch() {
    using namespace std::chrono;
    return std::to_string(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

std::string withoutTrailingSlash(std::string url) {
    // Removes a single slash, so that joining with "/apps/" does not double it.
    if (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

// A key applies only when present with a non-empty value.
const std::string* presentValue(const Values& values, const std::string& key) {
    // The pointer refers into the map and is good only while the map lives and the entry stays;
    // loadConfigComplete uses it within one call.
    const auto found = values.find(key);
    return found == values.end() || found->second.empty() ? nullptr : &found->second;
}

std::string withoutEvery(std::string text, const std::string& part) {
    // The search goes on from the place of the cut, so text that closes up across a cut is not
    // matched again. The part must not be empty, or the loop would find it at the same place
    // without end.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
    return text;
}

}  // namespace

void AdManager::loadConfig() {
    State& s = state();
    // The flag stays set after the load has finished, which is what limits the start-up calls to
    // one load; reloadAds clears it if nothing was loaded.
    if (s.isConfigLoading) return;
    s.isConfigLoading = true;
    // With just the fallback server set, the load still starts: requestConfig turns the empty
    // address down and loadConfigError moves on to the fallback.
    if (Configuration::adsConfigServer.empty() && Configuration::adsConfigFallbackServer.empty()) {
        traceMessage("AdManager.loadConfig: no configuration server set, the start-up values stay");
        return;
    }
    requestConfig(Configuration::adsConfigServer);
}

void AdManager::requestConfig(const std::string& server) {
    if (!RemoteValues::isAcceptedServer(server)) {
        loadConfigError("server not set, or neither https nor loopback");
        return;
    }
    // The id becomes part of the path, so it is checked before the URL is built. A bad id fails
    // for the fallback server too, and the load ends there.
    if (!RemoteValues::isUrlSafeId(ratebox_id)) {
        loadConfigError("ratebox_id cannot name the configuration file");
        return;
    }
    // The time in r makes the URLs of separate requests differ, so that a cache does not answer
    // with an old reply. An id of "abc" asks for "/apps/abc.php".
    const std::string url = withoutTrailingSlash(server) + "/apps/" + ratebox_id + ".php?r=" + millisecondsSinceEpoch();
    traceMessage("AdManager.loadConfig " + url);
    // Counted afresh for each server, so the fallback gets its full number of hops.
    state().configRedirects = 0;
    platform::httpGet(url, onConfigReply, MAX_REPLY_BYTES);
}

void AdManager::onConfigReply(const platform::HttpResult& result) {
    // The order of the tests matters: status means nothing without a reply, and a redirect has a
    // status below 400, so it would pass as a configuration if location were not tested first.
    if (!result.ok) {
        loadConfigError(result.error);
    } else if (!result.location.empty()) {
        followConfigRedirect(result.location);
    } else if (result.status >= FIRST_HTTP_ERROR_STATUS) {
        loadConfigError("HTTP status " + std::to_string(result.status));
    } else {
        loadConfigComplete(result.body);
    }
}

// Every hop is held to the rule of the configured server, so that a
// redirect cannot lead to a plain-http reply from elsewhere.
void AdManager::followConfigRedirect(const std::string& location) {
    // Counts before comparing: three redirects are followed and the fourth is refused.
    if (++state().configRedirects > MAX_REDIRECTS) {
        loadConfigError("more than " + std::to_string(MAX_REDIRECTS) + " redirects");
        return;
    }
    if (!RemoteValues::isAcceptedServer(location)) {
        loadConfigError("redirect neither to https nor to this machine");
        return;
    }
    traceMessage("AdManager.loadConfig redirected to " + location);
    platform::httpGet(location, onConfigReply, MAX_REPLY_BYTES);
}

void AdManager::loadConfigError(const std::string& reason) {
    State& s = state();
    s.isConfigLoaded = false;
    traceMessage("AdManager.loadConfigError " + reason);
    if (s.isConfigTryAgain) return;
    // Set before the request, because requestConfig can fail at once and call back into this
    // method; the second time it returns above instead of recursing.
    s.isConfigTryAgain = true;
    requestConfig(Configuration::adsConfigFallbackServer);
}

void AdManager::loadConfigComplete(const std::string& body) {
    State& s = state();
    // Any reply that gets here counts as loaded, even one without a single known key, so reloadAds
    // will not ask again.
    s.isConfigLoaded = true;
    traceMessage("AdManager.loadConfigComplete");
    const Values values = platform::decodeUrlVariables(body);
    auto number = [&values](const char* key, int32_t& setting, int32_t fallback) {
        const std::string* value = presentValue(values, key);
        if (!value) return;
        // A value that is present but not a valid number sets the class default, not the start-up
        // value that was there before.
        setting = RemoteValues::toInt32(*value).value_or(fallback);
        traceMessage(std::string("AdManager.loadConfigComplete ") + key + " = " + std::to_string(setting));
    };
    // Returns whether the key was present, not what it says. reward_ads_use relies on this:
    // switching off must reach applyRemoteRewardAdsUse as well.
    auto flag = [&values](const char* key, bool& setting) {
        const std::string* value = presentValue(values, key);
        if (!value) return false;
        setting = RemoteValues::toFlag(*value);
        traceMessage(std::string("AdManager.loadConfigComplete ") + key + " = " + (setting ? "true" : "false"));
        return true;
    };
    number("cb_count", s.cbCount, ad_defaults::CB_COUNT);
    number("cb_interval", s.cbInterval, ad_defaults::CB_INTERVAL);
    number("delay_cn_min", s.delayCnMin, ad_defaults::DELAY_MIN);
    number("delay_cn_max", s.delayCnMax, ad_defaults::DELAY_MAX);
    number("delay_en_min", s.delayEnMin, ad_defaults::DELAY_MIN);
    number("delay_en_max", s.delayEnMax, ad_defaults::DELAY_MAX);
    if (const std::string* value = presentValue(values, "iron_id")) applyRemoteIronId(*value);
    number("max_free_hints", max_free_hints, ad_defaults::HINTS);
    number("max_get_hints", max_get_hints, ad_defaults::HINTS);
    number("max_view_video", max_view_video, ad_defaults::VIEW_VIDEO);
    flag("hints_save", hints_save);
    flag("interstitial_ads_use", s.isInterstitialAdsUse);
    if (flag("reward_ads_use", s.isRewardAdsUse)) applyRemoteRewardAdsUse(s.isRewardAdsUse);
    flag("rate_alert_use", s.isRateAlertUse);
    if (const std::string* value = presentValue(values, "moregames_id")) applyRemoteStoreId(*value);
    applyRemoteOrders(values);
}

void AdManager::applyRemoteIronId(const std::string& value) {
    // An unchanged key must not start the service a second time.
    if (value == iron_id) return;
    if (!RemoteValues::isApplicationKey(value)) {
        traceMessage("AdManager.loadConfigComplete iron_id rejected: not 8 hexadecimal digits");
        return;
    }
    iron_id = value;
    traceMessage("AdManager.loadConfigComplete iron_id replaced");
    // Goes to initMediation directly, since initAllAds would return at its latch once set-up has
    // run.
    initMediation();
}

void AdManager::applyRemoteRewardAdsUse(bool on) {
    if (on) {
        // Does nothing if set-up has already run; otherwise the service must be started before a
        // video can be cached.
        initAllAds();
        cacheRewardAds();
    } else {
        dispatchOnStage(GAME_REWARD_NOT_READY);
    }
}

void AdManager::applyRemoteStoreId(const std::string& value) {
    // A rejected id leaves the former one in place. The id is later appended to a store URL as it
    // is.
    if (!RemoteValues::isUrlSafeId(value)) {
        traceMessage("AdManager.loadConfigComplete moregames_id rejected: not URL-safe");
        return;
    }
    moregames_id = value;
    traceMessage("AdManager.loadConfigComplete moregames_id = " + value);
}

void AdManager::applyRemoteOrders(const Values& values) {
    State& s = state();
    // Only the keys for the device's language are read; orders for the other one are ignored.
    const bool chinese = isChinese();
    const char* fullKey = chinese ? "order_full_cn" : "order_full_en";
    if (const std::string* value = presentValue(values, fullKey)) {
        std::vector<std::string>& options = chinese ? s.Order_Full_CN_Options : s.Order_Full_EN_Options;
        // The text is stored only after applyOrder accepts it, so that text, options and starting
        // code stay in step.
        if (applyOrder(*value, options, INTERSTITIAL)) (chinese ? order_full_cn : order_full_en) = *value;
    }
    const char* rewardKey = chinese ? "order_reward_cn" : "order_reward_en";
    if (const std::string* value = presentValue(values, rewardKey)) {
        // Codes may carry the word "reward": "ironreward_abcreward" becomes "iron_abc", and "iron"
        // then matches NETWORK_IRON.
        const std::string order = withoutEvery(*value, "reward");
        std::vector<std::string>& options = chinese ? s.Order_Reward_CN_Options : s.Order_Reward_EN_Options;
        if (applyOrder(order, options, REWARD)) (chinese ? order_reward_cn : order_reward_en) = order;
    }
}
