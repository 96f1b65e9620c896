/*
 * Checks that three on/off settings persist in the key-value store and that the Common sound
 * helpers consult them on every call. A recording backend takes the place of real audio, so a test
 * reads back which calls reached it, in what order and with which values. The fixture installs
 * that recorder after the base set-up and removes it before the base tear-down. It also sets the
 * director going again, because the freeze test ends with it paused.
 */
#include <memory>

#include "GameDataTest.h"
#include "Utils/Common.h"
#include "app/Director.h"
#include "audio/Audio.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "data/SettingDataManager.h"
#include "headless/RecordingAudio.h"
#include "platform/UserDefault.h"

namespace {

using Kind = tk::RecordingAudio::Call::Kind;

class SettingsAndSoundTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        auto audio = std::make_unique<tk::RecordingAudio>();
        // The raw pointer has to be taken before the move: tk::Audio owns the recorder afterwards
        // and the local unique_ptr is empty.
        audio_ = audio.get();
        tk::Audio::setBackend(std::move(audio));
    }
    void TearDown() override {
        // audio_ must not be used after this line, since the recorder belongs to the backend that
        // is being replaced.
        tk::Audio::setBackend(nullptr);
        // The director is shared by all tests, so a pause and a stopped animation left by
        // allFreeze() would otherwise reach the next one.
        tk::Director::getInstance()->resume();
        tk::Director::getInstance()->startAnimation();
        GameDataTest::TearDown();
    }

    static SettingDataManager* settings() { return SettingDataManager::sharedManager(); }

    tk::RecordingAudio* audio_ = nullptr;
};

TEST_F(SettingsAndSoundTest, AllSwitchesAreOffOnAFirstStart) {
    EXPECT_FALSE(settings()->getStopBgm());
    EXPECT_FALSE(settings()->getStopSe());
    EXPECT_FALSE(settings()->getShowTapImage());
}

TEST_F(SettingsAndSoundTest, SwitchesLiveInTheKeyValueStoreAndSurviveRestartsAndResets) {
    settings()->setStopBgm(true);
    settings()->setStopSe(true);
    settings()->setShowTapImage(true);
    EXPECT_TRUE(tk::UserDefault::getInstance()->getBoolForKey("StopBGM"));
    EXPECT_TRUE(tk::UserDefault::getInstance()->getBoolForKey("StopSE"));
    EXPECT_TRUE(tk::UserDefault::getInstance()->getBoolForKey("ShowTapImage"));

    // The reset is run with both values of its argument; neither may touch the switches, which are
    // still true after the restart.
    DataManager::sharedManager()->resetAllData(true);
    DataManager::sharedManager()->resetAllData(false);
    restart();
    EXPECT_TRUE(settings()->getStopBgm());
    EXPECT_TRUE(settings()->getStopSe());
    EXPECT_TRUE(settings()->getShowTapImage());

    // Two switches go off while the music one stays on: a stored false survives a restart too, and
    // the three keys do not affect each other.
    settings()->setStopSe(false);
    settings()->setShowTapImage(false);
    restart();
    EXPECT_TRUE(settings()->getStopBgm());
    EXPECT_FALSE(settings()->getStopSe());
    EXPECT_FALSE(settings()->getShowTapImage());
}

TEST_F(SettingsAndSoundTest, GettersReadTheStoreNotTheLastWrittenValue) {
    settings()->setStopBgm(false);
    // The store is changed behind the manager's back; a getter with a cached value would still
    // answer false.
    tk::UserDefault::getInstance()->setBoolForKey("StopBGM", true);
    EXPECT_TRUE(settings()->getStopBgm());
}

