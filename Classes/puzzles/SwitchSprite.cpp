/*
 * Steps a picture through numbered states, each with its own image file and flag-dependent
 * overlays. init settles the starting state from the record, the temporary flags and the solved
 * puzzle, then picks the image for it. switching advances index_, saves it and changes the image
 * at once or with a fade; both ways end in finishStep, which rebuilds the overlays and calls back.
 */
#include "puzzles/SwitchSprite.h"

#include <cstdio>

#include "Utils/Common.h"
#include "actions/Actions.h"
#include "base/Log.h"
#include "data/DataManager.h"

using tk::PlistMap;
using tk::PlistValue;

SwitchSprite* SwitchSprite::create(const PlistMap& params, const PlistValue& answer,
                                   const std::string& fileName, int number) {
    return tk::createAutoreleased<SwitchSprite>(params, answer, fileName, number);
}

bool SwitchSprite::init(const PlistMap& params, const PlistValue& answer, const std::string& fileName,
                        int number) {
    const PlistValue map(params);
    DataManager* data = DataManager::sharedManager();

    defaultEmpty_ = map["defaultEmpty"].asBool();
    int state = map["index"].asInt();
    // Must be read before getTemporaryKey is called below, which prefers this key to the one made
    // from the file name.
    custumFlagKey_ = map["temporaryFlagKey"].asString();
    fileName_ = fileName;

    const PlistValue stored = data->getTemporaryFlag(getTemporaryKey(fileName));
    // Later sources override earlier ones: the record's "index", then the stored state, then
    // "secure" or, failing that, the solved answer.
    if (!stored.isNull()) state = stored.asInt();

    const PlistValue& secure = map["secure"];
    if (!secure.isNull() && data->getEnableFlagWithFlagID(secure["flag"].asInt())) {
        state = secure["index"].asInt();
    } else if (answer.getType() == PlistValue::Type::Map && answer["secure"].asBool() &&
               data->getEnableFlagWithFlagID(answer["enFlagID"].asInt())) {
        const std::string solution = answer["answer"].asString();
        if (number >= 0 && static_cast<size_t>(number) < solution.size()) {
            // Each switch takes the one character at its own number: for the answer "2013", number
            // 2 gets "1" and starts in state 1. One character per switch limits such states to 0
            // to 9.
            state = PlistValue(solution.substr(static_cast<size_t>(number), 1)).asInt();
        } else {
            tk::log("switch %s: the solved answer \"%s\" has no digit for it; it keeps state %d",
                    fileName.c_str(), solution.c_str(), state);
        }
    }

    // State 0 of such a switch has no image, so a plain sprite is set up and no file is looked
    // for.
    if (defaultEmpty_ && state == 0) {
        if (!Sprite::init()) return false;
    } else if (!initWithSpriteFrameName(frameNameFor(state))) {
        return false;
    }

    maxCount_ = map["count"].asInt();
    // defaultIndex_ is the state after restoring, not the record's "index". switching compares
    // against it, so a "noReverse" switch can leave the state it was created in once.
    index_ = defaultIndex_ = state;
    setGlobalZOrder(static_cast<float>(map["zOrder"].asInt()));
    noReverse_ = map["noReverse"].asBool();
    memory_ = map["memory"].asBool();
    if (!map["animate"].isNull()) animation_ = map["animate"].asMap();

    const int needFlagID = map["needFlagID"].asInt();
    // A "needFlagID" of 0 or none means no condition. A switch whose flag is missing is invisible,
    // does not step and does not save its state.
    enabled_ = !(needFlagID > 0 && !data->getEnableFlagWithFlagID(needFlagID));
    if (!enabled_) setOpacity(0);

    if (!map["supplements"].isNull()) {
        supplements_ = map["supplements"].asMap();
        // Needs index_, set above, to choose the overlays.
        addSupplements();
    }
    if (enabled_) save();
    return true;
}

std::string SwitchSprite::frameNameFor(int state) const {
    char name[256];
    std::snprintf(name, sizeof name, "%s_%d.png", fileName_.c_str(), state);
    return name;
}

