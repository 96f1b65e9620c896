/*
 * Builds a room's texture atlases from its drawings, doing again only what has changed. Drawings
 * are first rendered or copied into a frames folder, then the frames are packed into atlases with
 * a manifest, and on request the room is linted and solved. File times decide which frames are
 * made again, while a stamp file listing the packing's inputs decides whether to pack. The steps
 * must run in this order, since packing reads whatever the frames folder holds.
 */
#include "RoomBuild.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "AtlasPacker.h"
#include "AtlasWriter.h"
#include "GameFrames.h"
#include "LintCommand.h"
#include "Program.h"
#include "Room.h"
#include "SolveCommand.h"
#include "TrimmedImage.h"
#include "plist/PlistWriter.h"
#include "scene/AtlasManifest.h"

namespace roompack {

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives "", which pack() relies on for a missing stamp.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool writeText(const fs::path& path, const std::string& text) {
    // Written beside the target and then renamed over it, so a failed write leaves the old file
    // whole.
    const fs::path temporary = path.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) return false;
    }
    // The block above has closed the stream by now, so the whole text is in the file before it
    // gets its final name.
    std::error_code error;
    fs::rename(temporary, path, error);
    return !error;
}

// The drawings of art/: SVG and PNG files, by name.
std::vector<fs::path> drawings(const fs::path& art) {
    std::vector<fs::path> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(art, error)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".svg" || ext == ".png")) found.push_back(entry.path());
    }
    // Directory order is unspecified; sorting keeps the packing order and the stamp text the same
    // from build to build.
    std::sort(found.begin(), found.end());
    return found;
}

// A missing result counts as out of date, and equal times count as up to date.
bool newerThan(const fs::path& source, const fs::path& made) {
    std::error_code error;
    if (!fs::exists(made, error)) return true;
    return fs::last_write_time(source, error) > fs::last_write_time(made, error);
}

// What the atlases are made from: every picture with its size and time, and the packing's limits.
std::string packingInputs(const std::vector<fs::path>& pictures, int maxSide) {
    std::ostringstream text;
    text << "max " << maxSide << "\n";
    std::error_code error;
    for (const fs::path& picture : pictures) {
        text << picture.filename().string() << " " << fs::file_size(picture, error) << " "
             << fs::last_write_time(picture, error).time_since_epoch().count() << "\n";
    }
    return text.str();
}

// Renders what changed; false when a drawing cannot be rendered.
bool render(const fs::path& art, const fs::path& frames, int jobs, std::ostream& out, std::ostream& err) {
    const std::vector<fs::path> sources = drawings(art);
    std::vector<std::string> wanted;
    std::vector<std::vector<std::string>> commands;
    std::vector<fs::path> rendering;
    size_t rendered = 0;
    for (size_t i = 0; i < sources.size(); ++i) {
        const fs::path& source = sources[i];
        const fs::path picture = frames / (source.stem().string() + ".png");
        // Listed even when unchanged, because the clean-up at the end removes frames that are not
        // in this list.
        wanted.push_back(picture.filename().string());
        if (!newerThan(source, picture)) continue;
        out << "tamarku-room: [" << i + 1 << "/" << sources.size() << "] " << source.filename().string() << "\n";
        ++rendered;
        std::error_code error;
        if (source.extension() == ".svg") {
            // Only queued here and run together after the loop, up to `jobs` at a time; PNG files
            // are copied at once. `rendering` grows in step with `commands`, so statuses[k]
            // belongs to rendering[k].
            commands.push_back({"rsvg-convert", "-o", picture.string(), source.string()});
            rendering.push_back(source);
        } else if (!fs::copy_file(source, picture, fs::copy_options::overwrite_existing, error)) {
            err << "tamarku-room: cannot copy " << source.string() << ": " << error.message() << "\n";
            return false;
        }
    }
    const std::vector<int> statuses = runPrograms(commands, jobs);
    for (size_t k = 0; k < statuses.size(); ++k) {
        if (statuses[k] == 0) continue;
        std::error_code error;
        // A half-written picture would be newer than its drawing and pass as up to date in the
        // next build.
        fs::remove(frames / (rendering[k].stem().string() + ".png"), error);
        err << "tamarku-room: " << rendering[k].string()
            << (statuses[k] < 0 ? ": rsvg-convert is missing (Debian's librsvg2-bin)" : ": cannot be rendered") << "\n";
        return false;
    }
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(frames, error)) {
        if (std::find(wanted.begin(), wanted.end(), entry.path().filename().string()) == wanted.end())
            fs::remove(entry.path(), error);  // its drawing is gone
    }
    out << "tamarku-room: " << sources.size() << " drawings, " << rendered << " rendered, "
        << sources.size() - rendered << " unchanged\n";
    return true;
}

