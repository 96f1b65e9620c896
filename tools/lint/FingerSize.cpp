/*
 * Turns a finger's width in millimetres into fractions of the room view and of the close-up's
 * frame, starting from the phone's screen diagonal.
 */
#include "FingerSize.h"

#include <cmath>

namespace roomlint {

double FingerSize::screenWidthMillimetres() {
    return kScreenInches * 9.0 / std::sqrt(16.0 * 16.0 + 9.0 * 9.0) * 25.4;
}

double FingerSize::viewWidth() {
    return kMillimetres / screenWidthMillimetres();
}

double FingerSize::viewHeight() {
    return viewWidth() / 1.1;
}

double FingerSize::frame() {
    return viewWidth() / 0.8;
}

}  // namespace roomlint
