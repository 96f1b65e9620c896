#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "headless/SilentAudio.h"

namespace tk {

// A SilentAudio that also writes down every command it is given (queries are not written down), so
// a test can check what the game asked for as well as the state that resulted.
class RecordingAudio : public SilentAudio {
public:
    struct Call {
        enum class Kind {
            PlayMusic,
            StopMusic,
            PauseMusic,
            ResumeMusic,
            SetMusicVolume,
            PlayEffect,
            PauseAllEffects,
            ResumeAllEffects,
            StopAllEffects,
            StopEffect,
        };
        explicit Call(Kind k) : kind(k) {}

        Kind kind;
        std::string path;       // PlayMusic, PlayEffect
        bool loop = false;      // PlayMusic, PlayEffect
        float pitch = 0.f;      // PlayEffect
        float pan = 0.f;        // PlayEffect
        float gain = 0.f;       // PlayEffect
        float volume = 0.f;     // SetMusicVolume, as given
        unsigned effectId = 0;  // PlayEffect: the id returned; StopEffect: the id given
    };

    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;

    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void stopEffect(unsigned id) override;

    const std::vector<Call>& getCalls() const { return calls_; }
    size_t countCalls(Call::Kind kind) const;
    void clearCalls() { calls_.clear(); }

private:
    std::vector<Call> calls_;
};

}  // namespace tk
