/*
 * Checks a saved room by running the tamarku-lint program on its folder and keeping the output
 * lines that concern one back. findingsAfterSave() joins the steps: run() starts the child and
 * gathers its lines, then aboutBack() filters them. The caller is blocked until the child has
 * ended. A failure to check comes back as a single "lint: " line in place of findings.
 */
#include "EditorLint.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

extern char** environ;

namespace EditorLint {

namespace fs = std::filesystem;

// The search starts from the running executable's own folder, so the current directory does not
// matter. Returns "" when neither place has a regular file that may be executed.
std::string program() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error) return "";
    const fs::path folder = self.parent_path();
    for (const fs::path& candidate : {folder / "tamarku-lint", folder / "tools" / "lint" / "tamarku-lint"}) {
        if (fs::is_regular_file(candidate, error) && access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return "";
}

// Appends to lines without clearing them, and may have added output even when it returns false.
bool run(const std::string& roomFolder, std::vector<std::string>& lines, std::string& why) {
    const std::string lint = program();
    if (lint.empty()) {
        why = "tamarku-lint is not beside the program";
        return false;
    }
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        why = std::string("no pipe: ") + std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    // Errors share the pipe with the findings, so the child's own complaints arrive as lines too.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    // argv needs writable char pointers, hence the copies.
    std::string programArg = lint, folderArg = roomFolder;
    char* argv[] = {programArg.data(), folderArg.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, lint.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must be closed before reading: while it is open, read() never reports
    // the end and the loop below would hang.
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        // posix_spawn returns the error number itself, so errno is not used here.
        why = std::string("cannot start tamarku-lint: ") + std::strerror(spawned);
        return false;
    }
    std::string output;
    std::array<char, 4096> buffer;
    ssize_t got = 0;
    // The output is drained before waiting, since a child facing a full pipe would block and never
    // exit. A read interrupted by a signal is tried again.
    while ((got = read(pipeEnds[0], buffer.data(), buffer.size())) > 0 || (got < 0 && errno == EINTR)) {
        if (got > 0) output.append(buffer.data(), static_cast<size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    size_t start = 0;
    while (start < output.size()) {
        const size_t end = output.find('\n', start);
        // The last line may lack its newline; a final newline adds no empty line.
        lines.push_back(output.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Exit codes 0 and 1 both count as a finished check; a higher code or death by a signal does
    // not.
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
        why = "tamarku-lint could not check the room" + (lines.empty() ? std::string() : ": " + lines.back());
        return false;
    }
    return true;
}

std::vector<std::string> aboutBack(const std::vector<std::string>& lines, int back) {
    const std::string records = std::to_string(back) + "[";
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        const size_t file = line.find("touch.plist");
        if (line.rfind("tamarku-lint:", 0) == 0) {
            found.push_back(line);
            continue;
        }
        if (file == std::string::npos) continue;
        // The record path follows the file's name (and its line and column): "5[3].needItemIDs".
        for (size_t at = line.find(records, file); at != std::string::npos; at = line.find(records, at + 1)) {
            // Guards against longer numbers: for back 5, "5[" is also found inside "15[3]", but
            // there a "1" stands before it. The match lies after the file's name, so at - 1 is a
            // valid position.
            const char before = line[at - 1];
            if (before == ' ' || before == ':') {
                // The panel is narrow: the room's folder is known.
                found.push_back(line.substr(file));
                break;
            }
        }
    }
    return found;
}

std::vector<std::string> findingsAfterSave(const std::string& savedPath, int back) {
    // The room's folder is the one that holds res/ (and the atlases beside it).
    fs::path room = fs::path(savedPath).parent_path();
    // Both "room/res/touch.plist" and "room/touch.plist" lead to "room".
    if (room.filename() == "res") room = room.parent_path();
    std::vector<std::string> lines;
    std::string why;
    if (!run(room.string(), lines, why)) return {"lint: " + why};
    return aboutBack(lines, back);
}

}  // namespace EditorLint
