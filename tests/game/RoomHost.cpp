/*
 * Keeps one room view as a child and swaps it for another on request. The event's user data
 * chooses the transition, the current view takes the reload, and the delegate call builds the next
 * view and animates it while input is blocked. Until the closing callback runs, mainSprite_ still
 * names the outgoing view.
 */
#include "RoomHost.h"

#include "actions/Actions.h"
#include "base/Log.h"
#include "events/EventCustom.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerCustom.h"
#include "plist/PlistValue.h"
#include "room/MainSprite.h"
#include "scene/LayerColor.h"

RoomHost* RoomHost::create() {
    return tk::createAutoreleased<RoomHost>();
}

// The rectangle's origin holds the centre of the band, not a corner: a layer of 320 x 480 gives
// (160, 240, 320, 352).
tk::Rect RoomHost::mainRect() const {
    const tk::Size& size = getContentSize();
    const float height = size.width * 1.1f;
    return tk::Rect(size.width / 2.f, size.height / 2.f, size.width, height);
}

bool RoomHost::init() {
    if (!Layer::init()) return false;
    mainSprite_ = MainSprite::create(mainRect());
    if (!mainSprite_) return false;
    mainSprite_->setDelegate(this);
    addChild(mainSprite_);
    mainSprite_->showPanelAd();

    auto* listener = tk::EventListenerCustom::create("willChangeBack", [this](tk::EventCustom* event) {
        // An event without user data counts as type 0.
        const auto* type = static_cast<const tk::PlistValue*>(event->getUserData());
        mainSprite_->reloadSprite(true, static_cast<ReplaceType>(type ? type->asInt() : 0));
    });
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void RoomHost::changeMainSprite(ReplaceType type) {
    tk::LayerColor* blocker = mainSprite_->createDisableLayer();
    addChild(blocker, 999);
    MainSprite* next = MainSprite::create(mainRect());
    // The blocker is already up at this point, so a failed build has to take it down again or the
    // old view would stay untouchable.
    if (!next) {
        tk::log("room host: no view for the new back; the old one stays");
        blocker->removeFromParent();
        return;
    }
    next->setDelegate(this);
    const float w = getContentSize().width;
    tk::FiniteTimeAction* animation = nullptr;
    switch (type) {
        case ReplaceType::Fade:
        case ReplaceType::SlowFade:
            next->setOpacity(0);
            animation = tk::TargetedAction::create(
                next, tk::FadeIn::create(type == ReplaceType::Fade ? 0.15f : 0.5f));
            break;
        // With a width of 320, a view from the left starts at x -160 and moves to 160 while the
        // old one leaves for 480; from the right the two outer positions change places.
        case ReplaceType::SlideFromLeft:
        case ReplaceType::SlideFromRight: {
            const bool fromLeft = type == ReplaceType::SlideFromLeft;
            next->setPositionX(fromLeft ? -w / 2.f : 1.5f * w);
            animation = tk::Spawn::create(
                tk::TargetedAction::create(next,
                                           tk::MoveTo::create(0.2f, tk::Vec2(w / 2.f, next->getPositionY()))),
                tk::TargetedAction::create(mainSprite_,
                                           tk::MoveTo::create(0.2f, tk::Vec2(fromLeft ? 1.5f * w : -0.5f * w,
                                                                             mainSprite_->getPositionY()))),
                nullptr);
            break;
        }
        default:
            break;
    }
    addChild(next);
    ++replaceCount_;
    // The references captured by the callback keep both views and the layer alive until the swap
    // has run.
    const tk::RefPtr<MainSprite> old(mainSprite_);
    const tk::RefPtr<tk::LayerColor> layer(blocker);
    const tk::RefPtr<MainSprite> incoming(next);
    auto swap = tk::CallFunc::create([this, old, layer, incoming]() {
        old->removeFromParent();
        mainSprite_ = incoming;
        layer->removeFromParent();
        incoming->showPanelAd();
    });
    // Types without an animation go through the same swap, as a sequence of one step.
    runAction(animation ? tk::Sequence::create(animation, swap, nullptr)
                        : tk::Sequence::create(swap, nullptr));
}
