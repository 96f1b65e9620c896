#pragma once

#include <memory>

#include "FrameRecorder.h"
#include "FrameTarget.h"

namespace tk {
class SdlOffscreenTarget;
}

// Headless frames as pictures of the window's size, drawn by SDL's software renderer. Every frame
// is kept as its drawing commands; only a frame that is looked at (a shot, the game's screen
// capture) is drawn into pixels, so a long script costs little more than without pictures.
class OffscreenFrameTarget : public FrameTarget {
public:
    // Null when no picture of that size can be made (logged).
    static std::unique_ptr<OffscreenFrameTarget> create(int width, int height);
    ~OffscreenFrameTarget() override;

    void attach() override;
    bool savePng(const std::string& path) override;

private:
    explicit OffscreenFrameTarget(std::unique_ptr<tk::SdlOffscreenTarget> target);
    // Draws the kept frame into the picture.
    bool draw();

    std::unique_ptr<tk::SdlOffscreenTarget> target_;
    FrameRecorder recorder_;  // after target_: its textures go before the renderer that holds their copies
};
