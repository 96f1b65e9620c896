#include "scene/AtlasManifest.h"

#include <set>

#include "base/Log.h"
#include "platform/FileUtils.h"

namespace tk {

namespace {

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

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

std::vector<AtlasManifest::Atlas> AtlasManifest::fromManifest(const PlistMap& manifest,
                                                              std::vector<std::string>& problems) {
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
            problems.push_back(where + " \"" + entry.asString() + "\" is listed before");
        } else {
            atlases.push_back({entry.asString(), ""});
        }
    }
    return atlases;
}

std::vector<AtlasManifest::Atlas> AtlasManifest::read() {
    const PlistReadResult result = FileUtils::getInstance()->readValueMap(kFileName);
    if (result.status == PlistReadStatus::NotFound) return defaultList();
    if (!result.ok()) {
        log("\"%s\" cannot be read (%s); atlas0 to atlas7 are loaded instead", kFileName, result.reason.c_str());
        return defaultList();
    }
    std::vector<std::string> problems;
    std::vector<Atlas> atlases = fromManifest(result.value.asMap(), problems);
    for (const std::string& problem : problems) log("\"%s\": %s", kFileName, problem.c_str());
    return atlases;
}

PlistMap AtlasManifest::make(const std::vector<std::string>& plists) {
    PlistArray list;
    for (const std::string& name : plists) list.emplace_back(name);
    PlistMap manifest;
    manifest["formatVersion"] = PlistValue(kFormatVersion);
    manifest["atlases"] = PlistValue(std::move(list));
    return manifest;
}

}  // namespace tk
