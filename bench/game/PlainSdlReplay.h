#pragma once

#include <map>
#include <vector>

#include "FrameRecorder.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

// What a plain SDL program needs to draw a recorded frame: the same textures, uploaded once, and the
// same quads in pixels, in runs of one texture, blending and clip each; then each frame is a clear and
// one SDL_RenderGeometry per run, on an SDL renderer of its own (not owned) of the same kind and size.
class PlainSdlReplay {
public:
    // Design points go to pixels as the engine's renderer puts them: scaled, moved by the origin
    // (from the bottom-left corner), y downwards.
    PlainSdlReplay(const FrameRecorder& frame, SDL_Renderer* renderer, int height, float scale, float originX,
                   float originBottom);
    ~PlainSdlReplay();
    PlainSdlReplay(const PlainSdlReplay&) = delete;
    PlainSdlReplay& operator=(const PlainSdlReplay&) = delete;

    bool ready() const { return renderer_ != nullptr; }
    // Draws the frame and reads one pixel back, so that a GL renderer has really drawn it.
    void drawFrame();
    size_t runCount() const { return runs_.size(); }

private:
    struct Run {
        SDL_Texture* texture = nullptr;
        int blend = 0;
        bool clipped = false;
        int clip[4] = {0, 0, 0, 0};
        std::vector<SDL_Vertex> vertices;
    };

    SDL_Renderer* renderer_ = nullptr;
    std::map<const void*, SDL_Texture*> textures_;
    std::vector<Run> runs_;
    unsigned char clear_[4] = {0, 0, 0, 255};
};
