/*
 * Reads an optional property list into memory and answers questions about it. load() clears the
 * old state and sorts the three sections into their fields, skipping and logging entries of the
 * wrong type; the getters then work on these fields. Only the icons' image bytes are fetched
 * later, when readHouseIcons() is called.
 */
#include "Utils/desktop/DesktopRemoteConfig.h"

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "plist/PlistValue.h"

DesktopRemoteConfig& DesktopRemoteConfig::getInstance() {
    static DesktopRemoteConfig config;
    return config;
}

// Assigns a fresh object, so a field added later is cleared too, and isLoaded() becomes false
// again.
void DesktopRemoteConfig::reset() {
    *this = DesktopRemoteConfig();
}

void DesktopRemoteConfig::load() {
    reset();
    // Set before the file is looked for: a missing file also counts as loaded, just with nothing
    // in it.
    loaded_ = true;
    tk::FileUtils* files = tk::FileUtils::getInstance();
    if (!files->isFileExist(kFileName)) return;
    const tk::PlistMap root = files->getValueMapFromFile(kFileName);

    // The conditional yields a map by value, which the loop keeps alive until it ends.
    for (const auto& [key, value] :
         root.count("stringValues") ? root.at("stringValues").asMap() : tk::PlistMap{}) {
        if (value.getType() != tk::PlistValue::Type::String) {
            tk::log("%s: string value \"%s\" is no string: skipped", kFileName, key.c_str());
            continue;
        }
        stringValues_[key] = value.asString();
    }

    if (const auto it = root.find("houseAlerts"); it != root.end()) {
        // Set as soon as the key exists, even if every entry is skipped, so an empty list can be
        // told from an absent one.
        hasAlerts_ = true;
        for (const tk::PlistValue& entry : it->second.asArray()) {
            if (entry.getType() != tk::PlistValue::Type::Map) {
                tk::log("%s: a house alert that is no dictionary: skipped", kFileName);
                continue;
            }
            // The three lists belong together by index, so each entry must add to all of them.
            alerts_.links.push_back(entry["link"].asString());
            alerts_.contents.push_back(entry["content"].asString());
            alerts_.priorities.push_back(entry["priority"].asBool());
        }
    }

    if (const auto it = root.find("houseIcons"); it != root.end()) {
        hasIcons_ = true;
        for (const tk::PlistValue& entry : it->second.asArray()) {
            if (entry.getType() != tk::PlistValue::Type::Map) {
                tk::log("%s: a house icon that is no dictionary: skipped", kFileName);
                continue;
            }
            icons_.push_back(
                {entry["link"].asString(), entry["image"].asString(), entry["priority"].asBool()});
        }
    }
}

// An unknown key and an empty value both give ""; hasStringValue() tells them apart.
std::string DesktopRemoteConfig::getStringValue(const std::string& key) const {
    const auto it = stringValues_.find(key);
    return it == stringValues_.end() ? std::string() : it->second;
}

DesktopRemoteConfig::Icons DesktopRemoteConfig::readHouseIcons() const {
    Icons icons;
    tk::FileUtils* files = tk::FileUtils::getInstance();
    for (const IconEntry& entry : icons_) {
        icons.links.push_back(entry.link);
        // An icon without an image name gets an empty string, so the lists stay in step.
        icons.images.push_back(entry.image.empty() ? std::string() : files->getDataFromFile(entry.image));
        icons.priorities.push_back(entry.priority);
    }
    return icons;
}
