/*
 * Builds a switch from a menu with one item, which holds two track sprites and a thumb. A tap
 * flips the state, starts the animation and then runs the call-back; setOn() from code takes the
 * same path without the call-back. The state in on_ changes at once, and the thumb's place and the
 * track's colour follow it, either directly or through actions.
 */
#include "bars/CustomSwitch.h"

#include "actions/Action.h"
#include "actions/CallFunc.h"
#include "actions/MoveActions.h"
#include "actions/Sequence.h"
#include "actions/TintTo.h"
#include "base/Log.h"
#include "scene/MenuItemSprite.h"
#include "scene/Sprite.h"

namespace {
constexpr const char* kTrackName = "backSprite";
constexpr const char* kTrackFile = "switchBack.png";
constexpr const char* kThumbFile = "thumb.png";
// The thumb's height as a part of the track's, which leaves a margin of a tenth above and below.
constexpr float kThumbHeight = 0.8f;
// Marks the tint actions, so that they can be stopped without ending other actions on the track
// sprites.
constexpr int kTintActionTag = 0x5C42;
}  // namespace

const tk::Color3B CustomSwitch::kDefaultOnColor(0, 255, 0);
const tk::Color3B CustomSwitch::kDefaultOffColor(166, 166, 166);

CustomSwitch* CustomSwitch::create(float size, const Callback& callback) {
    auto* customSwitch = new CustomSwitch();
    if (customSwitch->initWithSize(size, callback)) {
        return static_cast<CustomSwitch*>(customSwitch->autorelease());
    }
    // Deleted directly, because a switch that failed to initialise was never handed to
    // autorelease.
    delete customSwitch;
    return nullptr;
}

CustomSwitch::~CustomSwitch() {
    tk::log("カスタムスイッチが解放されました。");
}

bool CustomSwitch::initWithSize(float size, const Callback& callback) {
    size_ = size;
    callback_ = callback;
    onColor_ = kDefaultOnColor;
    offColor_ = kDefaultOffColor;
    if (!initialSwitchMenuItem()) return false;
    if (!initWithArray({switchItem_})) return false;
    switchItem_->setPosition(tk::Vec2::ZERO);
    on_ = false;
    return true;
}

bool CustomSwitch::initialSwitchMenuItem() {
    tk::Sprite* normal = tk::Sprite::create(kTrackFile);
    tk::Sprite* pressed = tk::Sprite::create(kTrackFile);
    tk::Sprite* thumb = tk::Sprite::create(kThumbFile);
    if (!normal || !pressed || !thumb) return false;
    // Both sprites get the same name, so a new colour reaches the normal and the pressed picture
    // alike, while the unnamed thumb is passed over.
    normal->setName(kTrackName);
    pressed->setName(kTrackName);
    switchItem_ = tk::MenuItemSprite::create(normal, pressed, [this](tk::Ref* sender) { onTapThis(sender); });
    if (!switchItem_) return false;

    const tk::Size track = switchItem_->getContentSize();
    const float w = track.width;
    const float h = track.height;
    if (h <= 0.f) {
        tk::log("switch track \"%s\" has no height", kTrackFile);
        return false;
    }
    // Only the item is scaled; the positions below stay in its unscaled coordinates. With size 40
    // and a track of 160 x 80 the scale is 0.5, the thumb rests at (40, 40) when off and (120, 40)
    // when on, and it is 64 high.
    switchItem_->setScale(size_ / h);
    onPosition_ = tk::Vec2(w - h / 2.f, h / 2.f);
    offPosition_ = tk::Vec2(h / 2.f, h / 2.f);

    thumb_ = thumb;
    const float thumbHeight = thumb_->getContentSize().height;
    if (thumbHeight > 0.f) thumb_->setScale(kThumbHeight * h / thumbHeight);
    thumb_->setPosition(offPosition_);
    switchItem_->addChild(thumb_);
    tk::log("カスタムスイッチの意にっと");
    return true;
}

void CustomSwitch::setOn(bool on) {
    setOn(on, false);
}

void CustomSwitch::setOn(bool on, bool animated) {
    // Keeps a repeated call from restarting the animation.
    if (on == on_) return;
    on_ = on;
    switchAnimation(animated);
}

void CustomSwitch::setOnColor(const tk::Color3B& color) {
    onColor_ = color;
    if (on_) tintTrack(color);
}

void CustomSwitch::setOffColor(const tk::Color3B& color) {
    offColor_ = color;
    if (!on_) tintTrack(color);
}

tk::Size CustomSwitch::getSwitchSize() const {
    // The bounding box includes the item's scale, unlike its content size.
    return switchItem_->getBoundingBox().size;
}

void CustomSwitch::onTapThis(tk::Ref*) {
    // The state is changed first, so the call-back already reads the new value from isOn() while
    // the thumb is still sliding.
    setOn(!on_, true);
    if (callback_) callback_(this);
}

void CustomSwitch::tintTrack(const tk::Color3B& color) {
    for (tk::Node* child : switchItem_->getChildren()) {
        if (child->getName() != kTrackName) continue;
        // A tint still running would paint over the new colour in the next frame.
        child->stopAllActionsByTag(kTintActionTag);
        child->setColor(color);
    }
}

void CustomSwitch::switchAnimation(bool animated) {
    // A toggle during a slide ends the old move, so the thumb turns back from where it is instead
    // of being pulled to both ends.
    thumb_->stopAllActions();
    const tk::Vec2 target = on_ ? onPosition_ : offPosition_;
    const tk::Color3B color = on_ ? onColor_ : offColor_;
    tk::log("目的地{%f,%f}", target.x, target.y);
    if (!animated) {
        // At once, so that a switch set up before it is shown is already in place when it appears.
        tintTrack(color);
        thumb_->setPosition(target);
        tk::log("アニメーション終了{%f,%f}", target.x, target.y);
        return;
    }
    for (tk::Node* child : switchItem_->getChildren()) {
        if (child->getName() != kTrackName) continue;
        child->stopAllActionsByTag(kTintActionTag);
        // Each track sprite gets its own action, since an action drives one node at a time.
        tk::Action* tint = tk::TintTo::create(kAnimationDuration, color);
        tint->setTag(kTintActionTag);
        child->runAction(tint);
    }
    // The target is captured by value because the log line runs after this function has returned.
    thumb_->runAction(tk::Sequence::create(
        tk::MoveTo::create(kAnimationDuration, target),
        tk::CallFunc::create([target] { tk::log("アニメーション終了{%f,%f}", target.x, target.y); })));
}
