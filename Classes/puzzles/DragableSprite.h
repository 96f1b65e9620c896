#pragma once

#include <string>

#include "plist/PlistValue.h"
#include "scene/Sprite.h"

// A picture in the room that the player drags inside its borders and drops into a goal rectangle.
// The room view moves it and judges the drop; the piece holds the geometry. All four borders are
// fractions of the picture's height; positions and the goal use the width for x.
class DragableSprite : public tk::Sprite {
public:
    // The whole "dragableSprite" map. Null when the picture does not exist.
    static DragableSprite* create(const tk::PlistMap& params);

    virtual const tk::Vec2& getDefaultPos() const { return defaultPos_; }
    virtual void setDefaultPos(const tk::Vec2& pos) { defaultPos_ = pos; }
    virtual float getBorderLeft() const { return borderLeft_; }
    virtual void setBorderLeft(float border) { borderLeft_ = border; }
    virtual float getBorderRight() const { return borderRight_; }
    virtual void setBorderRight(float border) { borderRight_ = border; }
    virtual float getBorderTop() const { return borderTop_; }
    virtual void setBorderTop(float border) { borderTop_ = border; }
    virtual float getBorderBottom() const { return borderBottom_; }
    virtual void setBorderBottom(float border) { borderBottom_ = border; }
    virtual const tk::Rect& getGoalRect() const { return goalRect_; }
    virtual void setGoalRect(const tk::Rect& rect) { goalRect_ = rect; }
    virtual int getNeedFlagID() const { return needFlagID_; }
    virtual void setNeedFlagID(int flagID) { needFlagID_ = flagID; }
    virtual const std::string& getPlaySEName() const { return playSEName_; }
    virtual void setPlaySEName(const std::string& name) { playSEName_ = name; }
    virtual const std::string& getGoalSupplement() const { return goalSupplement_; }
    virtual void setGoalSupplement(const std::string& name) { goalSupplement_ = name; }

    // The point clamped into the borders: x first to the left and right, then y to the bottom and
    // top.
    tk::Vec2 clampToBorders(const tk::Vec2& point) const;
    // A drop counts when there is no need flag or it is set.
    bool isDropCounted() const;

private:
    // The base's other forms of init, hidden on purpose by the one below: they stay private.
    using tk::Sprite::init;

public:
    bool init(const tk::PlistMap& params);

protected:
    template <typename T, typename... Args>
    friend T* tk::createAutoreleased(Args&&... args);
    DragableSprite() = default;

private:
    tk::Vec2 defaultPos_;
    float borderLeft_ = 0.f;
    float borderRight_ = 0.f;
    float borderTop_ = 0.f;
    float borderBottom_ = 0.f;
    tk::Rect goalRect_;
    int needFlagID_ = 0;
    std::string playSEName_;
    std::string goalSupplement_;
};
