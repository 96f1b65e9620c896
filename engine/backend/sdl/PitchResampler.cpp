/*
 * Walks through the input in steps as long as the pitch and blends the two nearest frames at each
 * stop, channel by channel.
 */
#include "sdl/PitchResampler.h"

#include <algorithm>
#include <cmath>

namespace tk {

std::vector<int16_t> PitchResampler::resample(const int16_t* samples, size_t frames, int channels,
                                              float pitch) {
    std::vector<int16_t> out;
    if (!samples || frames == 0 || channels <= 0) return out;
    // NaN has to go before the clamp, which would pass it through; an infinite pitch also becomes
    // 1, not kMaxPitch.
    const double wanted = std::isfinite(pitch) ? static_cast<double>(pitch) : 1.0;
    const double step = std::clamp(wanted, double{kMinPitch}, double{kMaxPitch});
    // 1000 frames give 500 at pitch 2 and 2000 at 0.5; a single frame at pitch 4 would give none,
    // hence the minimum.
    const size_t outFrames = std::max<size_t>(1, static_cast<size_t>(static_cast<double>(frames) / step));
    const size_t width = static_cast<size_t>(channels);
    out.resize(outFrames * width);
    for (size_t i = 0; i < outFrames; ++i) {
        const double position = static_cast<double>(i) * step;
        const size_t first = std::min(static_cast<size_t>(position), frames - 1);
        // Past the last frame both neighbours are that frame, so its value is held: samples 0, 100
        // at pitch 0.5 become 0, 50, 100, 100.
        const size_t second = std::min(first + 1, frames - 1);
        const double t = position - static_cast<double>(first);
        for (size_t c = 0; c < width; ++c) {
            const double a = samples[first * width + c];
            const double b = samples[second * width + c];
            out[i * width + c] = static_cast<int16_t>(std::lround(a + (b - a) * std::min(t, 1.0)));
        }
    }
    return out;
}

}  // namespace tk
