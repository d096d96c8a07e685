#pragma once

#include <string>

// Process-wide settings with their defaults, overridden at start-up from
// "Configuration.yaml" in the data directory and then ".quor_escape_rc" in
// the user's home directory (key: value lines naming the fields below).
class Configuration {
public:
    static int sceneWidth;
    static int sceneHeight;
    static int gameWidth;
    static int gameHeight;
    static int contentWidth;
    static int contentWidthNoInventory;
    static int contentHeight;
    static int screenWidth;
    static int screenHeight;
    static int itemWidth;
    static int itemHeight;
    static int levelDisplayWidth;
    static int levelDisplayHeight;
    static int actorWidth;
    static int actorHeight;
    static int itemStartOffset;

    // The switches below that the utilities read are theirs; these name them.
    static bool& debugShowLoadMessages;
    static bool debugSkinWatcher;
    static bool debugMenuControls;
    static bool debugSoundMessages;
    static bool debugShowSoundList;
    static bool debugSoundListEnabled;

    static std::string musicGroup;
    static std::string soundGroup;

    static bool& expensiveAnimation;
    static bool& lowCostAnimation;
    static bool reserveAdArea;

    // Base URLs ("https://host:port") of the advertising configuration
    // server and its fallback; empty: no configuration is fetched.
    static std::string adsConfigServer;
    static std::string adsConfigFallbackServer;
    // Host of the store whose pages the rating and "more games" links open.
    static std::string storeHost;

    // Applies the override files; without file access nothing changes.
    static void init();

private:
    // Applies one override file; a file that cannot be read is traced and skipped.
    static void applyFile(const std::string& path);
    // Stores one value text in the named field, converted to the field's type;
    // answers false for a name that is no field.
    static bool set(const std::string& name, const std::string& value);
};
