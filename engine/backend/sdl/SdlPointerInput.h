#pragma once

#include <cstdint>

#include "base/Types.h"

union SDL_Event;

namespace tk {

class RenderView;

// Turns the mouse's left button and the first finger on a touch screen into the game's one touch
// (id 0), in window coordinates that the render view converts to design units. While one of them
// holds the touch the other is ignored, and so are further fingers and other buttons. Mouse events
// that SDL makes up from fingers are ignored: the fingers themselves count.
class SdlPointerInput {
public:
    // True when the event was a pointer event (whether it moved the touch or not).
    bool handleEvent(const SDL_Event& event, RenderView& view, int windowWidth, int windowHeight);
    // Ends the touch under way as cancelled (the window went to the background, say).
    void cancel(RenderView& view);
    bool isTouching() const { return source_ != Source::None; }

private:
    enum class Source { None, Mouse, Finger };

    void begin(Source source, const Vec2& point, RenderView& view);
    void move(const Vec2& point, RenderView& view);
    void end(const Vec2& point, RenderView& view);

    Source source_ = Source::None;
    int64_t finger_ = 0;
    Vec2 last_;
};

}  // namespace tk
