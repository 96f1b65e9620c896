#pragma once

namespace tk {

// How the design area is fitted into the window.
enum class ResolutionPolicy {
    // The whole design area stays visible: one uniform scale, min(frame w / design w, frame h /
    // design h), with the area centred and bars (letterbox) on the two sides that are left over.
    SHOW_ALL,
};

}  // namespace tk
