/*
 * Times the stages of showing a wrapped message apart from one another: opening the system font,
 * laying out Japanese and Korean text, and turning a finished layout into pixels. The layout and
 * raster benchmarks share one style, whose face comes from the global FontFaceCache before their
 * loops start.
 */
#include <benchmark/benchmark.h>

#include "scene/FontFaceCache.h"
#include "scene/TextLayout.h"

namespace {

// A message of the story layer: three lines of Japanese wrapped at 85 % of a 720 wide screen.
const char* kMessage =
    "ミニゲームが解放されました！\nこの部屋にはまだ謎が隠されているよ。\n部屋のおかしなところを全て探してみよ"
    "う！";

tk::TextStyle messageStyle() {
    tk::TextStyle style;
    style.font = tk::FontFaceCache::getInstance().getSystemFace(38.f);
    style.wrapWidth = 612.f;
    style.hAlignment = tk::TextHAlignment::CENTER;
    return style;
}

void BM_OpenSystemFont(benchmark::State& state) {
    auto& cache = tk::FontFaceCache::getInstance();
    for (auto _ : state) {
        // Emptied before each request, or every iteration after the first could be answered from
        // the cache.
        cache.clear();
        benchmark::DoNotOptimize(cache.getSystemFace(38.f));
    }
    cache.clear();
}
BENCHMARK(BM_OpenSystemFont)->Unit(benchmark::kMillisecond);

void BM_LayOutWrappedJapanese(benchmark::State& state) {
    const tk::TextStyle style = messageStyle();
    // The layout is a temporary, so its construction and destruction are both timed.
    for (auto _ : state) benchmark::DoNotOptimize(tk::TextLayout(kMessage, style).getSize());
}
BENCHMARK(BM_LayOutWrappedJapanese)->Unit(benchmark::kMicrosecond);

// The same message in Korean: wider glyph runs, and breaks only at spaces.
const char* kKoreanMessage =
    "미니게임이 해제되었습니다!\n이 방에는 아직 수수께끼가 숨겨져 있어.\n방의 이상한 곳을 모두 찾아보자!";

void BM_LayOutWrappedKorean(benchmark::State& state) {
    const tk::TextStyle style = messageStyle();
    for (auto _ : state) benchmark::DoNotOptimize(tk::TextLayout(kKoreanMessage, style).getSize());
}
BENCHMARK(BM_LayOutWrappedKorean)->Unit(benchmark::kMicrosecond);

void BM_RasteriseWrappedJapanese(benchmark::State& state) {
    // Laid out once, outside the loop, so that rasterize() alone is timed.
    const tk::TextLayout layout(kMessage, messageStyle());
    for (auto _ : state) benchmark::DoNotOptimize(layout.rasterize());
}
BENCHMARK(BM_RasteriseWrappedJapanese)->Unit(benchmark::kMicrosecond);

}  // namespace
