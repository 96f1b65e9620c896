#pragma once

#include <optional>
#include <string>

// Groups the saves of one player action, so that the save files it changes are replaced together:
// a process killed at any moment leaves the progress of before the action or of after it, never a
// mix (a flag set but the item it gave missing). While one is open, SaveFile stages its writes and
// removals; the outermost one commits them all when it ends (tk::AtomicFileSet). Transactions nest.
// Everything runs on the game's thread.
class SaveTransaction {
public:
    SaveTransaction();
    ~SaveTransaction();
    SaveTransaction(const SaveTransaction&) = delete;
    SaveTransaction& operator=(const SaveTransaction&) = delete;

    static bool isOpen();

    // For SaveFile. `doneLine` is logged once the write has landed.
    static void stageWrite(const std::string& fileName, std::string bytes, std::string doneLine);
    static void stageRemoval(const std::string& fileName);
    // Whether the file will exist after the commit; nullopt when nothing is staged for it.
    static std::optional<bool> stagedExistence(const std::string& fileName);

private:
    static void commit();
};
