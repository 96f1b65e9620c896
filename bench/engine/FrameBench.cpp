#include <benchmark/benchmark.h>

#include "actions/Actions.h"
#include "app/Director.h"
#include "headless/HeadlessRunner.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"

namespace {

// One frame (tick, draw through the z-order queue into the null renderer, pool drain) of a screen of
// range(0) colour quads in 10 layers, every one of them turning and fading for ever.
void BM_FrameOfAnimatedQuads(benchmark::State& state) {
    tk::HeadlessRunner runner(tk::Size(1080, 1920));
    tk::Scene* scene = tk::Scene::create();
    const int quads = static_cast<int>(state.range(0));
    for (int l = 0; l < 10; ++l) {
        tk::Node* layer = tk::Node::create();
        layer->setCascadeOpacityEnabled(true);
        scene->addChild(layer, l);
        for (int i = 0; i < quads / 10; ++i) {
            tk::LayerColor* quad = tk::LayerColor::create(tk::Color4B(200, 100, 50, 255), 64, 64);
            quad->setPosition(tk::Vec2(static_cast<float>(i * 7 % 1000), static_cast<float>(l * 150)));
            quad->runAction(tk::RepeatForever::create(tk::Spawn::create(
                tk::RotateBy::create(1.f, 90.f),
                tk::Sequence::create(tk::FadeTo::create(0.5f, 100), tk::FadeTo::create(0.5f, 255), nullptr),
                nullptr)));
            layer->addChild(quad);
        }
    }
    tk::Director::getInstance()->runWithScene(scene);
    runner.step();
    for (auto _ : state) runner.step();
    state.SetItemsProcessed(state.iterations() * quads);
}
BENCHMARK(BM_FrameOfAnimatedQuads)->Arg(100)->Arg(1000);

}  // namespace
