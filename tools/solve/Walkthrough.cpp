/*
 * Replays a path of actions through the explorer and keeps two parallel lists: the performed
 * steps, and the progress state after each. The constructor does all the replaying and fills both
 * lists. After that, lines() turns the steps into numbered text, and script() also compares
 * neighbouring states to decide which checks to write.
 */
#include "Walkthrough.h"

namespace roomsolve {

using roomkit::Phase;
using roomkit::ProgressState;

namespace {

// The game's opening story on a new game has six pages.
constexpr int kOpeningPages = 6;

void tapPages(std::string& out, int pages) {
    for (int i = 0; i < pages; ++i) out += "touch 0.5 0.5\nsettle\n";
}

}  // namespace

Walkthrough::Walkthrough(const roomkit::Explorer& explorer, const ProgressState& start,
                         const std::vector<roomkit::PlayerAction>& path)
    : start_(start) {
    ProgressState s = start;
    for (const roomkit::PlayerAction& action : path) {
        auto result = explorer.perform(s, action);
        // The replay ends at the first action the explorer does not perform, so the steps may
        // cover only the front part of the path.
        if (!result) break;
        for (roomkit::PerformedAction& move : result->second.walk) {
            steps_.push_back(std::move(move));
            // A walk move is stored with the state from before the action, so s must not advance
            // until the whole walk is stored.
            after_.push_back(s);
        }
        // These moves were moved from above, so they are dropped before the action itself is
        // stored.
        result->second.walk.clear();
        s = result->first;
        steps_.push_back(std::move(result->second));
        after_.push_back(s);
    }
    // A walk's states are only known at its end: give each move the back it reaches.
    for (size_t i = 0; i < steps_.size(); ++i) {
        for (const std::string& effect : steps_[i].report.effects) {
            // The effect "back 29" sets the step's back to 29; with several such effects the last
            // one counts.
            if (effect.rfind("back ", 0) == 0) after_[i].back = std::stoi(effect.substr(5));
        }
    }
}

std::vector<std::string> Walkthrough::lines() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < steps_.size(); ++i) {
        const roomkit::PerformedAction& step = steps_[i];
        std::string line = std::to_string(i + 1) + ". " + step.title;
        if (!step.report.effects.empty()) {
            line += " ->";
            for (size_t e = 0; e < step.report.effects.size(); ++e) {
                line += (e ? ", " : " ") + step.report.effects[e];
            }
        }
        out.push_back(std::move(line));
    }
    return out;
}

std::string Walkthrough::script(bool opening, const std::string& title) const {
    std::string out = "# " + title + "\n# Written by tamarku-solve; one player action per block.\n";
    if (opening) {
        // From the program's start: the logo, the title with its house ad, a new game, its story.
        out +=
            "# From the start of the program to a new game on back 4.\nwait 3.5\nexpect scene title\nsettle\n"
            "button NO\nsettle\nbutton START\nsettle\nexpect scene game\n";
        tapPages(out, kOpeningPages);
        out += "expect back 4\n";
    }
    // Without the opening no back has been checked yet, so a first step ending on any back but -1
    // gets its check.
    int back = opening ? 4 : -1;
    for (size_t i = 0; i < steps_.size(); ++i) {
        const roomkit::PerformedAction& step = steps_[i];
        out += "\n# " + std::to_string(i + 1) + ". " + step.title + "\n";
        for (const roomkit::ScriptLine& line : step.script) {
            out += line.command + "\nsettle\n";
            // A command with 2 pages becomes the command and a settle, then two touch and settle
            // pairs.
            tapPages(out, line.pages);
        }
        const ProgressState& s = after_[i];
        const ProgressState& before = i == 0 ? start_ : after_[i - 1];
        for (int f : s.flags.list()) {
            // Only flags that this step newly set are checked; a flag it cleared gets no line.
            if (!before.hasFlag(f)) out += "expect flag " + std::to_string(f) + "\n";
        }
        if (s.phase == Phase::Escaped || s.phase == Phase::MinigameCleared) {
            out += "expect scene clear\n";
        } else if (s.back != back) {
            out += "expect back " + std::to_string(s.back) + "\n";
        }
        back = s.back;
    }
    return out;
}

}  // namespace roomsolve
