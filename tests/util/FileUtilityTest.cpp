/*
 * Writes and reads real files in a temporary directory of its own, with traces collected in the
 * fixture. Text is read inside the call and comes back as an optional, while bytes are handed to a
 * callback that runs only once the headless platform has run a frame.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Trace.h"
#include "platform/headless/HeadlessPlatform.h"
#include "util/FileUtility.h"

namespace fs = std::filesystem;

class FileUtilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        directory = fs::temp_directory_path() / ("file-utility-test-" + std::to_string(::getpid()));
        fs::create_directories(directory);
        platform::setTraceSink([this](const std::string& line) { traces.push_back(line); });
    }
    void TearDown() override {
        // The sink captures this, so it has to be gone before the fixture is destroyed.
        platform::setTraceSink({});
        fs::remove_all(directory);
    }

    platform::headless::HeadlessPlatform headless;
    fs::path directory;
    std::vector<std::string> traces;
};

TEST_F(FileUtilityTest, TextWrittenIsReadBackWhole) {
    std::string path = (directory / "note.txt").string();
    // The text holds a line break and a two-byte UTF-8 character, so a read that stops at the
    // first line or alters bytes would show.
    ASSERT_TRUE(FileUtility::writeTextToFile("zwei\nZeilen \xC3\xA4", path));
    EXPECT_EQ(FileUtility::readTextFromFile(path), "zwei\nZeilen \xC3\xA4");
    // Writing again replaces the earlier content. An empty file gives an empty string, which
    // differs from the nullopt of a missing file.
    ASSERT_TRUE(FileUtility::writeTextToFile("", path));
    EXPECT_EQ(FileUtility::readTextFromFile(path), "");
}

TEST_F(FileUtilityTest, MissingFileReadsAsNothing) {
    EXPECT_EQ(FileUtility::readTextFromFile((directory / "none.txt").string()), std::nullopt);
}

TEST_F(FileUtilityTest, BytesArriveOnALaterTurn) {
    std::string path = (directory / "data.bin").string();
    ASSERT_TRUE(FileUtility::writeBytesToFile(ByteArray({0, 255, 7}), path));
    std::vector<uint8_t> received;
    bool called = false;
    FileUtility::readBytesFromFile(path, [&](ByteArray bytes) {
        called = true;
        received = bytes.bytes();
        EXPECT_EQ(bytes.position(), 0u);
    });
    // The locals captured by reference must live until the frame below, because the callback is
    // still pending here.
    EXPECT_FALSE(called);
    headless.runFrame();
    EXPECT_TRUE(called);
    EXPECT_EQ(received, (std::vector<uint8_t>{0, 255, 7}));
}

TEST_F(FileUtilityTest, UnreadableBytesAreTracedWithoutCallback) {
    bool called = false;
    FileUtility::readBytesFromFile((directory / "none.bin").string(), [&](ByteArray) { called = true; });
    // The frame gives a wrongly queued callback its chance to run before the flag is checked.
    headless.runFrame();
    EXPECT_FALSE(called);
    EXPECT_EQ(traces.size(), 1u);
}

TEST_F(FileUtilityTest, FileAccessIsSupported) { EXPECT_TRUE(FileUtility::isSupported()); }
