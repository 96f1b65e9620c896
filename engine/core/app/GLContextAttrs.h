#pragma once

namespace tk {

// What the game asks of the drawing surface, in bits per channel and buffer.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

}  // namespace tk
