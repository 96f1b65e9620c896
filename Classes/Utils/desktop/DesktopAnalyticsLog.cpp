/*
 * Writes analytics events to a local file, one JSON object per line. append opens the file, has
 * formatLine build the text with the time from utcNow, writes it out and closes the file again, so
 * no handle or buffer is kept between events. A failure is logged as a warning and the event is
 * dropped; the caller is not told.
 */
#include "Utils/desktop/DesktopAnalyticsLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "Utils/JsonString.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/RegularFile.h"

namespace {

std::string utcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    // The text takes 20 characters and a terminator for a four-digit year, so 32 bytes are enough.
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

}  // namespace

std::string DesktopAnalyticsLog::getFilePath() {
    return tk::FileUtils::getInstance()->getWritablePath() + kFileName;
}

std::string DesktopAnalyticsLog::formatLine(const std::string& time, const std::string& event,
                                            const std::vector<std::string>& keys,
                                            const std::vector<std::string>& values) {
    std::string line = "{\"time\":" + JsonString::quote(time) + ",\"event\":" + JsonString::quote(event);
    if (!keys.empty()) {
        line += ",\"parameters\":{";
        for (size_t i = 0; i < keys.size(); ++i) {
            if (i > 0) line += ",";
            // Keys decide the count. Keys A and B with the single value 1 give "A":"1","B":"", and
            // surplus values are ignored.
            line += JsonString::quote(keys[i]) + ":" + JsonString::quote(i < values.size() ? values[i] : "");
        }
        line += "}";
    }
    return line + "}";
}

void DesktopAnalyticsLog::append(const std::string& event, const std::vector<std::string>& keys,
                                 const std::vector<std::string>& values) {
    const std::string path = getFilePath();
    // A FIFO there would block the game, a symbolic link lead the lines out of the save folder.
    std::string reason;
    const int fd = tk::RegularFile::open(path, O_WRONLY | O_APPEND | O_CREAT, true, reason);
    if (fd < 0) {
        tk::warn("desktop host: the analytics event %s could not be written: %s", event.c_str(), reason.c_str());
        return;
    }
    const std::string line = formatLine(utcNow(), event, keys, values) + '\n';
    std::string_view rest = line;
    while (!rest.empty()) {
        // write may take only part of the line, so the loop goes on with what is left. An
        // interrupted call is tried again; another error or a zero result ends the loop with rest
        // not empty, which triggers the warning below.
        const ssize_t n = ::write(fd, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        rest.remove_prefix(static_cast<size_t>(n));
    }
    ::close(fd);
    if (!rest.empty())
        tk::warn("desktop host: the analytics event %s could not be written to %s", event.c_str(),
                path.c_str());
}
