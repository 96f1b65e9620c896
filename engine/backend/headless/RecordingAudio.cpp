/*
 * Appends an entry to calls_ for each command and passes the command on to SilentAudio, which
 * keeps the state. Entries hold the arguments as given, including those SilentAudio turns down or
 * changes, so the list and the state can differ.
 */
#include "headless/RecordingAudio.h"

#include <algorithm>

namespace tk {

using Kind = RecordingAudio::Call::Kind;

void RecordingAudio::playBackgroundMusic(const std::string& path, bool loop) {
    Call& call = calls_.emplace_back(Kind::PlayMusic);
    call.path = path;
    call.loop = loop;
    SilentAudio::playBackgroundMusic(path, loop);
}

void RecordingAudio::stopBackgroundMusic() {
    calls_.emplace_back(Kind::StopMusic);
    SilentAudio::stopBackgroundMusic();
}

void RecordingAudio::pauseBackgroundMusic() {
    calls_.emplace_back(Kind::PauseMusic);
    SilentAudio::pauseBackgroundMusic();
}

void RecordingAudio::resumeBackgroundMusic() {
    calls_.emplace_back(Kind::ResumeMusic);
    SilentAudio::resumeBackgroundMusic();
}

void RecordingAudio::setBackgroundMusicVolume(float volume) {
    // A volume of 1.5 is written down as 1.5, while the state ends up at 1.
    calls_.emplace_back(Kind::SetMusicVolume).volume = volume;
    SilentAudio::setBackgroundMusicVolume(volume);
}

unsigned RecordingAudio::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    // Runs before the entry is made, unlike in the other commands, because the entry needs the id.
    // An effect without a path is recorded with id 0.
    const unsigned id = SilentAudio::playEffect(path, loop, pitch, pan, gain);
    Call& call = calls_.emplace_back(Kind::PlayEffect);
    call.path = path;
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    call.effectId = id;
    return id;
}

void RecordingAudio::pauseAllEffects() {
    calls_.emplace_back(Kind::PauseAllEffects);
    SilentAudio::pauseAllEffects();
}

void RecordingAudio::resumeAllEffects() {
    calls_.emplace_back(Kind::ResumeAllEffects);
    SilentAudio::resumeAllEffects();
}

void RecordingAudio::stopAllEffects() {
    calls_.emplace_back(Kind::StopAllEffects);
    SilentAudio::stopAllEffects();
}

void RecordingAudio::stopEffect(unsigned id) {
    // An id that matches no effect is recorded as well.
    calls_.emplace_back(Kind::StopEffect).effectId = id;
    SilentAudio::stopEffect(id);
}

// Counts from the last clearCalls on, or from the start if there was none.
size_t RecordingAudio::countCalls(Call::Kind kind) const {
    return static_cast<size_t>(
        std::count_if(calls_.begin(), calls_.end(), [kind](const Call& call) { return call.kind == kind; }));
}

}  // namespace tk
