#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "plist/PlistValue.h"

namespace tk {
class EventListenerCustom;
}

// A fresh game-data world per test: an empty writable directory of its own, the fixture content on
// the search path behind a directory of the test's own content files, and new singletons.
class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Forgets every singleton, as a restart of the program does; the files stay.
    void restart();

    // Puts a content file of the test's own in front of the fixture content.
    void writeContent(const std::string& name, const std::string& text);
    void writeSave(const std::string& name, const std::string& text);
    std::string readSave(const std::string& name) const;
    bool saveExists(const std::string& name) const;
    std::filesystem::path savePath(const std::string& name) const { return writableDir_ / name; }

    std::filesystem::path rootDir_;
    std::filesystem::path writableDir_;
    std::filesystem::path contentDir_;
};

// Records the game's custom events while it lives.
class EventRecorder {
public:
    EventRecorder();
    ~EventRecorder();
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    int count(const std::string& name) const;
    const std::vector<std::string>& names() const { return names_; }
    // The integer user data of each "willChangeBack", read during its dispatch.
    const std::vector<int>& replaceTypes() const { return replaceTypes_; }
    // Called inside each dispatch, after it is recorded.
    void onEvent(std::function<void(const std::string&)> callback) { callback_ = std::move(callback); }

private:
    void record(const std::string& name, const tk::PlistValue* userData);

    std::vector<std::string> names_;
    std::vector<int> replaceTypes_;
    std::function<void(const std::string&)> callback_;
    std::vector<tk::EventListenerCustom*> listeners_;
};

// An XML property list with the given body inside <plist>.
std::string plistText(const std::string& body);
