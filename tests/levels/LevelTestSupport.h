#pragma once

// What the tests of several levels share besides playing them: a data home
// for whole-application runs, the road from the cover into a level and a
// resume in a new process, and the names, fresh instances and object order
// of a level's documents.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "escapes/RoomObjects.h"
#include "export/ExporterSupportSound.h"
#include "export/IDocument.h"
#include "export/objects/InteractiveSprite.h"
#include "levels/LevelPlay.h"
#include "platform/headless/HeadlessPlatform.h"
#include "save/Levels.h"
#include "save/Save.h"
#include "tools/PlaytestRunner.h"
#include "util/packageFormats/EmptyPackage.h"

namespace level_test {

// A data home of its own for the playtest driver's --data-home, removed
// afterwards. With finishedBefore, levels 1 to finishedBefore are finished in
// it and the next one is open, so that the level select opens on its page;
// with everyScarab all fifteen scarabs are found, so that the door of the
// secret level stands open.
class DataHome {
public:
    explicit DataHome(const std::string& stem, int finishedBefore = 0, bool everyScarab = false)
        : path_(std::filesystem::temp_directory_path() /
                (stem + "-home-" + std::to_string(getpid()) + "-" + std::to_string(next_++))) {
        std::filesystem::create_directories(path_);
        if (finishedBefore == 0 && !everyScarab) return;
        platform::headless::HeadlessPlatform headless(1280, 720, path_.string());
        Save::resetForTests();
        Save::load();
        for (int level = 1; level <= finishedBefore; ++level) Save::makeLevelFinished(level);
        if (finishedBefore > 0) Save::makeLevelAvailable(finishedBefore + 1);
        if (everyScarab) Save::enableAllDiamonds();
        Save::update();
    }
    ~DataHome() { std::filesystem::remove_all(path_); }
    DataHome(const DataHome&) = delete;
    DataHome& operator=(const DataHome&) = delete;

