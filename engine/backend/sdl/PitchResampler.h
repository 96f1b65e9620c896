#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tk {

// Plays a sound at another pitch the way a faster or slower tape would: pitch 2 is an octave up and
// half as long, pitch 0.5 an octave down and twice as long. Samples in between are interpolated
// linearly, which is good enough for the game's short effects.
class PitchResampler {
public:
    static constexpr float kMinPitch = 0.25f;
    static constexpr float kMaxPitch = 4.f;

    // `samples` holds frames of `channels` interleaved 16-bit samples. The pitch is held within
    // kMinPitch..kMaxPitch, and one that is no number counts as 1. The result has at least one frame
    // when the input has any.
    static std::vector<int16_t> resample(const int16_t* samples, size_t frames, int channels, float pitch);
};

}  // namespace tk
