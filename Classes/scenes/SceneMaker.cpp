/*
 * Keeps one replaceable function for each of the two scenes, so that callers can ask for a scene
 * without including its class.
 */
#include "scenes/SceneMaker.h"

#include <utility>

#include "base/Log.h"

namespace {

SceneMaker::Maker& gameSceneMaker() {
    static SceneMaker::Maker maker;
    return maker;
}

SceneMaker::Maker& titleSceneMaker() {
    static SceneMaker::Maker maker;
    return maker;
}

// An unset maker gives null, which callers have to expect.
tk::Scene* make(const SceneMaker::Maker& maker, const char* what) {
    if (!maker) {
        tk::log("no %s scene to go to", what);
        return nullptr;
    }
    return maker();
}

}  // namespace

void SceneMaker::setGameSceneMaker(Maker maker) {
    gameSceneMaker() = std::move(maker);
}

void SceneMaker::setTitleSceneMaker(Maker maker) {
    titleSceneMaker() = std::move(maker);
}

tk::Scene* SceneMaker::createGameScene() {
    return make(gameSceneMaker(), "game");
}

tk::Scene* SceneMaker::createTitleScene() {
    return make(titleSceneMaker(), "title");
}
