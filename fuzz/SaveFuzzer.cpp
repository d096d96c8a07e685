// The save record, read from its store file as at start-up: whatever the
// file holds, the record that loads saves and loads back to the same answers.

#include "FuzzSupport.h"
#include "platform/Files.h"
#include "save/Save.h"

namespace {

std::vector<int> answers() {
    std::vector<int> all = {Save::isMusicEnabled(), Save::areSoundsEnabled(), Save::isAnimationEnabled(),
                            Save::ratingShown(),    Save::getSecretRoomOpened(), Save::lastPlayedLevelPage(),
                            Save::diamondsCollected()};
    for (int level = 1; level <= 20; ++level) {
        all.push_back(Save::isLevelAvailable(level));
        all.push_back(Save::isLevelFinished(level));
    }
    for (int index = 0; index < 15; ++index) all.push_back(Save::wasDiamondFound(index));
    return all;
}

void loadAfresh() {
    platform::LocalStore::setDirectory(platform::LocalStore::directory());  // forgets the open stores
    Save::resetForTests();
    Save::load();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::headless();
    const std::string folder = platform::LocalStore::directory();
    std::filesystem::create_directories(folder);
    platform::files::writeBytes(platform::files::join(folder, std::string(Save::STORE_NAME) + ".store"),
                                fuzz::bytesOf(data, size));
    std::filesystem::remove(platform::files::join(folder, std::string(Save::STORE_NAME) + ".store.previous"));
    loadAfresh();
    const std::vector<int> loaded = answers();
    fuzz::require(Save::diamondsCollected() >= 0 && Save::diamondsCollected() <= 15, "diamonds out of range");
    Save::update();
    loadAfresh();
    fuzz::require(answers() == loaded, "the loaded record saved and loaded back differently");
    return 0;
}
