#pragma once

#include <cstdint>
#include <string>

namespace tk {

// Holds SDL subsystems (SDL_INIT_VIDEO, SDL_INIT_AUDIO, ...) initialised while it lives. SDL counts
// the holders of each subsystem, so several owners in one process may hold the same one.
class SdlSubsystem {
public:
    explicit SdlSubsystem(uint32_t flags);
    ~SdlSubsystem();
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;

    bool isReady() const { return ready_; }
    // SDL's reason when it is not ready.
    const std::string& getError() const { return error_; }

private:
    uint32_t flags_;
    bool ready_ = false;
    std::string error_;
};

}  // namespace tk
