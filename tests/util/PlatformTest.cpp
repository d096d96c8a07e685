/*
 * Builds a small directory tree for each test, points the application directory at it and asks
 * Platform which store it runs for and where its data lies. A data directory beside the
 * application is used directly; without one, Platform reports a development environment and goes
 * through a relative path. These answers are kept after first use, so the fixture resets Platform
 * around each test and the tests lay out their directories before asking.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Files.h"
#include "util/Assert.h"
#include "util/Platform.h"

namespace fs = std::filesystem;

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The application directory is global to the process, so it is saved here and put back in
        // TearDown.
        previousApplicationDirectory = platform::files::applicationDirectory();
        root = fs::temp_directory_path() / ("platform-test-" + std::to_string(::getpid()));
        // Clears what an aborted run with the same process id may have left, since a stray Data
        // directory would change the answers.
        fs::remove_all(root);
        // The two levels below root matter: "../../Assets/Data" from here leads to
        // root/Assets/Data, where the development test puts its files.
        application = root / "bin" / "app";
        fs::create_directories(application);
        platform::files::setApplicationDirectory(application.string());
        Platform::resetForTests();
    }
    void TearDown() override {
        Platform::resetForTests();
        platform::files::setApplicationDirectory(previousApplicationDirectory);
        fs::remove_all(root);
    }

    std::string previousApplicationDirectory;
    fs::path root;
    fs::path application;
};

TEST_F(PlatformTest, InitRejectsUnknownStorePlatforms) {
    // Names are matched exactly, including case, so "googleplay" is refused although "GooglePlay"
    // is valid.
    for (const char* name : {"", "Steam", "googleplay", "Android"}) {
        try {
            Platform::init(name);
            ADD_FAILURE() << name;
        } catch (const AssertionError& error) {
            EXPECT_STREQ(error.what(), "Platform is not correct.");
        }
    }
}

TEST_F(PlatformTest, StorePlatformQuestions) {
    struct Case {
        // isAndroid is true for both GooglePlay and Amazon, and "Test" is a valid name that
        // answers false to all four questions.
        const char* name;
        bool googlePlay, amazon, appStore, android;
    } cases[] = {{"GooglePlay", true, false, false, true},
                 {"Amazon", false, true, false, true},
                 {"AppStore", false, false, true, false},
                 {"Test", false, false, false, false}};
    for (const auto& c : cases) {
        Platform::init(c.name);
        EXPECT_EQ(Platform::isGooglePlay(), c.googlePlay) << c.name;
        EXPECT_EQ(Platform::isAmazon(), c.amazon) << c.name;
        EXPECT_EQ(Platform::isAppStore(), c.appStore) << c.name;
        EXPECT_EQ(Platform::isAndroid(), c.android) << c.name;
    }
}

TEST_F(PlatformTest, SwapPlatformSkipsTheCheck) {
    Platform::init("Amazon");
    // init would throw for this name; swapPlatform stores it as it is.
    Platform::swapPlatform("Other");
    EXPECT_EQ(Platform::platform(), "Other");
    EXPECT_FALSE(Platform::isAndroid());
}

TEST_F(PlatformTest, DataDirectoryBesideTheApplication) {
    fs::create_directories(application / "Data");
    Platform::init("Amazon");
    EXPECT_FALSE(Platform::isDevelopmentEnvironment());
    EXPECT_EQ(fs::path(Platform::virtualApplicationDirectory()), application / "Data");
}

TEST_F(PlatformTest, DevelopmentTreeReachesDataThroughTheRelativePath) {
    fs::create_directories(root / "Assets" / "Data" / "Text");
    std::ofstream(root / "Assets" / "Data" / "Text" / "English.yaml") << "fontSize: 20\n";
    Platform::init("Amazon");
    EXPECT_TRUE(Platform::isDevelopmentEnvironment());
    // Compared as plain text: the relative part is appended to the application directory without
    // being resolved.
    EXPECT_EQ(Platform::virtualApplicationDirectory(), application.string() + "/../../Assets/Data");
    EXPECT_TRUE(Platform::fileExists("Text/English.yaml"));
    EXPECT_FALSE(Platform::fileExists("Text/French.yaml"));
    EXPECT_TRUE(platform::files::exists(Platform::resolvePath("Text/English.yaml")));
}

TEST_F(PlatformTest, AnswersAreFixedAfterFirstUse) {
    Platform::init("Amazon");
    // This first question settles the answers for the rest of the test.
    std::string first = Platform::virtualApplicationDirectory();
    // Had nothing been asked before, this directory would make the environment a non-development
    // one, as in DataDirectoryBesideTheApplication.
    fs::create_directories(application / "Data");
    EXPECT_TRUE(Platform::isDevelopmentEnvironment());
    EXPECT_EQ(Platform::virtualApplicationDirectory(), first);
}

TEST_F(PlatformTest, CustomDirectoryNames) {
    fs::create_directories(application / "Content");
    // The third argument replaces the name "Data" in the search beside the application; the
    // relative path in the second is not needed when that directory is found.
    Platform::init("Test", "../", "Content");
    EXPECT_FALSE(Platform::isDevelopmentEnvironment());
    EXPECT_EQ(fs::path(Platform::virtualApplicationDirectory()), application / "Content");
}
