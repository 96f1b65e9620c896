#pragma once

#include <functional>

#include "base/Types.h"
#include "plist/PlistValue.h"
#include "scene/LayerColor.h"

// A short picture animation over the room view from an "animation.plist" record: steps of pictures
// that fade in together, stay 1.2 s and fade out while the next step fades in. The layer takes
// every touch while it is up, calls back once when the last step ends and removes itself.
class AnimateLayer : public tk::LayerColor {
public:
    using Callback = std::function<void(tk::Node* sender)>;

    // rect: its origin is where every picture is centred, its size the area the pictures cover.
    static AnimateLayer* create(const tk::PlistMap& record, const tk::Rect& rect, const Callback& callback);
    ~AnimateLayer() override;

private:
    // The base's other forms of init, hidden on purpose by the one below: they stay private.
    using tk::LayerColor::init;

public:
    virtual bool init(const tk::PlistMap& record, const tk::Rect& rect, const Callback& callback);
    // Fade time of each picture in seconds.
    virtual float getDuration() const { return duration_; }
    virtual void setDuration(float duration) { duration_ = duration; }

    // Shows the current step; the next step starts from here by itself.
    void showAnimateImage();

    int getStep() const { return step_; }

protected:
    template <typename T, typename... Args>
    friend T* tk::createAutoreleased(Args&&... args);
    AnimateLayer() = default;

private:
    void finish();

    Callback callback_;
    tk::PlistArray images_;
    tk::PlistArray sounds_;
    tk::Rect rect_;
    bool fullScreen_ = false;
    bool whiteBack_ = false;
    int step_ = 0;
    float duration_ = 0.3f;
};
