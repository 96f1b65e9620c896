#pragma once

#include <ostream>
#include <string>

#include "PlayScript.h"

class FrameTarget;
class HeadlessGame;
namespace tk {
class Node;
struct Vec2;
}  // namespace tk

// Plays a script's commands on a running headless game, one after another, and stops at the first
// that fails. Taps are real touches at the places the game's own nodes cover: the room view, the
// close-up's frame, the item boxes, the arrows, the buttons of the front-most dialog.
class ScriptPlayer {
public:
    // Seconds a "settle" may take before it fails.
    static constexpr double kSettleLimitSeconds = 60.0;
    // A settled game stays quiet this many frames in a row (a step may hand over in the next frame).
    static constexpr int kQuietFrames = 6;
    // A drag moves in this many steps, one frame each.
    static constexpr int kDragSteps = 10;

    struct Outcome {
        int exitCode = 0;     // 0 every command done, 1 one failed
        std::string message;  // what failed, with the line and what was found
    };

    // `scriptName` names the script in messages; `frames` may be null (nothing is drawn), and shots
    // are then skipped with a note. Notes go to `notes`.
    ScriptPlayer(HeadlessGame& game, std::string scriptName, FrameTarget* frames, std::string shotsFolder,
                 std::ostream& notes);

    Outcome play(const playscript::Script& script);

    // Runs frames until the game is settled. "" when it is, else why it is not after the limit.
    std::string settle();

private:
    // "" when the command was done, else what was found instead.
    std::string run(const playscript::Command& command);
    std::string expect(const playscript::Command& command);
    std::string tapRoom(double x, double y);
    std::string dragRoom(const double* numbers);
    std::string tapPopup(double x, double y);
    std::string tapItemBox(int index);
    std::string tapArrow(const std::string& direction);
    std::string tapHint();
    std::string tapButton(const std::string& text);
    std::string shot(const std::string& name);
    // The point of the room view at fractions of it, in design units; false (with `why`) without one.
    bool roomPoint(double x, double y, tk::Vec2& point, std::string& why);
    void tapNode(const tk::Node* node);

    HeadlessGame& game_;
    std::string scriptName_;
    FrameTarget* frames_;
    std::string shotsFolder_;
    std::ostream& notes_;
    int line_ = 0;
    bool shotsSkipped_ = false;
};
