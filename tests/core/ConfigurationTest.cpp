/*
 * Tests how Configuration::init applies the override files to its static settings. The fixture
 * points the application directory and HOME at a scratch tree, so a test writes a data file, a
 * home file or both, calls init and then reads the fields. Trace lines are collected in a list,
 * which lets a test check what was reported as well as what was set. As the settings are static
 * and outlive a test, a snapshot of the defaults is taken before the first init and put back after
 * each test.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "core/Configuration.h"
#include "fixtures/HostileInput.h"
#include "platform/Files.h"
#include "platform/Trace.h"
#include "util/Platform.h"

namespace fs = std::filesystem;

namespace {

// Every field, so that each test starts from the defaults.
struct Snapshot {
    // The array sizes, the order in take() and the pointer order in restore() must agree. A new
    // setting needs a place in both lists and a larger size here and in the loop; a swapped pair
    // would put one setting's value into another.
    int ints[16];
    bool booleans[9];
    std::string texts[2];

    static Snapshot take() {
        using C = Configuration;
        return {{C::sceneWidth, C::sceneHeight, C::gameWidth, C::gameHeight, C::contentWidth,
                 C::contentWidthNoInventory, C::contentHeight, C::screenWidth, C::screenHeight, C::itemWidth,
                 C::itemHeight, C::levelDisplayWidth, C::levelDisplayHeight, C::actorWidth, C::actorHeight,
                 C::itemStartOffset},
                {C::debugShowLoadMessages, C::debugSkinWatcher, C::debugMenuControls, C::debugSoundMessages,
                 C::debugShowSoundList, C::debugSoundListEnabled, C::expensiveAnimation, C::lowCostAnimation,
                 C::reserveAdArea},
                {C::musicGroup, C::soundGroup}};
    }

    void restore() const {
        using C = Configuration;
        // Pointers to the static fields in the order of ints, so that index 0 is sceneWidth in
        // both.
        int* intFields[] = {&C::sceneWidth, &C::sceneHeight, &C::gameWidth, &C::gameHeight, &C::contentWidth,
                            &C::contentWidthNoInventory, &C::contentHeight, &C::screenWidth, &C::screenHeight,
                            &C::itemWidth, &C::itemHeight, &C::levelDisplayWidth, &C::levelDisplayHeight,
                            &C::actorWidth, &C::actorHeight, &C::itemStartOffset};
        bool* boolFields[] = {&C::debugShowLoadMessages, &C::debugSkinWatcher, &C::debugMenuControls,
                              &C::debugSoundMessages, &C::debugShowSoundList, &C::debugSoundListEnabled,
                              &C::expensiveAnimation, &C::lowCostAnimation, &C::reserveAdArea};
        for (int i = 0; i < 16; ++i) *intFields[i] = ints[i];
        for (int i = 0; i < 9; ++i) *boolFields[i] = booleans[i];
        C::musicGroup = texts[0];
        C::soundGroup = texts[1];
    }
};

// Taken at first use, after every static field has its start value.
const Snapshot& defaults() {
    // Initialised on the first call and unchanged afterwards, whatever later tests do to the
    // fields.
    static const Snapshot snapshot = Snapshot::take();
    return snapshot;
}

}  // namespace

class ConfigurationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Called for its effect: the first call takes the snapshot, which has to happen before an
        // init in this fixture overrides anything.
        defaults();
        // The process id keeps test processes that run at the same time in separate directories;
        // the removal below clears what an earlier process with the same id may have left.
        root = fs::temp_directory_path() / ("configuration-test-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "app" / "Data");
        fs::create_directories(root / "home");
        previousApplicationDirectory = platform::files::applicationDirectory();
        const char* home = std::getenv("HOME");
        // getenv returns null when HOME is unset, and a std::string must not be built from null.
        previousHome = home ? home : "";
        platform::files::setApplicationDirectory((root / "app").string());
        ::setenv("HOME", (root / "home").c_str(), 1);
        // Done after the application directory is changed, so that Platform starts with the
        // scratch directory in place.
        Platform::resetForTests();
        Platform::init("Test");
        // The sink captures this, so it has to be removed before the fixture is destroyed.
        platform::setTraceSink([this](const std::string& line) { traces.push_back(line); });
    }
    void TearDown() override {
        platform::setTraceSink({});
        // Undoes the overrides of the finished test, which would otherwise be the start values of
        // the next one.
        defaults().restore();
        Platform::resetForTests();
        platform::files::setApplicationDirectory(previousApplicationDirectory);
        ::setenv("HOME", previousHome.c_str(), 1);
        fs::remove_all(root);
    }

    // The temporary stream closes at the end of the statement, so the text is on disk before init
    // reads it. Opening truncates, so a second call replaces the earlier text.
    void writeDataFile(const std::string& text) { std::ofstream(root / "app" / "Data" / "Configuration.yaml") << text; }
    void writeHomeFile(const std::string& text) { std::ofstream(root / "home" / ".quor_escape_rc") << text; }

    fs::path root;
    std::string previousApplicationDirectory;
    std::string previousHome;
    std::vector<std::string> traces;
};

// Neither file exists here. The defaults must stand, and the empty trace list shows that a missing
// override file is not reported.
TEST_F(ConfigurationTest, WithoutOverrideFilesEverySettingHasItsDefault) {
    Configuration::init();
    EXPECT_EQ(Configuration::sceneWidth, 860);
    EXPECT_EQ(Configuration::sceneHeight, 540);
    EXPECT_EQ(Configuration::gameWidth, 960);
    EXPECT_EQ(Configuration::gameHeight, 540);
    EXPECT_EQ(Configuration::contentWidth, 1036);
    EXPECT_EQ(Configuration::contentWidthNoInventory, 1136);
    EXPECT_EQ(Configuration::contentHeight, 720);
    EXPECT_EQ(Configuration::screenWidth, -1);
    EXPECT_EQ(Configuration::screenHeight, -1);
    EXPECT_EQ(Configuration::itemWidth, 100);
    EXPECT_EQ(Configuration::itemHeight, 84);
    EXPECT_EQ(Configuration::levelDisplayWidth, 100);
    EXPECT_EQ(Configuration::levelDisplayHeight, 40);
    EXPECT_EQ(Configuration::actorWidth, 530);
    EXPECT_EQ(Configuration::actorHeight, 252);
    EXPECT_EQ(Configuration::itemStartOffset, 119);
    EXPECT_TRUE(Configuration::debugShowLoadMessages);
    EXPECT_FALSE(Configuration::debugSkinWatcher);
    EXPECT_FALSE(Configuration::debugMenuControls);
    EXPECT_FALSE(Configuration::debugSoundMessages);
    EXPECT_FALSE(Configuration::debugShowSoundList);
    EXPECT_FALSE(Configuration::debugSoundListEnabled);
    EXPECT_EQ(Configuration::musicGroup, "Music");
    EXPECT_EQ(Configuration::soundGroup, "Sound");
    EXPECT_FALSE(Configuration::expensiveAnimation);
    EXPECT_TRUE(Configuration::lowCostAnimation);
    EXPECT_TRUE(Configuration::reserveAdArea);
    EXPECT_TRUE(traces.empty());
}

// The files are merged key by key: the home file decides debugMenuControls, which both name, while
// itemStartOffset keeps the data file's 7 because the home file doesn't mention it.
TEST_F(ConfigurationTest, HomeFileWinsOverTheDataFile) {
    writeDataFile("debugMenuControls: true\nitemStartOffset: 7\n");
    writeHomeFile("debugMenuControls: false\n");
    Configuration::init();
    EXPECT_FALSE(Configuration::debugMenuControls);
    EXPECT_EQ(Configuration::itemStartOffset, 7);
}

// With the defaults, 1136 equals 1036 + 100 and 252 equals 3 x 84. Worked out again from the
// overrides they would be 1000 + 50 = 1050 and 3 x 10 = 30, so the expected values show that init
// leaves them alone.
TEST_F(ConfigurationTest, DerivedDefaultsStayWhenTheirBaseIsOverridden) {
    writeDataFile("contentWidth: 1000\nitemWidth: 50\nitemHeight: 10\n");
    Configuration::init();
    EXPECT_EQ(Configuration::contentWidth, 1000);
    EXPECT_EQ(Configuration::contentWidthNoInventory, 1136);
    EXPECT_EQ(Configuration::levelDisplayWidth, 100);
    EXPECT_EQ(Configuration::actorHeight, 252);
}

// The field's type decides the conversion. For a bool, the lower-case word false and a missing
// value give false, while False and even 0 give true. For an int, fractions are cut towards zero
// (90.7 to 90, -3.9 to -3), true and false become 1 and 0, and other text becomes 0. A string
// keeps the text of the value without its quotes.
TEST_F(ConfigurationTest, ValuesConvertToTheSettingsType) {
    struct Case {
        const char* line;
        std::function<bool()> holds;
    } cases[] = {
        {"reserveAdArea: False", [] { return Configuration::reserveAdArea == true; }},
        {"reserveAdArea: false", [] { return Configuration::reserveAdArea == false; }},
        {"lowCostAnimation:", [] { return Configuration::lowCostAnimation == false; }},
        {"debugSkinWatcher: 0", [] { return Configuration::debugSkinWatcher == true; }},
        {"debugSkinWatcher: true", [] { return Configuration::debugSkinWatcher == true; }},
        {"itemHeight: 90.7", [] { return Configuration::itemHeight == 90; }},
        {"itemHeight: tall", [] { return Configuration::itemHeight == 0; }},
        {"itemHeight: true", [] { return Configuration::itemHeight == 1; }},
        {"itemHeight: false", [] { return Configuration::itemHeight == 0; }},
        {"screenWidth: -3.9", [] { return Configuration::screenWidth == -3; }},
        {"musicGroup: true", [] { return Configuration::musicGroup == "true"; }},
        {"soundGroup: \"Effects\"", [] { return Configuration::soundGroup == "Effects"; }},
    };
    for (const auto& c : cases) {
        // Several cases share a setting, so each starts from the defaults and can't pass on the
        // value of the one before.
        defaults().restore();
        writeDataFile(c.line);
        Configuration::init();
        EXPECT_TRUE(c.holds()) << c.line;
    }
}

TEST_F(ConfigurationTest, StoreHostIsTakenOnlyAsAPlainHostNameWithAnOptionalPort) {
    struct Case {
        const char* value;
        bool taken;
    } cases[] = {
        {"store.example.org", true},
        {"localhost:18086", true},
        {"192.0.2.2:443", true},
        {"play.google.com@192.0.2.2:18086", false},
        {"evil.example/x?y=", false},
        {"evil.example#", false},
        {"evil.example:80/x", false},
        {"evil.example:", false},
        {"evil.example:123456", false},
        {"user:pass@evil.example", false},
        {"[::1]", false},
        {"évil.example", false},
        {"evil example", false},
    };
    // The snapshot doesn't carry storeHost, so this test keeps the value and puts it back itself.
    const std::string standard = Configuration::storeHost;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Put back for each case, so that a refused value is compared with the standard host and
        // not with the last accepted one.
        Configuration::storeHost = standard;
        traces.clear();
        // Inside quotes, characters such as # and [ stay part of the value instead of being read
        // as YAML syntax.
        writeDataFile(std::string("storeHost: \"") + c.value + "\"");
        Configuration::init();
        EXPECT_EQ(Configuration::storeHost, c.taken ? c.value : standard);
        EXPECT_EQ(traces.size(), c.taken ? 0u : 1u);
    }
    Configuration::storeHost = standard;
}

TEST_F(ConfigurationTest, UnknownKeyIsTracedAndChangesNothing) {
    writeDataFile("colour: red\nSceneWidth: 1\n");
    Configuration::init();
    // The expected order is that of the sorted keys, not of the file: capital S comes before small
    // c. SceneWidth also shows that keys are case-sensitive, as sceneWidth keeps 860.
    EXPECT_EQ(traces, (std::vector<std::string>{"SceneWidth : Not found in the Configuration class!",
                                                "colour : Not found in the Configuration class!"}));
    EXPECT_EQ(Configuration::sceneWidth, 860);
}

// Each would hang the start, read without end or fill the memory if it were read.
TEST_F(ConfigurationTest, SpecialAndOversizedFilesAreTracedAndSkipped) {
    const fs::path file = root / "app" / "Data" / "Configuration.yaml";
    // Pairs the expected reason with a function that puts the unreadable thing at the file's path:
    // a directory, a named pipe, a link to an endless device and a file that is too long.
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"is not a regular file", [&] { fs::create_directories(file); }},
        {"is not a regular file", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"is not a regular file", [&] { fs::create_symlink("/dev/zero", file); }},
        {"is larger than 1048576 bytes",
         [&] {
             writeDataFile("itemStartOffset: 7\n");
             // 1048577 bytes, one more than the limit. The file still begins with a valid
             // override, so itemStartOffset staying 119 shows that no part of it was used.
             fs::resize_file(file, (1 << 20) + 1);
         }},
    };
    // A good home file stays in place throughout, to show that refusing the data file doesn't stop
    // the home file from being applied.
    writeHomeFile("itemWidth: 5\n");
    for (const auto& [reason, make] : cases) {
        // Handles the directory as well as the single files, and for the link removes the link
        // itself and not its target.
        fs::remove_all(file);
        make();
        traces.clear();
        // Measured because the right values alone would not reveal a long wait or a large
        // allocation on the way to them.
        const auto cost = hostile_input::measure([] { Configuration::init(); });
        EXPECT_LT(cost.seconds, hostile_input::MAX_SECONDS) << reason;
        EXPECT_LT(cost.peakGrowthMiB, hostile_input::MAX_PEAK_GROWTH_MIB) << reason;
        // Two lines for one refusal: the first gives the reason, the second says that it was a
        // configuration file.
        EXPECT_EQ(traces, (std::vector<std::string>{"File not read: " + file.string() + " " + reason,
                                                    "Configuration file could not be read: " + file.string()}));
        EXPECT_EQ(Configuration::itemStartOffset, 119);
        EXPECT_EQ(Configuration::itemWidth, 5);
    }
}

TEST_F(ConfigurationTest, AFileOfJunkTracesAFewUnknownKeysThenHowManyMore) {
    std::string junk;
    // A line has 15 bytes, so the junk is 900000 bytes and stays below the limit of 1048576; a
    // larger file would be refused unread. Starting at 10000 keeps the numbers at five digits, up
    // to 69999, so sorted order and file order are the same.
    for (int line = 0; line < 60000; ++line) junk += "junk" + std::to_string(10000 + line) + ": ...\n";  // 900 kB
    // Comes after all the junk, to show that valid keys are still applied once unknown ones are no
    // longer named.
    junk += "itemStartOffset: 5\n";
    writeHomeFile(junk);
    Configuration::init();
    // Five keys are named and the rest counted: 60000 - 5 = 59995.
    const std::vector<std::string> expected = {
        "junk10000 : Not found in the Configuration class!",
        "junk10001 : Not found in the Configuration class!",
        "junk10002 : Not found in the Configuration class!",
        "junk10003 : Not found in the Configuration class!",
        "junk10004 : Not found in the Configuration class!",
        "59995 more keys not found in the Configuration class in " + (root / "home" / ".quor_escape_rc").string(),
    };
    EXPECT_EQ(traces, expected);
    EXPECT_EQ(Configuration::itemStartOffset, 5);
}

// The application sits in bin/app with no Data directory of its own, and the file is in
// Assets/Data under the root two levels up.
TEST_F(ConfigurationTest, DataFileComesFromTheDevelopmentTreeWhenThereIsNoDataBesideTheApplication) {
    fs::remove_all(root / "app" / "Data");
    fs::create_directories(root / "bin" / "app");
    fs::create_directories(root / "Assets" / "Data");
    platform::files::setApplicationDirectory((root / "bin" / "app").string());
    // Repeats the reset and init of SetUp, because the application directory has changed since
    // then.
    Platform::resetForTests();
    Platform::init("Test");
    std::ofstream(root / "Assets" / "Data" / "Configuration.yaml") << "gameWidth: 1024\n";
    Configuration::init();
    EXPECT_EQ(Configuration::gameWidth, 1024);
}
