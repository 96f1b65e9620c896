#pragma once

#include <vector>

#include "render/Renderer.h"

namespace tk {

// Collects a frame's drawing and hands it to the real renderer ordered by global z-order: commands
// of a higher global z-order after all of a lower one, in the order they were issued otherwise.
// Clip rectangles travel with the z-order they were pushed at, so a node raised above its clipping
// ancestor is not clipped by it.
class RenderQueue : public Renderer {
public:
    void beginFrame(const Color4B& clearColor) override;
    void drawTriangles(Texture* texture, const Vertex* vertices, int count) override;
    void pushClipRect(const Rect& worldRect) override;
    void popClipRect() override;
    void endFrame() override {}
    void setGlobalZOrder(float globalZOrder) override { globalZOrder_ = globalZOrder; }
    void setBlendMode(BlendMode mode) override { blend_ = mode; }

    // Replays the collected frame into target (beginFrame ... endFrame) and empties the queue.
    void flush(Renderer& target);

private:
    enum class Kind { Triangles, PushClip, PopClip };
    struct Command {
        Kind kind;
        float globalZOrder;
        Texture* texture;
        size_t firstVertex;
        int vertexCount;
        Rect clip;
        BlendMode blend;
    };

    Color4B clearColor_;
    float globalZOrder_ = 0.f;
    BlendMode blend_ = BlendMode::Alpha;
    bool mixedOrders_ = false;
    std::vector<Command> commands_;
    std::vector<Vertex> vertices_;
    std::vector<size_t> order_;
};

}  // namespace tk
