#pragma once

#include <vector>

#include "base/Ref.h"
#include "render/Renderer.h"
#include "render/Texture.h"

// A renderer that keeps the commands of the frame drawn last instead of drawing them, and hands
// them to another renderer on demand. Headless play draws through it, so that only the frames
// someone looks at (a shot, the game's screen capture) are turned into pixels. The textures of the
// kept frame stay alive until the next frame begins. Decoded pixels go straight to the renderer it
// replays into, when it is given one that outlives it, band by band as a window's renderer takes them.
class FrameRecorder : public tk::Renderer {
public:
    explicit FrameRecorder(tk::Renderer* keepsPixels = nullptr) : keepsPixels_(keepsPixels) {}

    void beginFrame(const tk::Color4B& clearColor) override;
    void drawTriangles(tk::Texture* texture, const tk::Vertex* vertices, int count) override;
    void setBlendMode(tk::BlendMode mode) override;
    void pushClipRect(const tk::Rect& worldRect) override;
    void popClipRect() override;
    void endFrame() override;
    void setGlobalZOrder(float globalZOrder) override;
    bool createTexture(tk::Texture& texture) override;
    bool updateTexture(tk::Texture& texture, const tk::TexelRect& rect, const uint8_t* rgba, int pitch) override;

    // Draws the kept frame into `renderer`, from beginFrame to endFrame. False when no frame has
    // been completed yet.
    bool replay(tk::Renderer& renderer) const;
    // Triangles (not vertices) in the kept frame.
    size_t getTriangleCount() const;
    size_t getCommandCount() const { return commands_.size(); }

private:
    enum class Kind { Triangles, Blend, PushClip, PopClip, GlobalZ };
    struct Command {
        Kind kind = Kind::Triangles;
        tk::RefPtr<tk::Texture> texture;
        size_t first = 0;  // into vertices_
        int count = 0;
        tk::BlendMode blend = tk::BlendMode::Alpha;
        tk::Rect clip;
        float globalZ = 0.f;
    };

    tk::Renderer* keepsPixels_;
    tk::Color4B clearColor_;
    std::vector<Command> commands_;
    std::vector<tk::Vertex> vertices_;
    bool complete_ = false;
};
