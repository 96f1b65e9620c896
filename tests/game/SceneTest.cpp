/*
 * Runs the game without a window for the scene tests. SetUp gives each test a scratch directory, a
 * recording audio backend and a headless runner; startGame() then runs the whole game, while
 * runBareScene() runs an empty scene with the atlases loaded. The other helpers look nodes up in
 * the running scene, tap them through the runner, and read back the log, the audio calls and the
 * files written. Process-wide state is reset both before and after a test, so tests don't depend
 * on their order.
 */
#include "SceneTest.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

#include "Utils/alerts/CustomAlert.h"
#include "Utils/desktop/DesktopAds.h"
#include "Utils/desktop/DesktopSettings.h"
#include "Utils/desktop/ProcessReset.h"
#include "app/Director.h"
#include "audio/Audio.h"
#include "bars/MenuItemScale.h"
#include "dialogs/HouseAd.h"
#include "platform/Device.h"
#include "platform/FileUtils.h"
#include "room/StoryLayer.h"
#include "scene/MenuItem.h"
#include "scene/Scene.h"
#include "scene/SpriteFrameCache.h"
#include "scene/TransitionScene.h"

namespace {

// Settings, screen density and language are global, so they get fixed values here whatever the
// last test or the host machine had.
void resetWorld() {
    ProcessReset::game();
    DesktopSettings::current() = DesktopSettings::withTestAds();
    tk::Device::setDPI(480);
    tk::Device::setLanguageCode("en");
}

}  // namespace

