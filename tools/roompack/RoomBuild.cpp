#include "RoomBuild.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "AtlasPacker.h"
#include "AtlasWriter.h"
#include "LintCommand.h"
#include "Program.h"
#include "SolveCommand.h"
#include "TrimmedImage.h"
#include "plist/PlistWriter.h"
#include "scene/AtlasManifest.h"

namespace roompack {

namespace fs = std::filesystem;

namespace {

constexpr const char* kAtlasPrefix = "atlas";

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool writeText(const fs::path& path, const std::string& text) {
    const fs::path temporary = path.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) return false;
    }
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
    std::sort(found.begin(), found.end());
    return found;
}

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
bool render(const fs::path& room, const fs::path& frames, std::ostream& out, std::ostream& err) {
    const std::vector<fs::path> sources = drawings(room / "art");
    std::vector<std::string> wanted;
    size_t rendered = 0;
    for (size_t i = 0; i < sources.size(); ++i) {
        const fs::path& source = sources[i];
        const fs::path picture = frames / (source.stem().string() + ".png");
        wanted.push_back(picture.filename().string());
        if (!newerThan(source, picture)) continue;
        out << "tamarku-room: [" << i + 1 << "/" << sources.size() << "] " << source.lexically_relative(room).string()
            << "\n";
        std::error_code error;
        if (source.extension() == ".svg") {
            const int status = runProgram({"rsvg-convert", "-o", picture.string(), source.string()});
            if (status != 0) {
                fs::remove(picture, error);
                err << "tamarku-room: " << source.string()
                    << (status < 0 ? ": rsvg-convert is missing (Debian's librsvg2-bin)" : ": cannot be rendered")
                    << "\n";
                return false;
            }
        } else if (!fs::copy_file(source, picture, fs::copy_options::overwrite_existing, error)) {
            err << "tamarku-room: cannot copy " << source.string() << ": " << error.message() << "\n";
            return false;
        }
        ++rendered;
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

bool pack(const fs::path& room, const fs::path& frames, int maxSide, std::ostream& out, std::ostream& err) {
    std::vector<fs::path> pictures = drawings(frames);
    const std::string inputs = packingInputs(pictures, maxSide);
    const fs::path stamp = frames.parent_path() / "atlases.stamp";
    std::error_code error;
    if (fs::exists(room / tk::AtlasManifest::kFileName, error) && readText(stamp) == inputs) {
        out << "tamarku-room: the atlases are up to date\n";
        return true;
    }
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
    if (!packed.error.empty()) {
        err << "tamarku-room: " << packed.error << "\n";
        return false;
    }
    // The atlases of the last build go first, so none is left that the new list does not name.
    for (const auto& entry : fs::directory_iterator(room, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kAtlasPrefix, 0) == 0 && (entry.path().extension() == ".png" || entry.path().extension() == ".plist") &&
            name != tk::AtlasManifest::kFileName)
            fs::remove(entry.path(), error);
    }
    std::string problem;
    if (!atlas::AtlasWriter(kAtlasPrefix).write(room.string(), images, packed, problem)) {
        err << "tamarku-room: " << problem << "\n";
        return false;
    }
    std::vector<std::string> names;
    double bytes = 0;
    for (size_t a = 0; a < packed.widths.size(); ++a) {
        names.push_back(kAtlasPrefix + std::to_string(a) + ".plist");
        bytes += 4.0 * packed.widths[a] * packed.heights[a];
        out << "tamarku-room: " << names.back() << ": " << packed.widths[a] << " x " << packed.heights[a] << "\n";
    }
    std::string xml;
    if (!tk::PlistWriter::serialize(tk::AtlasManifest::make(names), xml, problem) ||
        !writeText(room / tk::AtlasManifest::kFileName, xml) || !writeText(stamp, inputs)) {
        err << "tamarku-room: cannot write " << (room / tk::AtlasManifest::kFileName).string() << "\n";
        return false;
    }
    char memory[64];
    std::snprintf(memory, sizeof memory, "%.1f MB", bytes / (1024.0 * 1024.0));
    out << "tamarku-room: " << images.size() << " frames packed into " << names.size() << " atlases, " << memory
        << " of texture memory\n";
    return true;
}

}  // namespace

int RoomBuild::run(const BuildOptions& options, std::ostream& out, std::ostream& err) {
    const fs::path room(options.folder);
    std::error_code error;
    if (!fs::is_regular_file(room / "back.plist", error)) {
        err << "tamarku-room: \"" << options.folder << "\" holds no room (no back.plist)\n";
        return 2;
    }
    const fs::path frames = room / ".build" / "frames";
    fs::create_directories(frames, error);
    if (!render(room, frames, out, err) || !pack(room, frames, options.maxAtlasSide, out, err)) return 1;
    if (!options.check) return 0;
    out << "\n";
    const int lint = roomlint::runLint({options.folder}, out, err);
    out << "\n";
    const int solve = roomsolve::runSolve({"--quiet", options.folder}, out, err);
    return lint == 0 && solve == 0 ? 0 : 1;
}

}  // namespace roompack
