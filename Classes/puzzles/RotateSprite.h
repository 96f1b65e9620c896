#pragma once

#include <functional>
#include <string>

#include "plist/PlistValue.h"
#include "scene/Sprite.h"

// A picture in the room that turns about a pivot at each tap, and may turn back after a pause: a
// handle, a wheel, a clock hand. It keeps no state; a flag can show it already turned.
class RotateSprite : public tk::Sprite {
public:
    using Callback = std::function<void(tk::Node* sender)>;

    // Null when the picture does not exist.
    static RotateSprite* create(const tk::PlistMap& params, int number);

    virtual int getNumber() const { return number_; }
    virtual void setNumber(int number) { number_ = number; }
    virtual float getDuration() const { return duration_; }
    virtual void setDuration(float duration) { duration_ = duration; }
    virtual const std::string& getSE() const { return se_; }
    virtual void setSE(const std::string& se) { se_ = se; }
    virtual float getAngle() const { return angle_; }
    virtual void setAngle(float angle) { angle_ = angle; }

    // Makes the pivot the anchor point and places the picture with its lower-left corner at the
    // parent's origin.
    void setDefaultPosition(const tk::Vec2& anchor);
    // One turn (and the turn back with "autoReverse"), then a call back with a null sender.
    void rotate(const Callback& callback);

private:
    // The base's other forms of init, hidden on purpose by the one below: they stay private.
    using tk::Sprite::init;

public:
    bool init(const tk::PlistMap& params, int number);

protected:
    template <typename T, typename... Args>
    friend T* tk::createAutoreleased(Args&&... args);
    RotateSprite() = default;

private:
    int number_ = 0;
    float duration_ = 1.f;
    std::string se_;
    float angle_ = 360.f;
    tk::PlistMap autoReverse_;
};
