#pragma once

// Puts back what a new process of the game starts with, so that one process (a test runner, the
// headless program after a restart, the harnesses) can play the game again from nothing.
namespace ProcessReset {

// The desktop host: its overlay, loop, test ads, dialogs and remote config, and every delegate the
// bridges hold. The host's settings stay: they are the program's options.
void host();

// The host as above, and the game: its data and settings managers, the key-value store, the first
// title, the scene makers, the sprite frames and textures, the URL opener hook.
void game();

}  // namespace ProcessReset
