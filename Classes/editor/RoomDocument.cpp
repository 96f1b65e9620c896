/*
 * Loads one content file, keeps the text it came from beside its value, and writes edits back.
 * open() fills all the copies from a single read, and save() has PlistSplice build the bytes
 * before the file is replaced.
 */
#include "editor/RoomDocument.h"

#include "editor/PlistSplice.h"

#include "platform/AtomicFileWriter.h"
#include "platform/FileUtils.h"
#include "plist/PlistReader.h"

bool RoomDocument::open(std::string& why) {
    // Closing first means that a failed open leaves the document closed, not holding the earlier
    // file.
    close();
    tk::FileUtils* files = tk::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(fileName_);
    if (path.empty()) {
        why = fileName_ + " is not in the room's folders";
        return false;
    }
    // One read: the bytes are kept for the save, their value is the document.
    std::string bytes = files->getDataFromFile(path);
    tk::PlistReadResult read = tk::PlistReader::parse(bytes);
    if (!read.ok() || read.value.getType() != tk::PlistValue::Type::Map) {
        why = fileName_ + ": " + (read.ok() ? "the top level is no dictionary" : read.reason);
        return false;
    }
    originalBytes_ = std::move(bytes);
    original_ = std::move(read.value.asMap());
    saved_ = original_;
    edited_ = original_;
    // Set last, because isOpen() goes by the path.
    path_ = path;
    return true;
}

void RoomDocument::close() {
    path_.clear();
    originalBytes_.clear();
    original_.clear();
    saved_.clear();
    edited_.clear();
}

bool RoomDocument::bytesToWrite(std::string& bytes, std::string& why) const {
    return PlistSplice::write(originalBytes_, original_, edited_, bytes, why);
}

bool RoomDocument::save(std::string& why) {
    if (!isOpen()) {
        why = fileName_ + " is not open";
        return false;
    }
    if (!isDirty()) return true;
    std::string bytes;
    if (!bytesToWrite(bytes, why)) return false;
    if (!tk::AtomicFileWriter::write(path_, bytes, why)) return false;
    // Just saved_ moves on. originalBytes_ and original_ stay a matching pair from the read, and
    // later saves are again spliced against them.
    saved_ = edited_;
    return true;
}
