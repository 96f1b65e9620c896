/*
 * Builds and takes down the world of the room-view tests: a headless screen, recorded sounds, the
 * picture atlas and a running scene. After SetUp(), a test may write its own touch records and
 * then calls openRoom(), which puts the host into the scene; view() and the checks on the view's
 * children depend on that host. Taps pass through roomPoint() to the runner, and results are read
 * back from DataManager, the audio calls and the node tree.
 */
#include "RoomViewTest.h"

#include <functional>

#include "RoomHost.h"
#include "app/Director.h"
#include "audio/Audio.h"
#include "data/DataManager.h"
#include "platform/FileUtils.h"
#include "plist/PlistWriter.h"
#include "room/MainSprite.h"
#include "scene/Scene.h"
#include "scene/SpriteFrameCache.h"

namespace {

constexpr float kWidth = 320.f;
constexpr float kRoomBottom = 64.f;
// The band ends at 64 + 352 = 416, which leaves 64 units free above it on the 480 high screen.
constexpr float kRoomHeight = 352.f;

// Searches the whole tree below the node; the node itself is not counted.
int countNamed(const tk::Node* node, const std::string& name) {
    int count = 0;
    for (const tk::Node* child : node->getChildren()) {
        if (child->getName() == name) ++count;
        count += countNamed(child, name);
    }
    return count;
}

}  // namespace

// Lives here because the header only declares RoomHost, so the overlays() template cannot call its
// methods there. A null host gives an empty list.
std::vector<tk::Node*> hostChildren(const RoomHost* host) {
    return host ? host->getChildren() : std::vector<tk::Node*>{};
}

void RoomViewTest::SetUp() {
    GameDataTest::SetUp();
    effectsSeen_ = 0;
    // The content directory comes first, so a touch.plist written by useTouchRecords() is found
    // before the fixture's.
    tk::FileUtils::getInstance()->setSearchPaths(
        {contentDir_.string(), std::string(TAMARKU_TEST_DATA) + "/game/roomview"});
    runner_ = std::make_unique<tk::HeadlessRunner>(tk::Size(kWidth, 480.f));
    auto audio = std::make_unique<tk::RecordingAudio>();
    // The pointer is taken before the move, after which the audio system owns the recorder.
    audio_ = audio.get();
    tk::Audio::setBackend(std::move(audio));
    ASSERT_TRUE(tk::SpriteFrameCache::getInstance().addSpriteFramesWithFile("roomview_atlas.plist"));
    scene_ = tk::Scene::create();
    tk::Director::getInstance()->runWithScene(scene_);
    frame();
}

void RoomViewTest::TearDown() {
    // The host belongs to the scene, so the pointer is cleared before the runner goes; view() then
    // gives null.
    host_ = nullptr;
    runner_.reset();
    tk::Audio::setBackend(nullptr);
    audio_ = nullptr;
    GameDataTest::TearDown();
}

MainSprite* RoomViewTest::openRoom(int backID) {
    DataManager::sharedManager()->setNowBack(backID, ReplaceType::None);
    host_ = RoomHost::create();
    if (!host_) return nullptr;
    scene_->addChild(host_);
    frame();
    return host_->getMainSprite();
}

MainSprite* RoomViewTest::view() const {
    return host_ ? host_->getMainSprite() : nullptr;
}

void RoomViewTest::useTouchRecords(int backID, const tk::PlistArray& records) {
    std::string xml, reason;
    ASSERT_TRUE(tk::PlistWriter::serialize(tk::PlistMap{{std::to_string(backID), tk::PlistValue(records)}},
                                           xml, reason))
        << reason;
    writeContent("touch.plist", xml);
}

tk::Vec2 RoomViewTest::roomPoint(float fx, float fy) {
    // For example, (0.25, 0.75) becomes (80, 64 + 264) = (80, 328).
    return tk::Vec2(fx * kWidth, kRoomBottom + fy * kRoomHeight);
}

void RoomViewTest::tapRoom(float fx, float fy, int finger) {
    runner_->tapAt(roomPoint(fx, fy), finger);
}

std::vector<std::string> RoomViewTest::takeEffects() {
    std::vector<std::string> effects;
    const auto& calls = audio_->getCalls();
    for (size_t i = effectsSeen_; i < calls.size(); ++i) {
        if (calls[i].kind == tk::RecordingAudio::Call::Kind::PlayEffect) effects.push_back(calls[i].path);
    }
    // Moves past calls of other kinds as well, so the next call starts at sounds not yet looked
    // at.
    effectsSeen_ = calls.size();
    return effects;
}

bool RoomViewTest::flag(int flagID) const {
    return DataManager::sharedManager()->getEnableFlagWithFlagID(flagID);
}

int RoomViewTest::flagsSet(const std::vector<int>& flags) const {
    int count = 0;
    for (int id : flags) count += flag(id) ? 1 : 0;
    return count;
}

int RoomViewTest::disableLayersUp() const {
    tk::Scene* running = tk::Director::getInstance()->getRunningScene();
    return running ? countNamed(running, "disableLayer") : 0;
}

std::vector<std::string> RoomViewTest::drawingOrder() const {
    std::vector<std::string> names;
    // Needs an open room, since view() is null without a host.
    for (const tk::Node* child : view()->getChildren()) {
        names.push_back(child->getName() + "@" + std::to_string(child->getLocalZOrder()));
    }
    return names;
}
