#include "RoomLoading.h"

#include <chrono>
#include <thread>
#include <utility>

#include "PlaytestDriver.h"

std::shared_ptr<Room> awaitRoom(platform::headless::HeadlessPlatform& platform, const RoomCreation& start) {
    std::shared_ptr<Room> room;
    bool failed = false;
    start([&room](std::shared_ptr<Room> ready) { room = std::move(ready); }, [&failed] { failed = true; });
    const auto deadline = std::chrono::steady_clock::now() + PlaytestDriver::LOAD_TIMEOUT;
    while (!room && !failed && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The clock stands while the bundle decodes in real time, so that what
        // follows does not depend on how long that took.
        platform.application().runFrame(platform.application().now());
    }
    return room;
}
