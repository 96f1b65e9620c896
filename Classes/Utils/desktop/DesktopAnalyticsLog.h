#pragma once

#include <string>
#include <vector>

// The desktop host's analytics: every event appended as one line of JSON to "analytics.jsonl" in
// the writable folder: {"time":"2024-05-01T12:00:00Z","event":"NAME","parameters":{"KEY":"VALUE"}}
// ("parameters" only for events that have them).
class DesktopAnalyticsLog {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    static void append(const std::string& event, const std::vector<std::string>& keys = {},
                       const std::vector<std::string>& values = {});
    // One line without its newline; time is the UTC time as ISO 8601 text.
    static std::string formatLine(const std::string& time, const std::string& event,
                                  const std::vector<std::string>& keys,
                                  const std::vector<std::string>& values);
    static std::string getFilePath();
};
