/*
 * Counts advertising events and, once enough have come in, shows a prompt that can lead to the
 * store. incrementEventCount sets a timer for incrementEventCountDelay, which raises the counter
 * or calls showRateApp. The prompt's answer, like showMoreGames, ends in openStorePage.
 */
#include "core/Configuration.h"
#include "platform/Alert.h"
#include "platform/Device.h"
#include "platform/Timers.h"
#include "services/AdManager.h"
#include "services/AdManagerState.h"
#include "services/RemoteValues.h"
#include "util/Utility.h"

// The native rating prompt after a number of advertising events, and the
// links to the store's application and developer pages.

namespace {

struct PromptTexts {
    const char* title;
    const char* message;
    const char* later;
    const char* rate;
};

PromptTexts promptTexts(const std::string& languageTag) {
    if (languageTag == "zh-CN") return {"评价", "如果您喜欢本游戏，请给我们一个评价吧！", "以后提醒", "立即评价"};
    if (languageTag == "zh-TW") return {"評價", "如果您喜歡本遊戲，請給我們一個評價吧！", "以後提醒", "立即評價"};
    return {"Rate Me", "If you like this game, please rate it!", "Remind Me Later", "Rate Now"};
}

}  // namespace

void AdManager::incrementEventCount(double delay) {
    if (!state().isRateAlertUse) return;
    // Even a delay of 0 goes through the timer. The switch is read here, not when the timer fires.
    platform::setTimeout(delay, incrementEventCountDelay);
}

void AdManager::incrementEventCountDelay() {
    State& s = state();
    traceMessage("AdManager.incrementEventCountDelay " + std::to_string(s.ratebox_counter));
    // With an interval of 3, events 1 to 3 raise the counter to 3 and the fourth prompts.
    if (s.ratebox_counter < ratebox_interval) {
        ++s.ratebox_counter;
    } else if (!hasRateApp() && !s.ratebox_show_once) {
        // Set before the dialog opens, so a dialog that fails is not tried again at the next
        // event.
        s.ratebox_show_once = true;
        showRateApp();
    }
}

void AdManager::showRateApp() {
    traceMessage("AdManager.showRateApp");
    const PromptTexts texts = promptTexts(platform::deviceFacts().languageTag);
    try {
        platform::showAlert(texts.title, texts.message, texts.later, texts.rate, [](int choice) {
            // Choice 1 is the rate button; any other answer counts as later.
            if (choice == 1) {
                onRateYesButton();
            } else {
                onRateNoButton();
            }
        });
    } catch (const std::exception&) {
        traceMessage("AdManager.showRateApp: the dialog could not be shown");
    }
}

void AdManager::onRateNoButton() { traceMessage("AdManager.onRateNoButton"); }

void AdManager::onRateYesButton() {
    traceMessage("AdManager.onRateYesButton");
    rateApp();
}

void AdManager::rateApp() {
    // Marked here and not in the button handler, so a direct call of rateApp also stops the
    // automatic prompt.
    state().ratebox_has_rate = true;
    openStorePage("/store/apps/details?id=", ratebox_id);
}

bool AdManager::hasRateApp() { return state().ratebox_has_rate; }

void AdManager::showMoreGames() { openStorePage("/store/apps/developer?id=", moregames_id); }

void AdManager::openStorePage(const std::string& path, const std::string& id) {
    // The id is appended without escaping, so it has to be URL-safe. An empty one passes and
    // leaves the query value blank.
    if (!id.empty() && !RemoteValues::isUrlSafeId(id)) {
        traceMessage("AdManager.openStorePage: the id is not URL-safe");
        return;
    }
    const std::string url = "https://" + Configuration::storeHost + path + id;
    traceMessage("AdManager.openStorePage " + url);
    Utility::openLink(url);
}
