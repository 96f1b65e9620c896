#include <benchmark/benchmark.h>

#include "app/Director.h"
#include "events/EventCustom.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchOneByOne.h"
#include "headless/HeadlessRunner.h"
#include "scene/Scene.h"

namespace {

// A play screen's shape: `layers` layers of `perLayer` nodes each, every `listenerEvery`-th node
// with a touch listener that does not claim, so each touch walks the whole order.
void buildScreen(tk::Scene* scene, int layers, int perLayer, int listenerEvery) {
    tk::EventDispatcher* dispatcher = tk::Director::getInstance()->getEventDispatcher();
    int count = 0;
    for (int l = 0; l < layers; ++l) {
        tk::Node* layer = tk::Node::create();
        scene->addChild(layer, l);
        for (int i = 0; i < perLayer; ++i) {
            tk::Node* node = tk::Node::create();
            node->setContentSize(tk::Size(40, 40));
            layer->addChild(node, i % 3);
            if (++count % listenerEvery == 0) {
                auto* listener = tk::EventListenerTouchOneByOne::create();
                listener->onTouchBegan = [](tk::Touch*, tk::Event*) { return false; };
                dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
            }
        }
    }
}

// One tap (began and ended) on a screen of range(0) nodes with range(1) touch listeners.
void BM_TapThroughSceneGraph(benchmark::State& state) {
    tk::HeadlessRunner runner(tk::Size(1080, 1920));
    tk::Scene* scene = tk::Scene::create();
    const int nodes = static_cast<int>(state.range(0));
    const int listeners = static_cast<int>(state.range(1));
    buildScreen(scene, 10, nodes / 10, nodes / listeners);
    tk::Director::getInstance()->runWithScene(scene);
    runner.step();
    tk::EventDispatcher* dispatcher = tk::Director::getInstance()->getEventDispatcher();
    for (auto _ : state) {
        dispatcher->handleTouchBegan(0, tk::Vec2(100, 100));
        dispatcher->handleTouchEnded(0, tk::Vec2(100, 100));
    }
    state.counters["listeners"] = static_cast<double>(dispatcher->getListenerCount());
}
BENCHMARK(BM_TapThroughSceneGraph)
    ->Args({100, 5})
    ->Args({500, 20})
    ->Args({2000, 50})
    ->Unit(benchmark::kMicrosecond);

// A custom event such as "reloadItems" with three fixed-priority listeners.
void BM_DispatchCustomEvent(benchmark::State& state) {
    tk::EventDispatcher dispatcher;
    int received = 0;
    for (int i = 0; i < 3; ++i)
        dispatcher.addCustomEventListener("reloadItems", [&](tk::EventCustom*) { ++received; });
    for (auto _ : state) dispatcher.dispatchCustomEvent("reloadItems");
    benchmark::DoNotOptimize(received);
    tk::AutoreleasePool::current().drain();
}
BENCHMARK(BM_DispatchCustomEvent)->Unit(benchmark::kNanosecond);

}  // namespace
