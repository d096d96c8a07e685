// Resuming level 1 from a stored replay of 1,000 inputs through the level
// select's resume dialog: the room built from its loaded bundle, the inputs
// replayed, the replay store written as the level select writes it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "AppBenchSupport.h"
#include "platform/events/KeyboardEvent.h"
#include "save/Save.h"

namespace {

constexpr int INPUTS = 1000;

// The guide's first line, then the well and the back button in turns.
platform::StoreBytes replayOf1000Inputs() {
    platform::StoreBytes stream{1, 2, 1};
    const uint8_t well[] = {3, 12};
    const uint8_t back = 0;
    for (int input = 1; input < INPUTS; ++input) {
        if (input % 2 == 1) stream.insert(stream.end(), std::begin(well), std::end(well));
        else stream.push_back(back);
    }
    return stream;
}

void BM_ResumeLevel1After1000Inputs(benchmark::State& state) {
    AppBench app;
    app.play(TO_LEVEL_SELECT);
    app.play(INTO_LEVEL_1);
    const platform::StoreBytes replay = replayOf1000Inputs();
    for (auto _ : state) {
        state.PauseTiming();
        Save::storeRoomReplay(1, replay);
        app.play("key 16777238\nwait 100\n");
        app.play(TO_LEVEL_SELECT);
        app.play(INTO_LEVEL_1);
        state.ResumeTiming();
        app.play("press LoadSaveScreen.loadButton\nwait 500\n");
    }
}

BENCHMARK(BM_ResumeLevel1After1000Inputs)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
