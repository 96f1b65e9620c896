#pragma once

#include <string>

#include "Location.h"
#include "base/TextPosition.h"

namespace roomkit {

enum class Severity { Error, Warning, Note };

// One finding about a room: where, how bad, and what is wrong, said for the room's author.
struct Diagnostic {
    Severity severity = Severity::Error;
    Location where;
    std::string message;
    // Where in the file's text, when the finding knows it itself (a file that does not parse);
    // otherwise SourceLocator finds the place of `where`.
    tk::TextPosition position;

    // "touch.plist: 5[3].needItemIDs[0]: error: item 7 is not in item.plist"
    std::string str() const;
};

const char* severityName(Severity severity);

}  // namespace roomkit
