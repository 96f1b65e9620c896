/*
 * Plays a list of messages as a cycle of actions. show() waits out the delay, creates the label
 * and starts one of the two fade-ins; a tap then runs removeAnimation(), whose last step either
 * calls show() for the next message or finish(). Two flags govern the taps: endDelay_ decides
 * whether a touch is taken at all, canClose_ whether its release moves the story on. The tap
 * handler advances index_, so by the time the old message has faded out it already points at the
 * next one.
 */
#include "room/StoryLayer.h"

#include "Utils/Common.h"
#include "Utils/ads/AdfurikunNativeManager.h"
#include "actions/Actions.h"
#include "audio/Audio.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchOneByOne.h"
#include "scene/Label.h"
#include "scene/Sprite.h"

StoryLayer* StoryLayer::create(const std::vector<Message>& messages, const Callback& callback) {
    return create(0.f, messages, callback);
}

StoryLayer* StoryLayer::create(float delay, const std::vector<Message>& messages, const Callback& callback) {
    return tk::createAutoreleased<StoryLayer>(delay, messages, callback);
}

StoryLayer::~StoryLayer() {
    tk::log("ストーリーレイヤーを解放します。");
}

bool StoryLayer::init(float delay, const std::vector<Message>& messages, const Callback& callback) {
    if (!initWithColor(tk::Color4B(0, 0, 0, 0))) return false;
    canClose_ = false;
    endDelay_ = false;
    // A high order keeps the story above its siblings.
    setLocalZOrder(999);
    addTouchListener();
    callback_ = callback;
    index_ = 0;
    messages_ = messages;
    delay_ = delay;
    AdfurikunNativeManager::hideNativeAd();
    if (messages_.empty()) {
        // Nothing to show: the story ends in its first frame on screen.
        tk::log("story layer without messages: it calls back at once");
        // Run as an action because during init() the layer has no parent to be removed from and
        // the caller does not hold it yet.
        runAction(tk::CallFunc::create([this]() { finish(); }));
        return true;
    }
    show();
    return true;
}

