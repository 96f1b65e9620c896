#pragma once

#include <string>

class RoomSession;

// Checks of a save folder shared by the harnesses.
class SaveCheck {
public:
    // What a folder should not hold once the game has started on it: temporary files of an
    // interrupted write, a commit journal, files the game kept aside as damaged. "" when clean.
    static std::string leftovers(const std::string& folder);

    // Whether the progress in memory may rightly differ from the saves: outside the play scene (the
    // title before "CONTINUE", the review layer after the escape, which empties memory and keeps
    // the files) and while a scene transition runs.
    static bool memoryMayDifferFromSaves(const RoomSession& session);
};
