#pragma once

#include <string>
#include <vector>

namespace tk {
class SdlRenderer;
}

// Without threads, the atlases are decoded and handed to the renderer while the logo shows, one
// a frame, so that no frame of the title or the play scene waits for a picture.
class AtlasWarmUp {
public:
    // The files, in order; the first waits until `framesFirst` frames have been shown.
    AtlasWarmUp(std::vector<std::string> files, int framesFirst);
    // Called after each pass of the frame loop, drawn or not (an idle frame draws nothing):
    // prepares the next file, if any.
    void afterFrame(tk::SdlRenderer& renderer, bool drawn);
    bool isDone() const { return next_ >= files_.size(); }

private:
    std::vector<std::string> files_;
    size_t next_ = 0;
    int framesToWait_;
};
