#include "DesktopAnalyticsLog.h"

#include <cstdio>
#include <ctime>
#include <fstream>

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

std::string DesktopAnalyticsLog::quote(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

std::string DesktopAnalyticsLog::formatLine(const std::string& time, const std::string& event,
                                            const std::vector<std::string>& keys,
                                            const std::vector<std::string>& values) {
    std::string line = "{\"time\":" + quote(time) + ",\"event\":" + quote(event);
    if (!keys.empty()) {
        line += ",\"parameters\":{";
        for (size_t i = 0; i < keys.size(); ++i) {
            if (i > 0) line += ",";
            line += quote(keys[i]) + ":" + quote(i < values.size() ? values[i] : "");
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
        tk::log("desktop host: the analytics event %s could not be written to %s", event.c_str(),
                path.c_str());
}
