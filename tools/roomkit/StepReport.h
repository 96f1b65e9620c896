#pragma once

#include <string>
#include <vector>

#include "Location.h"

namespace roomkit {

// What one player action did, for the readable walkthrough and the play script.
struct StepReport {
    enum class Outcome {
        Completed,  // the tap's effects ran to the end
        Refused,    // the area refused the tap (or nothing took it)
        Ended,      // the effect chain stopped on the way (an unsolved puzzle, a found mystery, ...)
        Invalid,    // the action is not possible here (no such arrow, the close-up is open, ...)
        Broken,     // the content would make the game fail here
    };
    Outcome outcome = Outcome::Completed;
    // The record that took the tap, when one did (it lives in the room's model).
    const Location* taken = nullptr;
    bool hasRecord() const { return taken != nullptr; }
    const Location& record() const {
        static const Location none;
        return taken ? *taken : none;
    }
    // Why the chain ended, or what is broken.
    std::string reason;
    // The chain ended in a widget step that changed only that widget.
    bool widgetStep = false;
    // Message pages the player taps through, and staged scenes that play, in order.
    int messagePages = 0;
    // Readable effects: "flag 5", "gets item 4", "back 26", ...
    std::vector<std::string> effects;
    int flagsSet = 0;
};

}  // namespace roomkit
