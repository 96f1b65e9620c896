/*
 * Plays music as one stream and effects as decoded chunks on SDL_mixer channels, or hands out a
 * silent backend when no sound output is found or opened. An effect request goes from name to full
 * path, then through the cache in effects_, where a miss is checked for size and length before
 * decoding, and lastly onto a free channel whose new id is noted in channelEffect_. Later calls
 * find the sound again by that id. The two player levels multiply the volumes the game asks for,
 * and reported_ keeps a failing file from filling the log. The mixer must be open before anything
 * is loaded and is closed only after music and chunks are freed.
 */
#include "sdl/SdlAudio.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/Log.h"
#include "headless/SilentAudio.h"
#include "platform/FileUtils.h"
#include "platform/RegularFile.h"
#include "sdl/PitchResampler.h"

namespace tk {

namespace {

// At 44100 frames a second a buffer of 1024 frames holds about 23 ms of sound, which is roughly
// the delay before a started effect is heard.
constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;

int toMixerVolume(float level) {
    return static_cast<int>(std::lround(std::clamp(level, 0.f, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace

// A decoded effect. A pitched copy owns its samples; the chunk only points at them.
struct SdlAudio::Effect {
    Mix_Chunk* chunk = nullptr;
    std::vector<int16_t> samples;

    // Mix_FreeChunk runs before `samples` is destroyed, since members go after the destructor's
    // body. It also halts a channel still playing the chunk, so the mixer stops reading the
    // samples before they go. For a quick-loaded chunk it leaves the sample memory alone, which
    // the vector then releases.
    ~Effect() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

namespace {

// Whether a sound server or a playback device is in sight, without asking SDL, whose probing of
// every driver costs a start-up a sixth of a second on a machine that has none. A driver named in
// SDL_AUDIODRIVER is always tried.
bool soundOutputInSight() {
    if (const char* driver = std::getenv("SDL_AUDIODRIVER"); driver && *driver) return true;
    if (const char* server = std::getenv("PULSE_SERVER"); server && *server) return true;
    std::error_code error;
    // Looks for the sockets of a sound server in the user's runtime directory. The error_code
    // overload turns an unreadable path into "not there" instead of an exception.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        for (const char* socket : {"pulse/native", "pipewire-0"}) {
            if (std::filesystem::exists(std::filesystem::path(runtime) / socket, error)) return true;
        }
    }
    // A missing /dev/snd sets `error` and yields the end iterator, so the loop is skipped. ALSA
    // names its PCM devices like pcmC0D0p for playback and pcmC0D0c for capture, hence the test of
    // the last letter: a machine with only a microphone does not count.
    for (std::filesystem::directory_iterator it("/dev/snd", error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("pcm", 0) == 0 && name.back() == 'p') return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<AudioBackend> SdlAudio::create() {
    if (!soundOutputInSight()) {
        log("audio: no sound server or playback device on this machine; the game runs silent");
        return std::make_unique<SilentAudio>();
    }
    std::string reason;
    if (std::unique_ptr<SdlAudio> audio = open(&reason)) return audio;
    log("audio: no sound device (%s); the game runs silent", reason.c_str());
    return std::make_unique<SilentAudio>();
}

// A failed init drops the half-built object here, and its destructor undoes just what deviceOpen_
// says was reached.
std::unique_ptr<SdlAudio> SdlAudio::open(std::string* reason) {
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    if (!audio->init(reason)) return nullptr;
    return audio;
}

SdlAudio::SdlAudio() = default;

bool SdlAudio::init(std::string* reason) {
    // Declared first in the class, the subsystem is destroyed last, after the destructor's body
    // has closed the mixer that runs on it.
    subsystem_ = std::make_unique<SdlSubsystem>(SDL_INIT_AUDIO);
    if (!subsystem_->isReady()) {
        if (reason) *reason = subsystem_->getError();
        return false;
    }
    // The mixer converts to the device's own format, so its buffers are always 16-bit stereo: the
    // pitch resampler relies on that.
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kOutputChannels, kBufferFrames, nullptr, 0) != 0) {
        if (reason) *reason = Mix_GetError();
        return false;
    }
    // From here on the destructor has a mixer to halt and close; after an earlier return it must
    // not touch one.
    deviceOpen_ = true;
    // Mix_Init returns the set of decoders that are ready. Lacking MP3 is only a warning, because
    // other formats can still play.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        warn("audio: MP3 files cannot be played: %s", Mix_GetError());
    // The mixer's channels and the id table must have the same length, as a channel number from
    // the mixer is used directly as an index into channelEffect_.
    Mix_AllocateChannels(kChannels);
    channelEffect_.assign(kChannels, 0);
    Mix_VolumeMusic(toMixerVolume(musicVolume_ * musicLevel_));
    return true;
}

// The order matters: playback stops first, then music and chunks are freed while the mixer is
// still open, and only then is it closed. If init failed early, music_ is null and effects_ empty,
// so the middle steps do nothing.
SdlAudio::~SdlAudio() {
    if (deviceOpen_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    releaseMusic();
    effects_.clear();
    if (deviceOpen_) {
        Mix_CloseAudio();
        Mix_Quit();
    }
}

// An empty result tells the caller to give up. The insert into reported_ succeeds only the first
// time for a name, so a missing file asked for on every frame is logged once, though the search is
// repeated on each call.
std::string SdlAudio::resolve(const std::string& name, const char* what) {
    if (name.empty()) {
        log("audio: %s without a file name is not played", what);
        return "";
    }
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(name);
    if (fullPath.empty() && reported_.insert(name).second) {
        log("audio: %s \"%s\" is not played: there is no such file", what, name.c_str());
    }
    return fullPath;
}

// --- Music --------------------------------------------------------------------------------------

void SdlAudio::releaseMusic() {
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicPath_.clear();
}

// The old music halts whether or not the new file can be played, so a failed change leaves
// silence. Asking for the file already loaded skips the loading and starts it again from the
// beginning.
void SdlAudio::playBackgroundMusic(const std::string& path, bool loop) {
    const std::string fullPath = resolve(path, "background music");
    Mix_HaltMusic();
    if (fullPath != musicPath_) {
        releaseMusic();
        if (fullPath.empty()) return;
        // Streamed: the decoder reads the file as it plays.
        std::string reason;
        // The descriptor serves only to test the file and to give a reason for the log; the mixer
        // opens the path itself.
        const int fd = RegularFile::open(fullPath, O_RDONLY, false, reason);
        if (fd < 0) {
            if (reported_.insert(fullPath).second)
                log("audio: background music \"%s\" cannot be played: %s", path.c_str(), reason.c_str());
            return;
        }
        ::close(fd);
        music_ = Mix_LoadMUS(fullPath.c_str());
        if (!music_) {
            if (reported_.insert(fullPath).second) {
                log("audio: background music \"%s\" cannot be played: %s", path.c_str(), Mix_GetError());
            }
            return;
        }
        // Set only after a successful load, so a file that failed does not count as loaded and is
        // tried again on the next request.
        musicPath_ = fullPath;
    }
    Mix_VolumeMusic(toMixerVolume(musicVolume_ * musicLevel_));
    // The count for music is the number of times it plays, 1 being once, whereas Mix_PlayChannel
    // below counts the repeats, 0 being once. In both, -1 goes on without end.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        log("audio: background music \"%s\" cannot be played: %s", path.c_str(), Mix_GetError());
    }
}

void SdlAudio::stopBackgroundMusic() {
    Mix_HaltMusic();
    releaseMusic();
}

void SdlAudio::pauseBackgroundMusic() {
    // A halted stream is neither paused nor resumed; Mix_PlayingMusic stays true during a pause,
    // so the second test tells the two states apart.
    if (Mix_PlayingMusic() && !Mix_PausedMusic()) Mix_PauseMusic();
}

void SdlAudio::resumeBackgroundMusic() {
    if (Mix_PlayingMusic() && Mix_PausedMusic()) Mix_ResumeMusic();
}

bool SdlAudio::isBackgroundMusicPlaying() const {
    return Mix_PlayingMusic() && !Mix_PausedMusic();
}

// A level that is not finite counts as full. Music follows at once, while the effects level is
// read in playEffect and so applies to effects started afterwards.
void SdlAudio::setPlayerLevels(float music, float effects) {
    musicLevel_ = std::isfinite(music) ? std::clamp(music, 0.f, 1.f) : 1.f;
    effectsLevel_ = std::isfinite(effects) ? std::clamp(effects, 0.f, 1.f) : 1.f;
    if (deviceOpen_) Mix_VolumeMusic(toMixerVolume(musicVolume_ * musicLevel_));
}

void SdlAudio::setBackgroundMusicVolume(float volume) {
    // Infinities are clamped to 0 or 1 below, but NaN would survive the clamp and spoil the stored
    // volume, so the previous one is kept.
    if (std::isnan(volume)) {
        log("audio: background music volume NaN ignored");
        return;
    }
    musicVolume_ = std::clamp(volume, 0.f, 1.f);
    Mix_VolumeMusic(toMixerVolume(musicVolume_ * musicLevel_));
}

// --- Effects ------------------------------------------------------------------------------------

bool SdlAudio::effectFits(const std::string& fullPath, std::string& refused) {
    // Only a regular file (a FIFO would block the decoder), and only one that is not too long once
    // decoded: the length is asked of the streaming decoder, which decodes nothing whole.
    std::string reason;
    const int fd = RegularFile::open(fullPath, O_RDONLY, false, reason);
    if (fd < 0) {
        refused = reason;
        return false;
    }
    struct stat info {};
    const bool sized = ::fstat(fd, &info) == 0;
    ::close(fd);
    if (!sized || info.st_size > kMaxEffectFileBytes) {
        refused = std::to_string(sized ? info.st_size : 0) + " bytes is more than an effect may have (" +
                  std::to_string(kMaxEffectFileBytes) + ")";
        return false;
    }
    // Opened as music merely to ask for the length, then freed; the effect itself is decoded later
    // by effectFor.
    Mix_Music* stream = Mix_LoadMUS(fullPath.c_str());
    if (!stream) return true;  // Mix_LoadWAV says why
    const double seconds = Mix_MusicDuration(stream);
    Mix_FreeMusic(stream);
    if (seconds > kMaxEffectSeconds) {
        char text[96];
        std::snprintf(text, sizeof text, "%.1f s is longer than an effect may last (%.0f s)", seconds,
                      kMaxEffectSeconds);
        refused = text;
        return false;
    }
    return true;
}

// Returns a pointer owned by effects_, which stays valid because entries are erased only in the
// destructor. The original is cached under its path and each pitched copy under path@hundredths,
// so a new pitch of a known file needs no second decoding. Null means that the file was refused or
// could not be decoded.
SdlAudio::Effect* SdlAudio::effectFor(const std::string& fullPath, float pitch) {
    // Rounding makes near pitches share one copy: 1.004 becomes 100 and plays the original, 1.256
    // becomes 126.
    const int hundredths = static_cast<int>(
        std::lround(std::clamp(pitch, PitchResampler::kMinPitch, PitchResampler::kMaxPitch) * 100.f));
    auto original = effects_.find(fullPath);
    if (original == effects_.end()) {
        std::string refused;
        if (!effectFits(fullPath, refused)) {
            if (reported_.insert(fullPath).second) warn("audio: effect \"%s\" is refused: %s", fullPath.c_str(), refused.c_str());
            return nullptr;
        }
        auto effect = std::make_unique<Effect>();
        effect->chunk = Mix_LoadWAV(fullPath.c_str());
        if (!effect->chunk) {
            if (reported_.insert(fullPath).second) {
                log("audio: effect \"%s\" cannot be played: %s", fullPath.c_str(), Mix_GetError());
            }
            return nullptr;
        }
        original = effects_.emplace(fullPath, std::move(effect)).first;
    }
    if (hundredths == 100) return original->second.get();

    const std::string key = fullPath + "@" + std::to_string(hundredths);
    if (auto pitched = effects_.find(key); pitched != effects_.end()) return pitched->second.get();
    const Mix_Chunk* source = original->second->chunk;
    auto effect = std::make_unique<Effect>();
    // The length in bytes is divided by 4, two bytes for each of two channels, to get frames:
    // 176400 bytes are 44100 frames, one second.
    effect->samples = PitchResampler::resample(reinterpret_cast<const int16_t*>(source->abuf),
                                               source->alen / (sizeof(int16_t) * kOutputChannels),
                                               kOutputChannels, static_cast<float>(hundredths) / 100.f);
    // If no pitched copy can be made, the effect is heard at its normal pitch rather than not at
    // all.
    if (effect->samples.empty()) return original->second.get();
    // The chunk borrows the vector's memory, so `samples` must not be resized from here on. Moving
    // the unique_ptr into the map leaves both where they are.
    effect->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(effect->samples.data()),
                                      static_cast<Uint32>(effect->samples.size() * sizeof(int16_t)));
    if (!effect->chunk) return original->second.get();
    return effects_.emplace(key, std::move(effect)).first->second.get();
}

unsigned SdlAudio::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    const std::string fullPath = resolve(path, "effect");
    if (fullPath.empty()) return 0;
    if (!std::isfinite(pitch) || pitch <= 0.f) {
        log("audio: effect \"%s\" asked for pitch %g; it plays at 1", path.c_str(),
            static_cast<double>(pitch));
        pitch = 1.f;
    }
    Effect* effect = effectFor(fullPath, pitch);
    if (!effect) return 0;
    // Gives a free channel or -1; the range test also guards the index into channelEffect_.
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0 || channel >= kChannels) {
        if (!reportedNoChannel_) {
            reportedNoChannel_ = true;
            log("audio: %d effects already sound; \"%s\" is not played", kChannels, path.c_str());
        }
        return 0;
    }
    // Level and side are set before the channel starts, so its first samples already have them.
    Mix_Volume(channel, toMixerVolume((std::isfinite(gain) ? gain : 1.f) * effectsLevel_));
    // Panning only lowers the far side: 0 gives 255 and 255, 0.5 gives 128 left and 255 right, -1
    // gives 255 and 0.
    const float side = std::isfinite(pan) ? std::clamp(pan, -1.f, 1.f) : 0.f;
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255.f * std::min(1.f, 1.f - side))),
                   static_cast<Uint8>(std::lround(255.f * std::min(1.f, 1.f + side))));
    if (Mix_PlayChannel(channel, effect->chunk, loop ? -1 : 0) < 0) {
        log("audio: effect \"%s\" cannot be played: %s", path.c_str(), Mix_GetError());
        return 0;
    }
    // Skips 0 when the counter wraps round, since 0 means that nothing was started.
    if (++lastEffectId_ == 0) ++lastEffectId_;
    channelEffect_[static_cast<size_t>(channel)] = lastEffectId_;
    return lastEffectId_;
}

