#pragma once

#include <fstream>
#include <mutex>
#include <string>

#include "base/Log.h"

// Where the program's log goes: every line to the log file (the one --log names, or for the window
// program a new file of this run in the state folder, of which the last kRunsKept are kept), and to
// standard error the warnings only, or every line with --verbose. Installed as the engine's log sink
// while it lives; lines may come from the save thread too.
class RunLog {
public:
    static constexpr int kRunsKept = 5;

    RunLog() = default;
    ~RunLog();
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

    // False, with the reason, when the file cannot be written.
    bool openFile(const std::string& path, std::string& error);
    // A new "tamarku-YYYYMMDD-HHMMSS-PID.log" in the folder (made when missing); older runs' files
    // beyond the last kRunsKept are removed. False, with the reason, when it cannot be made.
    bool openRunFile(const std::string& folder, std::string& error);
    void install(bool verbose);
    const std::string& getPath() const { return path_; }

    // Removes the oldest run logs of the folder so that `keep` remain.
    static void prune(const std::string& folder, int keep);

private:
    void write(tk::LogLevel level, const std::string& line);

    std::mutex mutex_;
    std::ofstream file_;
    std::string path_;
    bool verbose_ = false;
};
