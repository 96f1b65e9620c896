#pragma once

#include <cstddef>
#include <vector>

#include "plist/PlistValue.h"

// Undo and redo of the editor: the edited files before each change, with the selection. The room's
// files are small (a few hundred kilobytes), so a snapshot is simpler than inverse edits and cannot
// get them wrong.
class EditHistory {
public:
    struct Snapshot {
        tk::PlistMap touch;
        tk::PlistMap backs;
        int mode = 0;
        int back = 0;
        int selected = -1;
    };
    // The oldest steps are forgotten past this many.
    static constexpr size_t kMaxSteps = 500;

    // Before a change: what to go back to. Clears the redo steps.
    void recordBefore(Snapshot state);
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // Each takes the state to return to and keeps `now` for the opposite direction.
    Snapshot undo(Snapshot now);
    Snapshot redo(Snapshot now);
    void clear();

private:
    std::vector<Snapshot> undo_;
    std::vector<Snapshot> redo_;
};
