#pragma once

#include <string>
#include <vector>

#include "Diagnostic.h"

namespace roomkit {

// The findings of one run of a tool, in the order they were made. The same finding at the same place
// is kept once.
class Diagnostics {
public:
    void error(const Location& where, std::string message);
    void warning(const Location& where, std::string message);
    void note(const Location& where, std::string message);
    void add(Diagnostic diagnostic);

    const std::vector<Diagnostic>& all() const { return items_; }
    size_t count(Severity severity) const;
    size_t errors() const { return count(Severity::Error); }
    size_t warnings() const { return count(Severity::Warning); }
    // Whether a finding at `file` (and, when given, a path starting with `pathPrefix`) says `fragment`.
    bool has(Severity severity, const std::string& file, const std::string& pathPrefix,
             const std::string& fragment) const;

private:
    std::vector<Diagnostic> items_;
};

}  // namespace roomkit
