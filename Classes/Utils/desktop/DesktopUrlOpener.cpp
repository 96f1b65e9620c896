/*
 * Starts xdg-open as a child process for a link and reports only whether that start succeeded, not
 * whether a handler opened the link.
 */
#include "DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "base/Log.h"
#include "platform/Device.h"

extern char** environ;

bool DesktopUrlOpener::open(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (error != 0) {
        tk::log("desktop host: xdg-open could not be started: %s", std::strerror(error));
        return false;
    }
    // xdg-open returns once the handler runs; reap it without holding up the game.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt waitpid with EINTR before the child has ended, so that one
        // failure is retried; another error ends the wait.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

void DesktopUrlOpener::install() {
    tk::Device::setOpenURLHook(&DesktopUrlOpener::open);
}
