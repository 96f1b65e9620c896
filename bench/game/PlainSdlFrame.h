#pragma once

#include <SDL.h>

#include <unordered_map>
#include <vector>

#include "render/Renderer.h"

// The triangles of one recorded frame drawn by SDL alone, as a program without the engine would
// draw the same textured quads: its own textures, its vertices already in pixels, one
// SDL_RenderGeometry per run of triangles that share a texture, blending and clip. Fill it by
// replaying a FrameRecorder into it, then draw().
class PlainSdlFrame : public tk::Renderer {
public:
    PlainSdlFrame(SDL_Renderer* renderer, int width, int height);
    ~PlainSdlFrame() override;
    PlainSdlFrame(const PlainSdlFrame&) = delete;
    PlainSdlFrame& operator=(const PlainSdlFrame&) = delete;

    void beginFrame(const tk::Color4B& clearColor) override;
    void drawTriangles(tk::Texture* texture, const tk::Vertex* vertices, int count) override;
    void setBlendMode(tk::BlendMode mode) override { blend_ = mode; }
    void pushClipRect(const tk::Rect& worldRect) override;
    void popClipRect() override;
    void endFrame() override {}

    // Clears and draws the frame.
    void draw() const;
    size_t getBatchCount() const { return batches_.size(); }

private:
    struct Batch {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        bool clipped = false;
        SDL_Rect clip{};
        std::vector<SDL_Vertex> vertices;
    };
    SDL_Texture* textureFor(tk::Texture* texture);

    SDL_Renderer* renderer_;
    int width_;
    int height_;
    tk::Color4B clearColor_;
    tk::BlendMode blend_ = tk::BlendMode::Alpha;
    std::vector<SDL_Rect> clips_;
    std::vector<Batch> batches_;
    std::unordered_map<tk::Texture*, SDL_Texture*> textures_;
};
