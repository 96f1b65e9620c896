#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "audio/AudioBackend.h"
#include "sdl/SdlSubsystem.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace tk {

// The sound system of the desktop: SDL2_mixer on the default sound device, with MP3 (and WAV, OGG)
// music and effects. File names are found through the search paths.
//
// Effects play on 32 mixing channels; one more is refused (id 0, logged once). Gain sets a channel's
// volume and pan its left and right levels. Pitch changes speed and pitch together: an effect played
// at a pitch other than 1 is a copy of its samples resampled to that pitch (PitchResampler), made
// once per file and pitch (to 1/100) and kept, like the decoded effects themselves, for the process.
class SdlAudio : public AudioBackend {
public:
    static constexpr int kChannels = 32;
    // An effect is decoded whole into memory: longer ones, or larger files, are refused (logged),
    // which bounds an effect at about 5 MB of samples. Music is streamed and has no cap.
    static constexpr double kMaxEffectSeconds = 30.0;
    static constexpr long long kMaxEffectFileBytes = 8ll * 1024 * 1024;

    // The SDL backend when a sound device opens; otherwise a SilentAudio that keeps the same state
    // and plays nothing, with one log line saying why.
    static std::unique_ptr<AudioBackend> create();
    // Null when no sound device opens; `reason` gets SDL's explanation.
    static std::unique_ptr<SdlAudio> open(std::string* reason = nullptr);
    ~SdlAudio() override;

    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;
    // The player's own levels (0 to 1), over the volumes the game asks for: music and effects.
    void setPlayerLevels(float music, float effects);
    float getBackgroundMusicVolume() const override { return musicVolume_; }

    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void stopEffect(unsigned id) override;

    // Whether the effect still sounds (playing or paused).
    bool isEffectActive(unsigned id) const;
    // Decoded effects kept, pitched copies included.
    size_t getCachedEffectCount() const { return effects_.size(); }

private:
    struct Effect;

    SdlAudio();
    bool init(std::string* reason);
    // The full path of a sound file, or "" (logged once per name).
    std::string resolve(const std::string& name, const char* what);
    Effect* effectFor(const std::string& fullPath, float pitch);
    static bool effectFits(const std::string& fullPath, std::string& refused);
    void releaseMusic();

    std::unique_ptr<SdlSubsystem> subsystem_;
    bool deviceOpen_ = false;
    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    float musicVolume_ = 1.f;
    float musicLevel_ = 1.f;
    float effectsLevel_ = 1.f;
    std::map<std::string, std::unique_ptr<Effect>> effects_;
    std::vector<unsigned> channelEffect_;  // per channel, the id of the effect started on it last
    unsigned lastEffectId_ = 0;
    std::set<std::string> reported_;
    bool reportedNoChannel_ = false;
};

}  // namespace tk
