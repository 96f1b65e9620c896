/*
 * Loads a property-list file on first use and serves lookups from the kept entries.
 */
#include "ContentFile.h"

#include <utility>

#include "platform/FileUtils.h"

ContentFile::ContentFile(std::string fileName, const ContentShape* shape)
    : fileName_(std::move(fileName)), shape_(shape) {}

const tk::PlistMap& ContentFile::entries() {
    // Concurrent first callers wait here for a single read; if that read throws, the next call
    // tries again.
    std::call_once(loaded_, [this] { entries_ = readUncached(fileName_, shape_); });
    return entries_;
}

const tk::PlistValue& ContentFile::entry(const std::string& key) {
    const tk::PlistMap& all = entries();
    auto it = all.find(key);
    // A missing key gives the shared Null value, so the returned reference is valid either way.
    return it == all.end() ? tk::PlistValue::Null : it->second;
}

tk::PlistMap ContentFile::readUncached(const std::string& fileName, const ContentShape* shape) {
    tk::PlistMap entries = tk::FileUtils::getInstance()->getValueMapFromFile(fileName);
    if (shape) shape->apply(fileName, entries);
    return entries;
}
