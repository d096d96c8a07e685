#pragma once

// What the tests of several levels share besides playing them: a data home
// for whole-application runs, and the names and fresh instances of a
// level's documents.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "export/IDocument.h"
#include "export/objects/InteractiveSprite.h"
#include "platform/headless/HeadlessPlatform.h"
#include "save/Save.h"
#include "util/packageFormats/EmptyPackage.h"

namespace level_test {

// A data home of its own for the playtest driver's --data-home, removed
// afterwards. With finishedBefore, levels 1 to finishedBefore are finished in
// it and the next one is open, so that the level select opens on its page.
class DataHome {
public:
    explicit DataHome(const std::string& stem, int finishedBefore = 0)
        : path_(std::filesystem::temp_directory_path() /
                (stem + "-home-" + std::to_string(getpid()) + "-" + std::to_string(next_++))) {
        std::filesystem::create_directories(path_);
        if (finishedBefore == 0) return;
        platform::headless::HeadlessPlatform headless(1280, 720, path_.string());
        Save::resetForTests();
        Save::load();
        for (int level = 1; level <= finishedBefore; ++level) Save::makeLevelFinished(level);
        Save::makeLevelAvailable(finishedBefore + 1);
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

using Names = std::vector<std::string>;

inline Names namesOf(const std::vector<InteractiveSpritePtr>& sprites) {
    Names names;
    for (const auto& sprite : sprites) names.push_back(sprite->name());
    return names;
}

// A document built with a package that holds no image.
template <class Document>
std::shared_ptr<Document> makeDocument() {
    return std::make_shared<Document>(std::make_shared<EmptyPackage>());
}

// Every object of a document knows its document and its place in the creation order.
inline void expectIndexedInOrder(const IDocument& document, size_t count) {
    ASSERT_EQ(document.allObjects.size(), count);
    for (size_t i = 0; i < count; ++i) {
        EXPECT_EQ(document.allObjects[i]->index, static_cast<int>(i));
        EXPECT_EQ(document.allObjects[i]->documentName, document.name());
    }
}

}  // namespace level_test
