/*
 * Computes the icon side and gap once, then derives each position from them.
 */
#include "Utils/IconStripLayout.h"

#include <algorithm>

IconStripLayout::IconStripLayout(const tk::Size& strip, int count)
    : strip_(strip), count_(std::max(count, 0)) {
    // Avoids dividing by zero; side and gap stay 0.
    if (count_ == 0) return;
    const float n = static_cast<float>(count_);
    side_ = 0.9f * std::min(strip.height, strip.width / n);
    // A 400 × 100 strip with 4 icons gives side 90 and gap (400 - 360) / 5 = 8, so icon 1 starts
    // at 106.
    gap_ = (strip.width - n * side_) / (n + 1.f);
}

tk::Vec2 IconStripLayout::getIconPosition(int index) const {
    return {(side_ + gap_) * static_cast<float>(index) + gap_, strip_.height / 2.f};
}
