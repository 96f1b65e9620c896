#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace roomcoverage {

// Exit codes of tamarku-coverage.
enum CoverageExit { kCoverageReport = 0, kCoverageBelow = 1, kCoverageUsage = 2 };

// tamarku-coverage with its arguments (without the program name); returns the exit code.
int runCoverage(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace roomcoverage
