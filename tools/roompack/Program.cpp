/*
 * Starts child programs with posix_spawnp and turns the way they end into one int. Two entry
 * points wait for a single child, one of them passing stop signals on to it; the third keeps a
 * pool of children running. The forwarding one keeps its child in a global for the signal handler,
 * so only one such call may run at a time.
 */
#include "Program.h"

#include <spawn.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <map>

extern char** environ;

namespace roompack {

namespace {

pid_t start(const std::vector<std::string>& argv) {
    if (argv.empty()) return -1;
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    // The argument array must end in a null pointer; the others borrow the strings of `argv`.
    args.push_back(nullptr);
    pid_t child = 0;
    return posix_spawnp(&child, args[0], nullptr, nullptr, args.data(), environ) == 0 ? child : -1;
}

int statusOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // As shells do: a child ended by SIGTERM (15) gives 143.
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

}  // namespace

int runProgram(const std::vector<std::string>& argv) {
    const pid_t child = start(argv);
    if (child < 0) return -1;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    return statusOf(status);
}

namespace {

volatile sig_atomic_t forwardedTo = 0;

void forward(int signal) {
    // The test matters, as kill() with 0 would signal this whole process group.
    if (forwardedTo > 0) kill(static_cast<pid_t>(forwardedTo), signal);
}

}  // namespace

int runProgramForwardingSignals(const std::vector<std::string>& argv) {
    const pid_t child = start(argv);
    if (child < 0) return -1;
    forwardedTo = child;
    struct sigaction passOn {};
    passOn.sa_handler = forward;
    sigemptyset(&passOn.sa_mask);
    struct sigaction before[3];
    const int signals[3] = {SIGINT, SIGTERM, SIGHUP};
    for (int i = 0; i < 3; ++i) sigaction(signals[i], &passOn, &before[i]);
    int status = 0;
    // The handler is installed without SA_RESTART, so a forwarded signal interrupts waitpid; wait
    // again until the child has really ended.
    while (waitpid(child, &status, 0) < 0) {
    }
    for (int i = 0; i < 3; ++i) sigaction(signals[i], &before[i], nullptr);
    forwardedTo = 0;
    return statusOf(status);
}

std::vector<int> runPrograms(const std::vector<std::vector<std::string>>& commands, int jobs) {
    std::vector<int> statuses(commands.size(), -1);
    std::map<pid_t, size_t> running;
    size_t next = 0;
    while (next < commands.size() || !running.empty()) {
        while (next < commands.size() && static_cast<int>(running.size()) < std::max(1, jobs)) {
            const pid_t child = start(commands[next]);
            // A command that cannot start keeps its -1 and takes up no job.
            if (child >= 0) running[child] = next;
            ++next;
        }
        if (running.empty()) continue;
        int status = 0;
        // Takes whichever child ends first, so a slow one does not hold up the rest.
        const pid_t ended = waitpid(-1, &status, 0);
        auto it = running.find(ended);
        if (it == running.end()) continue;
        statuses[it->second] = statusOf(status);
        running.erase(it);
    }
    return statuses;
}

}  // namespace roompack