// Packs the pictures into "<prefix>N" atlases of `folder` with their list, replacing those of the
// last build there.
bool packInto(const fs::path& folder, const std::string& prefix, const std::vector<fs::path>& pictures, int maxSide,
              std::ostream& out, std::ostream& err) {
    std::vector<atlas::TrimmedImage> images;
    for (const fs::path& picture : pictures) {
        std::string problem;
        auto image = atlas::TrimmedImage::load(picture.string(), problem);
        if (!image) {
            err << "tamarku-room: " << problem << "\n";
            return false;
        }
        images.push_back(std::move(*image));
    }
    const atlas::PackResult packed = atlas::AtlasPacker(0, maxSide, 2).pack(images);
    // Checked before the old atlases are removed, so pictures that do not fit leave the last build
    // in place.
    if (!packed.error.empty()) {
        err << "tamarku-room: " << packed.error << "\n";
        return false;
    }
    std::error_code error;
    fs::create_directories(folder, error);
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string(), ext = entry.path().extension().string();
        // The room folder holds other plist files too, such as back.plist, so only names starting
        // with the prefix go. The manifest is spared here and replaced by writeText() below.
        if (name.rfind(prefix, 0) == 0 && (ext == ".png" || ext == ".plist") && name != tk::AtlasManifest::kFileName)
            fs::remove(entry.path(), error);
    }
    std::string problem;
    if (!atlas::AtlasWriter(prefix).write(folder.string(), images, packed, problem)) {
        err << "tamarku-room: " << problem << "\n";
        return false;
    }
    std::vector<std::string> names;
    double bytes = 0;
    for (size_t a = 0; a < packed.widths.size(); ++a) {
        names.push_back(prefix + std::to_string(a) + ".plist");
        // Counts four bytes a pixel: a 2048 x 2048 atlas is 16777216 bytes, shown as 16.0 MB.
        bytes += 4.0 * packed.widths[a] * packed.heights[a];
        out << "tamarku-room: " << (folder / names.back()).string() << ": " << packed.widths[a] << " x "
            << packed.heights[a] << "\n";
    }
    std::string xml;
    if (!tk::PlistWriter::serialize(tk::AtlasManifest::make(names), xml, problem) ||
        !writeText(folder / tk::AtlasManifest::kFileName, xml)) {
        err << "tamarku-room: cannot write " << (folder / tk::AtlasManifest::kFileName).string() << "\n";
        return false;
    }
    char memory[64];
    std::snprintf(memory, sizeof memory, "%.1f MB", bytes / (1024.0 * 1024.0));
    out << "tamarku-room: " << images.size() << " frames packed into " << names.size() << " atlases, " << memory
        << " of texture memory\n";
    return true;
}

// Splits the frames between the game's atlases and the room's, and packs each set into its own
// folder.
bool pack(const fs::path& room, const fs::path& frames, const BuildOptions& options, std::ostream& out,
          std::ostream& err) {
    const std::vector<fs::path> pictures = drawings(frames);
    // The option is part of the text, so switching game atlases on or off forces a new packing
    // even when no picture changed.
    const std::string inputs =
        packingInputs(pictures, options.maxAtlasSide) + (options.gameAtlases ? "game atlases\n" : "");
    // Kept beside the frames folder, not in it, where render() would delete it as a frame without
    // a drawing.
    const fs::path stamp = frames.parent_path() / "atlases.stamp";
    std::error_code error;
    // The stamp alone is not enough, as the manifest may have been deleted. A missing stamp never
    // matches, since the inputs always begin with "max".
    if (fs::exists(room / tk::AtlasManifest::kFileName, error) && readText(stamp) == inputs) {
        out << "tamarku-room: the atlases are up to date\n";
        return true;
    }
    std::vector<fs::path> roomPictures, gamePictures;
    for (const fs::path& picture : pictures) {
        // Without the option, the game's frames are packed with the room's own.
        const bool game = options.gameAtlases && roomkit::GameFrames::find(picture.filename().string());
        (game ? gamePictures : roomPictures).push_back(picture);
    }
    if (options.gameAtlases) {
        // Looks for the game's whole set before packing, so a missing frame stops the build with
        // the atlases untouched.
        for (const roomkit::GameFrame& frame : roomkit::GameFrames::all()) {
            if (!fs::exists(frames / frame.name, error)) {
                err << "tamarku-room: the game's frame " << frame.name << " is not drawn\n";
                return false;
            }
        }
        if (!packInto(room / roomkit::Room::kGameFolder, "game", gamePictures, options.maxAtlasSide, out, err))
            return false;
    }
    if (!packInto(room, "atlas", roomPictures, options.maxAtlasSide, out, err)) return false;
    // Comes last, so a packing that fails midway does not record these inputs as done.
    if (!writeText(stamp, inputs)) {
        err << "tamarku-room: cannot write " << stamp.string() << "\n";
        return false;
    }
    return true;
}

}  // namespace

// Returns 2 when the folder is no room, 1 when a step or a check fails and 0 otherwise.
int RoomBuild::run(const BuildOptions& options, std::ostream& out, std::ostream& err) {
    const fs::path room(options.folder);
    std::error_code error;
    if (!fs::is_regular_file(room / "back.plist", error) && !fs::is_regular_file(room / "res" / "back.plist", error)) {
        err << "tamarku-room: \"" << options.folder << "\" holds no room (no back.plist)\n";
        return 2;
    }
    const fs::path work = options.work.empty() ? room / ".build" : fs::path(options.work);
    const fs::path frames = work / "frames";
    // Must exist before render(), which writes its pictures straight into it.
    fs::create_directories(frames, error);
    const fs::path art = options.art.empty() ? room / "art" : fs::path(options.art);
    // A failed render skips the packing, so atlases are not made from an incomplete set of frames.
    if (!render(art, frames, options.jobs, out, err) || !pack(room, frames, options, out, err)) return 1;
    if (!options.check) return 0;
    out << "\n";
    const int lint = roomlint::runLint({options.folder}, out, err);
    out << "\n";
    // Runs even when the lint has failed, so one build shows both reports; either failure gives 1.
    const int solve = roomsolve::runSolve({"--quiet", options.folder}, out, err);
    return lint == 0 && solve == 0 ? 0 : 1;
}

}  // namespace roompack
