/*
 * Keeps whole snapshots on two stacks with the newest at the back. A step back or forward takes
 * one snapshot off its stack and puts the state being left on the other.
 */
#include "editor/EditHistory.h"

#include <utility>

void EditHistory::recordBefore(Snapshot state) {
    if (undo_.size() == kMaxSteps) undo_.erase(undo_.begin());
    undo_.push_back(std::move(state));
    redo_.clear();
}

// Needs canUndo() to hold, as the back of an empty vector is undefined; redo() needs canRedo()
// likewise.
EditHistory::Snapshot EditHistory::undo(Snapshot now) {
    Snapshot back = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back(std::move(now));
    return back;
}

EditHistory::Snapshot EditHistory::redo(Snapshot now) {
    Snapshot next = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back(std::move(now));
    return next;
}

void EditHistory::clear() {
    undo_.clear();
    redo_.clear();
}
