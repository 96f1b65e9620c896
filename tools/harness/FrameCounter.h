#pragma once

#include <functional>

#include "render/Renderer.h"

// A renderer that draws nothing and tells whoever asks that a frame was drawn.
class FrameCounter : public tk::NullRenderer {
public:
    explicit FrameCounter(std::function<void()> onFrame) : onFrame_(std::move(onFrame)) {}
    void endFrame() override {
        if (onFrame_) onFrame_();
    }

private:
    std::function<void()> onFrame_;
};
