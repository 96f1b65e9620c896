/*
 * Turns a room's manifest into the list of atlases to load, and can build such a manifest from
 * names. read() goes through FileUtils and logs what is wrong, while pictureFiles() opens a
 * folder's files directly and drops the problems. Both pass the parsed map to fromManifest(),
 * which holds the rules for what is accepted. An atlas with an empty texture leaves the picture to
 * the atlas's own metadata, which pictureFiles() looks up itself.
 */
#include "scene/AtlasManifest.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "plist/PlistReader.h"

namespace tk {

namespace {

// True only for text longer than the ending, so a bare ".plist" is refused and a name that passes
// is not empty, which the call to front() in isUsableName() relies on.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Checks each part between slashes, because the name is later joined to the room's folder:
// "sub/walls.plist" passes, while "../walls.plist", "sub//walls.plist" and "/walls.plist" do not.
bool isUsableName(const std::string& name) {
    if (!endsWith(name, ".plist") || name.front() == '/') return false;
    size_t start = 0;
    while (start <= name.size()) {
        const size_t slash = name.find('/', start);
        const std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

}  // namespace

std::vector<AtlasManifest::Atlas> AtlasManifest::defaultList() {
    std::vector<Atlas> atlases;
    for (int i = 0; i < kDefaultAtlasCount; ++i) {
        const std::string stem = "atlas" + std::to_string(i);
        atlases.push_back({stem + ".plist", stem + ".png"});
    }
    return atlases;
}

// A wrong version or a missing array rejects the whole manifest and gives the default list. A bad
// entry costs only itself, so an array that is empty or has nothing usable gives an empty list,
// not the default one.
std::vector<AtlasManifest::Atlas> AtlasManifest::fromManifest(const PlistMap& manifest,
                                                              std::vector<std::string>& problems,
                                                              const std::string& folder) {
    auto version = manifest.find("formatVersion");
    if (version == manifest.end() || version->second.getType() != PlistValue::Type::Integer ||
        version->second.asInt() != kFormatVersion) {
        problems.push_back("\"formatVersion\" is not " + std::to_string(kFormatVersion) +
                           "; atlas0 to atlas7 are loaded instead");
        return defaultList();
    }
    auto list = manifest.find("atlases");
    if (list == manifest.end() || list->second.getType() != PlistValue::Type::Array) {
        problems.push_back("\"atlases\" is not an array; atlas0 to atlas7 are loaded instead");
        return defaultList();
    }
    std::vector<Atlas> atlases;
    std::set<std::string> seen;
    const PlistArray& entries = list->second.asArray();
    for (size_t i = 0; i < entries.size(); ++i) {
        const PlistValue& entry = entries[i];
        const std::string where = "atlases[" + std::to_string(i) + "]";
        if (entry.getType() != PlistValue::Type::String || !isUsableName(entry.asString())) {
            problems.push_back(where + " is not the name of a property list in the room's folder");
        } else if (!seen.insert(entry.asString()).second) {
            // The first mention keeps its place in the list. Names are compared as written, before
            // the folder is added.
            problems.push_back(where + " \"" + entry.asString() + "\" is listed before");
        } else {
            atlases.push_back({folder + entry.asString(), ""});
        }
    }
    return atlases;
}

std::vector<AtlasManifest::Atlas> AtlasManifest::read(const std::string& file) {
    const PlistReadResult result = FileUtils::getInstance()->readValueMap(file);
    // Having no manifest is a normal case, so nothing is logged, unlike a file that is there but
    // cannot be read.
    if (result.status == PlistReadStatus::NotFound) return defaultList();
    if (!result.ok()) {
        log("\"%s\" cannot be read (%s); atlas0 to atlas7 are loaded instead", file.c_str(), result.reason.c_str());
        return defaultList();
    }
    const size_t slash = file.find_last_of('/');
    // Keeps the slash, ready for joining: "room/atlases.plist" gives "room/", and a bare
    // "atlases.plist" gives "".
    const std::string folder = slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
    std::vector<std::string> problems;
    std::vector<Atlas> atlases = fromManifest(result.value.asMap(), problems, folder);
    for (const std::string& problem : problems) log("\"%s\": %s", file.c_str(), problem.c_str());
    return atlases;
}

namespace {

// Gives an empty map when the file cannot be opened or parsed. For a manifest this means no
// "formatVersion", so fromManifest() falls back to the default list, as read() does.
PlistMap readMap(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    PlistReadResult result = PlistReader::parse(bytes.str());
    return result.ok() ? result.value.asMap() : PlistMap();
}

}  // namespace

std::vector<std::string> AtlasManifest::pictureFiles(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::vector<Atlas> atlases = defaultList();
    // The error_code overload reports failure as false instead of throwing, so a missing folder or
    // file is simply skipped.
    if (fs::is_regular_file(fs::path(folder) / kFileName, error)) {
        std::vector<std::string> problems;
        // No folder is passed, so names stay relative until they are joined to it below.
        atlases = fromManifest(readMap((fs::path(folder) / kFileName).string()), problems);
    }
    std::vector<std::string> pictures;
    for (const Atlas& atlas : atlases) {
        const fs::path plist = fs::path(folder) / atlas.plist;
        std::string texture = atlas.texture;
        if (texture.empty()) texture = readMap(plist.string())["metadata"]["texture"].asString();
        // The picture is sought beside its atlas, not beside the manifest: "sub/walls.plist"
        // naming "walls.png" gives "sub/walls.png" within the folder.
        const fs::path picture = plist.parent_path() / texture;
        if (!texture.empty() && fs::is_regular_file(plist, error) && fs::is_regular_file(picture, error))
            pictures.push_back(picture.lexically_normal().string());
    }
    return pictures;
}

// Names are written as given, unchecked; fromManifest() applies its rules when the manifest is
// read back.
PlistMap AtlasManifest::make(const std::vector<std::string>& plists) {
    PlistArray list;
    for (const std::string& name : plists) list.emplace_back(name);
    PlistMap manifest;
    manifest["formatVersion"] = PlistValue(kFormatVersion);
    manifest["atlases"] = PlistValue(std::move(list));
    return manifest;
}

}  // namespace tk
