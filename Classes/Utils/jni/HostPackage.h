#pragma once

// The Java package of the host classes. The exported natives' names (Java_com_tamarku_game_...)
// follow it: change both together.
inline constexpr const char* kHostPackage = "com.tamarku.game";
