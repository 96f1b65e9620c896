/*
 * Writes a new room in two passes: first the compiled-in files of the template, then the files the
 * game names, copied from the bundled room. A step that fails sets error and returns false at
 * once. The summary goes to out only after both passes.
 */
#include "RoomTemplate.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "GameFrames.h"

namespace roompack {

namespace fs = std::filesystem;

bool RoomTemplate::write(const std::string& folder, const std::string& bundledRoom, std::ostream& out,
                         std::string& error) {
    std::error_code failure;
    // A folder that does not exist passes as well, since create_directories below makes it.
    if (fs::exists(folder, failure) && !fs::is_empty(folder, failure)) {
        error = "\"" + folder + "\" is not empty; name a new folder";
        return false;
    }
    const fs::path room(folder);
    for (const TemplateFile& file : files()) {
        const fs::path path = room / file.path;
        fs::create_directories(path.parent_path(), failure);
        std::ofstream written(path, std::ios::binary);
        written.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
        // The stream also fails when the file could not be opened, which is how a folder that
        // could not be made shows up.
        if (!written) {
            error = "cannot write " + path.string();
            return false;
        }
    }
    if (bundledRoom.empty()) {
        error = "the game's bundled room, which holds the files every room needs, was not found";
        return false;
    }
    size_t copied = 0;
    for (const std::string& name : roomkit::GameFiles::roomMustBring()) {
        fs::path from = fs::path(bundledRoom) / "res" / name;
        // The copy under res/ is preferred to one at the top of the bundled room; the target has
        // no res/ either way.
        if (!fs::exists(from, failure)) from = fs::path(bundledRoom) / name;
        const fs::path to = room / name;
        fs::create_directories(to.parent_path(), failure);
        if (!fs::copy_file(from, to, fs::copy_options::overwrite_existing, failure)) {
            error = "cannot copy " + from.string() + ": " + failure.message();
            return false;
        }
        ++copied;
    }
    out << "tamarku-room: wrote the room into " << folder << " (" << files().size() << " files of the template, "
        << copied << " files the game names, from " << bundledRoom << ")\n";
    return true;
}

}  // namespace roompack
