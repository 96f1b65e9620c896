/*
 * Holds the settings as a map in memory and mirrors it to one plist file. The constructor loads
 * the file; each setter goes through set(), which changes the map, marks it unsaved and calls
 * flush() to write the whole map. The unsaved mark stays up until a write succeeds, so a failed
 * write is tried again later. Getters read the map alone and never touch the disk.
 */
#include "platform/UserDefault.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/RegularFile.h"

namespace tk {

namespace {
// The pointer lives in a function's static, so it exists by the time of the first call, whatever
// the order in which other globals are built.
std::unique_ptr<UserDefault>& instance() {
    static std::unique_ptr<UserDefault> store;
    return store;
}
}  // namespace

UserDefault* UserDefault::getInstance() {
    if (!instance()) instance().reset(new UserDefault());
    return instance().get();
}

void UserDefault::destroyInstance() {
    // Pointers from getInstance() and references from getValueForKey() dangle after the reset.
    if (instance()) instance()->flush();
    instance().reset();
}

UserDefault::UserDefault() : path_(FileUtils::getInstance()->getWritablePath() + kFileName) {
    load();
}

void UserDefault::load() {
    PlistReadResult result = FileUtils::getInstance()->readValueMap(path_);
    if (result.ok()) {
        values_ = std::move(result.value.asMap());
        return;
    }
    // The normal first start: no file yet, nothing to log.
    if (result.status == PlistReadStatus::NotFound) return;
    // Something that is no file stands where the store goes: moved aside, or no save would land.
    if (!result.isCorrupt() && !RegularFile::otherKind(path_)) {
        // Reached when the read failed but the content was not judged bad, so the file is left
        // where it is.
        log("UserDefault: cannot read %s, starting empty: %s", path_.c_str(), result.reason.c_str());
        return;
    }
    const std::string aside = path_ + ".corrupt";
    // On POSIX systems rename replaces an earlier file of that name, so only the latest damaged
    // store is kept.
    if (std::rename(path_.c_str(), aside.c_str()) == 0) {
        log("UserDefault: %s is damaged (%s); moved it to %s and starting empty", path_.c_str(),
            result.reason.c_str(), aside.c_str());
    } else {
        log("UserDefault: %s is damaged (%s) and cannot be moved aside (%s); starting empty", path_.c_str(),
            result.reason.c_str(), std::strerror(errno));
    }
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    const auto it = values_.find(key);
    // A stored null counts as absent and gives the default, here and in the two getters below.
    return it == values_.end() || it->second.isNull() ? defaultValue : it->second.asBool();
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    const auto it = values_.find(key);
    return it == values_.end() || it->second.isNull() ? defaultValue : it->second.asInt();
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    const auto it = values_.find(key);
    return it == values_.end() || it->second.isNull() ? defaultValue : it->second.asString();
}

// Returns a reference into the map, so a later set of the same key changes what the caller sees
// through it.
const PlistValue& UserDefault::getValueForKey(const std::string& key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? PlistValue::Null : it->second;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    set(key, PlistValue(value));
}
void UserDefault::setIntegerForKey(const std::string& key, int value) {
    set(key, PlistValue(value));
}
void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    set(key, PlistValue(value));
}

void UserDefault::set(const std::string& key, PlistValue value) {
    // An absent key gets a null slot here, which differs from what the setters pass, so a new key
    // is written.
    PlistValue& slot = values_[key];
    // Setting 5 over 5 costs no write, unless an earlier change is still unsaved; then this call
    // is used to try again.
    if (slot == value && !unsaved_) return;
    slot = std::move(value);
    unsaved_ = true;
    flush();
}

bool UserDefault::flush() {
    if (!unsaved_) return true;
    // On failure `unsaved_` stays true, which is what makes the next set() or flush() write again.
    if (!FileUtils::getInstance()->writeValueMapToFile(values_, path_)) {
        log("UserDefault: the change stays in memory and is written with the next one");
        return false;
    }
    unsaved_ = false;
    return true;
}

}  // namespace tk
