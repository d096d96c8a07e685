// The packed image package, loaded from a file as the root loads it: a
// damaged one throws, any other completes, whatever its images hold.

#include <chrono>
#include <stdexcept>
#include <thread>

#include "FuzzSupport.h"
#include "platform/Files.h"
#include "util/packageFormats/QuorEscapePackage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& headless = fuzz::headless();
    const std::string path = (fuzz::workFolder() / "package.qep").string();
    // The same path is written again for each input.
    platform::files::writeBytes(path, fuzz::bytesOf(data, size));
    bool complete = false;
    // Declared outside the block, so that the listener and its flag outlive the package that
    // reports to them.
    platform::EventListener onComplete([&complete](platform::Event&) { complete = true; });
    {
        QuorEscapePackage package;
        package.addEventListener(platform::Event::COMPLETE, onComplete);
        try {
            package.load(path);
        } catch (const std::runtime_error&) {
            // A runtime_error is the accepted answer to damaged bytes; an exception of another
            // type leaves the target and stops the run.
            return 0;
        }
        // Completion is awaited by running frames here, for at most 20 seconds, so a package that
        // never completes becomes a finding instead of a hang.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!complete && std::chrono::steady_clock::now() < deadline) {
            headless.runFrame();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        fuzz::require(complete, "a package that loaded never completed");
        // Makes a bitmap of every image, so that contents which loaded are also used.
        for (size_t id = 0; id < package.images()->size(); ++id) package.createBitmap(static_cast<int>(id));
        package.dispose();
    }
    return 0;
}
