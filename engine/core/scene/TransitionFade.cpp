/*
 * Fades through a colour by animating one full-size layer above both scenes. The scenes themselves
 * are never faded: they swap visibility halfway, while the layer hides them, and the last action
 * reports the end.
 */
#include "scene/TransitionFade.h"

#include <climits>

#include "actions/CallFunc.h"
#include "actions/FadeActions.h"
#include "actions/Sequence.h"
#include "scene/LayerColor.h"

namespace tk {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* transition = new TransitionFade();
    if (!transition->initWithDuration(duration, scene, color)) {
        // Not yet autoreleased at this point, so it is deleted directly.
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return create(duration, scene, Color3B::BLACK);
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    if (!TransitionScene::initWithDuration(duration, scene)) return false;
    color_ = color;
    return true;
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    // The incoming scene is drawn over the outgoing one, so it must be hidden until the swap.
    inScene_->setVisible(false);
    curtain_ = LayerColor::create(Color4B(color_, 0), contentSize_.width, contentSize_.height);
    addChild(curtain_, INT_MAX);
    // A duration of 1 gives 0.5 to cover, the swap, then 0.5 to uncover.
    const float half = duration_ / 2.f;
    curtain_->runAction(Sequence::create(FadeIn::create(half), CallFunc::create([this] { hideOutShowIn(); }),
                                         FadeOut::create(half), CallFunc::create([this] { finish(); }),
                                         nullptr));
}

void TransitionFade::onExit() {
    TransitionScene::onExit();
    if (curtain_) {
        // The curtain goes with its actions, and the pointer is cleared because the parent owned
        // the child.
        removeChild(curtain_);
        curtain_ = nullptr;
    }
}

void TransitionFade::hideOutShowIn() {
    inScene_->setVisible(true);
    if (outScene_) outScene_->setVisible(false);
}

}  // namespace tk
