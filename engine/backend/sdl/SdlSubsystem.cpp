/*
 * Starts SDL subsystems on construction and quits them on destruction, only if starting succeeded.
 */
#include "sdl/SdlSubsystem.h"

#include <SDL.h>

namespace tk {

SdlSubsystem::SdlSubsystem(uint32_t flags) : flags_(flags) {
    ready_ = SDL_InitSubSystem(flags) == 0;
    if (!ready_) error_ = SDL_GetError();
}

SdlSubsystem::~SdlSubsystem() {
    if (ready_) SDL_QuitSubSystem(flags_);
}

}  // namespace tk
