// The start of a game whose own files cannot be used: a menu package that
// does not decode ends the game with a message naming the file, and stores
// that cannot be written are told to the player once, who plays on.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "menu/ShellTestSupport.h"
#include "platform/Files.h"
#include "platform/LocalStore.h"
#include "platform/Trace.h"

namespace {

namespace fs = std::filesystem;

// The stream is a temporary, so the file is flushed and closed when this statement ends, before
// the game opens the path.
void writeBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// A JPEG that declares width x height in its frame header and ends there.
std::vector<uint8_t> jpegHeaderOnly(uint16_t width, uint16_t height) {
    // Height comes before width, each as two bytes with the high byte first: 60000 is 0xEA60 and
    // goes in as 0xEA, 0x60.
    return {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 0x08, uint8_t(height >> 8), uint8_t(height), uint8_t(width >> 8),
            uint8_t(width), 0x01, 0x01, 0x11, 0x00};
}

class DamagedFilesTest : public shell_test::ShellTest {
protected:
    DamagedFilesTest() {
        // The application directory and the trace sink belong to the process, not to the fixture,
        // so the old directory is kept here for the destructor to put back.
        previousApplicationDirectory_ = platform::files::applicationDirectory();
        platform::setTraceSink([this](const std::string& line) { traces.push_back(line); });
    }
    ~DamagedFilesTest() override {
        // The sink captures this fixture, so it is replaced before the members go; a line traced
        // later would otherwise be appended to a destroyed vector.
        platform::setTraceSink({});
        platform::files::setApplicationDirectory(previousApplicationDirectory_);
        // A test that never installs a picture has no such folder, and remove_all then simply
        // removes nothing.
        fs::remove_all(root_);
    }

    // An application directory whose menu bundle holds the one picture.
    void installMenuPicture(const std::string& name, const std::vector<uint8_t>& bytes) {
        // Clearing the folder first keeps the picture of an earlier case out of the bundle.
        fs::remove_all(root_);
        fs::create_directories(root_ / "Data" / "Menu");
        writeBytes(root_ / "Data" / "Menu" / name, bytes);
        platform::files::setApplicationDirectory(root_.string());
    }

    // The process id keeps test processes that run at the same time out of each other's folders.
    const fs::path root_ = fs::temp_directory_path() / ("damaged-files-" + std::to_string(::getpid()));
    std::string previousApplicationDirectory_;
    std::vector<std::string> traces;
};

TEST_F(DamagedFilesTest, AMenuPictureThatDoesNotDecodeEndsTheGameWithTheFileNamedInAMessageAndOnStderr) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // The first case is the eight-byte PNG signature and one byte more, so not even one chunk is
    // complete. The second declares 60000 x 60000, which is 3.6 billion pixels, or 14.4 billion
    // bytes at four bytes a pixel.
    const Case cases[] = {
        {"cut short", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0x00}},
        {"declaring a huge size", jpegHeaderOnly(60000, 60000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shell_test::resetGameState();
        // The wait below asks for exactly one message, so what an earlier case left in these lists
        // has to go first.
        headless.host().alerts.clear();
        headless.host().messages.clear();
        traces.clear();
        installMenuPicture("CoverScreen_bg.png", c.bytes);
        Platform::init(Platform::AMAZON);
        auto menu = std::make_shared<Menu>();
        headless.stage().addChild(menu);
        // Both the message and the quit status have to be there before the checks start. The
        // assertion also guards messages[0], which is read further down.
        ASSERT_TRUE(content_test::runFramesUntil(headless, [&] {
            return headless.host().messages.size() == 1 && headless.application().quitStatus().has_value();
        }));
        const std::string file = (root_ / "Data" / "Menu" / "CoverScreen_bg.png").string();
        EXPECT_EQ(headless.host().alerts, std::vector<std::string>{"The game cannot start"});
        EXPECT_NE(headless.host().messages[0].find(file), std::string::npos) << headless.host().messages[0];
        EXPECT_EQ(headless.application().quitStatus(), 1);
        EXPECT_EQ(shell_test::topOfMenu<CoverScreen>(*menu), nullptr);
        bool printed = false;
        // One and the same line must hold both the word and the path; two lines with one of them
        // each do not count.
        for (const auto& line : traces) printed |= line.find("damaged") != std::string::npos && line.find(file) != std::string::npos;
        EXPECT_TRUE(printed);
        headless.stage().removeChild(menu);
    }
}

TEST_F(DamagedFilesTest, StoresThatCannotBeWrittenAreToldOnceWithTheFileAndTheReasonAndThePlayGoesOn) {
    // A folder where the save record's file belongs: every save fails.
    const fs::path record = fs::path(platform::LocalStore::directory()) / (std::string(Save::STORE_NAME) + ".store");
    fs::create_directories(record);
    auto menu = startMenu();
    ASSERT_TRUE(waitForCover(*menu));
    // Two settings change before the next frame runs, yet the list of alerts must hold a single
    // entry afterwards.
    Save::setMusicOn(false);
    Save::setSoundsOn(false);
    headless.runFrame();
    ASSERT_EQ(headless.host().alerts, std::vector<std::string>{"Progress not saved"});
    const std::string& message = headless.host().messages[0];
    EXPECT_NE(message.find(record.string()), std::string::npos) << message;
    // This is the system's own text for EISDIR, so the player's message has to carry the reason of
    // the failed write and not just the path.
    EXPECT_NE(message.find("Is a directory"), std::string::npos) << message;
    EXPECT_FALSE(headless.application().quitStatus());
    EXPECT_NE(shell_test::topOfMenu<CoverScreen>(*menu), nullptr);
}

}  // namespace
