#pragma once

#include "base/Types.h"

// Whether a tap at a point of the screen would be taken now, for the window's cursor: a button of
// the dialog in front, or with no dialog any button on screen, a touch area of the room that the
// room view's gate (TouchGate) lets through, in the order the room view tries them, or an area of
// the open close-up that would act.
class TapTargets {
public:
    static bool takesTapAt(const tk::Vec2& point);
};
