#pragma once

#include <string>

// Where a headless run draws its frames when pictures of them are wanted: it takes over the
// director's drawing and screen capture whenever a game starts, and writes the frame drawn last.
class FrameTarget {
public:
    virtual ~FrameTarget() = default;
    // Called after every start of the game, once the director is fresh.
    virtual void attach() = 0;
    // Writes the frame drawn last as a PNG file; false when it cannot.
    virtual bool savePng(const std::string& path) = 0;
};
