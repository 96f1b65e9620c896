// One frame (update and draw) of the busiest screen of the game at 1080 x 1920 into an offscreen
// picture, against a plain SDL program drawing the same textured quads on the same renderer. Each
// frame ends with a one-pixel read, so the GL renderer has really drawn it.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "BenchRoom.h"
#include "FrameRecorder.h"
#include "HeadlessGame.h"
#include "PlainSdlFrame.h"
#include "headless/HeadlessRunner.h"

namespace {

using Kind = tk::SdlOffscreenTarget::Kind;

constexpr int kWarmUpFrames = 30;

struct Busiest {
    int back = 0;
    size_t triangles = 0;
};

// Found once, without drawing.
const Busiest& busiest() {
    static const Busiest found = [] {
        Busiest b;
        BenchGame game(nullptr);
        if (game.isInRoom()) b.back = game.findBusiestBack(b.triangles);
        return b;
    }();
    return found;
}

void readOnePixel(SDL_Renderer* renderer) {
    uint8_t pixel[4];
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
    benchmark::DoNotOptimize(pixel[0]);
}

void BM_BusiestScreenFrame(benchmark::State& state, Kind kind) {
    auto target = tk::SdlOffscreenTarget::create(BenchGame::kWidth, BenchGame::kHeight, kind);
    if (!target || busiest().back == 0) {
        state.SkipWithError("no offscreen target of this kind, or the game did not reach the room");
        return;
    }
    DirectFrames frames(*target);
    BenchGame game(&frames);
    game.showBack(busiest().back);
    tk::HeadlessRunner& runner = game.game().runner();
    // The textures are uploaded, and a GL driver has compiled what it needs.
    SDL_Renderer* renderer = target->getRenderer().getSdlRenderer();
    for (int i = 0; i < kWarmUpFrames; ++i) {
        runner.step();
        readOnePixel(renderer);
    }
    for (auto _ : state) {
        runner.step();
        readOnePixel(renderer);
    }
    state.SetLabel("back " + std::to_string(busiest().back) + ", " + std::to_string(busiest().triangles) +
                   " triangles");
}

void BM_SameQuadsPlainSdl(benchmark::State& state, Kind kind) {
    auto target = tk::SdlOffscreenTarget::create(BenchGame::kWidth, BenchGame::kHeight, kind);
    if (!target || busiest().back == 0) {
        state.SkipWithError("no offscreen target of this kind, or the game did not reach the room");
        return;
    }
    FrameRecorder recorder;
    SDL_Renderer* renderer = target->getRenderer().getSdlRenderer();
    PlainSdlFrame plain(renderer, BenchGame::kWidth, BenchGame::kHeight);
    {
        BenchGame game(nullptr);
        game.showBack(busiest().back);
        game.recordFrame(recorder);
        recorder.replay(plain);
    }
    for (int i = 0; i < kWarmUpFrames; ++i) {
        plain.draw();
        readOnePixel(renderer);
    }
    for (auto _ : state) {
        plain.draw();
        readOnePixel(renderer);
    }
    state.SetLabel(std::to_string(plain.getBatchCount()) + " SDL_RenderGeometry calls");
}

}  // namespace

BENCHMARK_CAPTURE(BM_BusiestScreenFrame, software, Kind::Software)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SameQuadsPlainSdl, software, Kind::Software)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BusiestScreenFrame, accelerated, Kind::Accelerated)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SameQuadsPlainSdl, accelerated, Kind::Accelerated)->Unit(benchmark::kMillisecond);
