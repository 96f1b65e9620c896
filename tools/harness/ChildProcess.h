#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// A program run as a child process, its output going to files.
class ChildProcess {
public:
    // How the child ended: exited with a status, killed by a signal, or stopped (and still there).
    struct Outcome {
        enum class Kind { Exited, Signalled, Stopped, NotStarted } kind = Kind::NotStarted;
        int code = 0;  // the exit status or the signal
    };

    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts the program (argv[0] is its path) with stdout and stderr going to the files.
    bool start(const std::vector<std::string>& argv, const std::string& stdoutFile,
               const std::string& stderrFile);
    // Waits until the child ends or stops.
    Outcome wait();
    // SIGKILL, then waits for the end.
    Outcome kill();

private:
    pid_t pid_ = -1;
};
