/*
 * Builds a turning picture from a plist record and plays its turn as one sequence of timed steps.
 * init reads the record and sets the pivot, and rotate then turns the picture from whatever
 * rotation it has at that moment.
 */
#include "puzzles/RotateSprite.h"

#include "Utils/Common.h"
#include "actions/Actions.h"
#include "data/DataManager.h"

using tk::PlistMap;
using tk::PlistValue;

RotateSprite* RotateSprite::create(const PlistMap& params, int number) {
    return tk::createAutoreleased<RotateSprite>(params, number);
}

bool RotateSprite::init(const PlistMap& params, int number) {
    const PlistValue map(params);
    if (!initWithSpriteFrameName(map["name"].asString())) return false;
    number_ = number;
    // Defaults apply only to missing keys; a zero written in the record is kept.
    duration_ = map["duration"].isNull() ? 1.f : map["duration"].asFloat();
    se_ = map["playSE"].asString();
    angle_ = map["angle"].isNull() ? 360.f : map["angle"].asFloat();
    autoReverse_ = map["autoReverse"].asMap();
    setDefaultPosition(tk::Vec2(map["anchor_x"].asFloat(), map["anchor_y"].asFloat()));

    const PlistValue& angleWithFlag = map["angleWithFlag"];
    if (!angleWithFlag.isNull() &&
        DataManager::sharedManager()->getEnableFlagWithFlagID(angleWithFlag["flag"].asInt())) {
        setRotation(angleWithFlag["angle"].asFloat());
    }
    return true;
}

void RotateSprite::setDefaultPosition(const tk::Vec2& anchor) {
    setAnchorPoint(anchor);
    const tk::Size size = getContentSize();
    // A picture of 100 by 40 with its pivot at (0.5, 0) is placed at (50, 0).
    setPosition(size.width * anchor.x, size.height * anchor.y);
}

void RotateSprite::rotate(const Callback& callback) {
    if (!se_.empty()) Common::playSE(se_.c_str());
    std::vector<tk::FiniteTimeAction*> steps;
    // The turn is relative, so without "autoReverse" taps add up: four turns of 90 degrees make a
    // full circle.
    steps.push_back(tk::EaseIn::create(tk::RotateBy::create(duration_, angle_), 1.25f));
    if (!autoReverse_.empty()) {
        steps.push_back(tk::DelayTime::create(PlistValue(autoReverse_)["delay"].asFloat()));
        steps.push_back(tk::EaseIn::create(tk::RotateBy::create(duration_, -angle_), 1.25f));
    }
    steps.push_back(tk::CallFunc::create([callback]() {
        if (callback) callback(nullptr);
    }));
    runAction(tk::Sequence::create(steps));
}
