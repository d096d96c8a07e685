/*
 * Builds and tears down a complete platform around a virtual clock. The constructor installs the
 * host, the recording audio and the store directory in process-wide places, which is why platforms
 * should follow one another and not overlap. Time moves only through `advance()` and `runFrame()`.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/LocalStore.h"

namespace platform::headless {

namespace {

std::string makeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quor-escape-test-XXXXXX").string();
    // `mkdtemp` replaces the X's in place, so `pattern` then holds the real folder name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder for the stores");
    return pattern;
}

}  // namespace

HeadlessPlatform::HeadlessPlatform(int stageWidth, int stageHeight, std::string storeDirectory)
    : application_(std::make_unique<Application>(stageWidth, stageHeight)),
      host_(std::make_shared<HeadlessHost>()),
      audio_(std::make_shared<RecordingAudio>()) {
    installHost(host_);
    SoundLibrary::shared().reset();
    SoundLibrary::shared().setOutput(audio_);
    if (storeDirectory.empty()) {
        temporaryStore_ = makeTemporaryFolder();
        storeDirectory = temporaryStore_;
    }
    LocalStore::setDirectory(storeDirectory);
}

HeadlessPlatform::~HeadlessPlatform() {
    // The application goes first, while the host and audio output it may use are still installed.
    application_.reset();
    installHost(nullptr);
    SoundLibrary::shared().reset();
    // Set only for a folder made by the constructor, so a directory passed in by the caller is
    // kept. The error code keeps a failed removal from throwing out of the destructor.
    if (!temporaryStore_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(temporaryStore_, ignored);
    }
}

// `advance(20)` runs two frames, at about 16.67 and at 20 ms; zero or a negative time runs none.
void HeadlessPlatform::advance(double ms) {
    const double target = application_->now() + ms;
    while (application_->now() < target) {
        double next = std::min(application_->now() + FRAME_MS, target);
        // Sums of frame lengths drift; a frame that ends all but at the target ends at it.
        if (target - next < 1e-6) next = target;
        application_->runFrame(next);
    }
}

void HeadlessPlatform::runFrame() { application_->runFrame(application_->now() + FRAME_MS); }

}  // namespace platform::headless
