/*
 * Turns a piece's plist map into pixel geometry and answers two questions for the code that moves
 * it: where a dragged point may go, and whether a drop counts. All sizes come from the piece's own
 * picture, so the picture is loaded first.
 */
#include "puzzles/DragableSprite.h"

#include <algorithm>

#include "data/DataManager.h"

using tk::PlistMap;
using tk::PlistValue;

namespace {

float fractionOr(const PlistValue& value, float fallback) {
    return value.isNull() ? fallback : value.asFloat();
}

}  // namespace

DragableSprite* DragableSprite::create(const PlistMap& params) {
    return tk::createAutoreleased<DragableSprite>(params);
}

bool DragableSprite::init(const PlistMap& params) {
    const PlistValue map(params);
    if (!initWithSpriteFrameName(map["name"].asString())) return false;
    const tk::Size size = getContentSize();
    const float w = size.width;
    const float h = size.height;

    setPosition(w * map["posX"].asFloat(), h * map["posY"].asFloat());
    // The start is kept exactly as placed; it is not clamped to the borders.
    defaultPos_ = getPosition();
    goalRect_ = tk::Rect(w * map["goalX"].asFloat(), h * map["goalY"].asFloat(),
                         w * map["goalWidth"].asFloat(), h * map["goalHeight"].asFloat());
    // Every border is a fraction of the height, the left and right ones too.
    borderLeft_ = h * fractionOr(map["borderLeft"], 0.f);
    // For a picture 200 wide and 100 high, a missing right border becomes 100 * 1 = 100, not 200.
    borderRight_ = h * fractionOr(map["borderRight"], 1.f);
    borderTop_ = h * fractionOr(map["borderTop"], 1.f);
    borderBottom_ = h * fractionOr(map["borderBottom"], 0.f);
    needFlagID_ = map["needFlagID"].asInt();
    playSEName_ = map["playSE"].asString();
    goalSupplement_ = map["goalSupplement"].asString();
    return true;
}

// With x borders 0 to 100 and y borders 0 to 100, (130, -5) becomes (100, 0). If the left border
// lies beyond the right one, the right one wins, being tested last.
tk::Vec2 DragableSprite::clampToBorders(const tk::Vec2& point) const {
    tk::Vec2 clamped = point;
    if (clamped.x < borderLeft_) clamped.x = borderLeft_;
    if (clamped.x > borderRight_) clamped.x = borderRight_;
    if (clamped.y < borderBottom_) clamped.y = borderBottom_;
    if (clamped.y > borderTop_) clamped.y = borderTop_;
    return clamped;
}

// The flag is read at each call, so a drop can start to count while the piece is already on
// screen.
bool DragableSprite::isDropCounted() const {
    return needFlagID_ <= 0 || DataManager::sharedManager()->getEnableFlagWithFlagID(needFlagID_);
}
