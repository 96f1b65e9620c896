/*
 * Keeps a list of started actions for each node and steps them every frame. addAction files an
 * action under its node and starts it; update steps it and hands it to detach once it is done.
 * entries_ owns the lists and holds their order, index_ finds them by node, and takeEntry removes
 * a list from both together. Releasing a node can call back into the manager, so the lists are put
 * in order before an entry is destroyed.
 */
#include "actions/ActionManager.h"

#include <algorithm>

#include "actions/Action.h"
#include "base/Log.h"
#include "scene/Node.h"

namespace tk {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Entry* ActionManager::find(const Node* target) {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

const ActionManager::Entry* ActionManager::find(const Node* target) const {
    return const_cast<ActionManager*>(this)->find(target);
}

bool ActionManager::contains(const Node* target, const Action* action) const {
    const Entry* entry = find(target);
    if (!entry) return false;
    return std::any_of(entry->actions.begin(), entry->actions.end(),
                       [action](const RefPtr<Action>& a) { return a.get() == action; });
}

Action* ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) {
        log("ActionManager: a null action or target is not run");
        return nullptr;
    }
    RefPtr<Action> run = action;
    // A target marks an action as in use. stop() clears it, so a finished action can be run again
    // itself, without a copy.
    if (action->getTarget()) {
        log("ActionManager: the action is already running; a copy of it runs instead");
        run = action->clone();
        // clone() copies what the action does but not its tag, and lookups by tag must find the
        // copy too.
        run->setTag(action->getTag());
    }
    Entry* entry = find(target);
    if (!entry) {
        // Each Entry is allocated on its own, so the pointers in index_ stay valid when entries_
        // grows or closes a gap.
        entries_.push_back(std::make_unique<Entry>(Entry{target, {}}));
        entry = entries_.back().get();
        index_[target] = entry;
    }
    // Filed before it starts, so the manager already holds the action while startWithTarget runs.
    entry->actions.push_back(run);
    run->startWithTarget(target);
    return run.get();
}

void ActionManager::detach(Node* target, Action* action) {
    Entry* entry = find(target);
    if (!entry) return;
    auto it = std::find_if(entry->actions.begin(), entry->actions.end(),
                           [action](const RefPtr<Action>& a) { return a.get() == action; });
    if (it == entry->actions.end()) return;
    // The list may hold the last reference, so this one keeps the action alive until stop() has
    // returned.
    RefPtr<Action> keep = std::move(*it);
    entry->actions.erase(it);
    keep->stop();
    dropEntryIfEmpty(target);
}

void ActionManager::dropEntryIfEmpty(const Node* target) {
    Entry* entry = find(target);
    if (!entry || !entry->actions.empty()) return;
    // Released only after the lists are consistent again: the target's destructor calls back in here.
    std::unique_ptr<Entry> dead = takeEntry(target);
}

std::unique_ptr<ActionManager::Entry> ActionManager::takeEntry(const Node* target) {
    // The index and the list change together: a node missing here has no entry, and one found here
    // is certain to be found by the search below.
    if (index_.erase(target) == 0) return nullptr;
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [target](const std::unique_ptr<Entry>& e) { return e->target == target; });
    std::unique_ptr<Entry> entry = std::move(*it);
    entries_.erase(it);
    return entry;
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // The caller's pointer may be backed by the manager's reference alone, which detach gives up.
    RefPtr<Action> keep = action;
    // The original target outlives stop(), so an action that has ended still leads here; detach
    // then finds it in no list and does nothing.
    if (Node* target = action->getOriginalTarget()) detach(target, action);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Action* action = getActionByTag(tag, target)) detach(target, action);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    while (Action* action = getActionByTag(tag, target)) detach(target, action);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    // The entry leaves the manager before its actions are stopped, and its reference keeps the
    // node alive until this method returns.
    std::unique_ptr<Entry> entry = takeEntry(target);
    if (!entry) return;
    for (auto& action : entry->actions) action->stop();
}

void ActionManager::removeAllActions() {
    // Moved out first, so the manager is already empty while the actions stop and the nodes are
    // released. Paused marks stay.
    std::vector<std::unique_ptr<Entry>> entries = std::move(entries_);
    entries_.clear();
    index_.clear();
    for (auto& entry : entries) {
        for (auto& action : entry->actions) action->stop();
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    // Untagged actions carry this value, so a search for it would match them, and
    // removeAllActionsByTag would strip them all.
    if (tag == Action::INVALID_TAG) return nullptr;
    const Entry* entry = find(target);
    if (!entry) return nullptr;
    for (const auto& action : entry->actions) {
        if (action->getTag() == tag) return action.get();
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = find(target);
    return entry ? entry->actions.size() : 0;
}

void ActionManager::pauseTarget(Node* target) {
    // The mark is a plain address that retains nothing and needs no entry, so a node can be paused
    // before it has actions.
    pausedTargets_.insert(target);
}

void ActionManager::resumeTarget(Node* target) {
    pausedTargets_.erase(target);
}

bool ActionManager::isTargetPaused(const Node* target) const {
    return pausedTargets_.count(target) != 0;
}

void ActionManager::forgetTarget(Node* target) {
    removeAllActionsFromTarget(target);
    // A mark left behind would pause a later node that happened to be created at the same address.
    pausedTargets_.erase(target);
}

void ActionManager::update(float dt) {
    // Walk copies: actions add and remove actions and targets while they step.
    std::vector<RefPtr<Node>> targets;
    targets.reserve(entries_.size());
    for (const auto& entry : entries_) targets.push_back(entry->target);
    for (const auto& target : targets) {
        // Pause state and entry are looked up afresh, since the steps of earlier targets may have
        // paused this one or removed its actions.
        if (isTargetPaused(target.get())) continue;
        Entry* entry = find(target.get());
        if (!entry) continue;
        // An action added to this node while the loop runs is not in the copy and waits for the
        // next frame.
        const std::vector<RefPtr<Action>> actions = entry->actions;
        for (const auto& action : actions) {
            if (isTargetPaused(target.get())) break;
            // An earlier action in the copy may have removed this one, which must not be stepped
            // after its stop().
            if (!contains(target.get(), action.get())) continue;
            action->step(dt);
            // The step itself may have taken the action out of the list, hence the second look
            // before detaching.
            if (action->isDone() && contains(target.get(), action.get())) detach(target.get(), action.get());
        }
    }
}

bool ActionManager::hasRunningActions() const {
    for (const auto& entry : entries_) {
        if (!entry->actions.empty() && !pausedTargets_.count(entry->target.get())) return true;
    }
    return false;
}

}  // namespace tk
