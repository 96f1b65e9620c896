/*
 * Sets up the headless world in which widget tests run and takes it down again. SetUp adds to the
 * game data a runner, a recording audio backend, a link hook, the atlas frames and a running
 * scene; the sound, link and frame parts are global, so TearDown has to undo them. The helpers
 * read back what a test caused.
 */
#include "WidgetTest.h"

#include "Utils/desktop/DesktopDialogs.h"
#include "app/Director.h"
#include "audio/Audio.h"
#include "data/DataManager.h"
#include "platform/Device.h"
#include "platform/FileUtils.h"
#include "scene/Scene.h"
#include "scene/SpriteFrameCache.h"

void WidgetTest::SetUp() {
    GameDataTest::SetUp();
    const std::string fixtures = std::string(TAMARKU_TEST_DATA) + "/game/widgets";
    tk::FileUtils::getInstance()->setSearchPaths({contentDir_.string(), fixtures});
    runner_ = std::make_unique<tk::HeadlessRunner>(tk::Size(1000, 1400));
    auto audio = std::make_unique<tk::RecordingAudio>();
    // The pointer is taken before the move, which leaves the unique_ptr empty.
    audio_ = audio.get();
    tk::Audio::setBackend(std::move(audio));
    tk::Device::setOpenURLHook([this](const std::string& url) {
        openedURLs_.push_back(url);
        return true;
    });
    ASSERT_TRUE(
        tk::SpriteFrameCache::getInstance().addSpriteFramesWithFile(fixtures + "/widgets_atlas.plist"));

    scene_ = tk::Scene::create();
    room_ = tk::Node::create();
    room_->setContentSize(tk::Size(1000, 600));
    scene_->addChild(room_);
    tk::Director::getInstance()->runWithScene(scene_);
    runner_->step();
}

void WidgetTest::TearDown() {
    runner_.reset();
    tk::SpriteFrameCache::getInstance().removeSpriteFrames();
    tk::Audio::setBackend(nullptr);
    // The hook captures this fixture, so it must be gone before the fixture is destroyed.
    tk::Device::setOpenURLHook(nullptr);
    DesktopDialogs::getInstance().reset();
    GameDataTest::TearDown();
}

void WidgetTest::goToBack(int backID) {
    DataManager::sharedManager()->setNowBack(backID, ReplaceType::None);
}

std::vector<std::string> WidgetTest::takeEffects() {
    std::vector<std::string> effects;
    const auto& calls = audio_->getCalls();
    // The member keeps its place between calls, so the recorded list may only grow in a test that
    // uses this.
    for (; effectsSeen_ < calls.size(); ++effectsSeen_) {
        if (calls[effectsSeen_].kind == tk::RecordingAudio::Call::Kind::PlayEffect) {
            effects.push_back(calls[effectsSeen_].path);
        }
    }
    return effects;
}

int WidgetTest::temporaryFlag(const std::string& key) const {
    const tk::PlistValue value = DataManager::sharedManager()->getTemporaryFlag(key);
    // -1 keeps a flag that was never set apart from a stored 0.
    return value.isNull() ? -1 : value.asInt();
}

tk::PlistMap WidgetTest::entryOf(const tk::PlistMap& group, size_t index, const char* list) {
    const tk::PlistValue value(group);
    const tk::PlistArray& entries = value[list].asArray();
    // An index past the end gives an empty map, so a test can ask for an entry that the list
    // lacks.
    return index < entries.size() ? entries[index].asMap() : tk::PlistMap();
}
