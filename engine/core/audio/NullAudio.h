#pragma once

#include "audio/AudioBackend.h"

namespace tk {

// The sound system of a machine without sound: every call does nothing and nothing ever plays.
// Audio falls back to it until a program installs its own backend.
class NullAudio : public AudioBackend {
public:
    void playBackgroundMusic(const std::string&, bool) override {}
    void stopBackgroundMusic() override {}
    void pauseBackgroundMusic() override {}
    void resumeBackgroundMusic() override {}
    bool isBackgroundMusicPlaying() const override { return false; }
    void setBackgroundMusicVolume(float) override {}
    float getBackgroundMusicVolume() const override { return 1.f; }

    unsigned playEffect(const std::string&, bool, float, float, float) override { return 0; }
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void stopAllEffects() override {}
    void stopEffect(unsigned) override {}
};

}  // namespace tk
