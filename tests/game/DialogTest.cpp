/*
 * Sets up the surroundings for dialog tests on top of the game data fixture: test pictures,
 * recorded sound, a headless runner, a clean desktop host and a running scene. TearDown undoes
 * this roughly backwards and ends with the base. The helpers find a node's tap point and read back
 * what was logged.
 */
#include "DialogTest.h"

#include <algorithm>

#include "Utils/bridges/FireBaseBridge.h"
#include "Utils/desktop/DesktopAds.h"
#include "Utils/desktop/DesktopAnalyticsLog.h"
#include "Utils/desktop/DesktopDialogs.h"
#include "Utils/desktop/DesktopHostLoop.h"
#include "Utils/desktop/DesktopOverlay.h"
#include "app/Director.h"
#include "audio/Audio.h"
#include "platform/Device.h"
#include "platform/FileUtils.h"
#include "scenes/SceneMaker.h"

namespace {

// This also clears the open-URL hook, so SetUp has to call it before installing its own. In
// TearDown it drops the hook's lambda, which holds the fixture's pointer.
void resetHost() {
    DesktopOverlay::reset();
    DesktopHostLoop::reset();
    DesktopAds::getInstance().reset();
    DesktopDialogs::getInstance().reset();
    FireBaseBridge::destroyInstance();
    tk::Device::setOpenURLHook(nullptr);
}

}  // namespace

void DialogTest::SetUp() {
    GameDataTest::SetUp();
    tk::FileUtils* files = tk::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    // Appended to the list, so the paths set by the base fixture stay in use.
    paths.push_back(std::string(TAMARKU_TEST_DATA) + "/dialogs");
    files->setSearchPaths(paths);
    auto recording = std::make_unique<tk::RecordingAudio>();
    // Borrowed pointer: the audio system owns the recorder from the next line on, and TearDown
    // ends its use with setBackend(nullptr).
    audio = recording.get();
    tk::Audio::setBackend(std::move(recording));
    runner = std::make_unique<tk::HeadlessRunner>(tk::Size(W, H));
    resetHost();
    tk::Device::setOpenURLHook([this](const std::string& url) {
        openedURLs.push_back(url);
        return true;
    });
    scene = tk::Scene::create();
    tk::Director::getInstance()->runWithScene(scene);
    runner->step();
}

void DialogTest::TearDown() {
    resetHost();
    runner.reset();
    tk::Audio::setBackend(nullptr);
    SceneMaker::setGameSceneMaker(nullptr);
    SceneMaker::setTitleSceneMaker(nullptr);
    GameDataTest::TearDown();
}

// The result is in world coordinates, which is what a tap needs.
tk::Vec2 DialogTest::centreOf(const tk::Node* node) {
    const tk::Size size = node->getContentSize();
    return node->convertToWorldSpace(tk::Vec2(size.width / 2.f, size.height / 2.f));
}

// Scans the raw text without parsing JSON. From a line holding "event":"Share" it skips the nine
// characters of the key and takes everything up to the next quote, giving Share. Events come out
// in the order written, and a missing log gives whatever readSave returns for it.
std::vector<std::string> DialogTest::analyticsEvents() const {
    const std::string text = readSave(DesktopAnalyticsLog::kFileName);
    const std::string key = "\"event\":\"";
    std::vector<std::string> events;
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
        at += key.size();
        events.push_back(text.substr(at, text.find('"', at) - at));
    }
    return events;
}

// Counts lines equal to the whole text; a line that merely contains it does not count.
int DialogTest::countLines(const tk::LogCapture& log, const std::string& line) {
    return static_cast<int>(std::count(log.lines().begin(), log.lines().end(), line));
}
