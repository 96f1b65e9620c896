#pragma once

#include <set>
#include <string>

namespace roomcoverage {

// A coverage file as `tamarku --headless --coverage FILE` writes it: the header line
// "# tamarku coverage 1", then one "KIND KEY" line for each thing the runs reached.
struct CoverageFile {
    static constexpr const char* kHeader = "# tamarku coverage 1";

    // Adds the file's lines to `reached`. False (with why) when it cannot be read or is no coverage file.
    static bool read(const std::string& path, std::set<std::string>& reached, std::string& why);
};

}  // namespace roomcoverage
