#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "plist/PlistReadResult.h"
#include "plist/PlistValue.h"

namespace tk {

// Files of the game: content found through the search paths, and the writable folder where saves go.
//
// Names are resolved only inside the search paths and the writable folder. A relative name is
// looked up in each search path in order, then in the writable folder; the first regular file found
// wins. An absolute path is taken only when it lies inside the writable folder or a search path. A
// name with a ".." component, or an absolute path elsewhere, is refused with a log line. Writes and
// removals go only to the writable folder (a relative name there is relative to it), and every write
// is atomic (AtomicFileWriter).
class FileUtils {
public:
    // Files bigger than this are not read into memory (property lists have their own smaller cap).
    static constexpr size_t kMaxDataBytes = 256u * 1024u * 1024u;

    static FileUtils* getInstance();

    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    // The folder that relative search paths are relative to; the current folder until set.
    void setDefaultResourceRootPath(const std::string& path);
    const std::string& getDefaultResourceRootPath() const { return resourceRoot_; }

    void setSearchPaths(const std::vector<std::string>& paths);
    // Adds a folder at the end (or the front); a folder already in the list is not added twice.
    void addSearchPath(const std::string& path, bool front = false);
    // The search folders as absolute paths ending in '/', in lookup order.
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // Folders outside the search paths whose files may be read by absolute path only (the game's
    // own files beside a room of another folder). Replaces the earlier list.
    void setReadableFolders(const std::vector<std::string>& folders);

    // Makes the folder if missing, finishes a commit of several files that was interrupted there
    // (AtomicFileSet) and removes the temporary files that an interrupted write of an owned file
    // left in the folder itself (not below it).
    void setWritablePath(const std::string& path);
    // Names of files the game writes in the writable folder (besides the engine's own, the
    // key-value store and the commit journal), given before the folder is set; their temporary
    // files, and those of their ".corrupt" copies, are the only ones removed at start-up.
    void addOwnedFileNames(const std::vector<std::string>& names);
    // Ends in '/'. Until set, a per-user data folder ($XDG_DATA_HOME or ~/.local/share, then "Tamarku").
    const std::string& getWritablePath();

    bool isFileExist(const std::string& name);
    // The absolute path of the file the name resolves to, or "" when there is none.
    std::string fullPathForFilename(const std::string& name);
    // Removes a file of the writable folder; false when it was not there or could not be removed.
    bool removeFile(const std::string& path);

    // The whole file, or "" (with a log line) when it cannot be read.
    std::string getDataFromFile(const std::string& name);
    std::string getStringFromFile(const std::string& name) { return getDataFromFile(name); }

    // Property lists. A missing, unreadable or malformed file, or one whose top level is the other
    // container type, reads as empty with one log line naming the file and the reason.
    PlistMap getValueMapFromFile(const std::string& name);
    PlistArray getValueVectorFromFile(const std::string& name);
    // The same without the log line, telling the caller what went wrong. On success the value holds a
    // dictionary (readValueMap) or an array (readValueVector).
    PlistReadResult readValueMap(const std::string& name);
    PlistReadResult readValueVector(const std::string& name);

    // Each serialises in memory and replaces the file atomically; a failure is logged, leaves the old
    // file as it was, and returns false.
    [[nodiscard]] bool writeValueMapToFile(const PlistMap& map, const std::string& fullPath);
    [[nodiscard]] bool writeValueVectorToFile(const PlistArray& array, const std::string& fullPath);
    [[nodiscard]] bool writeStringToFile(const std::string& bytes, const std::string& fullPath);

private:
    FileUtils();

    struct Resolved {
        PlistReadStatus status = PlistReadStatus::Ok;
        std::string path;    // the file found, on success
        std::string reason;  // why not, otherwise
    };
    Resolved resolveForRead(const std::string& name);
    Resolved resolveForWrite(const std::string& path);
    bool isInsideAllowedFolder(const std::string& path, bool writableOnly);
    bool isInsideWritableFolder(const std::string& path) const;
    void rebuildSearchPaths();
    PlistReadResult readPlist(const std::string& name, PlistValue::Type wanted);
    PlistReadResult readBytes(const std::string& name, size_t cap, std::string& bytes, std::string& path);
    bool writeBytes(const std::string& bytes, const std::string& fullPath);
    void removeLeftoverTemporaryFiles();
    bool isOwnedFileName(std::string_view name) const;

    std::string resourceRoot_;
    std::vector<std::string> searchPathEntries_;  // as given
    std::vector<std::string> searchPaths_;        // resolved against the resource root
    std::vector<std::string> readableFolders_;    // absolute, ending in '/'
    std::string writablePath_;
    std::vector<std::string> ownedFileNames_{"UserDefault.plist", ".commit-journal"};
};

}  // namespace tk
