/*
 * Keeps at most one folder locked per process, in a static record of the folder's normalized path
 * and the open descriptor that carries the flock. take() and isHeld() consult that record before
 * they open the lock file; release() closes the descriptor, which frees the lock. The record has
 * no mutex, so callers must not use it from several threads at once.
 */
#include "platform/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/RegularFile.h"

namespace tk {

namespace {

struct HeldLock {
    std::string folder;
    int fd = -1;
};

HeldLock& held() {
    static HeldLock lock;
    return lock;
}

// Resolves links and dot parts so that two spellings of one folder compare equal; if the file
// system cannot be asked, the path is tidied as text only.
std::string normalFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::path path = std::filesystem::weakly_canonical(folder, error);
    if (error) path = std::filesystem::path(folder).lexically_normal();
    return path.string();
}

std::string lockPath(const std::string& folder) {
    return folder + "/" + SaveFolderLock::kFileName;
}

}  // namespace

SaveFolderLock::Result SaveFolderLock::take(const std::string& folder, std::string& reason) {
    const std::string normal = normalFolder(folder);
    // Needed because flock belongs to one open of the file: a second open in this same process
    // would clash with the first and report HeldByAnother.
    if (held().fd >= 0 && held().folder == normal) return Result::Taken;
    const std::string path = lockPath(normal);
    const int fd = RegularFile::open(path, O_RDWR | O_CREAT, true, reason);
    if (fd < 0) return Result::Failed;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            reason = "the game is already running on the save folder " + normal;
            return Result::HeldByAnother;
        }
        reason = "the save folder " + normal + " cannot be locked: " + std::strerror(error);
        return Result::Failed;
    }
    // The old lock goes only once the new one is held, so a failed take() leaves the earlier
    // folder locked.
    release();
    held() = {normal, fd};
    return Result::Taken;
}

bool SaveFolderLock::isHeld(const std::string& folder) {
    const std::string normal = normalFolder(folder);
    if (held().fd >= 0 && held().folder == normal) return true;
    std::string reason;
    // Opened without O_CREAT: asking leaves no file behind, and a missing lock file means nobody
    // holds it.
    const int fd = RegularFile::open(lockPath(normal), O_RDONLY, true, reason);
    if (fd < 0) return false;
    const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);  // also drops the lock if this asked took it
    return taken;
}

void SaveFolderLock::release() {
    if (held().fd >= 0) ::close(held().fd);
    held() = {};
}

}  // namespace tk
