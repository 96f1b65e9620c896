#pragma once

#include <ostream>

class FrameTarget;
struct ProgramOptions;

// `tamarku --headless`: the game on the virtual clock, playing the options' script (or only its
// start when there is none), then writing the final state when asked.
class HeadlessPlay {
public:
    // The program's exit code: 0 the script passed, 1 a command of it failed, 2 the script or a
    // file the options name cannot be used. `frames` draws the frames when shots are wanted (may be
    // null). Failures and notes go to `err`.
    static int run(const ProgramOptions& options, FrameTarget* frames, std::ostream& err);
};