void StoryLayer::addTouchListener() {
    auto* listener = tk::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Until the first delay is over, touches are refused and reach whatever lies below. endDelay_
    // then stays set, so during later delays and fades they are swallowed without effect.
    listener->onTouchBegan = [this](tk::Touch*, tk::Event*) { return endDelay_; };
    listener->onTouchEnded = [this](tk::Touch*, tk::Event*) {
        if (!canClose_) return;
        // Cleared before anything else, so that a second tap during the fade-out can't skip a
        // message.
        canClose_ = false;
        ++index_;
        // Looked up with the new index: setReplace(1, 7) switches to back 7 on the tap that
        // dismisses message 0. An entry for index 0 is not reached this way, while one equal to
        // the number of messages takes effect on the last tap.
        auto row = replaceBacks_.find(index_);
        if (row != replaceBacks_.end())
            DataManager::sharedManager()->setNowBack(row->second, ReplaceType::None);
        removeAnimation();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void StoryLayer::setReplace(int index, int backID) {
    replaceBacks_[index] = backID;
}

// Needs index_ to be within messages_; init() and removeAnimation() both check this before they
// call it.
void StoryLayer::show() {
    const Message message = messages_[static_cast<size_t>(index_)];
    currentType_ = message.type;
    if (currentType_ != 0 && currentType_ != 1) {
        tk::log("message type %d is shown as a cut-in band", currentType_);
        currentType_ = 1;
    }
    currentText_ = message.text;
    // Giving "ja" as the Japanese text makes localize() answer whether the device is Japanese.
    // Effects still playing from the message before are stopped even if this one has no sound.
    if (Common::localize("", "ja") == "ja") {
        tk::Audio::getInstance()->stopAllEffects();
        if (!message.sound.empty()) Common::playSE(message.sound.c_str());
    }
    // Used by the band alone; the full-screen shade keeps the black set in init().
    backColor_ = Common::getColorFromHex(message.backColor.empty() ? "000000" : message.backColor);
    textColor_ =
        tk::Color4B(Common::getColorFromHex(message.textColor.empty() ? "ffffff" : message.textColor), 255);

    std::vector<tk::FiniteTimeAction*> steps;
    if (delay_ > 0.f) steps.push_back(tk::DelayTime::create(delay_));
    steps.push_back(tk::CallFunc::create([this]() {
        // The label must exist before either fade-in starts, since both fade it along with their
        // background.
        createMessageLabel();
        endDelay_ = true;
        if (currentType_ == 0) {
            showFullScreen();
        } else {
            showCutIn();
        }
    }));
    runAction(tk::Sequence::create(steps));
}

// Creates the label invisible, for the fade-in to reveal. The width wraps at 85% of the layer and
// a height of 0 leaves the number of lines open. If no label can be made the message runs without
// text, and a tap still moves on.
void StoryLayer::createMessageLabel() {
    const tk::Size& size = getContentSize();
    messageLabel_ = tk::Label::createWithTTF(currentText_, Common::getUsableFontPath("fonts/DiruruVoded.ttf"),
                                             size.height * 0.03f, tk::Size(size.width * 0.85f, 0.f));
    if (!messageLabel_) {
        tk::log("story message \"%s\" has no font to be drawn with", currentText_.c_str());
        return;
    }
    messageLabel_->setTextColor(textColor_);
    messageLabel_->setOpacity(0);
    messageLabel_->setPosition(size.width / 2.f, size.height / 2.f);
    addChild(messageLabel_, 2);
}

namespace {

// The action on the node, run as part of the layer's own sequence; nothing for no node.
tk::FiniteTimeAction* on(tk::Node* node, tk::FiniteTimeAction* action) {
    return node ? tk::TargetedAction::create(node, action) : nullptr;
}

}  // namespace

void StoryLayer::showFullScreen() {
    std::vector<tk::FiniteTimeAction*> together{tk::FadeTo::create(0.5f, 180)};
    if (messageLabel_) together.push_back(on(messageLabel_, tk::FadeIn::create(0.5f)));
    // Taps count only once the fade-in is complete.
    runAction(tk::Sequence::create(tk::Spawn::create(together),
                                   tk::CallFunc::create([this]() { canClose_ = true; }), nullptr));
}

void StoryLayer::showCutIn() {
    const tk::Size& size = getContentSize();
    tk::Sprite* band = tk::Sprite::create();
    band->setTextureRect(tk::Rect(0.f, 0.f, size.width, size.height * 0.25f));
    band->setPosition(size.width / 2.f, size.height / 2.f);
    // removeAnimation() finds the band by this name, so the two must match.
    band->setName("CutIn");
    band->setColor(backColor_);
    band->setOpacity(0);
    addChild(band);
    std::vector<tk::FiniteTimeAction*> together{on(band, tk::FadeTo::create(0.5f, 180))};
    if (messageLabel_) together.push_back(on(messageLabel_, tk::FadeIn::create(0.5f)));
    runAction(tk::Sequence::create(tk::Spawn::create(together),
                                   tk::CallFunc::create([this]() { canClose_ = true; }), nullptr));
}

void StoryLayer::removeAnimation() {
    std::vector<tk::FiniteTimeAction*> together;
    if (messageLabel_) {
        together.push_back(on(messageLabel_, tk::Sequence::create(tk::FadeOut::create(0.3f),
                                                                  tk::RemoveSelf::create(), nullptr)));
        // The label removes itself at the end of its fade, so the pointer is dropped now rather
        // than left dangling.
        messageLabel_ = nullptr;
    }
    if (currentType_ != 0) {
        if (tk::Node* band = getChildByName("CutIn")) {
            together.push_back(
                on(band, tk::Sequence::create(tk::FadeOut::create(0.3f), tk::RemoveSelf::create(), nullptr)));
        }
    } else {
        together.push_back(tk::FadeTo::create(0.3f, 0));
    }
    // Keeps the group from being empty when there is neither label nor band, and holds the pause
    // at 0.3 seconds.
    together.push_back(tk::DelayTime::create(0.3f));
    runAction(tk::Sequence::create(tk::Spawn::create(together), tk::CallFunc::create([this]() {
                                       tk::log("削除されるのでお知らせ");
                                       // With two messages the first tap makes index_ 1 and shows
                                       // the second; the next makes it 2 and ends the story.
                                       if (static_cast<size_t>(index_) >= messages_.size()) {
                                           finish();
                                       } else {
                                           show();
                                       }
                                   }),
                                   nullptr));
}

void StoryLayer::finish() {
    // The callback may let go of the layer; this reference keeps it alive until removeFromParent()
    // is done.
    const tk::RefPtr<StoryLayer> keep(this);
    if (callback_) callback_(this);
    removeFromParent();
}
