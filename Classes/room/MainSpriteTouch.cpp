// The gate of the room view: which touch record a tap reaches, the refusals, the drag of the
// draggable piece, and the layers that block taps while something runs.
#include "Utils/Common.h"
#include "actions/Actions.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "data/PlayCoverage.h"
#include "data/PlistMapLookup.h"
#include "data/SettingDataManager.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchOneByOne.h"
#include "events/Touch.h"
#include "puzzles/DragableSprite.h"
#include "room/MainSprite.h"
#include "room/TouchGate.h"
#include "scene/LayerColor.h"
#include "scene/ParticleSystem.h"

using tk::PlistMap;
using tk::PlistValue;

// Takes the taps on the room view from the first touch to the start of the effect chain.
// onTouchBegan looks for the first record whose area holds the tap and whose conditions are met,
// and keeps it in currentTouchRecord_; onTouchMoved moves the draggable piece; onTouchEnded plays
// the record's sound and runs the chain, while a cancelled touch ends without either. touchID_
// ties the release to the touch that was taken. Refused taps go through checkTouchEnable to
// disableAction, which uses the same kind of blocking layer as the staged scenes.
void MainSprite::addEventListner() {
    auto* listener = tk::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](tk::Touch* touch, tk::Event*) { return onTouchBegan(touch); };
    listener->onTouchMoved = [this](tk::Touch* touch, tk::Event*) { onTouchMoved(touch); };
    listener->onTouchEnded = [this](tk::Touch* touch, tk::Event*) { onTouchEnded(touch); };
    listener->onTouchCancelled = [this](tk::Touch* touch, tk::Event*) { onTouchCancelled(touch); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

// Measures the height from the view's lower edge, which for a view anchored at its centre is its
// position minus half its height. With position 500 and height 600 the edge is at 200, so a tap at
// 350 gives 150. `x` is taken over unchanged, and the result is in scaled units, like the bounding
// box.
tk::Vec2 MainSprite::tapPoint(const tk::Vec2& location) const {
    return tk::Vec2(location.x, location.y - (getPositionY() - getBoundingBox().size.height / 2.f));
}

bool MainSprite::onTouchBegan(tk::Touch* touch) {
    if (!enable_) return false;
    // Forgets the last tap first, so a tap that hits no record cannot run the previous one's chain
    // on release.
    currentTouchRecord_.clear();
    currentTouchIndex_ = -1;
    const tk::Vec2 p = tapPoint(touch->getLocation());
    const tk::Size box = getBoundingBox().size;
    if (!tk::Rect(0.f, 0.f, box.width, box.height).containsPoint(p)) return false;
    addTapParticle(p);

    DataManager* data = DataManager::sharedManager();
    // The order of the records is their priority: the first one that accepts the tap wins, even
    // where areas overlap.
    for (size_t i = 0; i < touchRecords_.size(); ++i) {
        const PlistValue& entry = touchRecords_[i];
        // Areas are stored as fractions of the view. In a box 600 wide, an `x` of 0.25 and a
        // `width` of 0.5 cover 150 to 450.
        const tk::Rect area(box.width * entry["x"].asFloat(), box.height * entry["y"].asFloat(),
                            box.width * entry["width"].asFloat(), box.height * entry["height"].asFloat());
        if (!area.containsPoint(p)) continue;
        // A copy: a warp rebuilds the records in place.
        const PlistMap record = entry.asMap();

        const PlistValue& priorityWarp = valueFor(record, "priorityWarp");
        // Comes before the gate, so this warp happens even if the record's own conditions would
        // refuse the tap. It returns false, so no release follows and no chain runs. A target of 0
        // or less falls through to the normal check.
        if (!priorityWarp.isNull() && data->getEnableFlagWithFlagID(priorityWarp["flag"].asInt())) {
            const int target = priorityWarp["warp"].asInt();
            if (target > 0) {
                const PlistValue& replaceType = priorityWarp["replaceType"];
                warp(target, replaceType.isNull() ? ReplaceType::Fade
                                                  : static_cast<ReplaceType>(replaceType.asInt()));
                if (!priorityWarp["playSE"].isNull())
                    Common::playSE(priorityWarp["playSE"].asString().c_str());
                return false;
            }
            tk::log("priorityWarp without a target back (%d) is ignored", target);
        }

        if (!checkTouchEnable(record)) {
            if (PlayCoverage* coverage = PlayCoverage::active();
                coverage && !valueFor(record, "showMessage_disable").isNull())
                coverage->reachedMessage("touch.plist", std::to_string(data->getNowBack()) + "[" +
                                                            std::to_string(i) + "].showMessage_disable");
            showMessageLayer(valueFor(record, "showMessage_disable"), [](tk::Node*) {});
            // A refused record normally ends the tap. With `touchThrough` the search goes on, so a
            // record further down the list can still take it.
            if (!valueFor(record, "touchThrough").asBool()) return false;
            tk::log("タッチ検索続行");
            continue;
        }
        if (valueFor(record, "customActionKey").asString() == "drag") {
            // From now on movements shift the piece; the start point is kept because the shift is
            // measured from it.
            dragging_ = true;
            dragStart_ = p;
        }
        currentTouchRecord_ = record;
        currentTouchBack_ = data->getNowBack();
        currentTouchIndex_ = static_cast<int>(i);
        if (PlayCoverage* coverage = PlayCoverage::active()) coverage->reachedArea(currentTouchBack_, i);
        touchID_ = touch->getID();
        return true;
    }
    // No record took the tap, but the touch is still claimed: its release reaches runEffectChain
    // with an empty record.
    touchID_ = touch->getID();
    return true;
}

void MainSprite::onTouchMoved(tk::Touch* touch) {
    if (!dragging_ || drags_.empty()) return;
    DragableSprite* piece = drags_.front();
    const float s = getScaleX();
    // The scale is a divisor below, so a view scaled to nothing is left alone.
    if (s == 0.f) return;
    const tk::Vec2 p = tapPoint(touch->getLocation());
    // Finger movement is in scaled units and the piece lives in the view's own, hence the
    // division: with a default x of 300, a finger moved from 100 to 160 and a scale of 2, the
    // piece goes to 330. Starting from the default position each time keeps rounding from adding
    // up.
    const float x = piece->getDefaultPos().x + (p.x - dragStart_.x) / s;
    // Raises the piece by a tenth of the view's height for as long as it is dragged, then the
    // result is kept within its borders.
    const float y = piece->getDefaultPos().y + (p.y - dragStart_.y) / s + getContentSize().height * 0.1f;
    piece->setPosition(piece->clampToBorders(tk::Vec2(x, y)));
}

void MainSprite::onTouchEnded(tk::Touch* touch) {
    // With two fingers on the view only the release of the one that was taken last runs a chain.
    if (touch->getID() != touchID_) return;
    // The touch state is reset before the chain starts, so the chain already finds the view
    // without a touch or drag in progress.
    touchID_ = -1;
    dragging_ = false;
    const PlistValue& playSE = valueFor(currentTouchRecord_, "playSE");
    if (!playSE.isNull()) Common::playSE(playSE.asString().c_str());
    runEffectChain();
}

// Leaves the record in place without running it; the next accepted touch clears it.
void MainSprite::onTouchCancelled(tk::Touch* touch) {
    if (touch->getID() != touchID_) return;
    touchID_ = -1;
    dragging_ = false;
}

// TouchGate makes the decision; this method logs the reason and, for those refusals that call for
// it, plays the record's refusal sound and picture.
bool MainSprite::checkTouchEnable(const PlistMap& record) {
    using Refusal = TouchGate::Refusal;
    const Refusal refusal = TouchGate::check(record);
    switch (refusal) {
        case Refusal::None:
            return true;
        case Refusal::DisableFlag:
            tk::log("disableフラグによるタッチ不可");
            break;
        case Refusal::DisableFlags:
            tk::log("disableフラグsによるタッチ不可");
            break;
        case Refusal::NeedFlags:
            tk::log("必要フラグ不足によるタッチ不可");
            break;
        case Refusal::NeedItem:
            tk::log("選択アイテム不良によるタッチ不可");
            break;
        case Refusal::NeedTemporaryFlag:
            tk::log("temporaryフラグ不良によるタッチ不可");
            break;
        case Refusal::NeedOtherFlag:
            tk::log("その他フラグ不良によるタッチ不可");
            break;
        case Refusal::NotInMinigame:
            tk::log("間違い探し中でない。によるタッチ不可");
            break;
    }
    if (TouchGate::givesFeedback(refusal)) disableAction(record);
    return false;
}

void MainSprite::disableAction(const PlistMap& record) {
    const PlistValue& disableSE = valueFor(record, "disableSE");
    if (!disableSE.isNull()) Common::playSE(disableSE.asString().c_str());
    const PlistValue& disableSupplement = valueFor(record, "disableSupplement");
    if (disableSupplement.isNull()) return;
    tk::Node* parent = getParent();
    // The blocking layer goes on the parent, so without one the picture is not shown either. The
    // sound has been played by then.
    if (!parent) {
        tk::log("refusal picture \"%s\": the room view has no parent to block",
                disableSupplement.asString().c_str());
        return;
    }
    // Made before the layer, so a missing frame returns without blocking any taps.
    tk::Sprite* sprite = tk::Sprite::createWithSpriteFrameName(disableSupplement.asString());
    if (!sprite) {
        tk::log("refusal picture \"%s\" is not a sprite frame", disableSupplement.asString().c_str());
        return;
    }
    // Taps are blocked for about 0.3 seconds: 0.2 of fade-in and 0.1 of pause, after which the
    // picture and then the layer remove themselves.
    tk::LayerColor* layer = createDisableLayer();
    parent->addChild(layer);
    sprite->setPosition(getContentSize().width / 2.f, getContentSize().height / 2.f);
    sprite->setOpacity(0);
    addChild(sprite);
    // The layer keeps the time itself, so it comes down even if the view goes away meanwhile.
    layer->runAction(tk::Sequence::create(
        tk::TargetedAction::create(sprite, tk::FadeIn::create(0.2f)), tk::DelayTime::create(0.1f),
        tk::TargetedAction::create(sprite, tk::RemoveSelf::create()), tk::RemoveSelf::create(), nullptr));
}

// Returns a fully transparent layer whose listener claims and swallows touches, so they do not
// reach the nodes beneath. The caller must add it to the tree and see to its removal; the block
// ends with the layer.
tk::LayerColor* MainSprite::createDisableLayer() {
    tk::LayerColor* layer = tk::LayerColor::create(tk::Color4B(0, 0, 0, 0));
    layer->setLocalZOrder(999);
    layer->setName("disableLayer");
    auto* listener = tk::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](tk::Touch*, tk::Event*) { return true; };
    layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    return layer;
}

void MainSprite::addTapParticle(const tk::Vec2& point) {
    if (!SettingDataManager::sharedManager()->getShowTapImage()) return;
    const float size = getContentSize().width * 0.1f;
    tk::ParticleSystem* particle = tk::ParticleSystem::create("particle_tap.plist");
    if (!particle) return;
    particle->setAutoRemoveOnFinish(true);
    particle->resetSystem();
    particle->setStartSize(size);
    particle->setEndSize(size * 0.2f);
    const float s = getScaleX();
    // The tap comes in scaled units, but a child is placed in the view's own, so at a scale of 2 a
    // tap at (300, 200) is placed at (150, 100).
    if (s != 0.f) particle->setPosition(point.x / s, point.y / s);
    addChild(particle, 99);
}
