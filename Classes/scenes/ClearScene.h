#pragma once

#include "scene/LayerColor.h"

namespace tk {
class Scene;
}

// The escape celebrated: the room, two lines of congratulation, confetti, applause and three share
// buttons. A touch anywhere else opens the review layer.
class ClearScene : public tk::LayerColor {
public:
    static tk::Scene* createScene();
    static ClearScene* create();
    ~ClearScene() override;

    // Adds a new review layer over the scene; the float is ignored.
    void showReviewLayer(float dt);

    bool init() override;
    void onEnterTransitionDidFinish() override;

protected:
    template <typename T, typename... Args>
    friend T* tk::createAutoreleased(Args&&... args);
    ClearScene() = default;

    void createListener();
    void createSuccessObject();
    void createShareMenu();
    void createParticle();

private:
    void share(int tag);

    tk::Node* title_ = nullptr;  // "Congratulations!" over the picture, hidden under the review layer
};
