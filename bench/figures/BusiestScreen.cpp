/*
 * Drives a RoomSession to the busiest screen and away from it by running play-script commands. The
 * first part comes from the walkthrough file, cut after the minigame check, and the rest from
 * short scripts written here. Both go through play(), which stops at the first failing command and
 * passes its error up in problem.
 */
#include "BusiestScreen.h"

#include <fstream>
#include <sstream>

#include "CommandPlayer.h"
#include "PlayScript.h"
#include "RoomSession.h"

namespace {

// The walkthrough is played up to the first check that the minigame is on.
constexpr const char* kMinigameOn = "expect flag 100";

bool play(RoomSession& session, const std::vector<playscript::Command>& commands, std::string& problem) {
    CommandPlayer player(session);
    for (const playscript::Command& command : commands) {
        const std::string error = player.run(command);
        if (!error.empty()) {
            problem = "line " + std::to_string(command.line) + " (" + command.source + "): " + error;
            return false;
        }
    }
    return true;
}

bool playText(RoomSession& session, const char* text, std::string& problem) {
    const playscript::Script script = playscript::parse(text);
    return play(session, script.commands, problem);
}

}  // namespace

bool BusiestScreen::reach(RoomSession& session, const std::string& walkthroughPath, std::string& problem) {
    std::ifstream in(walkthroughPath);
    std::stringstream source;
    source << in.rdbuf();
    const playscript::Script script = playscript::parse(source.str());
    if (!in || script.error) {
        problem = walkthroughPath + " cannot be read as a play script";
        return false;
    }
    std::vector<playscript::Command> prefix;
    // The check itself is kept as the last command, so playing the prefix also proves that the
    // flag is set.
    for (const playscript::Command& command : script.commands) {
        prefix.push_back(command);
        if (command.source == kMinigameOn) break;
    }
    // The last command tells whether the loop stopped at the check or ran out of script.
    if (prefix.empty() || prefix.back().source != kMinigameOn) {
        problem = walkthroughPath + " never reaches the minigame (\"" + kMinigameOn + "\")";
        return false;
    }
    return play(session, prefix, problem) &&
           playText(session,
                    "arrow left\nsettle\nexpect back 7\nroom 0.2 0.4\nsettle\n"
                    "expect back 40\nitem 0\nitem 0\nsettle\n",
                    problem);
}

bool BusiestScreen::leaveForTheWalls(RoomSession& session, std::string& problem) {
    // Expects the close-up that reach() leaves open.
    return playText(session,
                    "popup 0.02 0.98\nsettle\narrow center\nsettle\narrow right\nsettle\nexpect back 4\n",
                    problem);
}
