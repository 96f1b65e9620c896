// The mysteries of the minigame: their overlays on the view and the check of a tapped one.
#include <cstdio>
#include <string>

#include "Utils/Common.h"
#include "actions/Actions.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "data/PlayCoverage.h"
#include "data/PlistMapLookup.h"
#include "room/MainSprite.h"
#include "scene/LayerColor.h"

using tk::PlistArray;
using tk::PlistMap;
using tk::PlistValue;

namespace {

// Places a picture on the view for each mystery of the current back and answers a tap on one with
// a blink. Both parts find a mystery's entry by the current back's number, and the picture's frame
// name doubles as its child name, which is how the tap finds it again. A first find queues its
// flag and sets mysteryFound_ for the data step, then lets the chain go on; a repeated tap just
// blinks and the chain stops there.
std::string nowBackKey() {
    // The longest 32-bit int, "-2147483648", takes 12 bytes with its terminator, so 16 are enough.
    char key[16];
    std::snprintf(key, sizeof key, "%d", DataManager::sharedManager()->getNowBack());
    return key;
}

// The overlay entry of the mystery for the current back.
PlistValue mysteryOverlay(const PlistMap& mystery) {
    return valueFor(mystery, "supplements")[nowBackKey()];
}

// Fade out 0.2 s, fade in 0.3 s, twice.
tk::FiniteTimeAction* blinkTwice() {
    return tk::Repeat::create(
        tk::Sequence::create(tk::FadeOut::create(0.2f), tk::FadeIn::create(0.3f), nullptr), 2);
}

}  // namespace

void MainSprite::addMysterySupplements() {
    DataManager* data = DataManager::sharedManager();
    if (!data->isPlayingMinigame()) return;
    const PlistMap back = data->getBackData();
    PlistArray ids;
    // A single mysteryID wins over the mysteryIDs list, which is then not read.
    if (!valueFor(back, "mysteryID").isNull()) {
        ids.push_back(valueFor(back, "mysteryID"));
    } else {
        ids = valueFor(back, "mysteryIDs").asArray();
    }
    const tk::Vec2 centre(getContentSize().width / 2.f, getContentSize().height / 2.f);
    for (const PlistValue& id : ids) {
        const PlistMap mystery = data->getMysteryMap(id.asInt());
        const PlistValue overlay = mysteryOverlay(mystery);
        const std::string name = overlay["name"].asString();
        const int z = overlay["zOrder"].asInt();
        tk::Sprite* odd = tk::Sprite::createWithSpriteFrameName(name);
        if (!odd) {
            tk::log("mystery %d has no overlay \"%s\" on back %d; skipped", id.asInt(), name.c_str(),
                    data->getNowBack());
            continue;
        }
        odd->setPosition(centre);
        addChild(odd, z, name);
        const std::string correctName = overlay["correctName"].asString();
        // The corrected picture is added after the odd one at the same z-order, so it lies over
        // it. It gets no name, so getChildByName still finds the odd one.
        if (data->getEnableFlagWithFlagID(valueFor(mystery, "enFlagID").asInt()) && !correctName.empty()) {
            if (tk::Sprite* correct = tk::Sprite::createWithSpriteFrameName(correctName)) {
                correct->setPosition(centre);
                addChild(correct, z);
            }
        }
    }
}

void MainSprite::manageMysteryAction(const PlistValue& mysteryID, const Callback& callback) {
    if (mysteryID.isNull()) {
        callback(nullptr);
        return;
    }
    DataManager* data = DataManager::sharedManager();
    tk::LayerColor* disableLayer = createDisableLayer();
    addChild(disableLayer);

    const PlistMap mystery = data->getMysteryMap(mysteryID.asInt());
    const int flagID = valueFor(mystery, "enFlagID").asInt();
    const std::string name = mysteryOverlay(mystery)["name"].asString();
    tk::Node* overlay = getChildByName(name);
    if (!overlay)
        tk::log("mystery %d: overlay \"%s\" is not on the view; nothing blinks", mysteryID.asInt(),
                name.c_str());

    const tk::RefPtr<tk::LayerColor> layer(disableLayer);
    // Without its overlay the view itself keeps the time, so the layer still comes down.
    tk::Node* runner = overlay ? overlay : this;
    // Both forms last 1 s: two blinks of 0.2 + 0.3 s, or the plain delay.
    auto blink = [overlay]() -> tk::FiniteTimeAction* {
        return overlay ? blinkTwice() : tk::DelayTime::create(1.f);
    };
    if (!data->getEnableFlagWithFlagID(flagID)) {
        tk::log("間違いを発見");
        mysteryFound_ = true;
        if (PlayCoverage* coverage = PlayCoverage::active()) coverage->reachedMystery(mysteryID.asInt());
        Common::playSE("pinpon.mp3");
        // Left for manageDataByTouch, which sets the flag first and then counts the find.
        pendingFlagIDs_.push_back(flagID);
        // The chain goes on after 0.2 + 1.0 + 0.3 = 1.5 s, once the layer is gone.
        runner->runAction(tk::Sequence::create(tk::DelayTime::create(0.2f), blink(),
                                               tk::DelayTime::create(0.3f),
                                               tk::CallFunc::create([layer, callback]() {
                                                   layer->removeFromParent();
                                                   callback(nullptr);
                                               }),
                                               nullptr));
    } else {
        // There is no call-back here: the data step is not reached, so an old find is not counted
        // again.
        runner->runAction(tk::Sequence::create(
            blink(), tk::CallFunc::create([layer]() { layer->removeFromParent(); }), nullptr));
    }
}
