/*
 * Stores a frame as a list of commands plus one shared vertex array, and plays the list back in
 * its original order on another renderer. Blend, clip and z-order changes are commands too,
 * because each one affects the draws that follow it. A frame can be replayed only between its
 * endFrame and the next beginFrame, and as often as wanted, since replaying changes nothing here.
 */
#include "FrameRecorder.h"

using tk::BlendMode;
using tk::Color4B;
using tk::Rect;
using tk::Renderer;
using tk::Texture;
using tk::Vertex;

void FrameRecorder::beginFrame(const Color4B& clearColor) {
    clearColor_ = clearColor;
    // Clearing the commands also drops their texture references, so a texture held only by the
    // last frame is freed here.
    commands_.clear();
    vertices_.clear();
    complete_ = false;
}

bool FrameRecorder::createTexture(Texture& texture) {
    // Without a renderer to keep the pixels the answer is false, and nothing is stored.
    return keepsPixels_ && keepsPixels_->createTexture(texture);
}

bool FrameRecorder::updateTexture(Texture& texture, const tk::TexelRect& rect, const uint8_t* rgba, int pitch) {
    return keepsPixels_ && keepsPixels_->updateTexture(texture, rect, rgba, pitch);
}

void FrameRecorder::drawTriangles(Texture* texture, const Vertex* vertices, int count) {
    if (count <= 0) return;
    Command command;
    command.kind = Kind::Triangles;
    command.texture = texture;
    // An index rather than a pointer, because the array may move as it grows. After draws of 6 and
    // 3 vertices the second command has first 6 and count 3.
    command.first = vertices_.size();
    command.count = count;
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    commands_.push_back(std::move(command));
}

void FrameRecorder::setBlendMode(BlendMode mode) {
    Command command;
    command.kind = Kind::Blend;
    command.blend = mode;
    commands_.push_back(std::move(command));
}

void FrameRecorder::pushClipRect(const Rect& worldRect) {
    Command command;
    command.kind = Kind::PushClip;
    command.clip = worldRect;
    commands_.push_back(std::move(command));
}

void FrameRecorder::popClipRect() {
    Command command;
    command.kind = Kind::PopClip;
    commands_.push_back(std::move(command));
}

void FrameRecorder::setGlobalZOrder(float globalZOrder) {
    Command command;
    command.kind = Kind::GlobalZ;
    command.globalZ = globalZOrder;
    commands_.push_back(std::move(command));
}

void FrameRecorder::endFrame() {
    complete_ = true;
}

bool FrameRecorder::replay(Renderer& renderer) const {
    // A frame still being recorded is refused before the target renderer is touched.
    if (!complete_) return false;
    renderer.beginFrame(clearColor_);
    for (const Command& command : commands_) {
        switch (command.kind) {
            case Kind::Triangles:
                renderer.drawTriangles(command.texture.get(), vertices_.data() + command.first,
                                       command.count);
                break;
            case Kind::Blend:
                renderer.setBlendMode(command.blend);
                break;
            case Kind::PushClip:
                renderer.pushClipRect(command.clip);
                break;
            case Kind::PopClip:
                renderer.popClipRect();
                break;
            case Kind::GlobalZ:
                renderer.setGlobalZOrder(command.globalZ);
                break;
        }
    }
    renderer.endFrame();
    return true;
}

size_t FrameRecorder::getTriangleCount() const {
    return vertices_.size() / 3;
}
