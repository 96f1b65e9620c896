#pragma once

// How the room view is replaced when the player moves. Content files use the numbers.
enum class ReplaceType : int {
    None = 0,
    Fade = 1,
    SlideFromLeft = 2,
    SlideFromRight = 3,
    SlowFade = 4,
};
