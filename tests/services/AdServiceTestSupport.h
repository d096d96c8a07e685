#pragma once

// A headless platform with the advertising service back at the start of a
// run, its trace collected, and the device made an Android phone with a
// scriptable mediation service when a test asks for one.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FakeAdMediation.h"
#include "core/Configuration.h"
#include "platform/display/Stage.h"
#include "platform/headless/HeadlessPlatform.h"
#include "services/AdManager.h"

namespace services_test {

class AdServiceTest : public ::testing::Test {
protected:
    AdServiceTest() { startNewRun(); }

    ~AdServiceTest() override {
        AdManager::reset();
        Configuration::adsConfigServer.clear();
        Configuration::adsConfigFallbackServer.clear();
        Configuration::storeHost = storeHost_;
    }

    // The service as at the start of a run, tracing into traced, with a
    // mediation service that has seen nothing yet.
    void startNewRun() {
        AdManager::reset();
        AdManager::stage = headless.application().stage();
        AdManager::ratebox_id = "air.av.mistgable";
        AdManager::debug_mode(true);
        AdManager::debug_callback([this](const std::string& line) { traced.push_back(line); });
        traced.clear();
        const bool installed = headless.host().mediation != nullptr;
        mediation = std::make_shared<FakeAdMediation>();
        if (installed) headless.host().mediation = mediation;
    }

    void onAndroid(const std::string& languageTag = "en-US") {
        headless.host().facts.manufacturer = "Android 14";
        headless.host().facts.languageTag = languageTag;
        headless.host().mediation = mediation;
    }

    // Counts the plain events of that type raised on the stage from now on.
    const int& countStageEvents(const std::string& type) {
        auto& count = *counts_.emplace_back(std::make_shared<int>(0));
        headless.stage().addEventListener(type, [&count](platform::Event&) { ++count; });
        return count;
    }

    bool traceHas(const std::string& part) const {
        for (const std::string& line : traced) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    platform::headless::HeadlessPlatform headless;
    std::shared_ptr<FakeAdMediation> mediation = std::make_shared<FakeAdMediation>();
    std::vector<std::string> traced;

private:
    std::string storeHost_ = Configuration::storeHost;
    std::vector<std::shared_ptr<int>> counts_;
};

}  // namespace services_test
