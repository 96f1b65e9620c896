#pragma once

#include "base/Types.h"

// Where the house icons sit in their strip: n square icons of side 0.9 × min(H, W / n) with equal
// gaps before, between and after them, each vertically centred (anchor 0, 0.5).
class IconStripLayout {
public:
    IconStripLayout(const tk::Size& strip, int count);

    int getCount() const { return count_; }
    float getIconSide() const { return side_; }
    float getGap() const { return gap_; }
    // The anchor position (left edge, vertical centre) of icon i, 0-based, in the strip's space.
    tk::Vec2 getIconPosition(int index) const;

private:
    tk::Size strip_;
    int count_ = 0;
    float side_ = 0.f;
    float gap_ = 0.f;
};
