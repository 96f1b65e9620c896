/*
 * Tests sound playback in three parts: the resampler that changes an effect's pitch, the SDL
 * player behind the fixture, and the fallback used when no device opens. The fixture opens a new
 * player for each test and skips the test if that fails. The tests judge by return values, by
 * SDL_mixer's own volume and by captured log lines, since nothing can be heard. An effect id of 0
 * means that the effect was not started.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <vector>

#include "base/Log.h"
#include "headless/SilentAudio.h"
#include "platform/FileUtils.h"
#include "sdl/PitchResampler.h"
#include "sdl/SdlAudio.h"

namespace tk {
namespace {

// Opposite ramps make a mix-up of the channels visible: a sample taken from the wrong side would
// have the wrong sign.
TEST(PitchResampler, ChangesLengthAndKeepsChannelsApart) {
    // Left rises by 100 a frame, right falls by 100.
    std::vector<int16_t> ramp;
    // Samples are interleaved, left then right, so 8 frames make 16 values.
    for (int i = 0; i < 8; ++i) {
        ramp.push_back(static_cast<int16_t>(i * 100));
        ramp.push_back(static_cast<int16_t>(-i * 100));
    }
    struct Case {
        float pitch;
        std::vector<int16_t> expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Pitch 2 takes every second frame, so 8 become 4. Pitch 0.5 gives 16 frames, with the ones
    // between interpolated: position 0.5 lies between 0 and 100 and gives 50. The last position,
    // 7.5, has no following frame, so 700 is repeated. A NaN pitch counts as 1. Pitch 100 is
    // limited to 4, which leaves frames 0 and 4 of the 8.
    const std::vector<Case> cases = {
        {2.f, {0, 0, 200, -200, 400, -400, 600, -600}},
        {0.5f, {0,   0,    50,  -50,  100, -100, 150, -150, 200, -200, 250, -250, 300, -300, 350, -350,
                400, -400, 450, -450, 500, -500, 550, -550, 600, -600, 650, -650, 700, -700, 700, -700}},
        {1.f, ramp},
        {nan, ramp},
        {100.f, {0, 0, 400, -400}},  // held at 4
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PitchResampler::resample(ramp.data(), 8, 2, c.pitch), c.expected) << "pitch " << c.pitch;
    }
    EXPECT_TRUE(PitchResampler::resample(ramp.data(), 0, 2, 2.f).empty());
    // A quarter of one frame would round down to nothing, yet a sound that has a frame keeps at
    // least one.
    const int16_t one[] = {7};
    EXPECT_EQ(PitchResampler::resample(one, 1, 1, 4.f), std::vector<int16_t>{7});
}

// SDL's dummy sound driver (SDL_AUDIODRIVER=dummy) stands in for a sound card.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance()->addSearchPath(TAMARKU_TEST_DATA "/audio");
        std::string reason;
        // open() gives null and a reason when there is no device. create() would hide that behind
        // a silent player, and the tests would then check the wrong class.
        audio = SdlAudio::open(&reason);
        if (!audio) GTEST_SKIP() << "no sound device: " << reason;
    }

    std::unique_ptr<SdlAudio> audio;
};

// Walks one player through its states in order; each step relies on the state the previous one
// left.
TEST_F(SdlAudioTest, MusicPausesAndResumesOnlyWhenThereIsSomethingToPauseOrResume) {
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // Nothing was ever played, so resuming must not make the player claim that it plays.
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    audio->playBackgroundMusic("tone.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    // Pauses do not add up: after two of them a single resume is enough.
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    audio->stopBackgroundMusic();
    // Stopping forgets the track, so a later resume cannot bring it back.
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    // Playing again after a pause starts the track anew.
    audio->playBackgroundMusic("tone.mp3", true);
    audio->pauseBackgroundMusic();
    audio->playBackgroundMusic("tone.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

// The volume is set before any track exists and must still hold for the first track and for one
// started after a stop.
TEST_F(SdlAudioTest, MusicVolumeBelongsToThePlayerNotToTheTrack) {
    audio->setBackgroundMusicVolume(0.5f);
    audio->playBackgroundMusic("tone.mp3", true);
    // Passing -1 asks SDL_mixer for the volume without changing it. The maximum is 128, so 0.5
    // gives 64.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    audio->stopBackgroundMusic();
    audio->playBackgroundMusic("tone.mp3", false);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.5f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);

    // NaN is ignored and the old volume stays, while a number above the range is limited: 3 plays
    // at the full 128.
    audio->setBackgroundMusicVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.5f);
    audio->setBackgroundMusicVolume(3.f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
}

TEST_F(SdlAudioTest, MissingFilesAreLoggedOnceAndReplaceNothingWithSound) {
    audio->playBackgroundMusic("tone.mp3", true);
    // The capture starts after the working track, so only lines from the failing calls are
    // counted.
    LogCapture log;
    audio->playBackgroundMusic("missing.mp3", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());  // the old track was replaced, by silence
    EXPECT_EQ(audio->playEffect("missing_se.mp3", false, 1.f, 0.f, 1.f), 0u);
    EXPECT_EQ(audio->playEffect("missing_se.mp3", false, 1.f, 0.f, 1.f), 0u);
    EXPECT_EQ(audio->playEffect("", false, 1.f, 0.f, 1.f), 0u);
    // Four failing calls give three lines: one for the music, one for the effect asked for twice,
    // and one for the empty name.
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_TRUE(log.contains("\"missing.mp3\""));
    EXPECT_TRUE(log.contains("\"missing_se.mp3\""));
    EXPECT_TRUE(log.contains("without a file name"));
}

// 10 MB of silent frames took 921 MB as one effect. An effect is decoded whole, so one that lasts
// longer than the cap, or whose file is larger, is refused before it is decoded.
TEST_F(SdlAudioTest, EffectsOverTheCapAreRefusedBeforeDecoding) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    const std::filesystem::path made = std::filesystem::temp_directory_path() / ("tamarku-effects-" + std::to_string(::getpid()));
    std::filesystem::create_directories(made);
    const std::string folder = made.string() + "/";
    FileUtils::getInstance()->addSearchPath(folder);
    auto writeWav = [&folder](const std::string& name, uint32_t samples) {
        // 8 kHz, mono, 8-bit silence.
        std::string wav = "RIFF";
        // WAV numbers are little-endian, so the lowest byte is written first, whatever the byte
        // order of the machine.
        auto u32 = [&wav](uint32_t v) { for (int i = 0; i < 4; ++i) wav += static_cast<char>(v >> (8 * i) & 0xff); };
        auto u16 = [&wav](uint16_t v) { wav += static_cast<char>(v & 0xff); wav += static_cast<char>(v >> 8); };
        // The RIFF size counts what follows it: 4 bytes "WAVE", 24 for the format chunk, 8 for the
        // data chunk's header, and the samples. That makes 36 + samples.
        u32(36 + samples);
        wav += "WAVEfmt ";
        // In order: chunk length 16, PCM, one channel, 8000 samples a second, 8000 bytes a second,
        // 1 byte a frame, 8 bits a sample.
        u32(16), u16(1), u16(1), u32(8000), u32(8000), u16(1), u16(8);
        wav += "data";
        u32(samples);
        // Samples of 8 bits are unsigned, so silence is the middle value 0x80, not 0.
        wav += std::string(samples, static_cast<char>(0x80));
        std::ofstream(folder + name, std::ios::binary) << wav;
    };
    // At 8000 samples a second these last 1 s and 31 s, one on each side of the 30 s cap.
    writeWav("short.wav", 8000);
    writeWav("long.wav", 8000 * 31);
    LogCapture log;
    EXPECT_NE(audio->playEffect("short.wav", false, 1.f, 0.f, 1.f), 0u);
    EXPECT_EQ(audio->playEffect("long.wav", false, 1.f, 0.f, 1.f), 0u);
    EXPECT_TRUE(log.contains("long.wav\" is refused: 31.0 s is longer than an effect may last (30 s)"));

    const std::string large = folder + "large.wav";
    std::ofstream(large) << "x";
    // One byte over the cap is enough. The content is no sound at all, so this message appears
    // only if the size is checked before decoding is tried.
    std::filesystem::resize_file(large, SdlAudio::kMaxEffectFileBytes + 1);
    EXPECT_EQ(audio->playEffect("large.wav", false, 1.f, 0.f, 1.f), 0u);
    EXPECT_TRUE(log.contains("bytes is more than an effect may have"));
    std::filesystem::remove_all(made);
}

TEST_F(SdlAudioTest, EffectsStopOneByOneOrAllWithoutTouchingTheMusic) {
    audio->playBackgroundMusic("tone.mp3", true);
    // Both effects loop, so neither can end by itself and be mistaken for a stopped one.
    const unsigned first = audio->playEffect("tone.mp3", true, 1.f, -1.f, 0.5f);
    const unsigned second = audio->playEffect("tone.mp3", true, 1.f, 1.f, 1.f);
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    EXPECT_NE(first, second);

    audio->pauseAllEffects();
    EXPECT_TRUE(audio->isEffectActive(first));  // paused, not gone
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->resumeAllEffects();
    audio->stopEffect(first);
    EXPECT_FALSE(audio->isEffectActive(first));
    EXPECT_TRUE(audio->isEffectActive(second));
    audio->stopEffect(first);  // again: nothing happens to the other one
    EXPECT_TRUE(audio->isEffectActive(second));

    audio->pauseBackgroundMusic();
    EXPECT_TRUE(audio->isEffectActive(second));
    // The music is paused at this moment. That it can be resumed below shows that stopping the
    // effects left it in place.
    audio->stopAllEffects();
    EXPECT_FALSE(audio->isEffectActive(second));
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

// The cache count shows when a new variant was made: a pitch is rounded to hundredths, and each
// rounded pitch of a file is kept once.
TEST_F(SdlAudioTest, PitchedEffectsAreResampledOncePerHundredth) {
    ASSERT_NE(audio->playEffect("tone.mp3", false, 1.f, 0.f, 1.f), 0u);
    EXPECT_EQ(audio->getCachedEffectCount(), 1u);
    ASSERT_NE(audio->playEffect("tone.mp3", false, 1.5f, 0.f, 1.f), 0u);
    // 1.501 rounds to 1.50, the variant made just before, so the count stays at 2.
    ASSERT_NE(audio->playEffect("tone.mp3", false, 1.501f, 0.f, 1.f), 0u);
    EXPECT_EQ(audio->getCachedEffectCount(), 2u);
    ASSERT_NE(audio->playEffect("tone.mp3", false, 0.8f, 0.f, 1.f), 0u);
    EXPECT_EQ(audio->getCachedEffectCount(), 3u);

    LogCapture log;
    // A negative pitch cannot be played. The effect starts at pitch 1 instead, which is cached
    // already, so the count stays at 3.
    EXPECT_NE(audio->playEffect("tone.mp3", false, -2.f, 0.f, 1.f), 0u);
    EXPECT_TRUE(log.contains("it plays at 1"));
    EXPECT_EQ(audio->getCachedEffectCount(), 3u);
}

TEST_F(SdlAudioTest, EffectsBeyondTheMixingChannelsAreRefusedAndLoggedOnce) {
    // Looping keeps every channel busy; effects that end would free channels before the loop is
    // through.
    for (int i = 0; i < SdlAudio::kChannels; ++i) {
        ASSERT_NE(audio->playEffect("tone.mp3", true, 1.f, 0.f, 1.f), 0u) << i;
    }
    LogCapture log;
    EXPECT_EQ(audio->playEffect("tone.mp3", true, 1.f, 0.f, 1.f), 0u);
    EXPECT_EQ(audio->playEffect("tone.mp3", true, 1.f, 0.f, 1.f), 0u);
    EXPECT_EQ(log.lines().size(), 1u);
    // Stopping frees the channels at once, so the refusal lasts only as long as they are full.
    audio->stopAllEffects();
    EXPECT_NE(audio->playEffect("tone.mp3", true, 1.f, 0.f, 1.f), 0u);
}

// Outside the fixture, because it needs opening the device to fail.
TEST(SdlAudio, WithoutASoundDeviceTheGameRunsSilentAndSaysSoOnce) {
    // Override priority is needed because a driver named in the environment, such as the dummy
    // one, would otherwise win over the hint.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    LogCapture log;
    std::unique_ptr<AudioBackend> audio = SdlAudio::create();
    // Reset right after the attempt, or players opened later in this process would fail as well.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    ASSERT_NE(dynamic_cast<SilentAudio*>(audio.get()), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("the game runs silent"));

    // The silent player still reports playing music and gives out effect ids, so game code that
    // waits for them behaves as it does with sound. None of these calls adds to the log.
    audio->playBackgroundMusic("tone.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_NE(audio->playEffect("tone.mp3", false, 1.f, 0.f, 1.f), 0u);
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace tk
