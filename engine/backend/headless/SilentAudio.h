#pragma once

#include <string>
#include <vector>

#include "audio/AudioBackend.h"

namespace tk {

// A sound system that makes no sound but keeps the state a real one would have: which track plays,
// whether it is paused, the volume, and which effects play or are paused. Nothing ends by itself
// (there are no sound lengths here); finishBackgroundMusic and finishEffect stand in for a sound
// that does not loop reaching its end.
class SilentAudio : public AudioBackend {
public:
    struct Effect {
        unsigned id = 0;
        std::string path;
        bool loop = false;
        float pitch = 1.f;
        float pan = 0.f;
        float gain = 1.f;
        bool paused = false;
    };

    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return musicVolume_; }

    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void stopEffect(unsigned id) override;

    // The current track (playing or paused), empty when there is none.
    const std::string& getMusicPath() const { return musicPath_; }
    bool isMusicLooping() const { return musicLoop_; }
    bool isMusicPaused() const { return musicPaused_; }
    // Effects started and not yet stopped or finished, in the order they started.
    const std::vector<Effect>& getEffects() const { return effects_; }
    const Effect* findEffect(unsigned id) const;
    std::vector<unsigned> getPlayingEffectIds() const;
    std::vector<unsigned> getPausedEffectIds() const;

    // The track comes to its end, if it plays and does not loop.
    void finishBackgroundMusic();
    // The effect comes to its end, if it plays and does not loop.
    void finishEffect(unsigned id);

private:
    std::string musicPath_;
    bool musicLoop_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.f;
    std::vector<Effect> effects_;
    unsigned lastEffectId_ = 0;
};

}  // namespace tk
