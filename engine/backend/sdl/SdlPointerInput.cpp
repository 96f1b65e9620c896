/*
 * Reduces mouse and touch to a single touch for the render view. The first press, by left button
 * or finger, takes source_, and until it ends or is cancelled other presses are ignored. Events of
 * the kinds handled count as consumed even when they change nothing.
 */
#include "sdl/SdlPointerInput.h"

#include <SDL.h>

#include "app/RenderView.h"

namespace tk {

namespace {
constexpr int kTouchId = 0;
}  // namespace

bool SdlPointerInput::handleEvent(const SDL_Event& event, RenderView& view, int windowWidth,
                                  int windowHeight) {
    // SDL gives finger positions as fractions of the window, so 0.5 across a width of 1280 becomes
    // 640, the same units as the mouse.
    const auto fingerPoint = [&](const SDL_TouchFingerEvent& finger) {
        return Vec2(finger.x * static_cast<float>(windowWidth), finger.y * static_cast<float>(windowHeight));
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL also sends made-up mouse events for touches, marked SDL_TOUCH_MOUSEID. Without
            // this test one tap could arrive both as finger and as mouse.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                source_ == Source::None) {
                begin(Source::Mouse,
                      Vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y)), view);
            }
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && source_ == Source::Mouse) {
                move(Vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)), view);
            }
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                source_ == Source::Mouse) {
                end(Vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y)), view);
            }
            return true;
        case SDL_FINGERDOWN:
            if (source_ == Source::None) {
                finger_ = event.tfinger.fingerId;
                begin(Source::Finger, fingerPoint(event.tfinger), view);
            }
            return true;
        case SDL_FINGERMOTION:
            // Another finger's movement must not drag the touch, so the id kept at finger-down has
            // to match.
            if (source_ == Source::Finger && event.tfinger.fingerId == finger_)
                move(fingerPoint(event.tfinger), view);
            return true;
        case SDL_FINGERUP:
            if (source_ == Source::Finger && event.tfinger.fingerId == finger_)
                end(fingerPoint(event.tfinger), view);
            return true;
        default:
            return false;
    }
}

void SdlPointerInput::begin(Source source, const Vec2& point, RenderView& view) {
    source_ = source;
    last_ = point;
    view.handleTouchBegan(kTouchId, point.x, point.y);
}

void SdlPointerInput::move(const Vec2& point, RenderView& view) {
    last_ = point;
    view.handleTouchMoved(kTouchId, point.x, point.y);
}

void SdlPointerInput::end(const Vec2& point, RenderView& view) {
    // Released before the view is told, so a cancel made from within that call finds no touch and
    // does nothing.
    source_ = Source::None;
    view.handleTouchEnded(kTouchId, point.x, point.y);
}

// Ends a held touch without a release event, at the last point seen since there is no new one.
// With nothing held the view hears nothing, so repeating the call is harmless.
void SdlPointerInput::cancel(RenderView& view) {
    if (source_ == Source::None) return;
    source_ = Source::None;
    view.handleTouchCancelled(kTouchId, last_.x, last_.y);
}

}  // namespace tk
