#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace roomsolve {

// Exit codes of tamarku-solve.
enum SolveExit {
    kSolveClean = 0,         // the escape (and the minigame) reachable, no dead end, no fault
    kSolveProblems = 1,      // an error was found
    kSolveUsage = 2,         // bad arguments or no room folder
    kSolveInconclusive = 3,  // no error, but the state limit was hit: the search is not complete
};

// tamarku-solve with its arguments (without the program name); returns the exit code.
int runSolve(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace roomsolve
