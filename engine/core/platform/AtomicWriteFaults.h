#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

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

// The fsyncs of the atomic writes, each of which a power cut needs. A test can leave one out to
// show that a checker notices.
enum class SyncSite {
    WrittenFile,            // the data of a file written alone
    SetContents,            // the new contents of a set of files
    SetJournal,             // the journal of a set
    FolderAfterReplace,     // the folder after a file written alone is renamed into place
    FolderAfterRemove,      // the folder after a file removed alone
    FolderWithSet,          // the folder with a set's new files and its journal named, with their fsyncs
    FolderAfterSetChanges,  // the folder after the renames and removals of a set
};
const char* syncSiteName(SyncSite site);
bool syncSiteFromName(std::string_view name, SyncSite& site);
void setSkippedSync(std::optional<SyncSite> site);
bool isSyncSkipped(SyncSite site);

// The file-system calls of the atomic writes as they are made, for a checker of what a power cut
// can leave behind. Paths are full paths; a commit (one AtomicFileSet::commit, or one
// AtomicFileWriter::write outside a set) is bracketed by CommitBegin and CommitEnd. Calls from
// several threads are handed on one at a time.
struct FileCall {
    enum class Kind { CommitBegin, CommitEnd, Create, Write, SyncFile, Rename, Remove, SyncFolder };
    Kind kind = Kind::Create;
    std::string_view path;    // the file, or the folder of SyncFolder
    std::string_view target;  // Rename: the new name
    std::string_view bytes;   // Write: the bytes appended
};
void setFileCallRecorder(std::function<void(const FileCall&)> recorder);
void recordFileCall(FileCall::Kind kind, std::string_view path = {}, std::string_view target = {},
                    std::string_view bytes = {});

// Brackets a commit; commits inside a commit belong to the outer one.
class RecordedCommit {
public:
    RecordedCommit();
    ~RecordedCommit();
    RecordedCommit(const RecordedCommit&) = delete;
    RecordedCommit& operator=(const RecordedCommit&) = delete;
};

}  // namespace tk
