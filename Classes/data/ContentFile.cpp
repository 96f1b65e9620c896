/*
 * Loads one content file on first use, drops values its shape rejects and serves the rest from
 * memory. The three ways content gets in (first read, reload, replace) all apply the shape before
 * the map becomes entries_, and mutex_ guards the moment of the swap.
 */
#include "data/ContentFile.h"

#include <utility>

#include "platform/FileUtils.h"

ContentFile::ContentFile(std::string fileName, const ContentShape* shape)
    : fileName_(std::move(fileName)), shape_(shape) {}

const tk::PlistMap& ContentFile::entries() {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!loaded_) {
        entries_ = readUncached(fileName_, shape_);
        loaded_ = true;
    }
    return entries_;
}

const tk::PlistValue& ContentFile::entry(const std::string& key) {
    const tk::PlistMap& all = entries();
    auto it = all.find(key);
    return it == all.end() ? tk::PlistValue::Null : it->second;
}

// Reads and checks into a local map first, so a failed read returns before entries_ is touched.
// The lock is taken only afterwards, because entries() above locks the same non-recursive mutex.
bool ContentFile::reload(std::string& why) {
    // A file the room never had (no panel advertisements, say) has nothing to re-read.
    if (!tk::FileUtils::getInstance()->isFileExist(fileName_) && entries().empty()) return true;
    tk::PlistReadResult read = tk::FileUtils::getInstance()->readValueMap(fileName_);
    if (!read.ok()) {
        why = read.reason;
        return false;
    }
    tk::PlistMap fresh = std::move(read.value.asMap());
    if (shape_) shape_->apply(fileName_, fresh);
    const std::lock_guard<std::mutex> lock(mutex_);
    entries_ = std::move(fresh);
    loaded_ = true;
    return true;
}

void ContentFile::replace(tk::PlistMap entries) {
    if (shape_) shape_->apply(fileName_, entries);
    const std::lock_guard<std::mutex> lock(mutex_);
    entries_ = std::move(entries);
    // Marks the content as loaded, or the next entries() would overwrite it from disk.
    loaded_ = true;
}

tk::PlistMap ContentFile::readUncached(const std::string& fileName, const ContentShape* shape) {
    tk::PlistMap entries = tk::FileUtils::getInstance()->getValueMapFromFile(fileName);
    if (shape) shape->apply(fileName, entries);
    return entries;
}
