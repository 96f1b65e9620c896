/*
 * Writes a finding as its place, severity word and message, joined by colons; the text position is
 * not part of the string.
 */
#include "Diagnostic.h"

namespace roomkit {

const char* severityName(Severity severity) {
    switch (severity) {
        case Severity::Error:
            return "error";
        case Severity::Warning:
            return "warning";
        case Severity::Note:
            return "note";
    }
    return "error";
}

std::string Diagnostic::str() const {
    return where.str() + ": " + severityName(severity) + ": " + message;
}

}  // namespace roomkit
