/*
 * Opens a path first and asks what it is afterwards, on the descriptor itself, so the thing
 * checked is the thing then used even if the path is swapped in between. open() turns each failure
 * into a reason text and a Status; read() builds on it, adding the size cap and the read loop,
 * while otherKind() only looks at the path. The caller owns a descriptor that open() returns;
 * read() closes its own before it returns.
 */
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tk {

namespace {

// Null stands for a regular file, so the result serves both as the test and as the word for the
// message. The symbolic link case matters for lstat, since fstat on an opened file sees the link's
// target.
const char* kindOf(mode_t mode) {
    if (S_ISREG(mode)) return nullptr;
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "no regular file";
}

}  // namespace

int RegularFile::open(const std::string& path, int flags, bool noFollow, std::string& reason, Status* status,
                      int mode) {
    auto fail = [&](Status why, const std::string& text) {
        reason = text;
        if (status) *status = why;
        return -1;
    };
    // Without O_NONBLOCK the open of a FIFO would wait for its other end before fstat could refuse
    // it. The kernel looks at the mode only when the flags create a file.
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | (noFollow ? O_NOFOLLOW : 0),
                          static_cast<mode_t>(mode));
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) return fail(Status::NotFound, path + ": no such file");
        // ELOOP also comes from links that run in a circle; without `noFollow` it means that, and
        // ends as Failed below.
        if (error == ELOOP && noFollow)
            return fail(Status::NotRegular, path + ": a symbolic link, not followed");
        if (error == ENXIO || error == EISDIR) {
            // ENXIO: a FIFO without a reader, opened for writing.
            struct stat info {};
            const char* kind = ::lstat(path.c_str(), &info) == 0 ? kindOf(info.st_mode) : nullptr;
            return fail(Status::NotRegular,
                        path + ": " + (kind ? kind : std::strerror(error)) + ", not a file");
        }
        return fail(Status::Failed, path + ": " + std::strerror(error));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // Kept before close(), which may overwrite errno.
        const int error = errno;
        ::close(fd);
        return fail(Status::Failed, path + ": " + std::strerror(error));
    }
    if (const char* kind = kindOf(info.st_mode)) {
        ::close(fd);
        return fail(Status::NotRegular, path + ": " + kind + ", not a file");
    }
    // O_NONBLOCK was wanted for the open alone, so it is taken off again and the caller's other
    // flags stay.
    const int fileFlags = ::fcntl(fd, F_GETFL);
    if (fileFlags >= 0) ::fcntl(fd, F_SETFL, fileFlags & ~O_NONBLOCK);
    if (status) *status = Status::Ok;
    return fd;
}

RegularFile::Status RegularFile::read(const std::string& path, size_t cap, bool noFollow, std::string& bytes,
                                      std::string& reason, size_t limit) {
    bytes.clear();
    Status status = Status::Ok;
    const int fd = open(path, O_RDONLY, noFollow, reason, &status);
    if (fd < 0) return status;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        reason = path + ": " + std::strerror(errno);
        ::close(fd);
        return Status::Failed;
    }
    // The cap is held against the whole size even when `limit` is smaller: with a cap of 1000 and
    // a limit of 10, a file of 2000 bytes is still refused. It comes before the resize, so an
    // oversized file costs no memory.
    if (static_cast<uint64_t>(info.st_size) > cap) {
        ::close(fd);
        reason =
            path + ": " + std::to_string(info.st_size) + " bytes, over the cap of " + std::to_string(cap);
        return Status::TooLarge;
    }
    bytes.resize(static_cast<size_t>(info.st_size) < limit ? static_cast<size_t>(info.st_size) : limit);
    size_t filled = 0;
    status = Status::Ok;
    // One read() may deliver less than asked for, so the loop goes on from `filled`; a call
    // interrupted by a signal is simply repeated.
    while (filled < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = path + ": " + std::strerror(errno);
            status = Status::Failed;
            break;
        }
        if (n == 0) break;  // shrank while we read: take what is there
        filled += static_cast<size_t>(n);
    }
    ::close(fd);
    // A file that shrank from 100 bytes to 60 yields 60, without the zeros of the resize. After an
    // error the caller gets no partial content.
    bytes.resize(status == Status::Ok ? filled : 0);
    return status;
}

const char* RegularFile::otherKind(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return nullptr;
    return kindOf(info.st_mode);
}

}  // namespace tk
