/*
 * Writes a file by filling a temporary beside it, flushing that and renaming it over the target.
 * write() runs the whole sequence through writeTemporary(), replace() and a folder sync, while the
 * other public steps let a caller delay the syncs and share them among several files. The steps
 * report failure through a false result plus `reason`, whose system text comes from errno, so
 * errno has to survive from the failing call to the message. As steps succeed they tell the
 * recorder and observer hooks, and an injected fault takes the same error path as a real one.
 */
#include "platform/AtomicFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <thread>

#include "base/Threads.h"
#include "platform/AtomicWriteFaults.h"

namespace tk {

namespace {

constexpr std::string_view kTemporaryMarker = ".tmp-";
constexpr size_t kSuffixLength = 6;
constexpr char kSuffixAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string randomSuffix() {
    // One engine per thread needs no lock; the process id goes into the upper 32 bits of the seed.
    thread_local std::mt19937_64 engine{std::random_device{}() ^ (static_cast<uint64_t>(::getpid()) << 32)};
    // The bounds are inclusive. The array holds 62 characters and a terminating NUL, so sizeof is
    // 63 and the highest index is 61, the '9'.
    std::uniform_int_distribution<size_t> pick(0, sizeof kSuffixAlphabet - 2);
    std::string suffix(kSuffixLength, 'X');
    for (char& c : suffix) c = kSuffixAlphabet[pick(engine)];
    return suffix;
}

bool injected(AtomicWriteStep step) {
    if (atomicWriteFailure() != step) return false;
    // Callers build their message from errno, so an injected failure has to set it just as a
    // failed system call would.
    errno = EIO;
    return true;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // write() may accept fewer bytes than asked, so the loop drops what was taken and offers
        // the rest. An interrupted call is repeated with the same bytes.
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool syncFd(int fd) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

bool syncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = syncFd(fd);
    // close() may overwrite errno, and callers still need the value left by a failed fsync.
    const int savedErrno = errno;
    ::close(fd);
    errno = savedErrno;
    return synced;
}

// Splits a path into its folder and its file name.
bool splitPath(const std::string& path, std::string& dir, std::string& name, std::string& reason) {
    const size_t slash = path.rfind('/');
    // "a/b.txt" gives "a" and "b.txt", "b.txt" gives "." and "b.txt", and "/b.txt" gives "/" and
    // "b.txt". A path ending in '/' leaves an empty name and is refused below.
    dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") {
        reason = "no file name in the path";
        return false;
    }
    return true;
}

}  // namespace

bool AtomicFileWriter::write(const std::string& path, std::string_view bytes, std::string& reason) {
    // Held for the whole function, so that every return, early failures included, closes the
    // recorded commit.
    const RecordedCommit commit;
    std::string dir;
    std::string name;
    if (!splitPath(path, dir, name, reason)) return false;
    std::string temporary;
    if (!writeTemporary(path, bytes, temporary, reason, !isSyncSkipped(SyncSite::WrittenFile))) return false;
    // replace() leaves the temporary file where it is on failure, so it is removed here.
    if (!replace(temporary, path, reason)) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The new content is in place; a failure here means only that it may not survive a power cut.
    if (!isSyncSkipped(SyncSite::FolderAfterReplace) && !syncFolder(dir, reason)) {
        reason += " (the new content is in place)";
        return false;
    }
    return true;
}

