/*
 * Starts the application, runs frames until the cover shows or time runs out, then hands the
 * driver live access to the road's room and loading state.
 */
#include "AppStart.h"

#include <chrono>
#include <memory>
#include <thread>

#include "Main.h"
#include "menu/Menu.h"

Menu* startApplicationFollowedBy(platform::headless::HeadlessPlatform& platform, PlaytestDriver& driver) {
    const std::shared_ptr<Main> main = startApplication(platform.stage());
    // Casting a reference throws if the first child is not a Menu.
    Menu& root = dynamic_cast<Menu&>(*main->getChildAt(0));
    const auto deadline = std::chrono::steady_clock::now() + PlaytestDriver::LOAD_TIMEOUT;
    while (!root.coverOnTop() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        platform.runFrame();
    }
    if (!root.coverOnTop()) return nullptr;
    ILevelRoad& road = root.road();
    // Both callbacks refer to the road, so it must outlive their use.
    driver.followRooms([&road] { return road.currentRoom(); }, [&road] { return road.loading(); });
    return &root;
}
