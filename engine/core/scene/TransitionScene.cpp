/*
 * Runs two scenes side by side, passing its own lifecycle calls on to them. The incoming scene is
 * non-null once initWithDuration has succeeded and is used unchecked; the outgoing one may be
 * null.
 */
#include "scene/TransitionScene.h"

#include "base/Log.h"

namespace tk {

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene) {
        log("Transition: no scene to go to");
        return false;
    }
    if (!Scene::init()) return false;
    // Negative durations, and NaN, become 0.
    duration_ = duration > 0.f ? duration : 0.f;
    inScene_ = scene;
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (outScene_) outScene_->onExitTransitionDidStart();
    inScene_->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    // Transitions hide the scenes they draw; a scene kept for later comes back as it was.
    inScene_->setVisible(true);
    if (outScene_) {
        outScene_->setVisible(true);
        // Skipped for a scene that has already exited, so it does not exit twice.
        if (outScene_->isRunning()) outScene_->onExit();
    }
    inScene_->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    // Only the outgoing scene is cleaned up, as the incoming one goes on running.
    if (outScene_) outScene_->cleanup();
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (outScene_) outScene_->visit(renderer, parentToWorld);
    inScene_->visit(renderer, parentToWorld);
    Scene::visit(renderer, parentToWorld);
}

void TransitionScene::finish() {
    // Only raises a flag, so it can be called from an action while the scenes are still being
    // updated.
    finished_ = true;
}

}  // namespace tk
