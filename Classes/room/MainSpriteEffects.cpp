// The effect chain of a tap and the data step it ends in.
#include <utility>
#include <vector>

#include "Utils/Common.h"
#include "Utils/GameSettings.h"
#include "Utils/ads/AdfurikunNativeManager.h"
#include "Utils/ads/InterstitialBridge.h"
#include "app/Director.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "data/PlayCoverage.h"
#include "data/PlistMapLookup.h"
#include "data/SaveTransaction.h"
#include "puzzles/PopUpSprite.h"
#include "room/MainSprite.h"
#include "scene/Scene.h"
#include "scene/TransitionFade.h"

using tk::PlistMap;
using tk::PlistValue;

// Runs a tap's effects in a fixed order: two custom actions, the animation, a third custom action,
// the message, the mystery check and last the data step. Each step gets the rest of the chain as
// its call-back, so a step that does not call back ends the tap before the data step. Steps leave
// their results in pendingFlagIDs_, pendingItemIDs_ and mysteryFound_; manageDataByTouch takes
// them up, then reloads, gives an item or warps as the record asks.
void MainSprite::runEffectChain() {
    // Every step reads its key when it starts; the view stays alive while a step is pending.
    const tk::RefPtr<MainSprite> self(this);
    auto key = [self](const char* name) -> const PlistValue& {
        return valueFor(self->currentTouchRecord_, name);
    };
    manageCustomAction(key("customActionKey").asString(), [self, key](tk::Node*) {
        self->manageCustomAction(key("customActionKey_1").asString(), [self, key](tk::Node*) {
            const int animationID = key("animationID").asInt();
            const PlistValue animation = DataManager::sharedManager()->getAnimationData(animationID);
            // Counted under the same flag condition that showAnimateLayer applies, so an animation
            // skipped for its flags is not recorded as reached.
            if (PlayCoverage* coverage = PlayCoverage::active();
                coverage && !animation.isNull() &&
                (animation["needFlagIDs"].isNull() || allFlagsSet(animation["needFlagIDs"])))
                coverage->reachedAnimation(animationID);
            self->showAnimateLayer(animation, [self, key](tk::Node*) {
                self->manageCustomAction(key("customActionKey_2").asString(), [self, key](tk::Node*) {
                    // The record's place is written as text: back 12 with index 3 gives
                    // "12[3].showMessage".
                    if (PlayCoverage* coverage = PlayCoverage::active();
                        coverage && !key("showMessage").isNull() && self->currentTouchIndex_ >= 0)
                        coverage->reachedMessage(
                            "touch.plist", std::to_string(self->currentTouchBack_) + "[" +
                                               std::to_string(self->currentTouchIndex_) + "].showMessage");
                    self->showMessageLayer(key("showMessage"), [self, key](tk::Node*) {
                        self->manageMysteryAction(key("mysteryID"), [self](tk::Node*) {
                            // A copy, because the data step may rebuild the view while
                            // showInterStitial is still to be read from the same record.
                            const PlistMap record = self->currentTouchRecord_;
                            self->manageDataByTouch(record);
                            if (valueFor(record, "showInterStitial").asBool()) {
                                InterstitialBridge::showIS(GameSettings::GameInterstitialUnitID);
                            }
                        });
                    });
                });
            });
        });
    });
}

