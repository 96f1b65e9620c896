/*
 * Turns plist values into save files and back. Writes and removals are staged when a
 * SaveTransaction is open, and otherwise submitted as a change set of one file. Because submitted
 * saves may still be on their way, the functions that look at the disk wait for them first.
 * Loading goes on after a damaged file: the caller gets a null value and the file is set aside.
 */
#include "data/SaveFile.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "base/Log.h"
#include "data/SaveTransaction.h"
#include "platform/FileUtils.h"
#include "plist/PlistWriter.h"

SaveFile::SaveFile(std::string fileName) : fileName_(std::move(fileName)) {}

std::string SaveFile::getPath() const {
    return tk::FileUtils::getInstance()->getWritablePath() + fileName_;
}

std::string SaveFile::getCorruptPath() const {
    return getPath() + ".corrupt";
}

// A staged change outranks the disk: a file staged for removal is reported as gone although it is
// still there.
bool SaveFile::exists() const {
    if (const std::optional<bool> staged = SaveTransaction::stagedExistence(fileName_)) return *staged;
    SaveTransaction::waitUntilWritten();
    return tk::FileUtils::getInstance()->isFileExist(getPath());
}

// This sees only what is on the disk; content staged in an open transaction is not returned until
// that has ended.
tk::PlistValue SaveFile::read(tk::PlistValue::Type topLevel) const {
    SaveTransaction::waitUntilWritten();
    tk::FileUtils* files = tk::FileUtils::getInstance();
    tk::PlistReadResult result = topLevel == tk::PlistValue::Type::Array ? files->readValueVector(getPath())
                                                                         : files->readValueMap(getPath());
    if (result.ok()) return std::move(result.value);
    // A missing file is the normal case of a first start, with nothing to keep or report.
    if (result.status != tk::PlistReadStatus::NotFound) moveAside(result.reason.c_str());
    return {};
}

// A rename, so the damaged file leaves its place and the next read finds none. When it fails, the
// file stays where it is and the next save replaces it.
void SaveFile::moveAside(const char* reason) const {
    std::error_code error;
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
    SaveTransaction::waitUntilWritten();
    tk::FileUtils* files = tk::FileUtils::getInstance();
    const std::string bytes = files->getDataFromFile(getPath());
    // An empty result means there was nothing to read; writing it would replace an earlier kept
    // copy with an empty file.
    if (!bytes.empty() && files->writeStringToFile(bytes, getCorruptPath())) {
        tk::log("%s had entries that were dropped; its old content is kept as %s", getPath().c_str(),
                getCorruptPath().c_str());
    } else {
        tk::log("%s had entries that were dropped; no copy of its old content could be kept",
                getPath().c_str());
    }
}

// True means the content was accepted, not that it is on the disk; a later failure shows only in
// the log. The content is serialized at once, so changes the caller makes afterwards do not reach
// this save.
bool SaveFile::write(const tk::PlistValue& content, const std::string& doneFormat) const {
    std::string doneLine = doneFormat;
    if (const size_t slot = doneLine.find("%s"); slot != std::string::npos)
        doneLine.replace(slot, 2, getPath());
    std::string xml;
    std::string reason;
    // A failure here returns before anything is staged or submitted, so the earlier save stays as
    // it is.
    if (!tk::PlistWriter::serialize(content, xml, reason)) {
        tk::log("cannot write %s: %s", getPath().c_str(), reason.c_str());
        tk::log("Ops!");
        return false;
    }
    if (SaveTransaction::isOpen()) {
        SaveTransaction::stageWrite(fileName_, std::move(xml), std::move(doneLine));
        return true;
    }
    tk::CommitQueue::Changes change;
    change[fileName_] = std::move(xml);
    // The callback owns its copy of the line, since it may run after this function has returned.
    SaveTransaction::submit(std::move(change), [doneLine = std::move(doneLine)](bool ok, const std::string& why) {
        if (!ok) {
            tk::log("cannot write %s", why.c_str());
            tk::log("Ops!");
            return;
        }
        tk::log("%s", doneLine.c_str());
    });
    return true;
}

void SaveFile::remove() const {
    if (SaveTransaction::isOpen()) {
        SaveTransaction::stageRemoval(fileName_);
        return;
    }
    tk::CommitQueue::Changes change;
    // An empty optional in a change set stands for removal.
    change[fileName_] = std::nullopt;
    SaveTransaction::submit(std::move(change), [path = getPath()](bool ok, const std::string& why) {
        if (!ok) tk::log("cannot remove %s: %s", path.c_str(), why.c_str());
    });
}
