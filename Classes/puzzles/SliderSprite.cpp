/*
 * Moves a picture through a list of stops and remembers the one it reached. init turns the
 * record's fractions into points, restores the stored stop and adds the overlays whose flags are
 * set. slide then steps posIndex_, and the new stop is stored when the movement ends.
 */
#include "puzzles/SliderSprite.h"

#include <cstdio>

#include "Utils/Common.h"
#include "actions/Actions.h"
#include "base/Log.h"
#include "data/DataManager.h"

using tk::PlistArray;
using tk::PlistMap;
using tk::PlistValue;

SliderSprite* SliderSprite::create(const PlistMap& params, int number) {
    return tk::createAutoreleased<SliderSprite>(params, number);
}

bool SliderSprite::init(const PlistMap& params, int number) {
    const PlistValue map(params);
    if (!initWithSpriteFrameName(map["name"].asString())) return false;
    duration_ = 0.3f;
    number_ = number;
    // number_ and the stops must be in place before setDefaultPosition, which builds its key from
    // the one and indexes the other.
    addPositions(map["positions"].asArray());
    setDefaultPosition();

    DataManager* data = DataManager::sharedManager();
    const tk::Size size = getContentSize();
    // Each key is a flag ID and its value a list of picture names; a picture that does not exist
    // is skipped.
    for (const auto& [flagKey, names] : map["supplements"].asMap()) {
        if (!data->getEnableFlagWithFlagID(PlistValue(flagKey).asInt())) continue;
        for (const PlistValue& name : names.asArray()) {
            tk::log("name %s", name.asString().c_str());
            tk::Sprite* sprite = tk::Sprite::createWithSpriteFrameName(name.asString());
            if (!sprite) continue;
            sprite->setPosition(size.width / 2, size.height / 2);
            addChild(sprite);
        }
    }
    return true;
}

void SliderSprite::addPositions(const PlistArray& positions) {
    const tk::Size size = getContentSize();
    for (const PlistValue& entry : positions) {
        // For a picture of 80 by 40, an entry of (1.5, 0.5) becomes the stop (120, 20).
        positions_.emplace_back(size.width * entry["x"].asFloat(), size.height * entry["y"].asFloat());
    }
}

void SliderSprite::setDefaultPosition() {
    const PlistValue stored = DataManager::sharedManager()->getTemporaryFlag(getTemporaryKey());
    posIndex_ = stored.isNull() ? 0 : stored.asInt();
    if (positions_.empty()) {
        tk::log("slider %d has no positions; it stays where it is", number_);
        return;
    }
    // A stored index may not fit the list: with 3 stops, 0 to 2 are accepted and 3 falls back to
    // 0.
    if (posIndex_ < 0 || static_cast<size_t>(posIndex_) >= positions_.size()) {
        tk::log("slider %d: the stored position %d is not one of its %zu; it starts at the first", number_,
                posIndex_, positions_.size());
        posIndex_ = 0;
    }
    setPosition(positions_[static_cast<size_t>(posIndex_)]);
}

std::string SliderSprite::getTemporaryKey() const {
    char key[64];
    std::snprintf(key, sizeof key, "slide_%d_%d", DataManager::sharedManager()->getNowBack(), number_);
    return key;
}

void SliderSprite::slide(const Callback& callback) {
    if (positions_.empty()) {
        tk::log("slider %d has no positions; it does not move", number_);
        if (callback) callback(nullptr);
        return;
    }
    // With 3 stops the index goes 0, 1, 2 and back to 0. The empty list was turned away above, so
    // the division is never by zero.
    posIndex_ = (posIndex_ + 1) % static_cast<int>(positions_.size());
    if (!se_.empty()) Common::playSE(se_.c_str());
    // Copied so that this movement stores its own stop, even if posIndex_ changes before it ends.
    const int reached = posIndex_;
    runAction(tk::Sequence::create(tk::MoveTo::create(duration_, positions_[static_cast<size_t>(reached)]),
                                   tk::CallFunc::create([this, reached, callback]() {
                                       DataManager::sharedManager()->setTemporaryFlag(getTemporaryKey(),
                                                                                      reached);
                                       if (callback) callback(nullptr);
                                   }),
                                   nullptr));
}
