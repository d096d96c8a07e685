#pragma once

#include <optional>
#include <string>

// The store platform the build was made for and where the data directory
// lies. The data directory is worked out on first use and then fixed.
class Platform {
public:
    static constexpr const char* GOOGLE_PLAY = "GooglePlay";
    static constexpr const char* AMAZON = "Amazon";
    static constexpr const char* APP_STORE = "AppStore";
    static constexpr const char* TEST = "Test";

    // Fails with "Platform is not correct." unless platform is one of the four names.
    static void init(const std::string& platform, const std::string& relativeTestAssetPath = "../../Assets/",
                     const std::string& assetDirectory = "Data");
    static void swapPlatform(const std::string& newPlatform);
    static const std::string& platform() { return platform_; }

    static bool isGooglePlay();
    static bool isAmazon();
    static bool isAppStore();
    static bool isAndroid();

    // True when the application directory has no entry named after the data directory.
    static bool isDevelopmentEnvironment();
    // The data directory as a native path.
    static const std::string& virtualApplicationDirectory();
    static std::string resolvePath(const std::string& path);
    static bool fileExists(const std::string& path);

    // Forgets the store platform and the answers worked out so far.
    static void resetForTests();

private:
    static std::string platform_;
    static std::string relativeTestAssetPath_;
    static std::string assetDirectory_;
    static std::optional<bool> developmentEnvironment_;
    static std::optional<std::string> dataDirectory_;
};
