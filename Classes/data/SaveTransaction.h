#pragma once

#include <optional>
#include <string>

#include "platform/CommitQueue.h"

// Groups the saves of one player action, so that the save files it changes are replaced together:
// a process killed at any moment leaves the progress of before the action or of after it, never a
// mix (a flag set but the item it gave missing). While one is open, SaveFile stages its writes and
// removals; the outermost one hands them all to the engine's writer when it ends, which commits them
// together (tk::CommitQueue over tk::AtomicFileSet), in order with every other save, off the game's
// thread when the program runs it in the background. Transactions nest. Everything here runs on the
// game's thread.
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

    // A change set outside any transaction (one file's write or removal), in order with the others.
    static void submit(tk::CommitQueue::Changes changes, tk::CommitQueue::Done done);
    // Waits until every save handed over is on the disk and reported; before the files are read.
    static void waitUntilWritten();

private:
    static void commit();
};
