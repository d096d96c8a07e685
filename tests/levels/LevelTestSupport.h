#pragma once

// Small helpers that the level folders' tests share.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "escapes/Room.h"
#include "export/IDocument.h"

namespace level_test {

using Names = std::vector<std::string>;

inline Names namesOf(const std::vector<InteractiveSpritePtr>& sprites) {
    Names names;
    for (const auto& sprite : sprites) names.push_back(sprite->name());
    return names;
}

// A document's object count, its objects' indices and document names, and its shared objects.
inline void expectObjectsInCreationOrder(const IDocument& document, size_t count, const Names& shared) {
    SCOPED_TRACE(document.name());
    ASSERT_EQ(document.allObjects.size(), count);
    for (size_t i = 0; i < count; ++i) {
        EXPECT_EQ(document.allObjects[i]->index, static_cast<int>(i));
        EXPECT_EQ(document.allObjects[i]->documentName, document.name());
    }
    EXPECT_EQ(namesOf(document.sharedSprites()), shared);
}

// A data home of the game's stores for one test, removed afterwards.
class DataHome {
public:
    explicit DataHome(const std::string& stem)
        : path_(std::filesystem::temp_directory_path() /
                (stem + "-home-" + std::to_string(getpid()) + "-" + std::to_string(next_++))) {
        std::filesystem::create_directories(path_);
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

}  // namespace level_test
