/*
 * Finds a room's folder by testing the disk for its property list, first at the installed place
 * and then upwards from the executable; failures come back as false or an empty string, not as
 * exceptions from the file tests.
 */
#include "ResourceFolder.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

bool ResourceFolder::holdsRoom(const std::string& folder) {
    if (folder.empty()) return false;
    std::error_code error;
    const fs::path root(folder);
    return fs::is_regular_file(root / "back.plist", error) ||
           fs::is_regular_file(root / "res" / "back.plist", error);
}

std::string ResourceFolder::findBundled(const std::string& executableFolder,
                                        const std::string& installedRelativePath) {
    if (executableFolder.empty()) return "";
    std::error_code error;
    const fs::path programFolder(executableFolder);
    if (!installedRelativePath.empty()) {
        const fs::path installed = (programFolder / installedRelativePath).lexically_normal();
        if (holdsRoom(installed.string())) return installed.string();
    }
    // A build folder inside the source tree (build/play/tamarku): the sources' Resources is above it.
    for (fs::path folder = programFolder; !folder.empty(); folder = folder.parent_path()) {
        // For /src/build/play this tries /src/build/play/Resources, /src/build/Resources and
        // /src/Resources in turn. A Resources folder without a room does not end the search.
        const fs::path candidate = folder / "Resources";
        if (fs::is_directory(candidate, error) && holdsRoom(candidate.string())) return candidate.string();
        // The root is its own parent, so without this test an absolute path would loop for ever.
        if (folder == folder.parent_path()) break;
    }
    return "";
}

std::string ResourceFolder::gameFolderOf(const std::string& bundledFolder) {
    std::error_code error;
    const fs::path game = fs::absolute(fs::path(bundledFolder) / "game", error).lexically_normal();
    return fs::is_directory(game, error) ? game.string() : "";
}

std::string ResourceFolder::executableFolder() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    // An unreadable link gives "", which findBundled answers with "" as well.
    return error ? "" : self.parent_path().string();
}
