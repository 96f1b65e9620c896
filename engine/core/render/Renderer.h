#pragma once

#include <cstdint>

#include "base/Types.h"

namespace tk {

class Texture;

// One corner of a drawn triangle, in screen points (design units after the view's fit).
struct Vertex {
    Vec2 position;
    Vec2 texCoord;  // 0..1 over the whole texture, (0, 0) at its top-left texel; ignored untextured
    Color4B color;  // multiplied with the texel; alpha carries the node's displayed opacity
};

// A rectangle of a texture's pixels, x and y from its top-left texel.
struct TexelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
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
    // A renderer that keeps its own copy of a texture's pixels (a GPU texture, SDL's) takes them
    // in bands as they are decoded, outside a frame, so that no whole decoded copy exists beside
    // its own: createTexture makes the empty copy, of the texture's size, in the texture's renderer
    // slot; updateTexture fills a rectangle of it from rows of 8-bit RGBA `pitch` bytes apart. One
    // that keeps no copy returns false from createTexture: the texture then keeps its pixels.
    virtual bool createTexture(Texture& texture) { return false; }
    // False when the copy is not this renderer's or cannot be filled: no more bands come then.
    virtual bool updateTexture(Texture& texture, const TexelRect& rect, const uint8_t* rgba, int pitch) {
        return false;
    }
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
