#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/AtomicWriteFaults.h"

// The file-system calls of a run's saves, as the engine's atomic writes make them, in a file: for
// each call a line "KIND PATH-BYTES TARGET-BYTES DATA-BYTES" followed by those bytes. Paths are
// names inside the save folder ("" for the folder itself).
namespace FsCallLog {

struct Call {
    tk::FileCall::Kind kind = tk::FileCall::Kind::Create;
    std::string path;
    std::string target;
    std::string bytes;
};

const char* kindName(tk::FileCall::Kind kind);

// Records every call made while it lives into the file.
class Writer {
public:
    Writer(const std::string& file, const std::string& saveFolder);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    bool ok() const { return out_ != nullptr; }

private:
    void write(const tk::FileCall& call);

    std::FILE* out_ = nullptr;
    std::string folder_;  // absolute, without a trailing '/'
};

// The calls of a file written by Writer; false with `problem` for a file it did not write.
bool read(const std::string& file, std::vector<Call>& calls, std::string& problem);

}  // namespace FsCallLog
