#pragma once

#include <string>
#include <string_view>

namespace tk {

// Replaces a file so that the file is, at every moment and after a crash at any point, either the
// complete old one or the complete new one: the bytes go to a temporary file ".NAME.tmp-XXXXXX" in
// the same folder, which is synced, renamed over the old file, and the folder synced. On failure
// the temporary file is removed, the old file is left as it was, and `reason` says which step failed.
class AtomicFileWriter {
public:
    [[nodiscard]] static bool write(const std::string& path, std::string_view bytes, std::string& reason);

    // Whether a file name has the form of our temporary files (left behind by a crash).
    static bool isTemporaryName(std::string_view fileName);
};

}  // namespace tk
