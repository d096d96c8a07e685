/*
 * Holds the process-wide settings and overwrites them from up to two text files of keys and
 * values. init picks the files, applyFile parses each one and hands its pairs to set, and set
 * looks the key up in a table of setters that convert the text and write straight into the static
 * fields. Both files are applied to the same fields in turn, so a key in the home file wins over
 * the data file, and a key in neither keeps its value.
 */
#include "core/Configuration.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <optional>

#include "language/Language.h"
#include "platform/Files.h"
#include "platform/Trace.h"
#include "util/Duration.h"
#include "util/FileUtility.h"
#include "util/MathUtility.h"
#include "util/Platform.h"
#include "util/packageFormats/BundlePackage.h"

int Configuration::sceneWidth = 860;
int Configuration::sceneHeight = 540;
int Configuration::gameWidth = 960;
int Configuration::gameHeight = 540;
namespace {

// Bases of the derived defaults, which are worked out once from them;
// overrides of the base fields leave the derived ones as they are.
constexpr int DEFAULT_CONTENT_WIDTH = 1036;
constexpr int DEFAULT_ITEM_WIDTH = 100;
constexpr int DEFAULT_ITEM_HEIGHT = 84;

}  // namespace

int Configuration::contentWidth = DEFAULT_CONTENT_WIDTH;
// 1036 + 100 = 1136, and it stays 1136 when a file changes contentWidth alone.
int Configuration::contentWidthNoInventory = DEFAULT_CONTENT_WIDTH + 100;
int Configuration::contentHeight = 720;
int Configuration::screenWidth = -1;
int Configuration::screenHeight = -1;
int Configuration::itemWidth = DEFAULT_ITEM_WIDTH;
int Configuration::itemHeight = DEFAULT_ITEM_HEIGHT;
int Configuration::levelDisplayWidth = DEFAULT_ITEM_WIDTH;
int Configuration::levelDisplayHeight = 40;
int Configuration::actorWidth = 530;
// Three item heights: 3 * 84 = 252.
int Configuration::actorHeight = 3 * DEFAULT_ITEM_HEIGHT;
int Configuration::itemStartOffset = 119;

// A reference to the switch that BundlePackage holds: a value stored here from a file changes that
// switch itself, with no copy to keep in step.
bool& Configuration::debugShowLoadMessages = BundlePackage::traceLoads;
bool Configuration::debugSkinWatcher = false;
bool Configuration::debugMenuControls = false;
bool Configuration::debugSoundMessages = false;
bool Configuration::debugShowSoundList = false;
bool Configuration::debugSoundListEnabled = false;

std::string Configuration::musicGroup = "Music";
std::string Configuration::soundGroup = "Sound";

bool& Configuration::expensiveAnimation = Duration::expensiveAnimationOption;
bool& Configuration::lowCostAnimation = Duration::lowCostAnimationOption;
bool Configuration::reserveAdArea = true;

std::string Configuration::adsConfigServer;
std::string Configuration::adsConfigFallbackServer;
std::string Configuration::storeHost = "play.google.com";

namespace {

const char* const DATA_FILE = "Configuration.yaml";
const char* const HOME_FILE = ".quor_escape_rc";
// A file of junk is told about in a few lines, not in one per line.
const int UNKNOWN_KEYS_TRACED = 5;

using Setter = std::function<void(const std::string&)>;

// Only the exact texts "true" and "false" are Booleans; other text stays text.
Setter integer(int& field) {
    // The setter keeps a reference to the field, so the field must outlive the table, as static
    // members do. "true" stores 1, "false" stores 0, and other text goes through parseInteger.
    return [&field](const std::string& value) {
        if (value == "true") field = 1;
        else if (value == "false") field = 0;
        else field = MathUtility::parseInteger(value);
    };
}

Setter boolean(bool& field) {
    // Text other than "false" and the empty text switches the field on, so "0", "no" and "False"
    // give true as well.
    return [&field](const std::string& value) { field = value == "false" ? false : !value.empty(); };
}

Setter text(std::string& field) {
    return [&field](const std::string& value) { field = value; };
}

// A plain host name with an optional port: nothing that could make a link
// built on it ("https://" + host + path) reach another host or path.
bool isPlainHost(const std::string& value) {
    // Without a colon find gives npos, and substr(0, npos) takes the whole text as the host.
    const size_t colon = value.find(':');
    const std::string host = value.substr(0, colon);
    // The parameter is unsigned char because std::isalnum is undefined for negative values, which
    // bytes above 127 become where plain char is signed.
    auto hostCharacter = [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '.'; };
    if (host.empty() || !std::all_of(host.begin(), host.end(), hostCharacter)) return false;
    if (colon == std::string::npos) return true;
    // Everything after the first colon must be digits: "example.com:8080" passes, while
    // "example.com:" and "a:1:2" are refused.
    const std::string port = value.substr(colon + 1);
    return !port.empty() && port.size() <= 5 &&
           std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); });
}