bool AtomicFileWriter::writeTemporary(const std::string& path, std::string_view bytes, std::string& temporary,
                                      std::string& reason, bool sync) {
    std::string dir;
    std::string name;
    if (!splitPath(path, dir, name, reason)) return false;

    int fd = -1;
    if (!injected(AtomicWriteStep::CreateTemporary)) {
        // Only a name collision is worth another try with a new suffix; any other error ends the
        // loop at once. O_EXCL makes open() fail on an existing name instead of reusing that file.
        // With an injected failure the loop is skipped, and fd is still -1 for the check below.
        for (int attempt = 0; attempt < 16; ++attempt) {
            temporary = dir + "/." + name + std::string(kTemporaryMarker) + randomSuffix();
            fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0 || errno != EEXIST) break;
        }
    }
    if (fd < 0) {
        reason = std::string(atomicWriteStepName(AtomicWriteStep::CreateTemporary)) + " in " + dir +
                 " failed: " + std::strerror(errno);
        return false;
    }
    recordFileCall(FileCall::Kind::Create, temporary);
    notifyAtomicWriteObserver(AtomicWriteStep::CreateTemporary);

    // The new file keeps the permissions of the one it replaces.
    struct stat old {};
    // With no regular file at the path there is nothing to copy, and the temporary keeps the mode
    // open() gave it: 0666 less the umask.
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

    // Follows the step under way, so that the one failure branch at the end can name it.
    AtomicWriteStep failed = AtomicWriteStep::WriteData;
    // Two writes give the hooks a point where the file is incomplete: 5 bytes go out as 2 and then
    // 3. Empty content passes through both halves without a system call.
    const size_t half = bytes.size() / 2;
    bool ok = writeAll(fd, bytes.substr(0, half));
    if (ok) {
        recordFileCall(FileCall::Kind::Write, temporary, {}, bytes.substr(0, half));
        notifyAtomicWriteObserver(AtomicWriteStep::WriteData);
        ok = !injected(AtomicWriteStep::WriteData) && writeAll(fd, bytes.substr(half));
        if (ok) recordFileCall(FileCall::Kind::Write, temporary, {}, bytes.substr(half));
    }
    // With `sync` false the data is not yet durable, and the caller has to sync the file itself,
    // for instance through syncFiles().
    if (ok && sync) {
        failed = AtomicWriteStep::SyncData;
        ok = !injected(failed) && syncFd(fd);
        if (ok) recordFileCall(FileCall::Kind::SyncFile, temporary);
        if (ok) notifyAtomicWriteObserver(failed);
    }
    // Saved before the cleanup below, whose close() and unlink() may change errno.
    int savedErrno = errno;
    if (ok) {
        failed = AtomicWriteStep::CloseTemporary;
        // The real close() comes first, so an injected failure does not leak the descriptor.
        // Setting fd to -1 then keeps the failure branch from closing the same number again, which
        // might by then belong to another thread's file.
        ok = ::close(fd) == 0 && !injected(failed);
        savedErrno = errno;
        fd = -1;
        if (ok) notifyAtomicWriteObserver(failed);
    }
    if (!ok) {
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        reason = std::string(atomicWriteStepName(failed)) + " of " + temporary +
                 " failed: " + std::strerror(savedErrno);
        return false;
    }
    return true;
}

bool AtomicFileWriter::syncFiles(const std::vector<std::string>& paths, std::string& reason,
                                 const std::string& folder) {
    // Injected failures are settled here, before any thread starts, so nothing is synced in that
    // case. A folder failure counts only when a folder was given.
    for (const AtomicWriteStep step : {AtomicWriteStep::SyncData, AtomicWriteStep::SyncDirectory}) {
        if ((step == AtomicWriteStep::SyncData || !folder.empty()) && injected(step)) {
            reason = std::string(atomicWriteStepName(step)) + " failed: " + std::strerror(errno);
            return false;
        }
    }
    // The folder, when given, is the last one.
    const size_t count = paths.size() + (folder.empty() ? 0 : 1);
    // Sized once before the threads start, and each call writes only its own slot, so no lock is
    // needed. errno belongs to the thread that made the call, which is why it is copied into the
    // slot there.
    std::vector<int> errors(count, 0);
    auto syncOne = [&paths, &folder, &errors](size_t i) {
        if (i == paths.size()) {
            if (!syncDirectory(folder)) errors[i] = errno;
            return;
        }
        // A fresh read-only descriptor is enough, since fsync() flushes the file's data no matter
        // which descriptor wrote it.
        const int fd = ::open(paths[i].c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || !syncFd(fd)) errors[i] = errno;
        if (fd >= 0) ::close(fd);
    };
    std::vector<std::thread> threads;
    for (size_t i = 1; i < count; ++i) {
        if constexpr (kThreadsAvailable) {
            threads.emplace_back(syncOne, i);
        } else {
            syncOne(i);
        }
    }
    // The calling thread takes index 0 itself: three files and a folder make a count of 4 and
    // start three threads. Without thread support the loop above has already done the others in
    // turn.
    if (count > 0) syncOne(0);
    for (std::thread& thread : threads) thread.join();
    // Looked at only after every join. If several syncs failed, the one with the lowest index is
    // reported.
    for (size_t i = 0; i < count; ++i) {
        if (errors[i] == 0) continue;
        reason = i == paths.size() ? std::string(atomicWriteStepName(AtomicWriteStep::SyncDirectory)) + " " +
                                         folder + " failed: " + std::strerror(errors[i])
                                   : std::string(atomicWriteStepName(AtomicWriteStep::SyncData)) + " of " +
                                         paths[i] + " failed: " + std::strerror(errors[i]);
        return false;
    }
    // The observer hears of each here, on the calling thread, the folder last.
    for (const std::string& path : paths) {
        recordFileCall(FileCall::Kind::SyncFile, path);
        notifyAtomicWriteObserver(AtomicWriteStep::SyncData);
    }
    if (!folder.empty()) {
        recordFileCall(FileCall::Kind::SyncFolder, folder);
        notifyAtomicWriteObserver(AtomicWriteStep::SyncDirectory);
    }
    return true;
}

