/*
 * Records a frame's draw and clip calls as commands, each stamped with the z-order and blend mode
 * in force when it was issued, and replays them later on another renderer. Vertices are copied
 * into one shared array that the commands index into. The target sees nothing until flush(), which
 * walks a sorted list of indexes and then empties the queue.
 */
#include "render/RenderQueue.h"

#include <algorithm>
#include <numeric>

namespace tk {

void RenderQueue::beginFrame(const Color4B& clearColor) {
    clearColor_ = clearColor;
    globalZOrder_ = 0.f;
    blend_ = BlendMode::Alpha;
    mixedOrders_ = false;
    commands_.clear();
    vertices_.clear();
}

void RenderQueue::drawTriangles(Texture* texture, const Vertex* vertices, int count) {
    if (!vertices || count <= 0) return;
    // Drops a trailing partial triangle: 7 vertices become 6.
    count -= count % 3;
    // Looking at the last command is enough: if no neighbours differ, all orders are equal and
    // flush() skips the sort.
    if (!commands_.empty() && commands_.back().globalZOrder != globalZOrder_) mixedOrders_ = true;
    // Keeps an index, not a pointer, since the insert below may reallocate the array. The texture
    // is a bare pointer and must live until flush().
    commands_.push_back(
        {Kind::Triangles, globalZOrder_, texture, vertices_.size(), count, Rect::ZERO, blend_});
    vertices_.insert(vertices_.end(), vertices, vertices + count);
}

void RenderQueue::pushClipRect(const Rect& worldRect) {
    if (!commands_.empty() && commands_.back().globalZOrder != globalZOrder_) mixedOrders_ = true;
    commands_.push_back({Kind::PushClip, globalZOrder_, nullptr, 0, 0, worldRect, blend_});
}

void RenderQueue::popClipRect() {
    if (!commands_.empty() && commands_.back().globalZOrder != globalZOrder_) mixedOrders_ = true;
    commands_.push_back({Kind::PopClip, globalZOrder_, nullptr, 0, 0, Rect::ZERO, blend_});
}

void RenderQueue::flush(Renderer& target) {
    order_.resize(commands_.size());
    std::iota(order_.begin(), order_.end(), size_t{0});
    if (mixedOrders_) {
        // Must be stable: within one z-order, only the issue order keeps triangles between their
        // push and pop.
        std::stable_sort(order_.begin(), order_.end(), [this](size_t a, size_t b) {
            return commands_[a].globalZOrder < commands_[b].globalZOrder;
        });
    }
    target.beginFrame(clearColor_);
    int openClips = 0;
    BlendMode blend = BlendMode::Alpha;
    for (size_t index : order_) {
        const Command& command = commands_[index];
        switch (command.kind) {
            case Kind::Triangles:
                if (command.blend != blend) target.setBlendMode(blend = command.blend);
                target.drawTriangles(command.texture, vertices_.data() + command.firstVertex,
                                     command.vertexCount);
                break;
            case Kind::PushClip:
                target.pushClipRect(command.clip);
                ++openClips;
                break;
            case Kind::PopClip:
                // A pop without its push (issued at another z-order) is dropped.
                if (openClips > 0) {
                    target.popClipRect();
                    --openClips;
                }
                break;
        }
    }
    // Closes pushes left open, as when a push at order 1 has its pop at order 0, replayed first
    // and dropped.
    for (; openClips > 0; --openClips) target.popClipRect();
    if (blend != BlendMode::Alpha) target.setBlendMode(BlendMode::Alpha);
    target.endFrame();
    commands_.clear();
    vertices_.clear();
}

}  // namespace tk
