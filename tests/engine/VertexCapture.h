/*
 * Records each draw call with the blend mode and clip depth in force at that moment, so that
 * output can be checked without a screen. Blend and clip calls change state that the next
 * drawTriangles() reads, while the event list keeps draws and clip changes in the order they came.
 */
#pragma once

#include <string>
#include <vector>

#include "render/Renderer.h"

// A renderer that keeps what it was asked to draw, for tests to look at.
class VertexCapture : public tk::Renderer {
public:
    struct Draw {
        tk::Texture* texture;
        std::vector<tk::Vertex> vertices;
        tk::BlendMode blend;
        size_t clipDepth;
    };

    // Clearing at the start rather than in endFrame() leaves a finished frame readable until the
    // next one begins.
    void beginFrame(const tk::Color4B&) override { clear(); }
    void drawTriangles(tk::Texture* texture, const tk::Vertex* vertices, int count) override {
        // The vertices are copied, so the caller may reuse its array; the texture is kept only as
        // a pointer.
        draws.push_back({texture, std::vector<tk::Vertex>(vertices, vertices + count), blend, clips.size()});
        events.push_back("draw");
    }
    void setBlendMode(tk::BlendMode mode) override { blend = mode; }
    void pushClipRect(const tk::Rect& r) override {
        clips.push_back(r);
        // The casts drop fractions, so an x of 10.7 is recorded as 10.
        events.push_back("push " + std::to_string(static_cast<int>(r.origin.x)) + " " +
                         std::to_string(static_cast<int>(r.origin.y)) + " " +
                         std::to_string(static_cast<int>(r.size.width)) + " " +
                         std::to_string(static_cast<int>(r.size.height)));
    }
    void popClipRect() override {
        // Each pop needs an open clip, since pop_back() on an empty vector is undefined.
        clips.pop_back();
        events.push_back("pop");
    }
    void endFrame() override {}

    void clear() {
        draws.clear();
        events.clear();
    }
    // All vertices of all draws, in order.
    std::vector<tk::Vertex> vertices() const {
        std::vector<tk::Vertex> all;
        for (const Draw& d : draws) all.insert(all.end(), d.vertices.begin(), d.vertices.end());
        return all;
    }

    std::vector<Draw> draws;
    std::vector<std::string> events;
    std::vector<tk::Rect> clips;
    tk::BlendMode blend = tk::BlendMode::Alpha;
};
