/*
 * Holds the process-wide state behind the write hooks: a step to fail, a sync to leave out, an
 * observer of steps and a recorder of file calls. Writers query the first two before acting and
 * report to the others afterwards. The recorder has a mutex because calls may come from several
 * threads; the other hooks have none, so set them while no other thread is writing.
 */
#include "platform/AtomicWriteFaults.h"

#include <mutex>

namespace tk {

namespace {
// A function-local static is built on first use, so the hook also works during the start-up of
// other static objects.
std::optional<AtomicWriteStep>& failingStep() {
    static std::optional<AtomicWriteStep> step;
    return step;
}
std::function<void(AtomicWriteStep)>& observer() {
    static std::function<void(AtomicWriteStep)> o;
    return o;
}
struct Recorder {
    std::mutex mutex;
    std::function<void(const FileCall&)> function;
};
Recorder& recorder() {
    static Recorder r;
    return r;
}
// Counted per thread, so a commit on one thread does not count as nested in another thread's
// commit.
thread_local int commitDepth = 0;
std::optional<SyncSite>& skippedSync() {
    static std::optional<SyncSite> site;
    return site;
}
// syncSiteFromName() finds only what is listed here, so a new SyncSite has to be added too.
constexpr SyncSite kSyncSites[] = {SyncSite::WrittenFile,        SyncSite::SetContents,
                                   SyncSite::SetJournal,         SyncSite::FolderAfterReplace,
                                   SyncSite::FolderAfterRemove,  SyncSite::FolderWithSet,
                                   SyncSite::FolderAfterSetChanges};
}  // namespace

const char* atomicWriteStepName(AtomicWriteStep step) {
    switch (step) {
        case AtomicWriteStep::CreateTemporary:
            return "create temporary file";
        case AtomicWriteStep::WriteData:
            return "write";
        case AtomicWriteStep::SyncData:
            return "fsync";
        case AtomicWriteStep::CloseTemporary:
            return "close";
        case AtomicWriteStep::Rename:
            return "rename";
        case AtomicWriteStep::SyncDirectory:
            return "fsync of the folder";
        case AtomicWriteStep::Remove:
            return "remove";
    }
    return "?";
}

void setAtomicWriteFailure(std::optional<AtomicWriteStep> step) {
    failingStep() = step;
}
std::optional<AtomicWriteStep> atomicWriteFailure() {
    return failingStep();
}

void setAtomicWriteObserver(std::function<void(AtomicWriteStep)> o) {
    observer() = std::move(o);
}

void notifyAtomicWriteObserver(AtomicWriteStep step) {
    if (observer()) observer()(step);
}

void setFileCallRecorder(std::function<void(const FileCall&)> function) {
    const std::lock_guard<std::mutex> lock(recorder().mutex);
    recorder().function = std::move(function);
}

void recordFileCall(FileCall::Kind kind, std::string_view path, std::string_view target,
                    std::string_view bytes) {
    Recorder& r = recorder();
    // The lock stays held while the function runs, which hands calls over one at a time. The
    // function must therefore not record a call or replace the recorder itself, as the mutex is
    // not recursive. It gets views, so it has to copy whatever it keeps.
    const std::lock_guard<std::mutex> lock(r.mutex);
    if (r.function) r.function(FileCall{kind, path, target, bytes});
}

RecordedCommit::RecordedCommit() {
    // Only the step from 0 to 1 reports a beginning, and only the return to 0 an end: a write
    // inside a set's commit takes the depth to 2 and back to 1 silently.
    if (commitDepth++ == 0) recordFileCall(FileCall::Kind::CommitBegin);
}

RecordedCommit::~RecordedCommit() {
    if (--commitDepth == 0) recordFileCall(FileCall::Kind::CommitEnd);
}

const char* syncSiteName(SyncSite site) {
    switch (site) {
        case SyncSite::WrittenFile:
            return "written-file";
        case SyncSite::SetContents:
            return "set-contents";
        case SyncSite::SetJournal:
            return "set-journal";
        case SyncSite::FolderAfterReplace:
            return "folder-after-replace";
        case SyncSite::FolderAfterRemove:
            return "folder-after-remove";
        case SyncSite::FolderWithSet:
            return "folder-with-set";
        case SyncSite::FolderAfterSetChanges:
            return "folder-after-set-changes";
    }
    return "?";
}

bool syncSiteFromName(std::string_view name, SyncSite& site) {
    for (const SyncSite candidate : kSyncSites) {
        // Compares with the names syncSiteName() gives, so both directions share one table of
        // texts. An unknown name leaves `site` untouched.
        if (name == syncSiteName(candidate)) {
            site = candidate;
            return true;
        }
    }
    return false;
}

void setSkippedSync(std::optional<SyncSite> site) {
    skippedSync() = site;
}

bool isSyncSkipped(SyncSite site) {
    // An empty optional equals no site, so by default nothing is skipped.
    return skippedSync() == site;
}

}  // namespace tk
