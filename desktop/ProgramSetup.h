#pragma once

#include <string>

struct ProgramOptions;

// Points the engine and the desktop host at what the options name, before the game starts: the
// room's folder as the search path, the save folder as the writable one, and the test-ad settings
// (over those of "desktopHost.plist").
class ProgramSetup {
public:
    // False, with the reason, when the save folder cannot be made or another game holds its lock
    // (then nothing in it is touched).
    static bool apply(const ProgramOptions& options, std::string& error);
};
