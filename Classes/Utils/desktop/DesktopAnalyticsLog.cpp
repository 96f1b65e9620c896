#include "Utils/desktop/DesktopAnalyticsLog.h"

#include <cstdio>
#include <ctime>
#include <fstream>

#include "Utils/JsonString.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

namespace {

std::string utcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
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
            line += JsonString::quote(keys[i]) + ":" + JsonString::quote(i < values.size() ? values[i] : "");
        }
        line += "}";
    }
    return line + "}";
}

void DesktopAnalyticsLog::append(const std::string& event, const std::vector<std::string>& keys,
                                 const std::vector<std::string>& values) {
    const std::string path = getFilePath();
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << formatLine(utcNow(), event, keys, values) << '\n';
    out.flush();
    if (!out)
        tk::warn("desktop host: the analytics event %s could not be written to %s", event.c_str(),
                path.c_str());
}
