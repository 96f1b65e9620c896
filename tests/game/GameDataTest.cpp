/*
 * Gives each test its own files on disk and its own game singletons, and records the events the
 * game sends. SetUp() makes the directories and points the file utilities at them before it drops
 * the singletons, so the next use of a manager starts from the new paths. The write and read
 * helpers work on those same directories. EventRecorder listens on the director's dispatcher from
 * its construction to its destruction.
 */
#include "GameDataTest.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

#include "Utils/desktop/DesktopSettings.h"
#include "app/Director.h"
#include "data/DataManager.h"
#include "data/SettingDataManager.h"
#include "events/EventCustom.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerCustom.h"
#include "platform/Device.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"

namespace fs = std::filesystem;

void GameDataTest::SetUp() {
    std::random_device random;
    // The random suffix keeps test processes that run at the same time out of each other's files.
    rootDir_ = fs::temp_directory_path() / ("tamarku-game-" + std::to_string(random()));
    writableDir_ = rootDir_ / "writable";
    contentDir_ = rootDir_ / "content";
    fs::create_directories(writableDir_);
    fs::create_directories(contentDir_);
    tk::FileUtils* files = tk::FileUtils::getInstance();
    files->setWritablePath(writableDir_.string());
    // The test's own directory is searched first, so a file written there hides the fixture file
    // of the same name.
    files->setSearchPaths({contentDir_.string(), std::string(TAMARKU_TEST_DATA) + "/game"});
    tk::Device::setLanguageCode("en");
    tk::Device::setDPI(160.f);
    // The game's ad flows as the device's host plays them.
    DesktopSettings::current() = DesktopSettings::withTestAds();
    restart();
}

void GameDataTest::TearDown() {
    DataManager::destroyInstance();
    SettingDataManager::destroyInstance();
    tk::UserDefault::destroyInstance();
    // With an error code, remove_all reports a failure instead of throwing, so a directory that
    // cannot be removed does not fail the test.
    std::error_code ignored;
    fs::remove_all(rootDir_, ignored);
}

void GameDataTest::restart() {
    DataManager::destroyInstance();
    SettingDataManager::destroyInstance();
    tk::UserDefault::destroyInstance();
}

void GameDataTest::writeContent(const std::string& name, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the text is in the file when
    // the function returns.
    std::ofstream(contentDir_ / name, std::ios::binary) << text;
}

void GameDataTest::writeSave(const std::string& name, const std::string& text) {
    std::ofstream(writableDir_ / name, std::ios::binary) << text;
}

// A file that cannot be opened gives an empty string, the same as an empty file; saveExists()
// tells them apart.
std::string GameDataTest::readSave(const std::string& name) const {
    std::ifstream in(writableDir_ / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool GameDataTest::saveExists(const std::string& name) const {
    return fs::exists(writableDir_ / name);
}

std::string plistText(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" +
           body + "\n</plist>\n";
}

EventRecorder::EventRecorder() {
    tk::EventDispatcher* dispatcher = tk::Director::getInstance()->getEventDispatcher();
    for (const char* name : {"reloadItems", "willChangeBack", "foundMystery"}) {
        tk::EventListenerCustom* listener =
            dispatcher->addCustomEventListener(name, [this](tk::EventCustom* event) {
                // The user data is read as a PlistValue without a check, so whoever sends one of
                // these three events must pass that type or null.
                record(event->getEventName(), static_cast<const tk::PlistValue*>(event->getUserData()));
            });
        // The recorder holds a reference of its own, so the pointer stays valid for the destructor
        // even if the dispatcher lets go of the listener earlier.
        listener->retain();
        listeners_.push_back(listener);
    }
}

EventRecorder::~EventRecorder() {
    tk::EventDispatcher* dispatcher = tk::Director::getInstance()->getEventDispatcher();
    for (tk::EventListenerCustom* listener : listeners_) {
        // The callback captures this recorder, so it has to leave the dispatcher before the
        // recorder is gone.
        dispatcher->removeEventListener(listener);
        listener->release();
    }
}

int EventRecorder::count(const std::string& name) const {
    return static_cast<int>(std::count(names_.begin(), names_.end(), name));
}

void EventRecorder::record(const std::string& name, const tk::PlistValue* userData) {
    names_.push_back(name);
    // An event without user data is stored as -1, which keeps one entry for each "willChangeBack".
    if (name == "willChangeBack") replaceTypes_.push_back(userData ? userData->asInt() : -1);
    if (callback_) callback_(name);
}
