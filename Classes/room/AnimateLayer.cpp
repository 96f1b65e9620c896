/*
 * Plays a list of picture steps as a chain of action sequences run by the layer itself. init
 * copies the record, blocks touches and starts the first step. showAnimateImage builds one
 * sequence per step, and a call inside that sequence starts the next, so two sequences overlap
 * while pictures change. step_ carries the position from one to the next, and the last sequence
 * ends in finish.
 */
#include "room/AnimateLayer.h"

#include <vector>

#include "Utils/Common.h"
#include "Utils/ads/BannerBridge.h"
#include "actions/Actions.h"
#include "base/Log.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchOneByOne.h"
#include "scene/Sprite.h"

using tk::PlistMap;
using tk::PlistValue;

namespace {

const PlistValue& valueOf(const PlistMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? PlistValue::Null : it->second;
}

// Appends the actions of the group, to run at once; an empty group adds nothing.
void addTogether(std::vector<tk::FiniteTimeAction*>& sequence,
                 const std::vector<tk::FiniteTimeAction*>& group) {
    if (!group.empty()) sequence.push_back(tk::Spawn::create(group));
}

}  // namespace

AnimateLayer* AnimateLayer::create(const PlistMap& record, const tk::Rect& rect, const Callback& callback) {
    return tk::createAutoreleased<AnimateLayer>(record, rect, callback);
}

AnimateLayer::~AnimateLayer() {
    tk::log("animateLayer解放");
}

bool AnimateLayer::init(const PlistMap& record, const tk::Rect& rect, const Callback& callback) {
    if (!initWithColor(tk::Color4B(0, 0, 0, 0))) return false;
    images_ = valueOf(record, "images").asArray();
    sounds_ = valueOf(record, "ses").asArray();
    rect_ = rect;
    fullScreen_ = valueOf(record, "fullScreen").asBool();
    whiteBack_ = valueOf(record, "whiteBack").asBool();
    step_ = 0;
    callback_ = callback;
    float duration = valueOf(record, "duration").asFloat();
    // A zero or negative duration becomes 0.3 s; a step then lasts 0.3 + 1.2 = 1.5 s before the
    // next one begins.
    if (duration <= 0.f) duration = 0.3f;
    setDuration(duration);

    auto* listener = tk::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](tk::Touch*, tk::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    if (images_.empty()) {
        // Nothing to show: the animation ends in its first frame on screen.
        tk::log("animation without images: it calls back at once");
        // finish must not be called directly here: during init the layer has no parent to be
        // removed from, and create has not returned it yet.
        runAction(tk::CallFunc::create([this]() { finish(); }));
    } else {
        showAnimateImage();
    }
    BannerBridge::hideAllPanelAd();
    BannerBridge::hideMovieNativeAd();
    return true;
}

void AnimateLayer::showAnimateImage() {
    const int s = step_;
    const int steps = static_cast<int>(images_.size());
    const float duration = getDuration();
    std::vector<tk::FiniteTimeAction*> fadeIns, waits, fadeOuts, removals;
    for (const PlistValue& name : images_[static_cast<size_t>(s)].asArray()) {
        // Backs are made in the first step only, one for each picture name, and are left out of
        // removals, so they stay up behind later pictures until the layer goes.
        if (whiteBack_ && s == 0) {
            tk::Sprite* back = tk::Sprite::create();
            back->setTextureRect(tk::Rect(0.f, 0.f, rect_.size.width, rect_.size.height));
            back->setColor(tk::Color3B(240, 240, 240));
            back->setOpacity(0);
            back->setPosition(rect_.origin);
            addChild(back);
            fadeIns.push_back(tk::TargetedAction::create(back, tk::FadeIn::create(duration)));
        }
        // Added before the picture is looked up, so a step still lasts 1.2 s when its pictures are
        // missing. The waits run together: three names also give 1.2 s.
        waits.push_back(tk::DelayTime::create(1.2f));
        tk::Sprite* image = tk::Sprite::createWithSpriteFrameName(name.asString());
        if (!image) {
            tk::log("animation picture \"%s\" is not a sprite frame; skipped", name.asString().c_str());
            continue;
        }
        image->setPosition(rect_.origin);
        // Only the width is fitted: a picture 640 wide on a rect 960 wide is scaled by 1.5 both
        // ways.
        if (image->getContentSize().width > 0.f)
            image->setScale(rect_.size.width / image->getContentSize().width);
        image->setOpacity(0);
        addChild(image);
        fadeIns.push_back(tk::TargetedAction::create(image, tk::FadeIn::create(duration)));
        if (!fullScreen_)
            fadeOuts.push_back(tk::TargetedAction::create(image, tk::FadeOut::create(duration)));
        removals.push_back(tk::TargetedAction::create(image, tk::RemoveSelf::create()));
    }

    std::vector<tk::FiniteTimeAction*> sequence;
    // Content with fewer sounds than steps plays nothing for the steps without one.
    if (static_cast<size_t>(s) < sounds_.size()) {
        const std::string sound = sounds_[static_cast<size_t>(s)].asString();
        sequence.push_back(tk::CallFunc::create([sound]() { Common::playSE(sound.c_str()); }));
    }
    addTogether(sequence, fadeIns);
    addTogether(sequence, waits);
    // Placed before the fade-outs so that both steps cross-fade. step_ moves first because
    // showAnimateImage reads it; with 3 steps it ends at 3, where images_ has no entry.
    sequence.push_back(tk::CallFunc::create([this, s, steps]() {
        step_ = s + 1;
        if (step_ != steps) showAnimateImage();
    }));
    // With fullScreen there are no fade-outs, so the pictures stay and later steps fade in over
    // them. The last step skips the fade and removes its pictures just before finish.
    if (!fadeOuts.empty()) {
        if (s + 1 < steps) addTogether(sequence, fadeOuts);
        addTogether(sequence, removals);
    }
    if (s + 1 == steps) sequence.push_back(tk::CallFunc::create([this]() { finish(); }));
    runAction(tk::Sequence::create(sequence));
}

void AnimateLayer::finish() {
    const size_t steps = images_.size();
    // One sound more than there are steps closes the animation: with 3 steps, a fourth sound plays
    // here.
    if (steps > 0 && sounds_.size() == steps + 1) Common::playSE(sounds_.back().asString().c_str());
    // The callback may remove the layer, so this reference keeps it alive until removeFromParent
    // has run.
    const tk::RefPtr<AnimateLayer> keep(this);
    if (callback_) callback_(this);
    removeFromParent();
}
