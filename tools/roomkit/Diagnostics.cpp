/*
 * Collects findings in one list: the severity helpers build a finding and hand it to add(), which
 * drops repeats, while count() and has() scan the list afresh at each call.
 */
#include "Diagnostics.h"

#include <algorithm>

namespace roomkit {

void Diagnostics::error(const Location& where, std::string message) {
    add({Severity::Error, where, std::move(message), {}});
}

void Diagnostics::warning(const Location& where, std::string message) {
    add({Severity::Warning, where, std::move(message), {}});
}

void Diagnostics::note(const Location& where, std::string message) {
    add({Severity::Note, where, std::move(message), {}});
}

void Diagnostics::add(Diagnostic diagnostic) {
    // Severity, file, path and message make up the identity of a finding; if anything else
    // differs, the first one stays and the new one is dropped.
    const bool seen = std::any_of(items_.begin(), items_.end(), [&](const Diagnostic& d) {
        return d.severity == diagnostic.severity && d.where.file == diagnostic.where.file &&
               d.where.path == diagnostic.where.path && d.message == diagnostic.message;
    });
    if (!seen) items_.push_back(std::move(diagnostic));
}

size_t Diagnostics::count(Severity severity) const {
    return static_cast<size_t>(std::count_if(items_.begin(), items_.end(),
                                             [&](const Diagnostic& d) { return d.severity == severity; }));
}

bool Diagnostics::has(Severity severity, const std::string& file, const std::string& pathPrefix,
                      const std::string& fragment) const {
    return std::any_of(items_.begin(), items_.end(), [&](const Diagnostic& d) {
        // rfind() from position 0 can match only at the start, so an empty pathPrefix fits every
        // path, as an empty fragment fits every message.
        return d.severity == severity && d.where.file == file && d.where.path.rfind(pathPrefix, 0) == 0 &&
               d.message.find(fragment) != std::string::npos;
    });
}

}  // namespace roomkit
