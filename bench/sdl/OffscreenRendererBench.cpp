// One frame drawn offscreen at 1080 x 1920, by the software and the accelerated target, for two
// scenes: 200 rotated translucent 256 x 256 pictures (the worst case), and a room-like screen (a
// full-screen picture under 40 upright overlays with alpha). "PlainSdl" draws the same rotated quads
// with SDL_RenderGeometry directly, to show what the engine adds. Each frame ends with a one-pixel
// read, so the GL renderer has really drawn it.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/Director.h"
#include "headless/HeadlessRunner.h"
#include "render/Texture.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "sdl/SdlOffscreenTarget.h"

namespace {

using tk::SdlOffscreenTarget;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
// The engine and the plain SDL benchmark both loop to this count, so the two draw equal numbers of
// quads.
constexpr int kQuads = 200;

// Red grows from left to right and green from top to bottom, while blue and alpha stay constant.
// The division is by the full size, so the ramp stops short of 255: at width 256 the last column
// gets 255 * 255 / 256 = 254.
tk::Image gradient(int width, int height, uint8_t alpha) {
    tk::Image image(width, height);
    auto& pixels = image.getPixels();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Rows lie one after another without padding, four bytes per pixel; the cast makes the
            // whole offset a size_t calculation.
            uint8_t* p = pixels.data() + (static_cast<size_t>(y) * width + x) * 4;
            p[0] = static_cast<uint8_t>(x * 255 / width);
            p[1] = static_cast<uint8_t>(y * 255 / height);
            p[2] = 128;
            p[3] = alpha;
        }
    }
    return image;
}

// The multipliers scatter the sprites without a random source, so each run draws the same picture.
// Sprite 12 lands at x = 1164 % 1080 = 84, y = 1812 and is turned by 204 degrees.
// BM_RotatedQuadsPlainSdl repeats these formulas, the picture and the opacity: change them in both
// places or the comparison no longer holds.
void buildRotatedScene(tk::Scene* scene) {
    tk::Texture* texture = tk::Texture::createWithImage(gradient(256, 256, 160));
    for (int i = 0; i < kQuads; ++i) {
        tk::Sprite* sprite = tk::Sprite::createWithTexture(texture);
        sprite->setPosition(static_cast<float>((i * 97) % kWidth), static_cast<float>((i * 151) % kHeight));
        sprite->setRotation(static_cast<float>(i * 17 % 360));
        sprite->setOpacity(200);
        scene->addChild(sprite);
    }
}

// One opaque picture lies under 40 sprites that share a single translucent texture. The remainder
// is taken before the offset is added, so x stays within 100 to 979 and y within 400 to 1499:
// overlay 5 goes to 100 + 1055 % 880 = 275, 400 + 1685 % 1100 = 985.
void buildRoomScene(tk::Scene* scene) {
    tk::Sprite* back = tk::Sprite::createWithTexture(tk::Texture::createWithImage(gradient(1080, 1188, 255)));
    back->setPosition(kWidth / 2.f, kHeight / 2.f);
    scene->addChild(back);
    tk::Texture* overlay = tk::Texture::createWithImage(gradient(200, 150, 200));
    for (int i = 0; i < 40; ++i) {
        tk::Sprite* sprite = tk::Sprite::createWithTexture(overlay);
        sprite->setPosition(static_cast<float>(100 + (i * 211) % 880),
                            static_cast<float>(400 + (i * 337) % 1100));
        scene->addChild(sprite);
    }
}

