// The cost of drawing one frame of the cover and of the level select with
// the software renderer, headless, their glow, drop-shadow and bevel filters
// included: a first frame (every filtered picture made) and the frames after
// it (filtered pictures kept, as the window's renderer keeps them).
#include <benchmark/benchmark.h>

#include "AppBenchSupport.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"

namespace {

void drawFrames(benchmark::State& state, const char* script, bool keepPictures) {
    AppBench app;
    app.play(script);
    platform::Stage& stage = app.platform().stage();
    platform::render::Canvas canvas(stage.stageWidth(), stage.stageHeight());
    platform::render::Renderer kept(canvas.renderer());
    for (auto _ : state) {
        if (keepPictures) {
            kept.drawTree(stage, stage.localMatrix());
            kept.finishFrame();
        } else {
            platform::render::Renderer fresh(canvas.renderer());
            fresh.drawTree(stage, stage.localMatrix());
        }
        SDL_RenderFlush(canvas.renderer());
    }
}

void BM_CoverFirstFrame(benchmark::State& state) { drawFrames(state, "wait 1000\n", false); }
void BM_CoverFrame(benchmark::State& state) { drawFrames(state, "wait 1000\n", true); }
void BM_LevelSelectFirstFrame(benchmark::State& state) { drawFrames(state, TO_LEVEL_SELECT, false); }
void BM_LevelSelectFrame(benchmark::State& state) { drawFrames(state, TO_LEVEL_SELECT, true); }

BENCHMARK(BM_CoverFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoverFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelSelectFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelSelectFrame)->Unit(benchmark::kMillisecond);

}  // namespace
