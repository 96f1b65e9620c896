#pragma once

#include "scene/TransitionScene.h"

namespace tk {

class LayerColor;

// The outgoing scene fades to a colour over the first half of the duration, then the incoming
// scene fades in from it over the second half.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    static TransitionFade* create(float duration, Scene* scene);  // through black

    void onEnter() override;
    void onExit() override;

    const Color3B& getFadeColor() const { return color_; }

protected:
    TransitionFade() = default;
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);
    void hideOutShowIn();

    Color3B color_;
    LayerColor* curtain_ = nullptr;  // a child
};

}  // namespace tk
