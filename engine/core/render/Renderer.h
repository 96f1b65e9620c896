#pragma once

#include "base/Types.h"

namespace tk {

class Texture;

// One corner of a drawn triangle, in screen points (design units after the view's fit).
struct Vertex {
    Vec2 position;
    Vec2 texCoord;  // 0..1 over the whole texture, (0, 0) at its top-left texel; ignored untextured
    Color4B color;  // multiplied with the texel; alpha carries the node's displayed opacity
};

// How drawn triangles combine with what is below them.
enum class BlendMode {
    Alpha,     // covers by the texel's alpha times the vertex alpha
    Additive,  // adds its light, weighted by alpha (glows, sparks)
};

// What the scene graph draws into. The core emits triangles and clip rectangles in world
// coordinates; a backend turns them into pixels (or, headless, into nothing).
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame(const Color4B& clearColor) = 0;
    // `texture` may be null for a flat-coloured shape. `count` is a multiple of 3.
    virtual void drawTriangles(Texture* texture, const Vertex* vertices, int count) = 0;
    // Applies to the triangles drawn after it. A node that changes it sets Alpha back when done.
    virtual void setBlendMode(BlendMode mode) {}
    // Clip rectangles nest: each one is intersected with the one below it.
    virtual void pushClipRect(const Rect& worldRect) = 0;
    virtual void popClipRect() = 0;
    virtual void endFrame() = 0;
    // The global z-order of the node whose commands follow. The director draws through a queue
    // that orders commands by it; a renderer that draws in call order may ignore it.
    virtual void setGlobalZOrder(float globalZOrder) {}
    // Whether it reads the textures' pixels; one that does not spares the game decoding them.
    virtual bool needsPixels() const { return true; }
    // Takes the texture's pixels ahead of its first draw, outside a frame; one that keeps its own
    // copy lets the decoded one go. Nothing by default.
    virtual void prepareTexture(Texture& texture) {}
};

// Draws nothing. Used by headless runs that take no screenshots.
class NullRenderer : public Renderer {
public:
    void beginFrame(const Color4B&) override {}
    void drawTriangles(Texture*, const Vertex*, int) override {}
    void pushClipRect(const Rect&) override {}
    void popClipRect() override {}
    void endFrame() override {}
    bool needsPixels() const override { return false; }
};

}  // namespace tk
