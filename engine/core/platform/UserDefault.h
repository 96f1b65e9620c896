#pragma once

#include <string>

#include "plist/PlistValue.h"

namespace tk {

// The key-value store of small settings, kept in "UserDefault.plist" in the writable folder. Every
// change is written at once (atomically); a value that failed to save stays in memory and is
// written again by the next change or flush(). A damaged store file is moved aside to
// "UserDefault.plist.corrupt" and the store starts empty.
class UserDefault {
public:
    static constexpr const char* kFileName = "UserDefault.plist";

    // Created on first use, reading the store file of the writable folder at that moment.
    static UserDefault* getInstance();
    // Drops the in-memory store (after a last flush); the next getInstance() reads the file again.
    static void destroyInstance();

    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    void setBoolForKey(const std::string& key, bool value);
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    void setIntegerForKey(const std::string& key, int value);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    void setStringForKey(const std::string& key, const std::string& value);
    // The value as stored, whatever its type; null when the key is absent.
    const PlistValue& getValueForKey(const std::string& key) const;

    // Writes the store if a change has not reached the file yet; true when the file is up to date.
    bool flush();

    const std::string& getFilePath() const { return path_; }

private:
    UserDefault();
    void load();
    void set(const std::string& key, PlistValue value);

    std::string path_;
    PlistMap values_;
    bool unsaved_ = false;
};

}  // namespace tk
