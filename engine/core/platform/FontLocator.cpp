/*
 * Finds the font file and face for a name: a file reachable through FileUtils wins, otherwise a
 * property-list table maps the name to an installed face by family and style. Tables and the
 * answers drawn from them, misses included, stay cached until clear(), so a changed table or a
 * newly installed font shows up only after that call.
 */
#include "platform/FontLocator.h"

#include "base/Log.h"
#include "platform/FileUtils.h"

namespace tk {

FontLocator& FontLocator::getInstance() {
    static FontLocator locator;
    return locator;
}

FontLocation FontLocator::locate(const std::string& name) {
    if (name.empty()) return {};
    FileUtils* files = FileUtils::getInstance();
    const std::string file = files->fullPathForFilename(name);
    if (!file.empty()) return {file, 0};

    const std::string tablePath = files->fullPathForFilename(kFaceTable);
    if (tablePath.empty()) return {};
    // The table's path is part of the key, so when other search paths lead to another table,
    // answers from the former one are not reused.
    const std::string key = tablePath + '\n' + name;
    if (auto known = faces_.find(key); known != faces_.end()) return known->second;

    FontLocation found;
    const PlistMap& table = faceTable(tablePath);
    if (auto entry = table.find(name); entry != table.end()) {
        const PlistMap& face = entry->second.asMap();
        auto text = [&face](const char* field) {
            auto value = face.find(field);
            return value == face.end() ? std::string() : value->second.asString();
        };
        found = findSystemFontFace({text("family"), text("style")});
        if (!found.found() && reported_.insert(key).second) {
            const std::string package = text("package");
            log("font \"%s\" is the installed face \"%s\" \"%s\", which this system does not have%s%s",
                name.c_str(), text("family").c_str(), text("style").c_str(),
                package.empty() ? "" : ": install ", package.c_str());
        }
    }
    faces_.emplace(key, found);
    return found;
}

void FontLocator::clear() {
    tables_.clear();
    faces_.clear();
    reported_.clear();
}

const PlistMap& FontLocator::faceTable(const std::string& tablePath) {
    auto known = tables_.find(tablePath);
    // A table that cannot be read is kept as an empty map, so its file is not read and logged
    // again for each name.
    if (known == tables_.end())
        known = tables_.emplace(tablePath, FileUtils::getInstance()->getValueMapFromFile(tablePath)).first;
    return known->second;
}

}  // namespace tk