bool AtomicFileWriter::replace(const std::string& temporary, const std::string& path, std::string& reason) {
    // Both names lie in one folder when the temporary comes from writeTemporary(), so rename()
    // swaps the file in atomically.
    if (injected(AtomicWriteStep::Rename) || ::rename(temporary.c_str(), path.c_str()) != 0) {
        reason = std::string(atomicWriteStepName(AtomicWriteStep::Rename)) + " of " + temporary +
                 " failed: " + std::strerror(errno);
        return false;
    }
    recordFileCall(FileCall::Kind::Rename, temporary, path);
    notifyAtomicWriteObserver(AtomicWriteStep::Rename);
    return true;
}

bool AtomicFileWriter::remove(const std::string& path, std::string& reason) {
    if (injected(AtomicWriteStep::Remove)) {
        reason = std::string(atomicWriteStepName(AtomicWriteStep::Remove)) + " of " + path +
                 " failed: " + std::strerror(errno);
        return false;
    }
    // Only a real removal is recorded. A file already missing changes nothing on disk, yet the
    // step still completes and the observer is told.
    if (::unlink(path.c_str()) == 0) {
        recordFileCall(FileCall::Kind::Remove, path);
    } else if (errno != ENOENT) {
        reason = std::string(atomicWriteStepName(AtomicWriteStep::Remove)) + " of " + path +
                 " failed: " + std::strerror(errno);
        return false;
    }
    notifyAtomicWriteObserver(AtomicWriteStep::Remove);
    return true;
}

bool AtomicFileWriter::syncFolder(const std::string& folder, std::string& reason) {
    if (injected(AtomicWriteStep::SyncDirectory) || !syncDirectory(folder)) {
        reason = std::string(atomicWriteStepName(AtomicWriteStep::SyncDirectory)) + " " + folder +
                 " failed: " + std::strerror(errno);
        return false;
    }
    recordFileCall(FileCall::Kind::SyncFolder, folder);
    notifyAtomicWriteObserver(AtomicWriteStep::SyncDirectory);
    return true;
}

bool AtomicFileWriter::isTemporaryName(std::string_view fileName) {
    // ".NAME.tmp-XXXXXX" with a non-empty NAME.
    if (fileName.size() < 1 + 1 + kTemporaryMarker.size() + kSuffixLength || fileName.front() != '.') {
        return false;
    }
    const std::string_view suffix = fileName.substr(fileName.size() - kSuffixLength);
    for (const char c : suffix) {
        const bool alphanumeric = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!alphanumeric) return false;
    }
    return fileName.substr(fileName.size() - kSuffixLength - kTemporaryMarker.size(),
                           kTemporaryMarker.size()) == kTemporaryMarker;
}

std::string_view AtomicFileWriter::temporaryTarget(std::string_view fileName) {
    if (!isTemporaryName(fileName)) return {};
    // For ".x.plist.tmp-Ab12Yz", 19 - 1 - 5 - 6 leaves the 7 characters of "x.plist". The result
    // points into the argument's characters and must not outlive them.
    return fileName.substr(1, fileName.size() - 1 - kTemporaryMarker.size() - kSuffixLength);
}

}  // namespace tk
