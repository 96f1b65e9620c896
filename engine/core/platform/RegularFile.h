#pragma once

#include <cstddef>
#include <string>

namespace tk {

// Opens only regular files. A FIFO, a device, a socket or a folder is refused without blocking
// (the open never waits for a writer), and with `noFollow` a symbolic link is refused too, so that
// nothing read or written in the save folder can lead outside it.
class RegularFile {
public:
    enum class Status { Ok, NotFound, NotRegular, TooLarge, Failed };

    // A descriptor of the file opened with `flags` (O_CLOEXEC is added, blocking mode restored), or
    // -1 with the reason.
    static int open(const std::string& path, int flags, bool noFollow, std::string& reason,
                    Status* status = nullptr, int mode = 0666);
    // The whole file when it is a regular file of at most `cap` bytes, refused by its size before a
    // byte is read. With a `limit` below the file's size, only its first `limit` bytes.
    static Status read(const std::string& path, size_t cap, bool noFollow, std::string& bytes,
                       std::string& reason, size_t limit = static_cast<size_t>(-1));
    // What kind of thing is at the path when it is no regular file ("a folder", "a FIFO", ...), or
    // null for a regular file or nothing at all. Symbolic links are not followed.
    static const char* otherKind(const std::string& path);
};

}  // namespace tk
