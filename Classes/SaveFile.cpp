/*
 * Keeps one property-list file in the writable directory, as either an array or a map at the top
 * level. Reading sets an unreadable file aside under a second name, so that a later write cannot
 * overwrite the only copy of its content. Where a file could be read but lost entries,
 * keepCopyAside copies it instead and must run before write, because it takes the bytes now on
 * disk.
 */
#include "SaveFile.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "base/Log.h"
#include "platform/FileUtils.h"

SaveFile::SaveFile(std::string fileName) : fileName_(std::move(fileName)) {}

std::string SaveFile::getPath() const {
    return tk::FileUtils::getInstance()->getWritablePath() + fileName_;
}

std::string SaveFile::getCorruptPath() const {
    return getPath() + ".corrupt";
}

bool SaveFile::exists() const {
    return tk::FileUtils::getInstance()->isFileExist(getPath());
}

tk::PlistValue SaveFile::read(tk::PlistValue::Type topLevel) const {
    tk::FileUtils* files = tk::FileUtils::getInstance();
    tk::PlistReadResult result = topLevel == tk::PlistValue::Type::Array ? files->readValueVector(getPath())
                                                                         : files->readValueMap(getPath());
    // A missing file and an unreadable one both end in a null value; only the unreadable one is
    // moved aside, since a missing file is normal before the first save.
    if (result.ok()) return std::move(result.value);
    if (result.status != tk::PlistReadStatus::NotFound) moveAside(result.reason.c_str());
    return {};
}

void SaveFile::moveAside(const char* reason) const {
    std::error_code error;
    // The error_code overload reports failure without throwing, so a failed rename still lets read
    // return.
    std::filesystem::rename(getPath(), getCorruptPath(), error);
    if (error) {
        tk::log("%s cannot be read (%s) and cannot be moved aside (%s); starting without it",
                getPath().c_str(), reason, error.message().c_str());
        return;
    }
    tk::log("%s cannot be read (%s); kept as %s, starting without it", getPath().c_str(), reason,
            getCorruptPath().c_str());
}

void SaveFile::keepCopyAside() const {
    tk::FileUtils* files = tk::FileUtils::getInstance();
    const std::string bytes = files->getDataFromFile(getPath());
    // Empty bytes count as a failed read, so an earlier aside copy is not replaced by an empty
    // one.
    if (!bytes.empty() && files->writeStringToFile(bytes, getCorruptPath())) {
        tk::log("%s had entries that were dropped; its old content is kept as %s", getPath().c_str(),
                getCorruptPath().c_str());
    } else {
        tk::log("%s had entries that were dropped; no copy of its old content could be kept",
                getPath().c_str());
    }
}

bool SaveFile::write(const tk::PlistValue& content) const {
    tk::FileUtils* files = tk::FileUtils::getInstance();
    // Content of any type but Array is written as a map.
    if (content.getType() == tk::PlistValue::Type::Array) {
        return files->writeValueVectorToFile(content.asArray(), getPath());
    }
    return files->writeValueMapToFile(content.asMap(), getPath());
}

void SaveFile::remove() const {
    tk::FileUtils::getInstance()->removeFile(getPath());
}
