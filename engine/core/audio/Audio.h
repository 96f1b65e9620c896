#pragma once

#include <memory>

#include "audio/AudioBackend.h"

namespace tk {

// The process-wide sound system. A program installs its backend once at start (the desktop build a
// real one, headless runs SilentAudio, tests RecordingAudio); until then, and after
// setBackend(nullptr), calls go to a NullAudio and nothing plays.
class Audio {
public:
    Audio() = delete;

    // Never null.
    static AudioBackend* getInstance();
    // Replaces (and destroys) the installed backend.
    static void setBackend(std::unique_ptr<AudioBackend> backend);
};

}  // namespace tk