// The library may call a benchmark function several times while it looks for an iteration count,
// so the target and the scene are built anew on each call. That setup stays outside the timed
// loop.
void engineFrame(benchmark::State& state, SdlOffscreenTarget::Kind kind, void (*build)(tk::Scene*)) {
    tk::HeadlessRunner runner(tk::Size(kWidth, kHeight));
    auto target = SdlOffscreenTarget::create(kWidth, kHeight, kind);
    if (!target) {
        state.SkipWithError("no such offscreen target here");
        return;
    }
    target->attachToDirector();
    tk::Scene* scene = tk::Scene::create();
    build(scene);
    tk::Director::getInstance()->runWithScene(scene);
    // This step must stay before the loop, or the first timed frame would also pay for the
    // uploads.
    runner.step(0.f);  // uploads the textures
    uint8_t pixel[4];
    const SDL_Rect one{0, 0, 1, 1};
    for (auto _ : state) {
        runner.step(1.f / 60.f);
        // The last argument is the pitch: one pixel of four bytes, which fills the buffer exactly.
        SDL_RenderReadPixels(target->getRenderer().getSdlRenderer(), &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
        benchmark::DoNotOptimize(pixel[0]);
    }
}

void BM_RotatedQuadsSoftware(benchmark::State& state) {
    engineFrame(state, SdlOffscreenTarget::Kind::Software, buildRotatedScene);
}
void BM_RotatedQuadsAccelerated(benchmark::State& state) {
    engineFrame(state, SdlOffscreenTarget::Kind::Accelerated, buildRotatedScene);
}
void BM_RoomScreenSoftware(benchmark::State& state) {
    engineFrame(state, SdlOffscreenTarget::Kind::Software, buildRoomScene);
}
void BM_RoomScreenAccelerated(benchmark::State& state) {
    engineFrame(state, SdlOffscreenTarget::Kind::Accelerated, buildRoomScene);
}

// The rotated quads with SDL alone, on the same accelerated target.
void BM_RotatedQuadsPlainSdl(benchmark::State& state) {
    // The size and kind match BM_RotatedQuadsAccelerated, so the difference between the two times
    // is the engine's share.
    auto target = SdlOffscreenTarget::create(kWidth, kHeight, SdlOffscreenTarget::Kind::Accelerated);
    if (!target) {
        state.SkipWithError("no accelerated offscreen target here");
        return;
    }
    SDL_Renderer* renderer = target->getRenderer().getSdlRenderer();
    const tk::Image image = gradient(256, 256, 160);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 256, 256);
    SDL_UpdateTexture(texture, nullptr, image.getPixels().data(), 256 * 4);
    // SDL_RenderGeometry takes the blending from the texture, not from the renderer's draw blend
    // mode.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Vertex> vertices;
    for (int i = 0; i < kQuads; ++i) {
        const float cx = static_cast<float>((i * 97) % kWidth);
        // The scene's y runs upwards and SDL's downwards, hence the subtraction: quad 12, at 1812
        // in the scene, is centred at 1920 - 1812 = 108 here.
        const float cy = static_cast<float>(kHeight - (i * 151) % kHeight);
        const float angle = static_cast<float>(i * 17 % 360) * 3.14159265f / 180.f;
        const float c = std::cos(angle), s = std::sin(angle);
        const float dx[4] = {-128, 128, -128, 128}, dy[4] = {-128, -128, 128, 128};
        const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        SDL_Vertex corner[4];
        for (int k = 0; k < 4; ++k) {
            // Each corner is turned about the centre. With y downwards a positive angle turns
            // clockwise: at 90 degrees the offset (128, 0) becomes (0, 128). The vertex alpha 200
            // plays the part of the sprite's opacity and multiplies the picture's 160, giving
            // about 125 of 255.
            corner[k] = {
                {cx + dx[k] * c - dy[k] * s, cy + dx[k] * s + dy[k] * c}, {255, 255, 255, 200}, uv[k]};
        }
        // Two triangles share the diagonal from corner 1 to corner 2. No index list is passed to
        // SDL, so shared corners are repeated: six vertices a quad, 1200 in all.
        for (int k : {0, 1, 2, 2, 1, 3}) vertices.push_back(corner[k]);
    }
    uint8_t pixel[4];
    const SDL_Rect one{0, 0, 1, 1};
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
        benchmark::DoNotOptimize(pixel[0]);
    }
    // The texture belongs to the target's renderer, so it is destroyed while the target is still
    // alive.
    SDL_DestroyTexture(texture);
}

}  // namespace

// A full second of measuring gives the slow software frames more iterations to average over.
BENCHMARK(BM_RotatedQuadsSoftware)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RotatedQuadsAccelerated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RotatedQuadsPlainSdl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoomScreenSoftware)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoomScreenAccelerated)->Unit(benchmark::kMillisecond);
