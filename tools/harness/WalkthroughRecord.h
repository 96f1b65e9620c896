#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ProgressSnapshot.h"

// What the walkthrough driver recorded in one run: the saved progress after every completed
// command (entry 0: before the first), the script line of each, and, when the run went to its
// end, how many frames and write steps it had.
struct WalkthroughRecord {
    std::vector<ProgressSnapshot> progress;
    std::vector<int> lines;
    bool done = false;
    uint64_t frames = 0;
    uint64_t writeSteps = 0;

    // False (with the reason) for a file the driver did not write.
    static bool read(const std::string& path, WalkthroughRecord& record, std::string& problem);
};
