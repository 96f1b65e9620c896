#pragma once

#include <string>
#include <vector>

namespace roompack {

// Runs a program (argv[0], looked up on PATH when it has no '/') with this process's standard
// streams and waits for it: its exit status, 128 + the signal that ended it, or -1 when it could
// not be started.
int runProgram(const std::vector<std::string>& argv);
// The same, passing SIGINT, SIGTERM and SIGHUP on to the program while it runs, so that stopping
// this process stops the program too and this process can clean up after it.
int runProgramForwardingSignals(const std::vector<std::string>& argv);

// Runs each command line with at most `jobs` of them at a time; the exit status of each, in order.
std::vector<int> runPrograms(const std::vector<std::vector<std::string>>& commands, int jobs);

}  // namespace roompack
