#pragma once

#include <string>
#include <string_view>

#include "editor/EditorKey.h"
#include "plist/PlistValue.h"

// The play-script command "edit ..." that drives the room editor without a window:
//   edit on | edit off              the editor over the play scene, as F4
//   edit mode areas|placements      what it edits: touch.plist's areas, back.plist's placements (Tab)
//   edit select N | edit select none
//   edit key NAME                   Delete, Backspace, Left, Right, Up, Down (Shift+ for ten
//                                   pixels), Ctrl+Z, Ctrl+Shift+Z, Ctrl+S, Enter, Escape, Tab
//   edit row N                      a click on the panel's row N (from 0): typing starts there
//   edit type TEXT                  TEXT (the rest of the line) typed into that row
//   edit undo | edit redo | edit save
//   edit set KEY VALUE              a key of the selected area: 12, 0.5, true, "text", [1, 2], or - to remove
//   edit expect selected N|none     the selected area
//   edit expect area N X Y W H      area N's fractions (to 0.0001)
//   edit expect status TEXT         the panel's status line contains TEXT
//   edit expect panel TEXT          some line of the panel contains TEXT
// Clicks and drags in the editor are the script's own "room X Y" and "drag-room X1 Y1 X2 Y2".
struct EditCommand {
    enum class Verb {
        On,
        Off,
        Mode,
        Select,
        Key,
        Set,
        Row,
        Type,
        ExpectSelected,
        ExpectArea,
        ExpectStatus,
        ExpectPanel
    };
    Verb verb = Verb::On;
    int index = -1;  // select, expect selected, expect area: -1 for none
    EditorKey key = EditorKey::Save;
    bool placements = false;  // the mode of "edit mode"
    bool shift = false;
    std::string name;  // the key of "set", the text of "expect status"
    tk::PlistValue value;
    double box[4] = {0, 0, 0, 0};

    // false, with the reason, for a line the editor cannot follow.
    static bool parse(std::string_view text, EditCommand& command, std::string& why);
};
