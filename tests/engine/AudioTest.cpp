/*
 * Checks the rules of music and effect playback against a backend that records commands and keeps
 * the state they lead to. Commands go in through the tk::Audio facade, as game code would send
 * them, and the outcome is read from the recorder behind it. Sounds do not end by themselves here:
 * a test calls finishBackgroundMusic or finishEffect at the moment a sound would have ended. The
 * installed backend is global, so each fixture test installs a new recorder and takes it out
 * again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "audio/Audio.h"
#include "base/Log.h"
#include "headless/RecordingAudio.h"

namespace {

using tk::RecordingAudio;
using Kind = tk::RecordingAudio::Call::Kind;

// Installs a RecordingAudio for the test and puts the default back afterwards.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<RecordingAudio>();
        // The pointer is taken before the move, since ownership goes to tk::Audio. It is valid
        // only while this backend stays installed, so it must not be used after TearDown.
        audio_ = backend.get();
        tk::Audio::setBackend(std::move(backend));
    }
    void TearDown() override { tk::Audio::setBackend(nullptr); }

    // The same object as audio(), but with the type that lets a test look into it and end sounds.
    RecordingAudio& recorded() { return *audio_; }
    tk::AudioBackend& audio() { return *tk::Audio::getInstance(); }

private:
    RecordingAudio* audio_ = nullptr;
};

// Uses TEST without the fixture, which would install a backend. The facade still returns an
// object, so callers need no null check, and 0 is the effect id that means nothing was started.
TEST(AudioFacade, FallsBackToNothingPlayingWithoutABackend) {
    tk::Audio::setBackend(nullptr);
    tk::AudioBackend* audio = tk::Audio::getInstance();
    ASSERT_NE(audio, nullptr);
    audio->playBackgroundMusic("bgm.mp3", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->playEffect("p.mp3", false, 1.f, 0.f, 1.f), 0u);
}

TEST_F(AudioTest, MusicPauseResumeAndStop) {
    audio().pauseBackgroundMusic();
    audio().resumeBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying()) << "pause and resume without a track start nothing";

    audio().playBackgroundMusic("bgm.mp3", true);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().pauseBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying()) << "a paused track does not count as playing";
    EXPECT_TRUE(recorded().isMusicPaused());
    EXPECT_EQ(recorded().getMusicPath(), "bgm.mp3");
    audio().resumeBackgroundMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());

    // The pause belongs to the old track: the new one must not inherit it, nor the looping of the
    // old one.
    audio().pauseBackgroundMusic();
    audio().playBackgroundMusic("ending.mp3", false);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying()) << "new music starts even while the old one is paused";
    EXPECT_FALSE(recorded().isMusicLooping());

    audio().stopBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().resumeBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying()) << "a stopped track cannot be resumed";
    EXPECT_EQ(recorded().getMusicPath(), "");
}

TEST_F(AudioTest, OnlyATrackThatDoesNotLoopComesToAnEnd) {
    audio().playBackgroundMusic("bgm.mp3", true);
    // Asks a looping track to end, which must change nothing; the same call ends the track below,
    // started with loop set to false.
    recorded().finishBackgroundMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().playBackgroundMusic("ending.mp3", false);
    recorded().finishBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
}

TEST_F(AudioTest, VolumeBelongsToThePlayerAndIsClamped) {
    // Set before there is any track, and kept through a stop and a change of track.
    audio().setBackgroundMusicVolume(0.3f);
    audio().playBackgroundMusic("bgm.mp3", true);
    audio().stopBackgroundMusic();
    audio().playBackgroundMusic("ending.mp3", true);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.3f);

    struct Case {
        float given;
        float kept;
    };
    // Values are held to the range 0 to 1: -0.5 becomes 0 and 2 becomes 1, while the bounds
    // themselves stay. The order matters, since the last case leaves the volume at 1, which the
    // NaN check below expects to find unchanged.
    for (const Case& c : std::vector<Case>{{-0.5f, 0.f}, {2.f, 1.f}, {0.f, 0.f}, {1.f, 1.f}}) {
        audio().setBackgroundMusicVolume(c.given);
        EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), c.kept) << c.given;
    }
    tk::LogCapture log;
    // NaN compares false with both bounds, so a plain clamp would let it through; it has to be
    // caught on its own and logged.
    audio().setBackgroundMusicVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 1.f);
    EXPECT_TRUE(log.contains("NaN"));
}

TEST_F(AudioTest, EffectsPauseResumeAndStop) {
    const unsigned door = audio().playEffect("door.mp3", false, 1.f, 0.f, 1.f);
    // Pitch, pan and gain all differ, so arguments passed on in the wrong order show up in the
    // checks further down.
    const unsigned wind = audio().playEffect("wind.mp3", true, 0.8f, -0.5f, 0.4f);
    ASSERT_NE(door, 0u);
    ASSERT_NE(wind, 0u);
    EXPECT_NE(door, wind);
    EXPECT_EQ(recorded().getPlayingEffectIds(), (std::vector<unsigned>{door, wind}));

    audio().pauseAllEffects();
    EXPECT_TRUE(recorded().getPlayingEffectIds().empty());
    EXPECT_EQ(recorded().getPausedEffectIds(), (std::vector<unsigned>{door, wind}));
    recorded().finishEffect(door);
    EXPECT_NE(recorded().findEffect(door), nullptr) << "a paused effect does not reach its end";

    // The pause covers the effects that exist when it is called and is not a lasting mode.
    const unsigned click = audio().playEffect("click.mp3", false, 1.f, 0.f, 1.f);
    EXPECT_EQ(recorded().getPlayingEffectIds(), (std::vector<unsigned>{click}))
        << "an effect started after the pause plays";

    audio().resumeAllEffects();
    // Effects are listed in the order they were started, so click comes last although it played
    // while the others were paused.
    EXPECT_EQ(recorded().getPlayingEffectIds(), (std::vector<unsigned>{door, wind, click}));

    audio().stopEffect(door);
    // No effect has this id; stopping it must be harmless, as game code may hold the id of an
    // effect that has already ended.
    audio().stopEffect(12345);
    // wind loops, so only click ends here, and door was stopped above: wind alone is left.
    recorded().finishEffect(wind);
    recorded().finishEffect(click);
    EXPECT_EQ(recorded().getPlayingEffectIds(), (std::vector<unsigned>{wind}))
        << "a looping effect never ends";
    const auto* kept = recorded().findEffect(wind);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->path, "wind.mp3");
    EXPECT_FLOAT_EQ(kept->pitch, 0.8f);
    EXPECT_FLOAT_EQ(kept->pan, -0.5f);
    EXPECT_FLOAT_EQ(kept->gain, 0.4f);

    audio().stopAllEffects();
    EXPECT_TRUE(recorded().getEffects().empty());
}

TEST_F(AudioTest, MusicAndEffectsDoNotTouchEachOther) {
    audio().playBackgroundMusic("bgm.mp3", true);
    const unsigned effect = audio().playEffect("p.mp3", false, 1.f, 0.f, 1.f);

    audio().pauseAllEffects();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().stopAllEffects();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());

    // A new id even after everything was stopped, so an old id cannot stop a later effect by
    // mistake.
    const unsigned next = audio().playEffect("p.mp3", false, 1.f, 0.f, 1.f);
    EXPECT_NE(next, effect) << "ids are not reused";
    audio().pauseBackgroundMusic();
    EXPECT_EQ(recorded().getPlayingEffectIds(), (std::vector<unsigned>{next}));
    audio().stopBackgroundMusic();
    EXPECT_EQ(recorded().getPlayingEffectIds(), (std::vector<unsigned>{next}));
}

TEST_F(AudioTest, EmptyFileNamesPlayNothingAndSaySo) {
    tk::LogCapture log;
    audio().playBackgroundMusic("bgm.mp3", true);
    // The refused call must leave the running track alone instead of stopping it first.
    audio().playBackgroundMusic("", true);
    EXPECT_EQ(recorded().getMusicPath(), "bgm.mp3");
    EXPECT_EQ(audio().playEffect("", false, 1.f, 0.f, 1.f), 0u);
    EXPECT_TRUE(recorded().getEffects().empty());
    EXPECT_TRUE(log.contains("without a file name"));
}

TEST_F(AudioTest, RecordsEveryCommandWithItsArguments) {
    audio().setBackgroundMusicVolume(0.3f);
    audio().playBackgroundMusic("bgm.mp3", true);
    const unsigned id = audio().playEffect("p.mp3", false, 1.5f, 0.25f, 0.5f);
    // The result is not needed: the call is here so that its absence from the list below proves
    // queries are left out.
    audio().isBackgroundMusicPlaying();
    audio().pauseBackgroundMusic();
    audio().pauseAllEffects();
    audio().resumeBackgroundMusic();
    audio().resumeAllEffects();
    audio().stopEffect(id);
    audio().stopAllEffects();
    audio().stopBackgroundMusic();

    const auto& calls = recorded().getCalls();
    std::vector<Kind> kinds;
    for (const auto& call : calls) kinds.push_back(call.kind);
    EXPECT_EQ(kinds,
              (std::vector<Kind>{Kind::SetMusicVolume, Kind::PlayMusic, Kind::PlayEffect, Kind::PauseMusic,
                                 Kind::PauseAllEffects, Kind::ResumeMusic, Kind::ResumeAllEffects,
                                 Kind::StopEffect, Kind::StopAllEffects, Kind::StopMusic}))
        << "queries are not recorded";
    // The indexes follow the order of kinds above: 0 is the volume, 1 the music, 2 the effect and
    // 7 the StopEffect, which must carry the id that playEffect returned.
    EXPECT_FLOAT_EQ(calls[0].volume, 0.3f);
    EXPECT_EQ(calls[1].path, "bgm.mp3");
    EXPECT_TRUE(calls[1].loop);
    EXPECT_EQ(calls[2].path, "p.mp3");
    EXPECT_FALSE(calls[2].loop);
    EXPECT_FLOAT_EQ(calls[2].pitch, 1.5f);
    EXPECT_FLOAT_EQ(calls[2].pan, 0.25f);
    EXPECT_FLOAT_EQ(calls[2].gain, 0.5f);
    EXPECT_EQ(calls[2].effectId, id);
    EXPECT_EQ(calls[7].effectId, id);
    EXPECT_EQ(recorded().countCalls(Kind::PlayEffect), 1u);

    recorded().clearCalls();
    EXPECT_TRUE(recorded().getCalls().empty());
}

}  // namespace
