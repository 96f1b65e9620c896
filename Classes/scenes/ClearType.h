#pragma once

// Whether the minigame had been released before this escape.
enum class ClearType : int {
    FirstEscape = 0,       // the minigame is released now
    MinigameReleased = 1,  // it was released by an earlier escape
};
