/*
 * Checks the files functions against the real file system: joining paths, reading and writing
 * whole files, refusing what is too large or not a regular file, and finding the application,
 * storage and home folders. The fixture gives a test its own scratch folder, and at() builds paths
 * inside it. Failures come back as values, nullopt, false or an empty list, and a refused read
 * also leaves a trace line. The directory overrides and the trace sink are reset by the test that
 * sets them, because they outlast the fixture.
 */
#include "platform/Files.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/HostileInput.h"
#include "platform/LocalStore.h"
#include "platform/ScopedEnvironment.h"
#include "platform/Trace.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    // The process id and the test name keep the folders of parallel test processes apart. Clearing
    // before creating matters because process ids are reused, so a crashed run may have left a
    // folder of the same name.
    void SetUp() override {
        root = (fs::path(::testing::TempDir()) /
                ("files-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                   .string();
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    std::string at(const std::string& name) const { return files::join(root, name); }

    std::string root;
};

TEST_F(FilesTest, IsSupported) {
    EXPECT_TRUE(files::isSupported());
}

TEST_F(FilesTest, ApplicationDirectoryIsTheExecutablesFolderUnlessSet) {
    // On Linux this link points to the running binary, so the expected folder does not depend on
    // the working directory.
    std::string executableFolder = fs::read_symlink("/proc/self/exe").parent_path().string();
    EXPECT_EQ(files::applicationDirectory(), executableFolder);
    files::setApplicationDirectory(root);
    EXPECT_EQ(files::applicationDirectory(), root);
    // An empty string drops the override and brings the executable's folder back.
    files::setApplicationDirectory("");
    EXPECT_EQ(files::applicationDirectory(), executableFolder);
}

TEST_F(FilesTest, StorageIsTheStoresFolder) {
    LocalStore::setDirectory(root);
    EXPECT_EQ(files::storageDirectory(), root);
    LocalStore::setDirectory("");
    EXPECT_EQ(files::storageDirectory(), LocalStore::directory());
}

TEST_F(FilesTest, WrittenBytesReadBackAsBytesAndAsText) {
    // The zero byte and the lone 0xFF, which is not valid UTF-8, show that readText neither stops
    // early nor decodes: it returns the same six bytes.
    const std::vector<uint8_t> bytes = {'a', 0, 0xC3, 0xA9, '\n', 0xFF};
    // Ten bytes go in first so that the next write has something to shorten. Without truncation
    // four old nines would remain after the six new bytes.
    ASSERT_TRUE(files::writeBytes(at("data.bin"), {9, 9, 9, 9, 9, 9, 9, 9, 9, 9}));
    ASSERT_TRUE(files::writeBytes(at("data.bin"), bytes));
    EXPECT_EQ(files::readBytes(at("data.bin")), bytes);
    EXPECT_EQ(files::readText(at("data.bin")), std::string(bytes.begin(), bytes.end()));
    // An empty file gives an optional that holds an empty string, which callers can tell from the
    // nullopt of a failed read.
    ASSERT_TRUE(files::writeBytes(at("empty"), {}));
    EXPECT_EQ(files::readText(at("empty")), std::string());
}

TEST_F(FilesTest, LargeFileReadsWhole) {
    std::vector<uint8_t> bytes(300000);
    // The cast wraps modulo 256, and as 7 is odd the pattern passes through all 256 byte values
    // before it repeats.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
    ASSERT_TRUE(files::writeBytes(at("large"), bytes));
    EXPECT_EQ(files::readBytes(at("large")), bytes);
}

TEST_F(FilesTest, UnreadableAndUnwritablePathsAnswerNothingOrFalse) {
    for (const std::string& path : {at("missing"), root, std::string()}) {
        EXPECT_EQ(files::readText(path), std::nullopt) << path;
        EXPECT_EQ(files::readBytes(path), std::nullopt) << path;
    }
    // The parent folder is missing, and writeBytes is expected to fail rather than create it.
    EXPECT_FALSE(files::writeBytes(at("missing/file"), {1}));
    EXPECT_FALSE(files::writeBytes(root, {1}));
}

TEST_F(FilesTest, OnlyRegularFilesWithinTheLimitAreRead) {
    const size_t limit = 1000;
    ASSERT_TRUE(files::writeBytes(at("exactly"), std::vector<uint8_t>(limit, 'x')));
    // The limit is inclusive: 1000 bytes pass at 1000, while the same file is refused at 999 in
    // the table below.
    EXPECT_EQ(files::readBytes(at("exactly"), limit)->size(), limit);
    ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", at("zeros"));
    ASSERT_TRUE(files::writeBytes(at("sparse"), {}));
    fs::resize_file(at("sparse"), 1ull << 40);  // a terabyte of nothing
    struct Case {
        std::string path;
        size_t limit;
        std::string reason;
    } cases[] = {
        {root, limit, "is not a regular file"},
        {at("fifo"), limit, "is not a regular file"},   // would wait for a writer for ever
        {at("zeros"), limit, "is not a regular file"},  // would never end
        {at("sparse"), limit, "is larger than 1000 bytes"},
        {at("exactly"), limit - 1, "is larger than 999 bytes"},
        {"/proc/self/maps", 10, "is larger than 10 bytes"},  // its size is known only once read
    };
    std::vector<std::string> traces;
    // The sink holds a reference to the local vector, so it has to be replaced before this test
    // returns.
    setTraceSink([&traces](const std::string& line) { traces.push_back(line); });
    for (const Case& c : cases) {
        traces.clear();
        // Both reads run inside the measurement, so blocking on the fifo or allocating by the
        // sparse file's reported size would break the time or memory bound.
        const auto cost = hostile_input::measure([&] {
            EXPECT_EQ(files::readBytes(c.path, c.limit), std::nullopt) << c.path;
            EXPECT_EQ(files::readText(c.path, c.limit), std::nullopt) << c.path;
        });
        EXPECT_LT(cost.seconds, hostile_input::MAX_SECONDS) << c.path;
        EXPECT_LT(cost.peakGrowthMiB, hostile_input::MAX_PEAK_GROWTH_MIB) << c.path;
        // One line comes from readBytes and one from readText, both naming the path and the
        // reason.
        EXPECT_EQ(traces, std::vector<std::string>(2, "File not read: " + c.path + " " + c.reason));
    }
    setTraceSink({});
}

using platform_test::ScopedEnvironment;

TEST_F(FilesTest, HomeIsTakenFromThePasswordDatabaseWhenHomeIsUnsetOrEmpty) {
    const std::string fromDatabase = ::getpwuid(::getuid())->pw_dir;
    // The null pointer stands for an unset HOME and the empty string for one that is set but
    // empty; both fall back to the password database.
    for (const char* home : {static_cast<const char*>(nullptr), ""}) {
        ScopedEnvironment unset("HOME", home);
        EXPECT_EQ(files::homeDirectory(), fromDatabase);
    }
    ScopedEnvironment set("HOME", "/home/player");
    EXPECT_EQ(files::homeDirectory(), "/home/player");
}

TEST_F(FilesTest, ExistsAndIsDirectory) {
    ASSERT_TRUE(files::writeBytes(at("file"), {1}));
    // The path "file/below" runs through a regular file, so its lookup fails differently from a
    // missing name, yet the answer is still false.
    struct Case {
        std::string path;
        bool exists, directory;
    } cases[] = {
        {at("file"), true, false},
        {root, true, true},
        {at("missing"), false, false},
        {at("file/below"), false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(files::exists(c.path), c.exists) << c.path;
        EXPECT_EQ(files::isDirectory(c.path), c.directory) << c.path;
    }
}

TEST_F(FilesTest, ListDirectoryAnswersSortedNamesOrNothing) {
    for (const char* name : {"b", "a", "C"}) ASSERT_TRUE(files::writeBytes(at(name), {}));
    fs::create_directory(at("folder"));
    // The order is by byte value, so "C" (0x43) comes before "a" (0x61). Entries are bare names,
    // and folders are listed beside files.
    EXPECT_EQ(files::listDirectory(root), (std::vector<std::string>{"C", "a", "b", "folder"}));
    EXPECT_TRUE(files::listDirectory(at("missing")).empty());
    // Listing a regular file gives an empty list too, so callers cannot tell it from an empty
    // folder.
    EXPECT_TRUE(files::listDirectory(at("a")).empty());
}

// Slashes on both sides of the seam collapse into one, so "a//" and "/b" give "a/b". An empty side
// adds no separator: "" with "b" stays relative, and "a" with "" gets no trailing slash.
TEST(FilesJoin, PutsExactlyOneSeparatorBetween) {
    struct Case {
        const char* directory;
        const char* name;
        const char* joined;
    } cases[] = {
        {"a", "b", "a/b"},     {"a/", "b", "a/b"},     {"a//", "/b", "a/b"}, {"/", "b", "/b"},
        {"", "b", "b"},        {"a", "", "a"},         {"/x/y", "c/d", "/x/y/c/d"},
    };
    for (const auto& c : cases) EXPECT_EQ(files::join(c.directory, c.name), c.joined) << c.directory << "+" << c.name;
}

}  // namespace
}  // namespace platform
