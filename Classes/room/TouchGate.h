#pragma once

#include "plist/PlistValue.h"

// The conditions of a touch record of the room view, read against the progress as it stands and
// nothing else: whether a tap on the record's area is taken now, and if not, which condition refuses
// it. The room view acts on the answer (its refusal feedback); the debug view only shows it.
class TouchGate {
public:
    enum class Refusal {
        None,
        DisableFlag,        // "disableFlagID" is set
        DisableFlags,       // every flag of "disableFlagIDs" is set
        NeedFlags,          // a flag of "needFlagIDs" is not set
        NeedItem,           // the selected item is not one of "needItemIDs"
        NeedTemporaryFlag,  // "needTemporaryFlag" does not hold
        NeedOtherFlag,      // "needOtherFlag" does not hold
        NotInMinigame,      // "mysteryID" outside the minigame
    };

    static Refusal check(const tk::PlistMap& record);
    // Whether the refusal plays the record's refusal sound and picture.
    static bool givesFeedback(Refusal refusal);
    // The record's key that refuses ("needItemIDs"); "" for None.
    static const char* keyOf(Refusal refusal);
};