Setter hostName(const char* key, std::string& field) {
    // The key is kept as a bare pointer, so it has to be a string literal or live as long as the
    // table.
    return [key, &field](const std::string& value) {
        // A refused value leaves the field alone, so a bad host in the home file keeps the one
        // that the data file set.
        if (isPlainHost(value)) field = value;
        else platform::trace(key, ": not a plain host name, keeping", field);
    };
}

// The table is built on the first call. A new field can be set from a file only once it has an
// entry here, under the exact key text.
const std::map<std::string, Setter>& setters() {
    static const std::map<std::string, Setter> table = {
        {"sceneWidth", integer(Configuration::sceneWidth)},
        {"sceneHeight", integer(Configuration::sceneHeight)},
        {"gameWidth", integer(Configuration::gameWidth)},
        {"gameHeight", integer(Configuration::gameHeight)},
        {"contentWidth", integer(Configuration::contentWidth)},
        {"contentWidthNoInventory", integer(Configuration::contentWidthNoInventory)},
        {"contentHeight", integer(Configuration::contentHeight)},
        {"screenWidth", integer(Configuration::screenWidth)},
        {"screenHeight", integer(Configuration::screenHeight)},
        {"itemWidth", integer(Configuration::itemWidth)},
        {"itemHeight", integer(Configuration::itemHeight)},
        {"levelDisplayWidth", integer(Configuration::levelDisplayWidth)},
        {"levelDisplayHeight", integer(Configuration::levelDisplayHeight)},
        {"actorWidth", integer(Configuration::actorWidth)},
        {"actorHeight", integer(Configuration::actorHeight)},
        {"itemStartOffset", integer(Configuration::itemStartOffset)},
        {"debugShowLoadMessages", boolean(Configuration::debugShowLoadMessages)},
        {"debugSkinWatcher", boolean(Configuration::debugSkinWatcher)},
        {"debugMenuControls", boolean(Configuration::debugMenuControls)},
        {"debugSoundMessages", boolean(Configuration::debugSoundMessages)},
        {"debugShowSoundList", boolean(Configuration::debugShowSoundList)},
        {"debugSoundListEnabled", boolean(Configuration::debugSoundListEnabled)},
        {"musicGroup", text(Configuration::musicGroup)},
        {"soundGroup", text(Configuration::soundGroup)},
        {"expensiveAnimation", boolean(Configuration::expensiveAnimation)},
        {"lowCostAnimation", boolean(Configuration::lowCostAnimation)},
        {"reserveAdArea", boolean(Configuration::reserveAdArea)},
        {"adsConfigServer", text(Configuration::adsConfigServer)},
        {"adsConfigFallbackServer", text(Configuration::adsConfigFallbackServer)},
        {"storeHost", hostName("storeHost", Configuration::storeHost)},
    };
    return table;
}

}  // namespace

void Configuration::init() {
    if (!FileUtility::isSupported()) return;
    std::string dataFile = Platform::resolvePath(DATA_FILE);
    // A missing file is skipped without a trace; the message in applyFile is for one that exists
    // but cannot be read.
    if (platform::files::exists(dataFile)) applyFile(dataFile);
    std::string homeFile = platform::files::join(platform::files::homeDirectory(), HOME_FILE);
    if (platform::files::exists(homeFile)) applyFile(homeFile);
}

void Configuration::applyFile(const std::string& path) {
    std::optional<std::string> data = FileUtility::readTextFromFile(path, Language::MAX_FILE_BYTES);
    if (!data) {
        platform::trace("Configuration file could not be read:", path);
        return;
    }
    int unknownKeys = 0;
    for (const auto& [key, value] : Language::parseSimpleYAML(*data)) {
        if (set(key, value)) continue;
        // With eight unknown keys, five are traced here by name and the closing line reports 8 - 5
        // = 3 more.
        if (++unknownKeys <= UNKNOWN_KEYS_TRACED) platform::trace(key, ": Not found in the Configuration class!");
    }
    if (unknownKeys > UNKNOWN_KEYS_TRACED) {
        platform::trace(unknownKeys - UNKNOWN_KEYS_TRACED, "more keys not found in the Configuration class in", path);
    }
}

bool Configuration::set(const std::string& name, const std::string& value) {
    auto found = setters().find(name);
    if (found == setters().end()) return false;
    found->second(value);
    // True means only that the name is known: a host that its setter refuses still gets here and
    // is not counted as an unknown key.
    return true;
}
