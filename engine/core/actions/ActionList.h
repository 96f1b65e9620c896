#pragma once

#include <vector>

#include "actions/FiniteTimeAction.h"

namespace tk {

// The non-null actions of a list given to a composite action; a null before the end (a failed
// create) is logged with the composite's name.
std::vector<FiniteTimeAction*> actionsWithoutNulls(const std::vector<FiniteTimeAction*>& actions,
                                                   const char* compositeName);

}  // namespace tk
