#pragma once

#include <memory>

#include "FrameTarget.h"

namespace tk {
class SdlOffscreenTarget;
}

// Headless frames drawn into a picture in memory by SDL's software renderer, at the window's size.
class OffscreenFrameTarget : public FrameTarget {
public:
    // Null when no picture of that size can be made (logged).
    static std::unique_ptr<OffscreenFrameTarget> create(int width, int height);
    ~OffscreenFrameTarget() override;

    void attach() override;
    bool savePng(const std::string& path) override;

private:
    explicit OffscreenFrameTarget(std::unique_ptr<tk::SdlOffscreenTarget> target);
    std::unique_ptr<tk::SdlOffscreenTarget> target_;
};
