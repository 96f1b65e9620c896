#pragma once

#include <functional>
#include <optional>

namespace tk {

// Test hooks of AtomicFileWriter, process-wide. Not for game code.

// The steps of one atomic write, in the order they run.
enum class AtomicWriteStep {
    CreateTemporary,  // create ".NAME.tmp-XXXXXX" beside the target
    WriteData,        // write the bytes into it
    SyncData,         // fsync it
    CloseTemporary,   // close it
    Rename,           // rename it over the target
    SyncDirectory,    // fsync the folder, so that the rename itself is durable
    Remove,           // remove a file that a set of files (AtomicFileSet) drops
};

const char* atomicWriteStepName(AtomicWriteStep step);

// Makes every atomic write fail at `step` as if the system call had failed (WriteData fails after
// half of the bytes are written). std::nullopt restores normal writes.
void setAtomicWriteFailure(std::optional<AtomicWriteStep> step);
std::optional<AtomicWriteStep> atomicWriteFailure();

// Called as each step completes; for WriteData, when half of the bytes are written. A test can
// stop the process there. An empty function removes the observer.
void setAtomicWriteObserver(std::function<void(AtomicWriteStep)> observer);
void notifyAtomicWriteObserver(AtomicWriteStep step);

}  // namespace tk
