#pragma once

#include <map>
#include <string>
#include <vector>

// The desktop host's remote configuration: string values, house alerts and house icons from the
// optional property list "remoteConfig.plist" (on the search paths or in the writable folder; the
// format is in docs/desktop-host.md). Without the file nothing is delivered, as without a network.
class DesktopRemoteConfig {
public:
    static constexpr const char* kFileName = "remoteConfig.plist";

    struct Alerts {
        std::vector<std::string> links;
        std::vector<std::string> contents;
        std::vector<bool> priorities;
    };
    struct Icons {
        std::vector<std::string> links;
        std::vector<std::string> images;  // the bytes of each image file ("" when it cannot be read)
        std::vector<bool> priorities;
    };

    static DesktopRemoteConfig& getInstance();

    // Reads the file (again); a missing or malformed file leaves the configuration empty.
    void load();
    bool isLoaded() const { return loaded_; }

    bool hasStringValue(const std::string& key) const { return stringValues_.count(key) > 0; }
    std::string getStringValue(const std::string& key) const;
    bool hasHouseAlerts() const { return hasAlerts_; }
    const Alerts& getHouseAlerts() const { return alerts_; }
    bool hasHouseIcons() const { return hasIcons_; }
    // Reads the icons' image files each time.
    Icons readHouseIcons() const;

    void reset();

private:
    DesktopRemoteConfig() = default;

    struct IconEntry {
        std::string link;
        std::string image;  // file name
        bool priority = false;
    };

    bool loaded_ = false;
    std::map<std::string, std::string> stringValues_;
    bool hasAlerts_ = false;
    Alerts alerts_;
    bool hasIcons_ = false;
    std::vector<IconEntry> icons_;
};