void SwitchSprite::switching(const Callback& callback) {
    auto done = [callback]() {
        if (callback) callback(nullptr);
    };
    // Each refusal still calls back, so the caller can go on whether or not the switch moved.
    if (noReverse_ && index_ != defaultIndex_) return done();
    if (!enabled_) return done();
    if (maxCount_ < 1) {
        tk::log("switch %s has no states (count %d); it does not step", fileName_.c_str(), maxCount_);
        return done();
    }
    if (!playSE_.empty()) Common::playSE(playSE_.c_str());

    // With a count of 3 the states run 0, 1, 2, 0. The state is saved before any fade, so it does
    // not depend on the animation finishing.
    index_ = (index_ + 1) % maxCount_;
    save();

    const PlistValue animation(animation_);
    const float duration = animation["duration"].asFloat();
    auto playAnimationSE = [&animation]() {
        const std::string se = animation["playSE"].asString();
        if (!se.empty()) Common::playSE(se.c_str());
    };

    // The empty state has no image to change to, so the switch itself becomes transparent, at once
    // or by fading out.
    if (defaultEmpty_ && index_ == 0) {
        if (animation_.empty()) {
            setOpacity(0);
            finishStep(callback);
            return;
        }
        playAnimationSE();
        runAction(tk::Sequence::create(tk::FadeOut::create(duration),
                                       tk::CallFunc::create([this, callback]() { finishStep(callback); }),
                                       nullptr));
        return;
    }

    tk::Sprite* next = tk::Sprite::createWithSpriteFrameName(frameNameFor(index_));
    if (!next) {
        tk::log("switch %s: no picture for state %d; it keeps its picture", fileName_.c_str(), index_);
        // The step still counts here: index_ has moved on and been saved, and just the image stays
        // behind.
        finishStep(callback);
        return;
    }
    const tk::Size size = getContentSize();
    next->setPosition(size.width / 2, size.height / 2);
    if (animation_.empty()) {
        setSpriteFrame(next->getSpriteFrame());
        // Undoes the transparency that an empty state 0 may have left.
        setOpacity(255);
        finishStep(callback);
        return;
    }
    next->setOpacity(0);
    // The new image fades in as a child over the old one. When it is done, its frame moves to the
    // switch itself and the child is removed.
    addChild(next);
    playAnimationSE();
    tk::RefPtr<tk::Sprite> fading(next);
    runAction(tk::Sequence::create(tk::TargetedAction::create(next, tk::FadeIn::create(duration)),
                                   tk::CallFunc::create([this, fading, callback]() {
                                       setOpacity(255);
                                       setSpriteFrame(fading->getSpriteFrame());
                                       fading->removeFromParent();
                                       finishStep(callback);
                                   }),
                                   nullptr));
}

void SwitchSprite::finishStep(const Callback& callback) {
    addSupplements();
    if (callback) callback(nullptr);
}

void SwitchSprite::addSupplements() {
    // Overlays depend on state and flags, so they are rebuilt from nothing. This removes every
    // child of the switch, not just the overlays.
    removeAllChildren();
    if (supplements_.empty()) return;
    DataManager* data = DataManager::sharedManager();
    auto forState = supplements_.find(std::to_string(index_));
    if (forState == supplements_.end()) return;
    const tk::Size size = getContentSize();
    for (const auto& [flagKey, overlays] : forState->second.asMap()) {
        const int flagID = PlistValue(flagKey).asInt();
        // Flag 0 means no condition. In state 1, an entry under "1" and "0" is shown in any case,
        // one under "1" and "25" only with flag 25 set, and "removeFlagID" can still hide either.
        if (flagID != 0 && !data->getEnableFlagWithFlagID(flagID)) continue;
        for (const PlistValue& overlay : overlays.asArray()) {
            const int removeFlagID = overlay["removeFlagID"].asInt();
            if (removeFlagID != 0 && data->getEnableFlagWithFlagID(removeFlagID)) continue;
            tk::Sprite* sprite = tk::Sprite::createWithSpriteFrameName(overlay["name"].asString());
            if (!sprite) continue;
            sprite->setPosition(size.width / 2, size.height / 2);
            addChild(sprite);
        }
    }
}

std::string SwitchSprite::getTemporaryKey(const std::string& fileName) const {
    return custumFlagKey_.empty() ? "switch_" + fileName : custumFlagKey_;
}

void SwitchSprite::save() {
    // Without "memory" nothing is written, though init still reads a state stored under the same
    // key.
    if (memory_) DataManager::sharedManager()->setTemporaryFlag(getTemporaryKey(fileName_), index_);
}
