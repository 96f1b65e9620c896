#pragma once

// The child process of the start-up benchmark: `game_bench --first-frame software|accelerated
// SAVE_FOLDER` starts the game on the bench room, draws its first frame offscreen and ends the
// process at once (exit status 0 when the frame was drawn).
class FirstFrameChild {
public:
    static constexpr const char* kOption = "--first-frame";
    [[noreturn]] static void run(const char* kind, const char* saveFolder);
};