bool SdlAudio::isEffectActive(unsigned id) const {
    // Unused slots hold 0, so an id of 0 would match one of them.
    if (id == 0) return false;
    for (int channel = 0; channel < kChannels; ++channel) {
        // Mix_Playing also counts a paused channel. Once a channel is reused its slot holds the
        // newer id, so the older one is no longer found and reads as inactive.
        if (channelEffect_[static_cast<size_t>(channel)] == id) return Mix_Playing(channel) != 0;
    }
    return false;
}

void SdlAudio::pauseAllEffects() {
    Mix_Pause(-1);
}

void SdlAudio::resumeAllEffects() {
    Mix_Resume(-1);
}

void SdlAudio::stopAllEffects() {
    Mix_HaltChannel(-1);
    // Clearing the ids makes each earlier handle inactive at once.
    std::fill(channelEffect_.begin(), channelEffect_.end(), 0u);
}

void SdlAudio::stopEffect(unsigned id) {
    if (id == 0) return;
    for (int channel = 0; channel < kChannels; ++channel) {
        // Matching by id and not by channel keeps an old handle from stopping a newer effect on
        // the same channel.
        if (channelEffect_[static_cast<size_t>(channel)] != id) continue;
        Mix_HaltChannel(channel);
        channelEffect_[static_cast<size_t>(channel)] = 0;
    }
}

}  // namespace tk
