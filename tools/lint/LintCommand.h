#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace roomlint {

// Exit codes of tamarku-lint.
enum LintExit { kLintClean = 0, kLintErrors = 1, kLintUsage = 2 };

// tamarku-lint with its arguments (without the program name); returns the exit code.
int runLint(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace roomlint
