/*
 * Formats printf-style lines and hands each to one outlet: the plain sink if set, else the leveled
 * sink, else stderr. log and warn differ just in the level they pass to emit. LogCapture borrows
 * the plain sink slot for its lifetime, so nested captures must end in reverse order.
 */
#include "base/Log.h"

#include <cstdarg>
#include <cstdio>

namespace tk {

namespace {
LogSink& sink() {
    static LogSink s;
    return s;
}

LeveledLogSink& leveledSink() {
    static LeveledLogSink s;
    return s;
}

void emit(LogLevel level, const char* format, va_list args) {
    // The measuring pass uses up an argument list, so it works on a copy and leaves args for the
    // real pass.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (length > 0) {
        // vsnprintf also writes a terminating null, so room for it is added and then cut off.
        line.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(line.data(), line.size(), format, args);
        line.resize(static_cast<size_t>(length));
    }
    if (sink()) {
        sink()(line);
    } else if (leveledSink()) {
        leveledSink()(level, line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(LogLevel::Info, format, args);
    va_end(args);
}

void warn(const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(LogLevel::Warning, format, args);
    va_end(args);
}

void setLogSink(LogSink s) { sink() = std::move(s); }

void setLeveledLogSink(LeveledLogSink s) { leveledSink() = std::move(s); }

LogCapture::LogCapture() : previous_(sink()) {
    sink() = [this](const std::string& line) { lines_.push_back(line); };
}

LogCapture::~LogCapture() { sink() = std::move(previous_); }

bool LogCapture::contains(const std::string& fragment) const {
    for (const auto& line : lines_) {
        if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace tk