    std::string argument() const { return "--data-home " + path_.string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    static inline int next_ = 0;
    std::filesystem::path path_;
};

// What a player's finished level leaves in the data home: the level finished,
// the next one open, its scarabs found and its replay erased.
inline void expectLevelFinishedIn(const DataHome& home, int level, const std::vector<int>& diamonds) {
    platform::headless::HeadlessPlatform headless(1280, 720, home.path().string());
    Save::resetForTests();
    Save::load();
    for (int diamond : diamonds) EXPECT_TRUE(Save::wasDiamondFound(diamond)) << "scarab " << diamond;
    EXPECT_TRUE(Save::isLevelFinished(level));
    EXPECT_TRUE(Save::isLevelAvailable(level + 1));
    EXPECT_FALSE(Save::getRoomReplayData(level));
}

// The data home of a player who reaches the level: every level before it
// finished; for the secret level all fifteen and every scarab.
inline constexpr int LAST_REGULAR_LEVEL = 15;
inline bool isSecretLevel(int level) { return level == GameMain::SPECIAL_ROOM; }
inline DataHome dataHomeBefore(const std::string& stem, int level) {
    if (isSecretLevel(level)) return DataHome(stem, LAST_REGULAR_LEVEL, true);
    return DataHome(stem, level - 1);
}

// From the cover through the level select into a level whose earlier levels
// are all finished, so that the select opens on its page; into the secret
// level through the open scarab door.
inline std::string intoLevelFromTheCover(int level) {
    if (isSecretLevel(level)) {
        return "wait 600\npress CoverScreen.playButton\nwait 1000\npress LevelSelectScreen.secretRoomButton\n"
               "wait 1000\npress DiamondDoorScreen.openDoor\nwait 1000\n";
    }
    const int onPage = (level - 1) % Levels::levelsPerPage + 1;
    return "wait 600\npress CoverScreen.playButton\nwait 1000\npress LevelButtonView[" + std::to_string(onPage) +
           "].icons\nwait 1000\n";
}

// Entering levels 3, 7, 11 and 15 shows the rating view first: skipped.
inline constexpr const char* SKIP_RATING = "press RateScreen.skipButton\nwait 1000\n";

using playtest_runner::lastLine;

// The whole application on a stage of the given size ("1280x720") and on the
// data home, from the cover into the level and through its walkthrough.
// onEntering runs when the level shows (the rating view that some levels
// bring, skipped); after follows the walkthrough.
inline PlaytestRun walkthroughFromTheCover(const LevelFolder& folder, const DataHome& home, const std::string& size,
                                           const std::string& onEntering = "", const std::string& after = "") {
    return playtest_runner::playtest(home.argument() + " --app --size " + size,
                                     intoLevelFromTheCover(folder.level) + onEntering + read(folder.walkthrough()) +
                                         after);
}

// The same from the cover through the level's shortest play to its exit.
inline PlaytestRun shortestPlayFromTheCover(const LevelFolder& folder, const DataHome& home, const std::string& size) {
    const Lines inputs = inputsOf(read(folder.shortestPlay()));
    return playtest_runner::playtest(home.argument() + " --app --size " + size,
                                     intoLevelFromTheCover(folder.level) + joined(inputs, 0, inputs.size()) +
                                         "expect event roomFinished\n");
}

// The whole application killed after each cut of the level's shortest play
// and started again on the same data home: Load plays the rest to the exit.
// onEntering runs each time the level shows (the rating view that some levels
// bring, skipped).
inline void expectResumeInANewProcessPlaysOnToTheExit(const LevelFolder& folder, const std::vector<size_t>& cuts,
                                                      const std::string& onEntering = "") {
    const Lines inputs = inputsOf(read(folder.shortestPlay()));
    const std::string into = intoLevelFromTheCover(folder.level);
    for (size_t cut : cuts) {
        SCOPED_TRACE("killed after input " + std::to_string(cut));
        const DataHome home = dataHomeBefore(folder.name, folder.level);
        const PlaytestRun first =
            playtest_runner::playtest(home.argument() + " --app", into + onEntering + joined(inputs, 0, cut));
        ASSERT_EQ(first.status, 0) << lastLine(first);
        const PlaytestRun resumed = playtest_runner::playtest(
            home.argument() + " --app", into + "press LoadSaveScreen.loadButton\nwait 1000\n" + onEntering +
                                            joined(inputs, cut, inputs.size()) + "expect event roomFinished\n");
        EXPECT_EQ(resumed.status, 0) << lastLine(resumed);
    }
}

using Names = std::vector<std::string>;

// A package that holds no image and notes the asset id of every image asked
// of it, in creation order.
class AssetLog : public EmptyPackage {
public:
    std::shared_ptr<platform::Bitmap> createBitmap(const AssetId& assetId) override {
        requested.push_back(std::get<std::string>(assetId));
        return EmptyPackage::createBitmap(assetId);
    }
    std::vector<std::string> requested;
};

// A document built with a package that holds no image.
template <class Document>
std::shared_ptr<Document> makeDocument() {
    return std::make_shared<Document>(std::make_shared<EmptyPackage>());
}

// A document's object count, its objects' indices and document names, and its shared objects.
inline void expectObjectsInCreationOrder(const IDocument& document, size_t count, const Names& shared) {
    SCOPED_TRACE(document.name());
    ASSERT_EQ(document.allObjects.size(), count);
    for (size_t i = 0; i < count; ++i) {
        EXPECT_EQ(document.allObjects[i]->index, static_cast<int>(i));
        EXPECT_EQ(document.allObjects[i]->documentName, document.name());
    }
    EXPECT_EQ(escapes_test::namesOf(document.sharedSprites()), shared);
}

// A document's objects named in creation order, with their indices, document
// names and the document's shared objects.
inline void expectObjectsNamedInCreationOrder(const IDocument& document, const Names& objects, const Names& shared) {
    EXPECT_EQ(escapes_test::namesOf(document.allObjects), objects);
    expectObjectsInCreationOrder(document, objects.size(), shared);
}

// An object of a document and the index it should have: a spot check of the
// creation order, which the replay stores as the object's index.
struct Spot {
    std::string object;
    int index;
};

// One document of a level: its object count, one or more objects with their
// indices, and its shared objects.
struct DocumentCase {
    std::shared_ptr<IDocument> document;
    size_t count;
    std::vector<Spot> spots;
    Names shared;
};

inline void expectDocumentsInCreationOrder(const std::vector<DocumentCase>& cases) {
    for (const DocumentCase& c : cases) {
        SCOPED_TRACE(c.document->name());
        expectObjectsInCreationOrder(*c.document, c.count, c.shared);
        if (c.document->allObjects.size() != c.count) continue;
        for (const Spot& spot : c.spots) {
            EXPECT_EQ(c.document->allObjects.at(static_cast<size_t>(spot.index))->name(), spot.object)
                << "at index " << spot.index;
        }
    }
}

// What a level's own sound table answers for each message: its one sound, or
// nothing (nullptr), when the message goes on to the common table.
inline void expectSoundsOf(const ExporterSupportSound& sounds,
                           const std::vector<std::pair<const char*, const char*>>& cases) {
    for (const auto& [message, sound] : cases) {
        SCOPED_TRACE(message);
        const auto* answer = sounds.match(message);
        if (!sound) {
            EXPECT_EQ(answer, nullptr);
            continue;
        }
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(*answer, std::vector<std::string>{sound});
    }
}

}  // namespace level_test
