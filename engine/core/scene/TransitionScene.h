#pragma once

#include "scene/Scene.h"

namespace tk {

// A scene that stands in while one scene gives way to another. The director hands it the outgoing
// scene when it starts; until it ends both scenes run (their actions and schedules go on), and
// the transition draws them with its own children on top. When it has finished, the director makes
// the incoming scene the running one: the outgoing scene exits and is cleaned up, and the incoming
// scene gets onEnterTransitionDidFinish.
class TransitionScene : public Scene {
public:
    Scene* getInScene() const { return inScene_.get(); }
    Scene* getOutScene() const { return outScene_.get(); }
    float getDuration() const { return duration_; }
    bool isFinished() const { return finished_; }

    // The director calls it with the scene running when the transition starts (null: none).
    void setOutScene(Scene* scene) { outScene_ = scene; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    TransitionScene() = default;
    bool initWithDuration(float duration, Scene* scene);
    // Tells the director the transition is over; it switches in the same frame.
    void finish();

    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    float duration_ = 0.f;
    bool finished_ = false;
};

}  // namespace tk
