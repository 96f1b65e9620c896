#pragma once

#include <string>

#include "plist/PlistValue.h"

// One content file of the room as the editor holds it: the bytes read from disk, their value, the
// value as last saved and the value being edited. A save writes only the records that differ from
// what was read into the text that was read (PlistSplice), so the rest keeps its bytes, and a
// document edited back to what was read writes exactly the bytes that were read.
class RoomDocument {
public:
    explicit RoomDocument(std::string fileName) : fileName_(std::move(fileName)) {}

    // Reads the file the search paths find. false, with the reason, when there is none or it does
    // not parse as a dictionary.
    bool open(std::string& why);
    bool isOpen() const { return !path_.empty(); }
    void close();

    const std::string& fileName() const { return fileName_; }
    const std::string& path() const { return path_; }
    const tk::PlistMap& edited() const { return edited_; }
    tk::PlistMap& edited() { return edited_; }
    bool isDirty() const { return edited_ != saved_; }

    // The bytes a save would write now.
    bool bytesToWrite(std::string& bytes, std::string& why) const;
    // Replaces the file atomically when it differs from the edit. false, with the reason, when it
    // cannot; the old file is then as it was.
    bool save(std::string& why);

private:
    std::string fileName_;
    std::string path_;
    std::string originalBytes_;
    tk::PlistMap original_;
    tk::PlistMap saved_;
    tk::PlistMap edited_;
};
