#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tk {

// Replaces a file so that the file is, at every moment and after a crash at any point, either the
// complete old one or the complete new one: the bytes go to a temporary file ".NAME.tmp-XXXXXX" in
// the same folder, which is synced, renamed over the old file, and the folder synced. On failure
// the temporary file is removed, the old file is left as it was, and `reason` says which step failed.
class AtomicFileWriter {
public:
    [[nodiscard]] static bool write(const std::string& path, std::string_view bytes, std::string& reason);

    // The steps of write() one by one, for whoever replaces several files together (AtomicFileSet).
    // The bytes in a new, closed temporary file beside `path`, synced unless told otherwise; its full
    // path goes to `temporary`. On failure nothing is left behind.
    [[nodiscard]] static bool writeTemporary(const std::string& path, std::string_view bytes,
                                             std::string& temporary, std::string& reason, bool sync = true);
    // Syncs the files all at once, each on a thread of its own where the build has threads, so that
    // the file system can flush them in one go; with a folder, that folder too (every name made in
    // it so far), on a thread beside them.
    [[nodiscard]] static bool syncFiles(const std::vector<std::string>& paths, std::string& reason,
                                        const std::string& folder = {});
    // Renames the temporary file over `path` (not yet durable: sync the folder after).
    [[nodiscard]] static bool replace(const std::string& temporary, const std::string& path,
                                      std::string& reason);
    // Removes a file; one that is not there counts as removed.
    [[nodiscard]] static bool remove(const std::string& path, std::string& reason);
    // Makes the renames and removals done in the folder durable.
    [[nodiscard]] static bool syncFolder(const std::string& folder, std::string& reason);

    // Whether a file name has the form of our temporary files (left behind by a crash).
    static bool isTemporaryName(std::string_view fileName);
    // The name of the file that a temporary file of ours stands in for ("x.plist" for
    // ".x.plist.tmp-Ab12Yz"), or "" for a name of another form.
    static std::string_view temporaryTarget(std::string_view fileName);
};

}  // namespace tk
