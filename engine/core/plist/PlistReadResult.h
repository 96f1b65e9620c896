#pragma once

#include <string>

#include "base/TextPosition.h"
#include "plist/PlistValue.h"

namespace tk {

// Why a property list could not be read. NotFound, RefusedName and ReadFailed come only from reading
// files; the others also from parsing bytes.
enum class PlistReadStatus {
    Ok,
    NotFound,       // no file of that name in the search paths or the writable directory
    RefusedName,    // the name has a ".." component, or is an absolute path outside the allowed folders
    ReadFailed,     // the file exists but could not be read (permissions, a folder, an I/O error)
    TooLarge,       // over the size cap
    Malformed,      // not a well-formed XML property list, or refused by the hardened reader
    WrongTopLevel,  // a well-formed property list whose top level is not the type asked for
};

const char* plistReadStatusName(PlistReadStatus status);

struct PlistReadResult {
    PlistReadStatus status = PlistReadStatus::Ok;
    // What went wrong, for a log line; empty on success.
    std::string reason;
    // The top-level dictionary or array on success; null otherwise.
    PlistValue value;
    // Where in the text a malformed property list goes wrong, when that is known.
    TextPosition position;

    bool ok() const { return status == PlistReadStatus::Ok; }
    // The file is there but its content is unusable: a save file in this state is moved aside.
    bool isCorrupt() const {
        return status == PlistReadStatus::TooLarge || status == PlistReadStatus::Malformed ||
               status == PlistReadStatus::WrongTopLevel;
    }

    static PlistReadResult failure(PlistReadStatus status, std::string reason) {
        PlistReadResult result;
        result.status = status;
        result.reason = std::move(reason);
        return result;
    }
};

}  // namespace tk
