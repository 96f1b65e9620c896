/*
 * Turns names into absolute paths inside the permitted folders, then reads, writes or removes the
 * files there. Reading contents goes through resolveForRead and readBytes, and property lists are
 * then parsed and checked for their top-level type; writes and removals go through
 * resolveForWrite, which admits the writable folder only. Resolved folders are kept absolute,
 * normalised and ending in '/', so that membership is a plain prefix test. Owned names have to be
 * registered before setWritablePath, since that call does the clean-up. Until a folder is set, the
 * first write picks a default, whereas reads go without one.
 */
#include "platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "base/Log.h"
#include "platform/AtomicFileSet.h"
#include "platform/CommitQueue.h"
#include "platform/AtomicFileWriter.h"
#include "platform/AtomicWriteFaults.h"
#include "platform/RegularFile.h"
#include "plist/PlistReader.h"
#include "plist/PlistWriter.h"

namespace fs = std::filesystem;

namespace tk {

namespace {

// The closing slash matters to the prefix tests: "/data/save/" does not match "/data/saves/a",
// which "/data/save" would. An empty path becomes "/".
std::string withTrailingSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

// An absolute, lexically normal folder path ending in '/'.
std::string folderPath(const std::string& path, const std::string& base) {
    fs::path p(path);
    // Only the text is folded and no link is followed: "img/../snd" under "/game/" gives
    // "/game/snd/". An empty path gives the base folder itself.
    if (p.is_relative()) p = fs::path(base) / p;
    return withTrailingSlash(p.lexically_normal().string());
}

// Compares whole components between slashes, so "a/../b" and "a/.." are caught while "a..b"
// passes. For a name ending in '/', the last round starts at the size, where substr still yields
// an empty component.
bool hasParentComponent(std::string_view name) {
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

// Why a content name is refused outright, or null when it may be looked up.
const char* nameProblem(const std::string& name) {
    if (name.empty()) return "an empty name";
    // std::string may hold a NUL, but system calls stop at it, so the path opened would be shorter
    // than the one checked.
    if (name.find('\0') != std::string::npos) return "a NUL byte in the name";
    if (hasParentComponent(name)) return "a \"..\" component in the name";
    return nullptr;
}

bool isRegularFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::string defaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    fs::path base;
    // A relative value is passed over, since it would depend on the current folder. With
    // XDG_DATA_HOME=data and HOME=/home/u the result is "/home/u/.local/share/Tamarku".
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else if (home && home[0] == '/') {
        base = fs::path(home) / ".local" / "share";
    } else {
        std::error_code error;
        base = fs::temp_directory_path(error);
    }
    return (base / "Tamarku").string();
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() {
    std::error_code error;
    const fs::path current = fs::current_path(error);
    resourceRoot_ = withTrailingSlash(error ? std::string("/") : current.string());
}

void FileUtils::setDefaultResourceRootPath(const std::string& path) {
    std::error_code error;
    // Relative search paths hang off this root, so they are resolved anew from the entries as
    // given: "img" moves from "/a/img/" to "/b/img/" when the root changes from "/a" to "/b".
    resourceRoot_ = folderPath(path, fs::current_path(error).string());
    rebuildSearchPaths();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPathEntries_ = paths;
    rebuildSearchPaths();
}

void FileUtils::setReadableFolders(const std::vector<std::string>& folders) {
    readableFolders_.clear();
    std::error_code error;
    for (const std::string& folder : folders) {
        // Resolved against the current folder at this moment, not the resource root. An empty
        // entry is skipped because it would resolve to the current folder and open all of it to
        // reads.
        if (!folder.empty()) readableFolders_.push_back(folderPath(folder, fs::current_path(error).string()));
    }
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    // Duplicates are judged on the resolved path, so "img" and "./img/" are the same folder. One
    // already listed keeps its place even when front is asked for.
    const std::string resolved = folderPath(path, resourceRoot_);
    for (const std::string& existing : searchPaths_) {
        if (existing == resolved) return;
    }
    searchPathEntries_.insert(front ? searchPathEntries_.begin() : searchPathEntries_.end(), path);
    rebuildSearchPaths();
}

// Has to run after each change of the entries or the resource root, as lookups use only the
// resolved list. Of two entries that resolve alike, the first keeps its place.
void FileUtils::rebuildSearchPaths() {
    searchPaths_.clear();
    for (const std::string& entry : searchPathEntries_) {
        const std::string resolved = folderPath(entry, resourceRoot_);
        bool duplicate = false;
        for (const std::string& existing : searchPaths_) duplicate = duplicate || existing == resolved;
        if (!duplicate) searchPaths_.push_back(resolved);
    }
}

void FileUtils::setWritablePath(const std::string& path) {
    if (path.empty()) {
        log("FileUtils: an empty writable folder is ignored");
        return;
    }
    // Saves still being written finish first: the clean-up below would take their temporary files.
    CommitQueue::getInstance().flush();
    std::error_code error;
    // Set before the folder is made and kept when that fails, so getWritablePath does not turn to
    // the default; writeBytes tries to create a missing folder again.
    writablePath_ = folderPath(path, fs::current_path(error).string());
    fs::create_directories(writablePath_, error);
    if (error) {
        log("FileUtils: cannot create the writable folder %s: %s", writablePath_.c_str(),
            error.message().c_str());
        return;
    }
    // An interrupted commit of several files is finished first: its temporary files are its data.
    std::string report;
    AtomicFileSet::recover(writablePath_, report);
    if (!report.empty()) log("FileUtils: %s", report.c_str());
    removeLeftoverTemporaryFiles();
}

const std::string& FileUtils::getWritablePath() {
    // The first call without a folder does all the start-up work of setWritablePath here, disk
    // access included.
    if (writablePath_.empty()) {
        const std::string path = defaultWritablePath();
        log("FileUtils: no writable folder was set; using %s", path.c_str());
        setWritablePath(path);
    }
    return writablePath_;
}

void FileUtils::addOwnedFileNames(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (std::find(ownedFileNames_.begin(), ownedFileNames_.end(), name) == ownedFileNames_.end())
            ownedFileNames_.push_back(name);
    }
}

bool FileUtils::isOwnedFileName(std::string_view name) const {
    constexpr std::string_view kAside = ".corrupt";
    // One suffix is taken off: "UserDefault.plist.corrupt" is judged as "UserDefault.plist". A
    // name that is just ".corrupt" is left whole.
    if (name.size() > kAside.size() && name.substr(name.size() - kAside.size()) == kAside)
        name.remove_suffix(kAside.size());
    return std::find(ownedFileNames_.begin(), ownedFileNames_.end(), name) != ownedFileNames_.end();
}

void FileUtils::removeLeftoverTemporaryFiles() {
    // Only the folder itself, and only the temporary names of files the game writes there: what
    // else looks alike belongs to someone else.
    std::error_code error;
    fs::directory_iterator it(writablePath_, fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        const std::string_view target = AtomicFileWriter::temporaryTarget(name);
        if (target.empty() || !isOwnedFileName(target)) continue;
        std::error_code statusError;
        // is_regular_file follows links, so a link to a file would pass it; the second test leaves
        // such links alone.
        if (!it->is_regular_file(statusError) || it->is_symlink(statusError)) continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) {
            log("FileUtils: removed %s, left behind by an interrupted write", it->path().c_str());
        } else {
            log("FileUtils: cannot remove %s: %s", it->path().c_str(), removeError.message().c_str());
        }
    }
}

// Unlike getWritablePath, this sets up no default: with no folder set, the answer is false. The
// size test leaves out the folder itself.
bool FileUtils::isInsideWritableFolder(const std::string& path) const {
    return !writablePath_.empty() && path.size() > writablePath_.size() &&
           path.compare(0, writablePath_.size(), writablePath_) == 0;
}

// The test is textual, so callers have to pass an absolute, normalised path. Write checks call
// getWritablePath, which may set up the default folder; read checks take writablePath_ as it
// stands, so that a lookup creates nothing.
bool FileUtils::isInsideAllowedFolder(const std::string& path, bool writableOnly) {
    auto inside = [&path](const std::string& folder) {
        return !folder.empty() && path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0;
    };
    if (inside(writableOnly ? getWritablePath() : writablePath_)) return true;
    if (writableOnly) return false;
    for (const std::string& folder : searchPaths_) {
        if (inside(folder)) return true;
    }
    for (const std::string& folder : readableFolders_) {
        if (inside(folder)) return true;
    }
    return false;
}

// Callers must test status before using path. An absolute name is checked against the folders
// before the disk is asked. Relative names are not looked up in readableFolders_, which count for
// absolute paths alone.
FileUtils::Resolved FileUtils::resolveForRead(const std::string& name) {
    Resolved resolved;
    if (const char* problem = nameProblem(name)) {
        resolved.status = PlistReadStatus::RefusedName;
        resolved.reason = std::string("refused: ") + problem;
        return resolved;
    }
    if (name.front() == '/') {
        const std::string path = fs::path(name).lexically_normal().string();
        if (!isInsideAllowedFolder(path, false)) {
            resolved.status = PlistReadStatus::RefusedName;
            resolved.reason = "refused: an absolute path outside the search paths and the writable folder";
            return resolved;
        }
        // isRegularFile follows links, so inside the writable folder otherKind is asked as well
        // and can turn down a name that the first test accepts. Elsewhere a link to a regular file
        // is accepted.
        if (!isRegularFile(path) || (isInsideWritableFolder(path) && RegularFile::otherKind(path))) {
            // Something that is no file, where a save should be, is said and not taken for "no save".
            const char* kind = RegularFile::otherKind(path);
            resolved.status = kind ? PlistReadStatus::ReadFailed : PlistReadStatus::NotFound;
            resolved.reason = kind ? path + ": " + kind + ", not a file" : std::string("no such file");
            return resolved;
        }
        resolved.path = path;
        return resolved;
    }
    // Content comes before saves: a file in a search path hides one of the same name in the
    // writable folder. An entry here that is no regular file is stepped over.
    for (const std::string& folder : searchPaths_) {
        std::string candidate = folder + name;
        if (isRegularFile(candidate)) {
            resolved.path = std::move(candidate);
            return resolved;
        }
    }
    if (!writablePath_.empty()) {
        std::string candidate = writablePath_ + name;
        // Asked before isRegularFile, which would accept a link to a file. A hit ends the lookup
        // as ReadFailed rather than NotFound.
        if (const char* kind = RegularFile::otherKind(candidate)) {
            resolved.status = PlistReadStatus::ReadFailed;
            resolved.reason = candidate + ": " + kind + ", not a file";
            return resolved;
        }
        if (isRegularFile(candidate)) {
            resolved.path = std::move(candidate);
            return resolved;
        }
    }
    resolved.status = PlistReadStatus::NotFound;
    resolved.reason = "not found in the search paths or the writable folder";
    return resolved;
}

FileUtils::Resolved FileUtils::resolveForWrite(const std::string& path) {
    Resolved resolved;
    if (const char* problem = nameProblem(path)) {
        resolved.status = PlistReadStatus::RefusedName;
        resolved.reason = std::string("refused: ") + problem;
        return resolved;
    }
    if (path.front() != '/') {
        // Normalising cannot climb out of the folder because ".." was refused above; "slots/./a"
        // becomes "slots/a" below it.
        resolved.path = getWritablePath() + fs::path(path).lexically_normal().string();
        return resolved;
    }
    resolved.path = fs::path(path).lexically_normal().string();
    if (!isInsideAllowedFolder(resolved.path, true)) {
        resolved.status = PlistReadStatus::RefusedName;
        resolved.reason = "refused: a path outside the writable folder";
    }
    return resolved;
}

bool FileUtils::isFileExist(const std::string& name) {
    const Resolved resolved = resolveForRead(name);
    // Only a refusal is logged, as it points to a bad name in the caller. An absent file, or
    // something there that is not a file, gives false silently.
    if (resolved.status == PlistReadStatus::RefusedName) {
        log("FileUtils: \"%s\" %s", name.c_str(), resolved.reason.c_str());
    }
    return resolved.status == PlistReadStatus::Ok;
}

std::string FileUtils::fullPathForFilename(const std::string& name) {
    Resolved resolved = resolveForRead(name);
    if (resolved.status == PlistReadStatus::RefusedName) {
        log("FileUtils: \"%s\" %s", name.c_str(), resolved.reason.c_str());
    }
    return resolved.status == PlistReadStatus::Ok ? std::move(resolved.path) : std::string();
}

bool FileUtils::removeFile(const std::string& path) {
    const Resolved resolved = resolveForWrite(path);
    if (resolved.status != PlistReadStatus::Ok) {
        log("FileUtils: not removing \"%s\": %s", path.c_str(), resolved.reason.c_str());
        return false;
    }
    if (!isRegularFile(resolved.path) && !RegularFile::otherKind(resolved.path)) return false;
    // Durable like a write: a power cut must not bring the file back.
    const RecordedCommit commit;
    std::string reason;
    // The folder is synced after the removal because the name is an entry of the folder, not of
    // the file. If only the sync fails, the result is false although the file is already gone.
    if (!AtomicFileWriter::remove(resolved.path, reason) ||
        (!isSyncSkipped(SyncSite::FolderAfterRemove) &&
         !AtomicFileWriter::syncFolder(fs::path(resolved.path).parent_path().string(), reason))) {
        log("FileUtils: cannot remove %s: %s", resolved.path.c_str(), reason.c_str());
        return false;
    }
    return true;
}

PlistReadResult FileUtils::readBytes(const std::string& name, size_t cap, std::string& bytes,
                                     std::string& path) {
    // Cleared first so that a refused or missing name leaves no old bytes with the caller; path is
    // filled only once the name resolves.
    bytes.clear();
    Resolved resolved = resolveForRead(name);
    if (resolved.status != PlistReadStatus::Ok)
        return PlistReadResult::failure(resolved.status, resolved.reason);

    path = std::move(resolved.path);
    std::string reason;
    // A file of the save folder is never taken through a symbolic link.
    switch (RegularFile::read(path, cap, isInsideWritableFolder(path), bytes, reason)) {
        case RegularFile::Status::Ok:
            return {};
        case RegularFile::Status::NotFound:
            // The name has just resolved, but the file can vanish before it is opened, so NotFound
            // is still possible.
            return PlistReadResult::failure(PlistReadStatus::NotFound, reason);
        case RegularFile::Status::TooLarge:
            // Refused before a single byte is read.
            return PlistReadResult::failure(PlistReadStatus::TooLarge, reason);
        case RegularFile::Status::NotRegular:
        case RegularFile::Status::Failed:
            break;
    }
    return PlistReadResult::failure(PlistReadStatus::ReadFailed, reason);
}

std::string FileUtils::getDataFromFile(const std::string& name) {
    std::string bytes;
    std::string path;
    // An empty file also gives "", so only the log line tells it from a failure.
    const PlistReadResult result = readBytes(name, kMaxDataBytes, bytes, path);
    if (!result.ok()) log("FileUtils: cannot read \"%s\": %s", name.c_str(), result.reason.c_str());
    return bytes;
}

PlistReadResult FileUtils::readPlist(const std::string& name, PlistValue::Type wanted) {
    std::string bytes;
    std::string path;
    PlistReadResult read = readBytes(name, PlistReader::kMaxBytes, bytes, path);
    if (!read.ok()) return read;

    PlistReadResult parsed = PlistReader::parse(bytes);
    // From here on the reason starts with the resolved path, since one name may exist in several
    // folders.
    if (!parsed.ok()) return PlistReadResult::failure(parsed.status, path + ": " + parsed.reason);
    // getValueMapFromFile and getValueVectorFromFile rely on this test: they take the container
    // out of an ok result without checking its type.
    if (parsed.value.getType() != wanted) {
        return PlistReadResult::failure(PlistReadStatus::WrongTopLevel,
                                        path + ": the top level is " + plistTypeName(parsed.value.getType()) +
                                            ", not " +
                                            (wanted == PlistValue::Type::Map ? "a dictionary" : "an array"));
    }
    return parsed;
}

PlistReadResult FileUtils::readValueMap(const std::string& name) {
    return readPlist(name, PlistValue::Type::Map);
}

PlistReadResult FileUtils::readValueVector(const std::string& name) {
    return readPlist(name, PlistValue::Type::Array);
}

PlistMap FileUtils::getValueMapFromFile(const std::string& name) {
    PlistReadResult result = readValueMap(name);
    if (!result.ok()) {
        log("FileUtils: \"%s\" reads as an empty dictionary: %s", name.c_str(), result.reason.c_str());
        return {};
    }
    return std::move(result.value.asMap());
}

PlistArray FileUtils::getValueVectorFromFile(const std::string& name) {
    PlistReadResult result = readValueVector(name);
    if (!result.ok()) {
        log("FileUtils: \"%s\" reads as an empty array: %s", name.c_str(), result.reason.c_str());
        return {};
    }
    return std::move(result.value.asArray());
}

bool FileUtils::writeBytes(const std::string& bytes, const std::string& fullPath) {
    const Resolved resolved = resolveForWrite(fullPath);
    if (resolved.status != PlistReadStatus::Ok) {
        log("FileUtils: not writing \"%s\": %s", fullPath.c_str(), resolved.reason.c_str());
        return false;
    }
    // Missing folders on the way are made first, so "slots/1/a.plist" works in an empty writable
    // folder.
    const fs::path folder = fs::path(resolved.path).parent_path();
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        fs::create_directories(folder, error);
        if (error) {
            log("FileUtils: cannot write %s: cannot create its folder: %s", resolved.path.c_str(),
                error.message().c_str());
            return false;
        }
    }
    std::string reason;
    if (!AtomicFileWriter::write(resolved.path, bytes, reason)) {
        log("FileUtils: cannot write %s: %s", resolved.path.c_str(), reason.c_str());
        return false;
    }
    return true;
}

bool FileUtils::writeStringToFile(const std::string& bytes, const std::string& fullPath) {
    return writeBytes(bytes, fullPath);
}

bool FileUtils::writeValueMapToFile(const PlistMap& map, const std::string& fullPath) {
    std::string xml;
    std::string reason;
    // The whole text is built before the target is resolved, so a map that cannot be serialised
    // creates no folder and touches no file. writeBytes logs its own failures.
    if (!PlistWriter::serialize(map, xml, reason)) {
        log("FileUtils: cannot write \"%s\": %s", fullPath.c_str(), reason.c_str());
        return false;
    }
    return writeBytes(xml, fullPath);
}

bool FileUtils::writeValueVectorToFile(const PlistArray& array, const std::string& fullPath) {
    std::string xml;
    std::string reason;
    if (!PlistWriter::serialize(array, xml, reason)) {
        log("FileUtils: cannot write \"%s\": %s", fullPath.c_str(), reason.c_str());
        return false;
    }
    return writeBytes(xml, fullPath);
}

}  // namespace tk