// The order matters: flags come first because later conditions test them, then items, the mystery
// count, the reload, the new item and the warp.
void MainSprite::manageDataByTouch(PlistMap record) {
    const SaveTransaction oneSave;
    DataManager* data = DataManager::sharedManager();

    setFlag(valueFor(record, "enFlagID").asInt());

    // The queue is emptied as it is taken, so a later tap does not set these flags again. They are
    // set before the test below, so a flag earned by this very tap counts: with flagIDs 5 and 6, 5
    // already set and 6 queued, the test passes.
    const std::vector<int> pendingFlags = std::exchange(pendingFlagIDs_, {});
    for (int flagID : pendingFlags) setFlag(flagID);

    const PlistValue& withOtherFlag = valueFor(record, "enFlagIDWithOtherFlag");
    if (!withOtherFlag.isNull() && allFlagsSet(withOtherFlag["flagIDs"])) {
        if (!withOtherFlag["playSE"].isNull()) Common::playSE(withOtherFlag["playSE"].asString().c_str());
        const int itemID = withOtherFlag["getItemID"].asInt();
        if (itemID > 0) pendingItemIDs_.push_back(itemID);
        setFlag(withOtherFlag["enFlagID"].asInt());
    }

    const PlistValue& temporaryFlag = valueFor(record, "setTemporaryFlag");
    if (!temporaryFlag.isNull()) {
        data->setTemporaryFlag(temporaryFlag["key"].asString(), temporaryFlag["value"].asInt());
    }
    const PlistValue& otherFlag = valueFor(record, "setOtherFlag");
    if (!otherFlag.isNull()) data->setOtherFlag(otherFlag["key"].asString(), otherFlag["value"].asInt());

    const PlistValue& retainItemWithFlag = valueFor(record, "retainItemWithFlag");
    // The selected item is used up when the record has needItemIDs and neither retain key applies.
    // With retainItemWithFlag present it is kept here, and the items listed there go below once
    // all its flags are set.
    if (retainItemWithFlag.isNull() && !valueFor(record, "retainItemAfterUse").asBool() &&
        !valueFor(record, "needItemIDs").isNull()) {
        data->removeItemWithID(data->getSelectedItemID());
    }
    for (const PlistValue& itemID : valueFor(record, "removeItemIDs").asArray()) {
        data->removeItemWithID(itemID.asInt());
    }
    if (!retainItemWithFlag.isNull() && allFlagsSet(retainItemWithFlag["flagIDs"])) {
        for (const PlistValue& itemID : retainItemWithFlag["itemIDs"].asArray()) {
            data->removeItemWithID(itemID.asInt());
        }
    }

    // Set by manageMysteryAction and cleared here, so one find is counted once. The total is
    // compared after foundMystery has run, so the last find itself leads to the clear scene.
    if (mysteryFound_) {
        mysteryFound_ = false;
        data->foundMystery();
        if (data->getFoundMysteryCount() == valueFor(data->getMiniGameData(), "mysteryCount").asInt()) {
            Common::playBGM("ending.mp3");
            data->resetMinigameData();
            tk::Director::getInstance()->replaceScene(
                tk::TransitionFade::create(5.f, createClearScene(), tk::Color3B::WHITE));
        }
    }

    // Follows the flag and item changes so that the rebuilt view can show them, and precedes the
    // close-up, which is added as a child of this view.
    if (valueFor(record, "needReload").asBool()) reloadSprite(false, ReplaceType::None);

    const PlistValue& getItemID = valueFor(record, "getItemID");
    int itemID = getItemID.asInt();
    // A queued item replaces the record's own: getItemID 4 with 9 queued gives 9. The first queued
    // one is used and the queue is cleared.
    if (itemID > 0 || !pendingItemIDs_.empty()) {
        if (!pendingItemIDs_.empty()) {
            itemID = pendingItemIDs_.front();
            pendingItemIDs_.clear();
        }
        addNewItem(itemID);
    }

    int target = valueFor(record, "warpID").asInt();
    const PlistValue& warpWithFlags = valueFor(record, "warpWithFlags");
    // When all its flags are set, this target overrides warpID.
    if (!warpWithFlags.isNull() && allFlagsSet(warpWithFlags["flags"])) {
        target = warpWithFlags["warp"].asInt();
        const std::string playSE = warpWithFlags["playSE"].asString();
        if (!playSE.empty()) Common::playSE(playSE.c_str());
    }
    if (target > 0) {
        ReplaceType type = ReplaceType::Fade;
        const PlistValue& replaceType = valueFor(record, "replaceType");
        if (!replaceType.isNull()) type = static_cast<ReplaceType>(replaceType.asInt());
        // Applied last, so a record with getItemID warps with None whatever its replaceType says.
        if (!getItemID.isNull()) type = ReplaceType::None;
        warp(target, type);
    }
}

// The sound plays even for an item already held, but then nothing is added and no close-up opens.
void MainSprite::addNewItem(int itemID) {
    Common::playSE("p.mp3");
    DataManager* data = DataManager::sharedManager();
    if (data->findItemWithItemID(itemID)) return;
    data->setShowingItemID(itemID);
    data->addNewItem(itemID);
    showPopUp();
}

void MainSprite::warp(int backID, ReplaceType type) {
    DataManager::sharedManager()->setNowBack(backID, type);
    // With a transition type, no panel advertisement is requested here.
    if (type == ReplaceType::None) showPanelAd();
}

void MainSprite::showPopUp() {
    AdfurikunNativeManager::hideNativeAd();
    const tk::Size& size = getContentSize();
    PopUpSprite* popUp = PopUpSprite::create(tk::Rect(0.f, 0.f, size.width, size.height));
    if (!popUp) {
        tk::warn("the close-up of item %d cannot be made", DataManager::sharedManager()->getShowingItemID());
        return;
    }
    popUp->setPosition(size.width / 2.f, size.height / 2.f);
    addChild(popUp, 2, "popup");
}
