#pragma once

#include <functional>

// The desktop host's share of every frame, on the game's thread: the call-backs it posted (a host
// answers later, never from inside the call that asked), the test video's clock, and the overlay of
// test ads and dialogs above the running scene. It registers itself with the director's scheduler
// whenever something is posted or shown, or the scene changes, and leaves it again once nothing is
// left to do, so that a still screen is not drawn again.
class DesktopHostLoop {
public:
    static void post(std::function<void()> task);
    // Runs the tasks posted so far; the ones they post wait for the next frame.
    static void runPosted();
    static size_t getPostedCount();
    // Registers the frame update with the director's scheduler if it is not registered.
    static void attach();
    // What each frame does: posted tasks, then the test video's clock, then the overlay.
    static void update(float dt);
    // Drops the posted tasks (tests).
    static void reset();
};
