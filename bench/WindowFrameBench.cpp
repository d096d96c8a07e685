// The cost of a frame in the window's software frame (used where the
// window's renderer rasterises in software): the cover, the level select
// and level 1 drawn whole, as after a resize or through a fade, and level 1
// while its fire flickers and the guide's text pulses, a frame of the
// game's clock apart, where only what changed is drawn again.
#include <benchmark/benchmark.h>

#include "AppBenchSupport.h"
#include "platform/render/Renderer.h"
#include "platform/render/SoftwareDrawTarget.h"

namespace {

void drawFrames(benchmark::State& state, const std::string& script, bool whole) {
    AppBench app;
    app.play(script);
    platform::Stage& stage = app.platform().stage();
    platform::render::SoftwareDrawTarget frame(stage.stageWidth(), stage.stageHeight());
    platform::render::Renderer renderer(frame);
    int64_t pixels = 0;
    for (auto _ : state) {
        if (whole) {
            frame.resize(stage.stageWidth(), stage.stageHeight());
        } else {
            state.PauseTiming();
            app.play("wait 16\n");
            state.ResumeTiming();
        }
        renderer.drawTree(stage, stage.localMatrix());
        renderer.finishFrame();
        for (const SDL_Rect& r : frame.paint()) pixels += int64_t(r.w) * r.h;
    }
    state.counters["pixels"] = benchmark::Counter(double(pixels), benchmark::Counter::kAvgIterations);
}

const std::string TO_LEVEL_1 = std::string(TO_LEVEL_SELECT) + INTO_LEVEL_1;

void BM_CoverWholeFrame(benchmark::State& state) { drawFrames(state, "wait 1000\n", true); }
void BM_LevelSelectWholeFrame(benchmark::State& state) { drawFrames(state, TO_LEVEL_SELECT, true); }
void BM_Level1WholeFrame(benchmark::State& state) { drawFrames(state, TO_LEVEL_1, true); }
void BM_Level1FlickerFrame(benchmark::State& state) { drawFrames(state, TO_LEVEL_1, false); }

BENCHMARK(BM_CoverWholeFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelSelectWholeFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Level1WholeFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Level1FlickerFrame)->Unit(benchmark::kMillisecond);

}  // namespace