TEST_F(SettingsAndSoundTest, MusicAndEffectsObeyTheSettingsAtCallTime) {
    tk::LogCapture log;
    Common::playBGM("title.mp3");
    Common::playSE("tap.mp3");
    // The assert guards the indexing below. A count of exactly 2 also shows that playBGM without a
    // volume sends no SetMusicVolume.
    ASSERT_EQ(audio_->getCalls().size(), 2u);
    EXPECT_EQ(audio_->getCalls()[0].kind, Kind::PlayMusic);
    EXPECT_EQ(audio_->getCalls()[0].path, "title.mp3");
    EXPECT_TRUE(audio_->getCalls()[0].loop);
    EXPECT_TRUE(log.contains("Bgmを再生します"));
    const auto& effect = audio_->getCalls()[1];
    EXPECT_EQ(effect.kind, Kind::PlayEffect);
    EXPECT_EQ(effect.path, "tap.mp3");
    EXPECT_FALSE(effect.loop);
    EXPECT_EQ(effect.pitch, 1.0f);
    EXPECT_EQ(effect.pan, 0.0f);
    EXPECT_EQ(effect.gain, 1.0f);
    EXPECT_TRUE(Common::isBgmPlaying());

    audio_->clearCalls();
    log.clear();
    settings()->setStopSe(true);
    settings()->setStopBgm(true);
    EXPECT_TRUE(Common::isBgmPlaying()) << "music already playing goes on";
    // Effects are tried with and without pitch and gain, music with and without loop and volume.
    // None of the five calls reaches the backend, not even as a volume change.
    Common::playSE("tap.mp3");
    Common::playSE("tap.mp3", 1.5f, 0.5f);
    Common::playBGM("game.mp3");
    Common::playBGM("game.mp3", false);
    Common::playBGM("game.mp3", false, 0.3f);
    EXPECT_TRUE(audio_->getCalls().empty());
    EXPECT_FALSE(log.contains("Bgmを再生します"));
    // Stopping is not held back by the switch: the music started in the first block ends although
    // StopBGM is still true.
    Common::stopBgm();
    EXPECT_EQ(audio_->countCalls(Kind::StopMusic), 1u);
    EXPECT_FALSE(Common::isBgmPlaying());

    audio_->clearCalls();
    settings()->setStopSe(false);
    settings()->setStopBgm(false);
    Common::playSE("door.mp3", 0.8f, 0.4f);
    Common::playBGM("ending.mp3", false, 0.3f);
    // Two helpers give three calls: playBGM with a volume sends SetMusicVolume 0.3 first and
    // PlayMusic after it, so the track starts at its own volume.
    ASSERT_EQ(audio_->getCalls().size(), 3u);
    EXPECT_EQ(audio_->getCalls()[0].pitch, 0.8f);
    EXPECT_EQ(audio_->getCalls()[0].pan, 0.0f);
    EXPECT_EQ(audio_->getCalls()[0].gain, 0.4f);
    EXPECT_EQ(audio_->getCalls()[1].kind, Kind::SetMusicVolume);
    EXPECT_EQ(audio_->getCalls()[1].volume, 0.3f);
    EXPECT_EQ(audio_->getCalls()[2].kind, Kind::PlayMusic);
    EXPECT_FALSE(audio_->getCalls()[2].loop);
}

TEST_F(SettingsAndSoundTest, AllFreezeStopsTheGameAndItsSound) {
    tk::Director* director = tk::Director::getInstance();
    Common::allFreeze();
    EXPECT_TRUE(director->isPaused());
    EXPECT_TRUE(director->isAnimationStopped());
    EXPECT_EQ(audio_->countCalls(Kind::PauseMusic), 0u) << "no music to pause";
    EXPECT_EQ(audio_->countCalls(Kind::StopAllEffects), 1u);

    // The first freeze is undone by hand and the record cleared, so that the counts of 1 below
    // belong to the second freeze alone.
    director->resume();
    director->startAnimation();
    audio_->clearCalls();
    Common::playBGM("game.mp3");
    Common::allFreeze();
    EXPECT_EQ(audio_->countCalls(Kind::PauseMusic), 1u);
    EXPECT_EQ(audio_->countCalls(Kind::StopAllEffects), 1u);
    EXPECT_FALSE(Common::isBgmPlaying());
}

}  // namespace
