/*
 * Copies the non-null actions of a list in their order.
 */
#include "actions/ActionList.h"

#include "base/Log.h"

namespace tk {

std::vector<FiniteTimeAction*> actionsWithoutNulls(const std::vector<FiniteTimeAction*>& actions,
                                                   const char* compositeName) {
    std::vector<FiniteTimeAction*> present;
    bool nullSeen = false;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            nullSeen = true;
            continue;
        }
        // Logging waits until a real action follows, so nulls at the end pass silently; {a, null,
        // null, b} logs once.
        if (nullSeen) {
            log("%s: a null action in the list is left out", compositeName);
            nullSeen = false;
        }
        present.push_back(action);
    }
    return present;
}

}  // namespace tk
