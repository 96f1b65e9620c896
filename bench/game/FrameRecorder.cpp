/*
 * Copies the draw calls of one frame into a list, each with the blend mode and clip in force at
 * that moment.
 */
#include "FrameRecorder.h"

#include <algorithm>

void FrameRecorder::beginFrame(const tk::Color4B& clearColor) {
    draws_.clear();
    clips_.clear();
    blend_ = tk::BlendMode::Alpha;
    clearColor_ = clearColor;
}

void FrameRecorder::drawTriangles(tk::Texture* texture, const tk::Vertex* vertices, int count) {
    if (!vertices || count < 3) return;
    Draw draw{texture, blend_, !clips_.empty(), clips_.empty() ? tk::Rect() : clips_.back(), {}};
    // Vertices beyond the last whole triangle are dropped: 8 become 6.
    draw.vertices.assign(vertices, vertices + (count - count % 3));
    draws_.push_back(std::move(draw));
}

void FrameRecorder::pushClipRect(const tk::Rect& worldRect) {
    if (clips_.empty()) {
        clips_.push_back(worldRect);
        return;
    }
    const tk::Rect& below = clips_.back();
    // Each entry is already cut by the one below, so back() is the whole clip and a pop restores
    // the outer one. Rectangles apart get size 0: 0 to 100 against 150 to 200 gives max(0, 100 -
    // 150).
    const float left = std::max(below.getMinX(), worldRect.getMinX());
    const float bottom = std::max(below.getMinY(), worldRect.getMinY());
    const float right = std::min(below.getMaxX(), worldRect.getMaxX());
    const float top = std::min(below.getMaxY(), worldRect.getMaxY());
    clips_.emplace_back(left, bottom, std::max(0.f, right - left), std::max(0.f, top - bottom));
}

void FrameRecorder::popClipRect() {
    if (!clips_.empty()) clips_.pop_back();
}