void SceneTest::SetUp() {
    std::random_device random;
    // Two random numbers in the name keep test processes that run at the same time out of each
    // other's files.
    writable_ = std::filesystem::temp_directory_path() /
                ("tamarku-scenes-" + std::to_string(random()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(writable_);
    tk::FileUtils* files = tk::FileUtils::getInstance();
    files->setWritablePath(writable_.string());
    files->setSearchPaths({std::string(TAMARKU_TEST_DATA) + "/game/scenes"});
    resetWorld();
    // A fixed seed makes the random choices of the house ad the same on each run.
    HouseAd::seedRandom(7);
    auto audio = std::make_unique<tk::RecordingAudio>();
    // The pointer is taken before the move, which hands ownership to tk::Audio. It is valid only
    // until the backend is replaced.
    audio_ = audio.get();
    tk::Audio::setBackend(std::move(audio));
    tk::Device::setOpenURLHook([this](const std::string& url) {
        openedLinks_.push_back(url);
        return true;
    });
    runner_ = std::make_unique<tk::HeadlessRunner>(tk::Size(W, H));
}

void SceneTest::TearDown() {
    // The runner was started with a reference to the app, so it has to go first.
    runner_.reset();
    app_.reset();
    resetWorld();
    tk::Audio::setBackend(nullptr);
    audio_ = nullptr;
    // With an error code remove_all doesn't throw, so a directory that can't be deleted doesn't
    // fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(writable_, ignored);
}

// A fatal assertion in a helper like this leaves the helper only; the calling test goes on and has
// to check for itself what it relies on.
void SceneTest::startGame() {
    app_ = std::make_unique<GameApp>();
    ASSERT_TRUE(runner_->start(*app_));
    frame();
}

tk::Scene* SceneTest::runBareScene() {
    for (int i = 0; i < 8; ++i) {
        const std::string name = "atlas" + std::to_string(i);
        tk::SpriteFrameCache::getInstance().addSpriteFramesWithFile(name + ".plist", name + ".png");
    }
    tk::Scene* scene = tk::Scene::create();
    tk::Director::getInstance()->runWithScene(scene);
    frame();
    return scene;
}

tk::Scene* SceneTest::runningScene() const {
    return tk::Director::getInstance()->getRunningScene();
}

// Returns null while a transition is running, because the first child would then not be the layer
// of a settled scene.
tk::Node* SceneTest::runningLayer() const {
    tk::Scene* scene = runningScene();
    if (!scene || dynamic_cast<tk::TransitionScene*>(scene) || scene->getChildren().empty()) return nullptr;
    return scene->getChildren().front();
}

// Visits a parent before its children, in child order. A null node is skipped, so a search is fine
// before a scene runs.
void SceneTest::visit(tk::Node* node, const std::function<void(tk::Node*)>& each) {
    if (!node) return;
    each(node);
    for (tk::Node* child : node->getChildren()) visit(child, each);
}

// Converting the node's own midpoint takes its parents' transforms into account: a node of 100 by
// 40 is hit at its local point (50, 20), wherever it sits.
tk::Vec2 SceneTest::centreOf(const tk::Node* node) {
    const tk::Size size = node->getContentSize();
    return node->convertToWorldSpace(tk::Vec2(size.width / 2.f, size.height / 2.f));
}

// A failed search hands in null, which ends here as a test failure and not as a crash.
void SceneTest::tapNode(const tk::Node* node) {
    ASSERT_NE(node, nullptr);
    runner_->tapAt(centreOf(node));
}

void SceneTest::tapAlertButton(const std::string& title) {
    const std::vector<CustomAlert*> alerts = findAll<CustomAlert>(runningScene());
    ASSERT_FALSE(alerts.empty()) << "no alert is open";
    // With several alerts found, the last one is used.
    CustomAlert* alert = alerts.back();
    const std::vector<std::string>& titles = alert->getButtonTitles();
    const auto found = std::find(titles.begin(), titles.end(), title);
    ASSERT_NE(found, titles.end()) << "the alert has no button " << title;
    // Titles and buttons share their indices: with the titles NO and OK, "OK" is found at 1 and
    // the second button is tapped.
    tapNode(alert->getButtons()[static_cast<size_t>(found - titles.begin())]);
}

void SceneTest::clearTitleDialogs() {
    // The interstitial is closed before the alert is answered. Either may be absent, but an open
    // alert must have a NO button.
    if (DesktopAds::getInstance().getShownInterstitial()) {
        DesktopAds::getInstance().closeInterstitial();
        frame();
    }
    if (!findAll<CustomAlert>(runningScene()).empty()) tapAlertButton("NO");
    frame();
}

void SceneTest::finishStories() {
    // One story may follow another, so the scene is searched again after each tap. The limit of 50
    // rounds turns an endless story into a failure instead of a hang.
    for (int guard = 0; guard < 50; ++guard) {
        std::vector<StoryLayer*> stories = findAll<StoryLayer>(runningScene());
        if (stories.empty()) return;
        advance(0.6);  // the message fades in
        runner_->tapAt(tk::Vec2(W / 2, H / 2));
        advance(0.4);  // and out
    }
    FAIL() << "a story layer never ended";
}

std::vector<std::string> SceneTest::hostCalls(const tk::LogCapture& log, const std::string& what) {
    const std::string prefix = "desktop host: " + what;
    std::vector<std::string> calls;
    for (const std::string& line : log.lines()) {
        // rfind at position 0 tests whether the line starts with the prefix. What follows it is
        // returned, which is an empty string if the caller gave the whole line.
        if (line.rfind(prefix, 0) == 0) calls.push_back(line.substr(prefix.size()));
    }
    return calls;
}

// Counts lines, not occurrences: a line with the fragment in it twice counts once.
int SceneTest::countLines(const tk::LogCapture& log, const std::string& fragment) {
    return static_cast<int>(
        std::count_if(log.lines().begin(), log.lines().end(),
                      [&](const std::string& line) { return line.find(fragment) != std::string::npos; }));
}

size_t SceneTest::countAudio(tk::RecordingAudio::Call::Kind kind, const std::string& path) const {
    const auto& calls = audio_->getCalls();
    return static_cast<size_t>(
        std::count_if(calls.begin(), calls.end(), [&](const tk::RecordingAudio::Call& call) {
            // An empty path matches every call of the kind; otherwise a part of the path, such as
            // the bare file name, is enough.
            return call.kind == kind && (path.empty() || call.path.find(path) != std::string::npos);
        }));
}

// Replaces an existing file. The stream is a temporary that closes at the end of the statement, so
// the content is written out on return.
void SceneTest::writeSave(const std::string& name, const std::string& plistBody) const {
    std::ofstream(writable_ / name, std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n"
        << plistBody << "\n</plist>\n";
}

bool SceneTest::saveExists(const std::string& name) const {
    return std::filesystem::exists(writable_ / name);
}

std::vector<std::string> SceneTest::analyticsEvents() const {
    // A missing file simply gives an empty list, since the first getline fails.
    std::ifstream in(writable_ / "analytics.jsonl");
    std::vector<std::string> events;
    for (std::string line; std::getline(in, line);) {
        const std::string key = "\"event\":\"";
        const size_t start = line.find(key);
        if (start == std::string::npos) continue;
        const size_t from = start + key.size();
        // Takes the text up to the next quote: "event":"HintMovie37" gives HintMovie37. An escaped
        // quote in a name would cut it short.
        events.push_back(line.substr(from, line.find('"', from) - from));
    }
    return events;
}

// Flags 3 and 11 become two keys with true values, in the order given; no flags give an empty
// dict. The result is a body for writeSave, which adds the plist header.
std::string flagsBody(const std::vector<int>& flags) {
    std::string body = "<dict>";
    for (int flag : flags) body += "<key>" + std::to_string(flag) + "</key><true/>";
    return body + "</dict>";
}
