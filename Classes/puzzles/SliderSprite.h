#pragma once

#include <functional>
#include <string>
#include <vector>

#include "plist/PlistValue.h"
#include "scene/Sprite.h"

// A picture in the room that moves one stop forward at each tap through a fixed list of stops,
// wrapping from the last to the first: a bead on a rod, a block in a track. Its stop is kept per
// back in the temporary flags.
class SliderSprite : public tk::Sprite {
public:
    using Callback = std::function<void(tk::Node* sender)>;

    // Null when the picture does not exist.
    static SliderSprite* create(const tk::PlistMap& params, int number);

    virtual int getNumber() const { return number_; }
    virtual void setNumber(int number) { number_ = number; }
    virtual int getPosIndex() const { return posIndex_; }
    virtual void setPosIndex(int index) { posIndex_ = index; }
    virtual float getDuration() const { return duration_; }
    virtual void setDuration(float duration) { duration_ = duration; }
    virtual const std::string& getSE() const { return se_; }
    virtual void setSE(const std::string& se) { se_ = se; }

    // Turns "positions" entries (fractions of the picture's own size) into stops.
    void addPositions(const tk::PlistArray& positions);
    const std::vector<tk::Vec2>& getPositions() const { return positions_; }
    // Goes to the stored stop, or the first one.
    void setDefaultPosition();
    // "slide_<back>_<number>", with the current back.
    std::string getTemporaryKey() const;
    // Moves to the next stop, stores it and calls back with a null sender. A slider without stops
    // does not move and calls back at once.
    void slide(const Callback& callback);

private:
    // The base's other forms of init, hidden on purpose by the one below: they stay private.
    using tk::Sprite::init;

public:
    bool init(const tk::PlistMap& params, int number);

protected:
    template <typename T, typename... Args>
    friend T* tk::createAutoreleased(Args&&... args);
    SliderSprite() = default;

private:
    int number_ = 0;
    int posIndex_ = 0;
    float duration_ = 0.3f;
    std::string se_;
    std::vector<tk::Vec2> positions_;
};
