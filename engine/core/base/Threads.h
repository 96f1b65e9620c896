#pragma once

namespace tk {

// Whether this build may start threads. A browser build without shared memory has one thread only:
// whatever would run on another thread runs on the game's own, between or inside frames.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace tk
