#pragma once

// The keys the room editor takes, whatever sends them (the window, a play script).
enum class EditorKey {
    Delete,
    Backspace,
    Left,
    Right,
    Up,
    Down,
    Undo,
    Redo,
    Save,
    Enter,
    Cancel,
    SwitchMode
};
