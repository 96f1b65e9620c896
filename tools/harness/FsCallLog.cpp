/*
 * Keeps a log of file-system calls as text headers, each followed by raw bytes, and reads it back.
 * While a Writer lives it is the recorder of the atomic writes: it shortens each path to a name
 * inside the save folder and appends one record per call. read() takes the records in the same
 * order and stops at the first one it cannot accept.
 */
#include "FsCallLog.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace FsCallLog {

namespace {

using Kind = tk::FileCall::Kind;
// read() searches this list to turn a word back into a kind. A kind missing here can be written
// but is refused on reading.
constexpr Kind kKinds[] = {Kind::CommitBegin, Kind::CommitEnd, Kind::Create, Kind::Write,
                           Kind::SyncFile,    Kind::Rename,    Kind::Remove, Kind::SyncFolder};

}  // namespace

// These words are part of the log format. They must differ from each other and hold no spaces,
// because read() splits the header at blanks.
const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::CommitBegin:
            return "begin";
        case Kind::CommitEnd:
            return "end";
        case Kind::Create:
            return "create";
        case Kind::Write:
            return "write";
        case Kind::SyncFile:
            return "fsync";
        case Kind::Rename:
            return "rename";
        case Kind::Remove:
            return "unlink";
        case Kind::SyncFolder:
            return "fsync-folder";
    }
    return "?";
}

Writer::Writer(const std::string& file, const std::string& saveFolder)
    : out_(std::fopen(file.c_str(), "wb")),
      folder_(std::filesystem::absolute(saveFolder).lexically_normal().string()) {
    while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
    // Hooked in only when the file is open, so write() can use out_ without a test.
    if (out_) tk::setFileCallRecorder([this](const tk::FileCall& call) { write(call); });
}

Writer::~Writer() {
    // Unhooked before the file closes, since the recorder refers to this object and would write to
    // a closed file.
    tk::setFileCallRecorder(nullptr);
    if (out_) std::fclose(out_);
}

void Writer::write(const tk::FileCall& call) {
    auto inside = [this](std::string_view path) {
        std::string normal = std::filesystem::path(path).lexically_normal().string();
        while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
        if (normal == folder_) return std::string();
        // The '/' after the prefix is needed: with the folder /a/save, /a/save/x becomes x, while
        // /a/save2/x only begins alike and keeps its full path.
        if (normal.size() > folder_.size() && normal.compare(0, folder_.size(), folder_) == 0 &&
            normal[folder_.size()] == '/')
            return normal.substr(folder_.size() + 1);
        return normal;  // outside the folder: the checker refuses the log
    };
    const std::string path = call.path.empty() ? std::string() : inside(call.path);
    const std::string target = call.target.empty() ? std::string() : inside(call.target);
    std::fprintf(out_, "%s %zu %zu %zu\n", kindName(call.kind), path.size(), target.size(),
                 call.bytes.size());
    // Nothing separates the parts, so the data may hold newlines or zero bytes; only the sizes in
    // the header tell where a part ends.
    for (const std::string_view part : {std::string_view(path), std::string_view(target), call.bytes}) {
        if (!part.empty()) std::fwrite(part.data(), 1, part.size(), out_);
    }
}

// Adds to calls, so the records read before a failure stay in it.
bool read(const std::string& file, std::vector<Call>& calls, std::string& problem) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "cannot read " + file;
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        size_t lengths[3] = {0, 0, 0};
        if (!(words >> kind >> lengths[0] >> lengths[1] >> lengths[2])) {
            problem = file + ": a line that is no call: " + line;
            return false;
        }
        Call call;
        bool known = false;
        for (const Kind candidate : kKinds) {
            if (kind == kindName(candidate)) {
                call.kind = candidate;
                known = true;
            }
        }
        std::string* parts[3] = {&call.path, &call.target, &call.bytes};
        // After "rename 5 4 0" come 9 bytes such as a.tmpa.db, split into a.tmp and a.db. The next
        // header follows directly. A short read clears known, so a log cut inside a record is
        // refused.
        for (int i = 0; i < 3 && known; ++i) {
            parts[i]->resize(lengths[i]);
            if (!in.read(parts[i]->data(), static_cast<std::streamsize>(lengths[i]))) known = false;
        }
        if (!known) {
            problem = file + ": an unknown or cut call: " + line;
            return false;
        }
        if (call.path.find('/') != std::string::npos || call.target.find('/') != std::string::npos) {
            problem = file + ": a call outside the save folder: " + call.path + " " + call.target;
            return false;
        }
        calls.push_back(std::move(call));
    }
    return true;
}

}  // namespace FsCallLog
