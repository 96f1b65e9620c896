#pragma once

#include <string>

namespace tk {

// What the game asks of a sound system: one background music track and any number of effects.
//
// Music: playing a track replaces the one before; pause and resume work only on a track that is
// playing or paused; a paused track does not count as playing. The volume (0 to 1) belongs to the
// player, not to a track: it stays through stop and play.
// Effects: playEffect returns an id (never 0; 0 means the effect could not start). Pausing, resuming
// and stopping effects never touch the music, and the music calls never touch the effects.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float getBackgroundMusicVolume() const = 0;

    // pitch 1 plays at the recorded speed, pan -1 (left) to 1 (right), gain 0 to 1.
    virtual unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void stopEffect(unsigned id) = 0;
};

}  // namespace tk
