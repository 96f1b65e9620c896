#pragma once

#include <functional>
#include <string>

#include "editor/EditorKey.h"

// The room editor as the program drives it, from the window's keys and from play scripts alike.
namespace RoomEditorControl {

// F4 and "edit on|off": the editor over the play scene on screen and every one after it.
void setEditing(bool on);
bool isEditing();
// A key for the editor on screen; false when there is none or it does nothing with the key.
bool pressKey(EditorKey key, bool shift);
// Whether a row of the editor's panel is being typed in, and text typed into it.
bool isTyping();
bool typeText(const std::string& text);

// After every save: the room is linted, its findings about the edited back go to the editor's panel,
// and the room's files are read again (as F5). `post` runs a task on the game's thread; with none,
// everything happens at once (headless runs), else the lint runs on a thread of its own so the
// window does not stop.
void installSaveHook(std::function<void(std::function<void()>)> post);
// Waits for a lint still running and forgets the hook (before the window goes).
void removeSaveHook();

}  // namespace RoomEditorControl
