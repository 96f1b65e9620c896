/*
 * Gives each read status a short fixed text; the strings are literals, so callers never free them.
 */
#include "plist/PlistReadResult.h"

namespace tk {

const char* plistReadStatusName(PlistReadStatus status) {
    switch (status) {
        case PlistReadStatus::Ok:
            return "ok";
        case PlistReadStatus::NotFound:
            return "not found";
        case PlistReadStatus::RefusedName:
            return "refused name";
        case PlistReadStatus::ReadFailed:
            return "read failed";
        case PlistReadStatus::TooLarge:
            return "too large";
        case PlistReadStatus::Malformed:
            return "malformed";
        case PlistReadStatus::WrongTopLevel:
            return "wrong top level";
    }
    // Reached only by a value outside the enumeration. Without a default case, compilers can warn
    // when a new status lacks a name.
    return "?";
}

}  // namespace tk
