/*
 * Runs a child program with its output sent to files, then waits for it or kills it. pid_ ties the
 * methods together: it is positive from a successful start() until the child's end has been
 * collected, and a stopped child keeps it.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

ChildProcess::~ChildProcess() {
    if (pid_ > 0) kill();
}

bool ChildProcess::start(const std::vector<std::string>& argv, const std::string& stdoutFile,
                         const std::string& stderrFile) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // posix_spawn wants a null-ended array of pointers; these borrow the strings of argv, which
    // outlive the call.
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const int error = posix_spawn(&pid_, args[0], &files, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (error != 0) pid_ = -1;
    return error == 0;
}

ChildProcess::Outcome ChildProcess::wait() {
    Outcome outcome;
    if (pid_ <= 0) return outcome;
    int status = 0;
    // WUNTRACED makes a stopped child return as well as an ended one; a wait cut short by a signal
    // is repeated.
    while (::waitpid(pid_, &status, WUNTRACED) < 0) {
        if (errno != EINTR) return outcome;
    }
    if (WIFSTOPPED(status)) {
        outcome.kind = Outcome::Kind::Stopped;
        outcome.code = WSTOPSIG(status);
        return outcome;
    }
    // The child has been collected, so its number may be reused and must not be signalled again.
    pid_ = -1;
    if (WIFSIGNALED(status)) {
        outcome.kind = Outcome::Kind::Signalled;
        outcome.code = WTERMSIG(status);
    } else {
        outcome.kind = Outcome::Kind::Exited;
        outcome.code = WEXITSTATUS(status);
    }
    return outcome;
}

ChildProcess::Outcome ChildProcess::kill() {
    if (pid_ <= 0) return {};
    ::kill(pid_, SIGKILL);
    Outcome outcome;
    // A stop may be reported before the kill takes effect, so waiting goes on until another
    // outcome comes.
    do {
        outcome = wait();
    } while (outcome.kind == Outcome::Kind::Stopped);
    return outcome;
}
