/*
 * Writes log lines to a file and to standard error, and names and thins out the per-run files. A
 * file is opened first and install then routes the engine's lines here; without an open file only
 * standard error is served.
 */
#include "RunLog.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool isRunLog(const fs::path& path) {
    const std::string name = path.filename().string();
    return name.rfind("tamarku-", 0) == 0 && path.extension() == ".log";
}

}  // namespace

RunLog::~RunLog() {
    // The sink holds a pointer to this object, so it is taken away before the members go.
    tk::setLeveledLogSink(nullptr);
}

bool RunLog::openFile(const std::string& path, std::string& error) {
    file_.open(path, std::ios::trunc);
    if (!file_) {
        error = "the log file \"" + path + "\" cannot be written";
        return false;
    }
    path_ = path;
    return true;
}

bool RunLog::openRunFile(const std::string& folder, std::string& error) {
    std::error_code failure;
    fs::create_directories(folder, failure);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::snprintf(name, sizeof name, "tamarku-%04d%02d%02d-%02d%02d%02d-%d.log", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(getpid()));
    // Opened before pruning so that the new file counts among those kept. A failed folder creation
    // shows up here too, as a file that cannot be opened.
    if (!openFile((fs::path(folder) / name).string(), error)) return false;
    prune(folder, kRunsKept);
    return true;
}

void RunLog::prune(const std::string& folder, int keep) {
    std::error_code failure;
    std::vector<fs::path> logs;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, failure)) {
        if (entry.is_regular_file(failure) && isRunLog(entry.path())) logs.push_back(entry.path());
    }
    if (static_cast<int>(logs.size()) <= keep) return;
    // The names start with the time of their run: oldest first.
    std::sort(logs.begin(), logs.end());
    // With 7 logs and keep 5, i = 0 and 1 pass the test and the two oldest go. Files that isRunLog
    // does not recognise are neither counted nor removed.
    for (size_t i = 0; i + static_cast<size_t>(keep) < logs.size(); ++i) fs::remove(logs[i], failure);
}

void RunLog::install(bool verbose) {
    verbose_ = verbose;
    tk::setLeveledLogSink([this](tk::LogLevel level, const std::string& line) { write(level, line); });
}

void RunLog::write(tk::LogLevel level, const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Flushed line by line, so the file is complete up to the last line even if the program dies.
    if (file_.is_open()) file_ << line << '\n' << std::flush;
    if (verbose_ || level == tk::LogLevel::Warning)
        std::fprintf(stderr, "%s\n", line.c_str());
}
