#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tk {

enum class LogLevel { Info, Warning };

// Formatted diagnostic line, printf style. Lines go to stderr unless a sink is installed.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same for a line that tells of something that went wrong (a file that cannot be read or
// written, a window that cannot open): a program that shows only some of its log shows these.
void warn(const char* format, ...) __attribute__((format(printf, 1, 2)));

using LogSink = std::function<void(const std::string& line)>;
// Replaces the sink (an empty function restores stderr). Tests install one to read the log.
void setLogSink(LogSink sink);
// A sink that is also told each line's level; the plain sink, when one is installed, comes first.
using LeveledLogSink = std::function<void(LogLevel level, const std::string& line)>;
void setLeveledLogSink(LeveledLogSink sink);

// Collects every line logged while it lives; restores the previous sink when it dies.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& fragment) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    LogSink previous_;
};

}  // namespace tk
