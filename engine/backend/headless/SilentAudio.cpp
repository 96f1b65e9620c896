/*
 * Models the sound state with one music slot and a list of effects. An empty musicPath_ means
 * there is no track, and the pause flag is set only while there is one. Effects stay in the list,
 * playing or paused, until a stop erases them, and are addressed by the id playEffect returned.
 */
#include "headless/SilentAudio.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"

namespace tk {

void SilentAudio::playBackgroundMusic(const std::string& path, bool loop) {
    // Returns before anything changes, so a track already playing goes on.
    if (path.empty()) {
        log("audio: background music without a file name is not played");
        return;
    }
    musicPath_ = path;
    musicLoop_ = loop;
    musicPaused_ = false;
}

void SilentAudio::stopBackgroundMusic() {
    musicPath_.clear();
    musicLoop_ = false;
    musicPaused_ = false;
}

void SilentAudio::pauseBackgroundMusic() {
    // Without a track the flag stays false.
    if (!musicPath_.empty()) musicPaused_ = true;
}

void SilentAudio::resumeBackgroundMusic() {
    musicPaused_ = false;
}

bool SilentAudio::isBackgroundMusicPlaying() const {
    return !musicPath_.empty() && !musicPaused_;
}

void SilentAudio::setBackgroundMusicVolume(float volume) {
    // Checked apart from the range because std::clamp hands NaN back unchanged, and it would then
    // be stored.
    if (std::isnan(volume)) {
        log("audio: background music volume NaN ignored");
        return;
    }
    musicVolume_ = std::clamp(volume, 0.f, 1.f);
}

unsigned SilentAudio::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    if (path.empty()) {
        log("audio: effect without a file name is not played");
        return 0;
    }
    // 0 is what a refused effect returns, so the counter steps over it when it wraps round: after
    // the largest unsigned value comes 1.
    if (++lastEffectId_ == 0) ++lastEffectId_;
    effects_.push_back(Effect{lastEffectId_, path, loop, pitch, pan, gain, false});
    return lastEffectId_;
}

void SilentAudio::pauseAllEffects() {
    // Touches the effects present now; one started afterwards plays even though the others are
    // paused.
    for (auto& effect : effects_) effect.paused = true;
}

void SilentAudio::resumeAllEffects() {
    for (auto& effect : effects_) effect.paused = false;
}

void SilentAudio::stopAllEffects() {
    effects_.clear();
}

void SilentAudio::stopEffect(unsigned id) {
    // An unknown id, or one already stopped, erases nothing.
    std::erase_if(effects_, [id](const Effect& effect) { return effect.id == id; });
}

// The pointer leads into effects_, so starting or stopping an effect can invalidate it; use it
// before the next such call.
const SilentAudio::Effect* SilentAudio::findEffect(unsigned id) const {
    auto it = std::find_if(effects_.begin(), effects_.end(), [id](const Effect& e) { return e.id == id; });
    return it == effects_.end() ? nullptr : &*it;
}

std::vector<unsigned> SilentAudio::getPlayingEffectIds() const {
    std::vector<unsigned> ids;
    for (const auto& effect : effects_) {
        if (!effect.paused) ids.push_back(effect.id);
    }
    return ids;
}

std::vector<unsigned> SilentAudio::getPausedEffectIds() const {
    std::vector<unsigned> ids;
    for (const auto& effect : effects_) {
        if (effect.paused) ids.push_back(effect.id);
    }
    return ids;
}

void SilentAudio::finishBackgroundMusic() {
    // A paused track has not reached its end and a looping one has none, so both stay. The stop is
    // a virtual call, so a derived class's override runs.
    if (isBackgroundMusicPlaying() && !musicLoop_) stopBackgroundMusic();
}

void SilentAudio::finishEffect(unsigned id) {
    const Effect* effect = findEffect(id);
    if (effect && !effect->paused && !effect->loop) stopEffect(id);
}

}  // namespace tk
