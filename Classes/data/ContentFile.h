#pragma once

#include <mutex>
#include <string>

#include "data/ContentShape.h"
#include "plist/PlistValue.h"

// One content file of the room, read through the search paths on first use and kept for the life
// of its owner. A missing or unreadable file reads as an empty dictionary; values of the wrong type
// at the places its shape names read as absent.
class ContentFile {
public:
    ContentFile(std::string fileName, const ContentShape* shape);
    ContentFile(const ContentFile&) = delete;
    ContentFile& operator=(const ContentFile&) = delete;

    const tk::PlistMap& entries();
    // The entry under the key, or a null value when the file lacks it.
    const tk::PlistValue& entry(const std::string& key);
    const std::string& fileName() const { return fileName_; }

    // Reads the file again, for an author who has just changed it. A file that cannot be read or no
    // longer parses leaves the content as it was: false, with the reason in `why`. References from
    // entries() and entry() do not outlive a reload.
    bool reload(std::string& why);
    // Takes content that is not on disk yet (an author's unsaved edit), as if the file held it.
    void replace(tk::PlistMap entries);

    // Reads a content file afresh, for the files that must follow every change on disk.
    static tk::PlistMap readUncached(const std::string& fileName, const ContentShape* shape);

private:
    std::string fileName_;
    const ContentShape* shape_;
    std::mutex mutex_;
    bool loaded_ = false;
    tk::PlistMap entries_;
};
