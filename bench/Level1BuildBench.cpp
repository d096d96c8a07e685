// Level 1 built from its content bundle, as pressing its button does:
// the bundle read and decoded (on all cores) and then the room built, and
// the room built alone from a bundle that is loaded already.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "AppBenchSupport.h"
#include "escapes/Room.h"
#include "game/GameMain.h"
#include "util/Publisher.h"

namespace {

// Forgets level 1's loaded bundle, so that the next build reads it again.
void forgetLevel1Bundle() {
    std::erase_if(Publisher::domainRepository, [](const auto& entry) { return entry.first.ends_with("Room1"); });
}

void buildLevel1(AppBench& app) {
    std::shared_ptr<Room> room;
    GameMain::createRoom(1, [&room](std::shared_ptr<Room> ready) { room = std::move(ready); });
    const auto deadline = std::chrono::steady_clock::now() + PlaytestDriver::LOAD_TIMEOUT;
    while (!room) {
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("level 1 was not built");
        std::this_thread::yield();
        app.platform().runFrame();
    }
    room->dispose();
}

void BM_Level1FromItsBundle(benchmark::State& state) {
    AppBench app;
    for (auto _ : state) {
        forgetLevel1Bundle();
        buildLevel1(app);
    }
}

void BM_Level1FromTheLoadedBundle(benchmark::State& state) {
    AppBench app;
    buildLevel1(app);
    for (auto _ : state) buildLevel1(app);
}

BENCHMARK(BM_Level1FromItsBundle)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Level1FromTheLoadedBundle)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
