#pragma once

#include <string>

#include "plist/PlistValue.h"

// One save file of the player's progress in the writable directory. Writes replace the whole file
// atomically, so a process killed while saving leaves either the old or the new file; inside a
// SaveTransaction, writes and removals wait for its end and land together with the others. A file
// that cannot be read back is kept beside the original under the name plus ".corrupt".
class SaveFile {
public:
    explicit SaveFile(std::string fileName);

    const std::string& getFileName() const { return fileName_; }
    // The writable path followed by the file name.
    std::string getPath() const;
    std::string getCorruptPath() const;
    // Inside a SaveTransaction, whether it will exist when the transaction has landed.
    bool exists() const;

    // The content of the file when its top level has the given type. A missing file gives a null
    // value. An unreadable file, or one of another top-level type, is moved to the ".corrupt"
    // name, logged, and gives a null value.
    tk::PlistValue read(tk::PlistValue::Type topLevel) const;
    // Copies the file as it stands to the ".corrupt" name, for a file whose bad entries are dropped
    // on loading and would be lost with the next save.
    void keepCopyAside() const;
    // Logs `doneFormat` with the path in place of its "%s" once the file is written, "Ops!" when the
    // write fails. Inside a SaveTransaction it is staged, reported by the transaction, and true.
    bool write(const tk::PlistValue& content, const std::string& doneFormat) const;
    void remove() const;

private:
    void moveAside(const char* reason) const;

    std::string fileName_;
};
