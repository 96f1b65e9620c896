#pragma once

#include <string>

namespace tk {

// One game per save folder: an exclusive lock (flock) on the file ".lock" in the folder, held
// until the process ends. The kernel drops the lock when the process dies, however it dies, so a
// killed game never blocks the next start.
class SaveFolderLock {
public:
    static constexpr const char* kFileName = ".lock";

    enum class Result { Taken, HeldByAnother, Failed };

    // Takes the lock of the folder for the rest of the process; the folder must exist. Taking the
    // lock of the folder already held does nothing; taking another folder's lock drops the first.
    // `reason` says why not.
    static Result take(const std::string& folder, std::string& reason);
    // Whether a process holds the folder's lock (asked without taking it for long).
    static bool isHeld(const std::string& folder);
    // Drops the lock this process holds, for tests that start the game again in one process.
    static void release();
};

}  // namespace tk
