#pragma once

#include <vector>

#include "render/Renderer.h"

namespace tk {
class Texture;
}

// A renderer that keeps what one frame draws, in order: the triangles of each texture, the blending
// and the clip rectangle in force. A plain SDL program can then draw the same quads.
class FrameRecorder : public tk::Renderer {
public:
    struct Draw {
        tk::Texture* texture = nullptr;  // alive while the recorded scene is
        tk::BlendMode blend = tk::BlendMode::Alpha;
        bool clipped = false;
        tk::Rect clip;  // world units, when clipped
        std::vector<tk::Vertex> vertices;
    };

    void beginFrame(const tk::Color4B& clearColor) override;
    void drawTriangles(tk::Texture* texture, const tk::Vertex* vertices, int count) override;
    void setBlendMode(tk::BlendMode mode) override { blend_ = mode; }
    void pushClipRect(const tk::Rect& worldRect) override;
    void popClipRect() override;
    void endFrame() override {}

    const std::vector<Draw>& draws() const { return draws_; }
    const tk::Color4B& clearColor() const { return clearColor_; }

private:
    std::vector<Draw> draws_;
    std::vector<tk::Rect> clips_;
    tk::BlendMode blend_ = tk::BlendMode::Alpha;
    tk::Color4B clearColor_;
};
