/*
 * Holds the store platform's name and works out where the data directory lies, in static state
 * shared by the whole process. File lookups go down one chain: the path is resolved against the
 * data directory, which depends on whether this is a development environment, which is answered by
 * a look at the disk. Both answers are cached at first use, so init has to come before any path
 * query.
 */
#include "util/Platform.h"

#include "platform/Files.h"
#include "util/Assert.h"
#include "util/FileUtility.h"

namespace {

const std::string DEFAULT_TEST_ASSET_PATH = "../../Assets/";
const std::string DEFAULT_ASSET_DIRECTORY = "Data";

}  // namespace

std::string Platform::platform_;
std::string Platform::relativeTestAssetPath_ = DEFAULT_TEST_ASSET_PATH;
std::string Platform::assetDirectory_ = DEFAULT_ASSET_DIRECTORY;
std::optional<bool> Platform::developmentEnvironment_;
std::optional<std::string> Platform::dataDirectory_;

void Platform::init(const std::string& platform, const std::string& relativeTestAssetPath,
                    const std::string& assetDirectory) {
    Assert(platform == GOOGLE_PLAY || platform == AMAZON || platform == APP_STORE || platform == TEST,
           "Platform is not correct.");
    platform_ = platform;
    relativeTestAssetPath_ = relativeTestAssetPath;
    assetDirectory_ = assetDirectory;
}

// Changes the name alone, without init's check; the directories and cached answers stay.
void Platform::swapPlatform(const std::string& newPlatform) { platform_ = newPlatform; }

bool Platform::isGooglePlay() { return platform_ == GOOGLE_PLAY; }
bool Platform::isAmazon() { return platform_ == AMAZON; }
bool Platform::isAppStore() { return platform_ == APP_STORE; }
bool Platform::isAndroid() { return isGooglePlay() || isAmazon(); }

bool Platform::isDevelopmentEnvironment() {
    if (!developmentEnvironment_) {
        std::string entry = platform::files::join(FileUtility::applicationDirectory(), assetDirectory_);
        developmentEnvironment_ = !platform::files::exists(entry);
    }
    return *developmentEnvironment_;
}

const std::string& Platform::virtualApplicationDirectory() {
    if (!dataDirectory_) {
        std::string application = FileUtility::applicationDirectory();
        // With the defaults and /app/bin as application directory, a development run gets
        // /app/bin/../../Assets/Data; otherwise Data is joined to /app/bin.
        dataDirectory_ = isDevelopmentEnvironment() ? application + "/" + relativeTestAssetPath_ + assetDirectory_
                                                    : platform::files::join(application, assetDirectory_);
    }
    return *dataDirectory_;
}

std::string Platform::resolvePath(const std::string& path) {
    return platform::files::join(virtualApplicationDirectory(), path);
}

bool Platform::fileExists(const std::string& path) { return platform::files::exists(resolvePath(path)); }

void Platform::resetForTests() {
    platform_.clear();
    relativeTestAssetPath_ = DEFAULT_TEST_ASSET_PATH;
    assetDirectory_ = DEFAULT_ASSET_DIRECTORY;
    // The cached answers go together with the names they were built from, or the next init would
    // not change the paths.
    developmentEnvironment_.reset();
    dataDirectory_.reset();
}
