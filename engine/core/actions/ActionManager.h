#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/Ref.h"

namespace tk {

class Action;
class Node;

// Runs the actions of every node, once per frame as the scheduler's system update (before any other
// update or timed call). It retains each action while it runs and each target while it has actions,
// so a node that removes itself in the middle of its own sequence lives until the frame's action
// step is over.
//
// An action added during the action step runs from the next frame on. An action stopped during the
// step (by its own call-back, a RemoveSelf, or the cleanup of its node) runs no further part of
// itself. A paused target's actions stand still.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target and returns what runs: the action, or a copy of it when it
    // was already running (null for a null action or target).
    Action* addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();

    // The first running action of the target with that tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfTargets() const { return entries_.size(); }

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    // Drops the paused state of a target that is going away.
    void forgetTarget(Node* target);

    void update(float dt);
    // Whether an action of a target that is not paused would run in the next frame.
    bool hasRunningActions() const;

private:
    struct Entry {
        RefPtr<Node> target;
        std::vector<RefPtr<Action>> actions;
    };

    Entry* find(const Node* target);
    const Entry* find(const Node* target) const;
    bool contains(const Node* target, const Action* action) const;
    // Takes the action out of its target's list and stops it.
    void detach(Node* target, Action* action);
    void dropEntryIfEmpty(const Node* target);
    std::unique_ptr<Entry> takeEntry(const Node* target);

    // In the order the targets got their first action; the index finds them.
    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const Node*, Entry*> index_;
    std::unordered_set<const Node*> pausedTargets_;
};

}  // namespace tk
