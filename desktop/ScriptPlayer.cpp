/*
 * Plays a parsed script against a headless game, one command after another, until one fails. Each
 * command handler answers with an empty string for success or with what it found instead, and play
 * turns the first such answer into the failure report. Places in the script are fractions of a
 * box: handlers look up the scene's current nodes, turn the fraction or the node's centre into a
 * point, and send a touch there through the game's runner. Nodes are looked up afresh for each
 * command, because a command may change the scene.
 */
#include "ScriptPlayer.h"

#include <algorithm>
#include <filesystem>

#include "EditorScript.h"
#include "FrameTarget.h"
#include "GameScreen.h"
#include "GameStateReport.h"
#include "HeadlessGame.h"
#include "HotReload.h"
#include "app/RenderView.h"
#include "bars/TopMenuSprite.h"
#include "bars/UnderMenuSprite.h"
#include "data/DataManager.h"
#include "headless/HeadlessRunner.h"
#include "puzzles/PopUpSprite.h"
#include "room/MainSprite.h"
#include "scene/Menu.h"
#include "scene/MenuItem.h"
#include "scene/MenuItemSprite.h"
#include "scenes/GameScene.h"

using playscript::Command;
using playscript::CommandKind;
using playscript::ExpectKind;

namespace {

tk::Vec2 centreOf(const tk::Rect& box) {
    return tk::Vec2(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
}

// (0, 0) is the box's origin and (1, 1) the corner opposite. In a box at (100, 200) of 400 by 600,
// the fractions 0.5 and 0.25 give (300, 350).
tk::Vec2 pointIn(const tk::Rect& box, double x, double y) {
    return tk::Vec2(box.origin.x + box.size.width * static_cast<float>(x),
                    box.origin.y + box.size.height * static_cast<float>(y));
}

std::string notInPlay() {
    return "the play scene is not on screen (scene: " + GameScreen::sceneName() + ")";
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

ScriptPlayer::ScriptPlayer(HeadlessGame& game, std::string scriptName, FrameTarget* frames,
                           std::string shotsFolder, std::ostream& notes)
    : game_(game),
      scriptName_(std::move(scriptName)),
      frames_(frames),
      shotsFolder_(std::move(shotsFolder)),
      notes_(notes) {}

ScriptPlayer::Outcome ScriptPlayer::play(const playscript::Script& script) {
    for (const Command& command : script.commands) {
        // Kept for the notes that reload and shot write, which have no command at hand to name the
        // line.
        line_ = command.line;
        const std::string found = run(command);
        if (!found.empty()) {
            return Outcome{1, scriptName_ + ":" + std::to_string(command.line) +
                                  ": failed: " + command.source + "\n  found: " + found};
        }
    }
    return Outcome{};
}

// Returns "" when the command did its work; any other text stops the script and is printed after
// "found:".
std::string ScriptPlayer::run(const Command& command) {
    tk::HeadlessRunner& runner = game_.runner();
    switch (command.kind) {
        case CommandKind::Wait:
            runner.advance(command.numbers[0]);
            return "";
        case CommandKind::Settle:
            return settle();
        case CommandKind::Touch: {
            const tk::Size window = runner.getView()->getFrameSize();
            // The script's y runs the opposite way to the one tap takes, hence 1 - y. In a frame
            // of 1080 by 1920, "0.25 0.1" is tapped at (270, 1728). Unlike the room and popup
            // commands, this one needs no play scene.
            runner.tap(window.width * static_cast<float>(command.numbers[0]),
                       window.height * static_cast<float>(1.0 - command.numbers[1]));
            return "";
        }
        case CommandKind::Room:
            return tapRoom(command.numbers[0], command.numbers[1]);
        case CommandKind::DragRoom:
            return dragRoom(command.numbers);
        case CommandKind::Popup:
            return tapPopup(command.numbers[0], command.numbers[1]);
        case CommandKind::Item:
            return tapItemBox(command.integer);
        case CommandKind::Arrow:
            return tapArrow(command.text);
        case CommandKind::Hint:
            return tapHint();
        case CommandKind::Button:
            return tapButton(command.text);
        case CommandKind::Background:
            runner.enterBackground();
            return "";
        case CommandKind::Foreground:
            runner.enterForeground();
            return "";
        case CommandKind::Restart:
            return game_.restart() ? "" : "the game did not start again";
        case CommandKind::Reload: {
            const HotReload::Outcome outcome = HotReload::run();
            // A file the author broke is told, and the game plays on with its old content.
            if (!outcome.failedFiles.empty())
                notes_ << scriptName_ << ":" << line_ << ": reload: " << HotReload::describe(outcome) << "\n";
            return "";
        }
        case CommandKind::Shot:
            return shot(command.text);
        case CommandKind::Expect:
            return expect(command);
        case CommandKind::Edit:
            return EditorScript::run(command.text);
    }
    return "";
}

// Steps frame by frame until kQuietFrames frames in a row report no reason to be busy. One busy
// frame sets the count back to 0, so a short pause between two animations does not pass for the
// end.
std::string ScriptPlayer::settle() {
    tk::HeadlessRunner& runner = game_.runner();
    std::string reason;
    int quiet = 0;
    const double start = runner.getTime();
    // The limit is measured on the runner's clock, not in real time. The small margin absorbs the
    // rounding of many added frame times, which could otherwise allow one frame more.
    while (runner.getTime() - start < kSettleLimitSeconds - 1e-6) {
        runner.step();
        reason = GameScreen::busyReason();
        quiet = reason.empty() ? quiet + 1 : 0;
        if (quiet >= kQuietFrames) return "";
    }
    return "not settled after 60 s: " + reason;
}

// Turns fractions of the room's picture into a world point. On false, `why` holds the reason and
// `point` is untouched; the scene and its main sprite are both tested, as either may be absent.
bool ScriptPlayer::roomPoint(double x, double y, tk::Vec2& point, std::string& why) {
    GameScene* game = GameScreen::gameScene();
    if (!game || !game->getMainSprite()) {
        why = notInPlay();
        return false;
    }
    point = pointIn(GameScreen::worldBox(game->getMainSprite()), x, y);
    return true;
}

std::string ScriptPlayer::tapRoom(double x, double y) {
    tk::Vec2 point;
    std::string why;
    if (!roomPoint(x, y, point, why)) return why;
    game_.runner().tapAt(point);
    return "";
}

std::string ScriptPlayer::dragRoom(const double* numbers) {
    tk::Vec2 from;
    tk::Vec2 to;
    std::string why;
    // `numbers` holds the start's x and y, then the end's. Both points are worked out before the
    // touch goes down, so a failure cannot leave a finger on the screen.
    if (!roomPoint(numbers[0], numbers[1], from, why) || !roomPoint(numbers[2], numbers[3], to, why))
        return why;
    tk::HeadlessRunner& runner = game_.runner();
    runner.touchDownAt(from);
    // A frame passes after the press and after each move, so the game handles every position in a
    // frame of its own instead of seeing one jump.
    runner.step();
    for (int step = 1; step <= kDragSteps; ++step) {
        // The cast keeps this from being an integer division, which would give 0 until the last
        // step. t ends at exactly 1, so the last move already lies on the end point: from x = 100
        // to 300, t = 0.5 is at 200.
        const float t = static_cast<float>(step) / kDragSteps;
        runner.touchMoveAt(tk::Vec2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
        runner.step();
    }
    runner.touchUpAt(to);
    return "";
}

std::string ScriptPlayer::tapPopup(double x, double y) {
    GameScene* game = GameScreen::gameScene();
    if (!game || !game->getMainSprite()) return notInPlay();
    // The cast gives null both when no child has that name and when it is of another type. The
    // fractions are taken of the close-up's frame, not of the whole sprite.
    auto* popup = dynamic_cast<PopUpSprite*>(game->getMainSprite()->getChildByName("popup"));
    if (!popup || !popup->getFrame()) return "no close-up is open";
    game_.runner().tapAt(pointIn(GameScreen::worldBox(popup->getFrame()), x, y));
    return "";
}

std::string ScriptPlayer::tapItemBox(int index) {
    GameScene* game = GameScreen::gameScene();
    if (!game || !game->getTopMenu() || !game->getTopMenu()->getItemMenu()) return notInPlay();
    const std::vector<tk::Node*>& boxes = game->getTopMenu()->getItemMenu()->getChildren();
    // Boxes count from 0, so with three boxes an index of 3 is refused. The answer names the items
    // held as well, to show whether one is missing.
    if (index >= static_cast<int>(boxes.size()))
        return std::to_string(boxes.size()) + " item box(es); items " +
               GameStateReport::listNumbers(DataManager::sharedManager()->getItems());
    tapNode(boxes[static_cast<size_t>(index)]);
    return "";
}

std::string ScriptPlayer::tapArrow(const std::string& direction) {
    GameScene* game = GameScreen::gameScene();
    if (!game || !game->getUnderMenu()) return notInPlay();
    // The positions follow the order of the under menu's arrows; a word other than "left" or
    // "center" is taken as the right one.
    const size_t index = direction == "left" ? 0 : direction == "center" ? 1 : 2;
    const auto& arrows = game->getUnderMenu()->getArrows();
    // A hidden or disabled arrow counts as a failure here, so the script stops at the cause and
    // not at some later expectation.
    if (index >= arrows.size() || !arrows[index] || !arrows[index]->isVisible() ||
        !arrows[index]->isEnabled())
        return "the " + direction + " arrow is not shown on back " +
               std::to_string(DataManager::sharedManager()->getNowBack());
    tapNode(arrows[index].get());
    return "";
}

std::string ScriptPlayer::tapHint() {
    if (!GameScreen::gameScene() || !GameScreen::gameScene()->getTopMenu()) return notInPlay();
    tk::Node* button = GameScreen::hintButton();
    if (!button) return "the top bar has no hint button";
    tapNode(button);
    return "";
}

std::string ScriptPlayer::tapButton(const std::string& text) {
    std::string offered;
    tk::MenuItem* item = GameScreen::findButton(text, offered);
    // The text filled in by findButton becomes the "found" part of the failure report.
    if (!item) return offered;
    // A button the player cannot see whole, or that something of the host lies over, is a fault
    // of the layout even when its centre would still take the tap.
    const std::string blocked = GameScreen::whatHides(item);
    if (!blocked.empty()) return "the button \"" + text + "\" " + blocked;
    tapNode(item);
    return "";
}

std::string ScriptPlayer::shot(const std::string& name) {
    // Missing shots do not fail the script, so the same script can be run with or without
    // pictures. The note is written for the first skipped shot only.
    if (!frames_ || shotsFolder_.empty()) {
        if (!shotsSkipped_)
            notes_ << scriptName_ << ":" << line_ << ": shots are skipped: no --shots folder was given\n";
        shotsSkipped_ = true;
        return "";
    }
    // The shot "door" in the folder "out" goes to out/door.png; a name used twice in a script
    // leads to the same path.
    const std::string path = (std::filesystem::path(shotsFolder_) / (name + ".png")).string();
    return frames_->savePng(path) ? "" : "the picture could not be written to " + path;
}

void ScriptPlayer::tapNode(const tk::Node* node) {
    game_.runner().tapAt(centreOf(GameScreen::worldBox(node)));
}

// Compares the game's present state without stepping a frame, so a change still under way needs a
// wait or settle before it. A mismatch answers with the actual state, not with the expected one,
// which the report already shows in the command's source.
std::string ScriptPlayer::expect(const Command& command) {
    DataManager* data = DataManager::sharedManager();
    const int n = command.integer;
    switch (command.expect) {
        case ExpectKind::Scene: {
            const std::string scene = GameScreen::sceneName();
            return scene == command.text ? "" : "scene " + scene;
        }
        case ExpectKind::Back:
            return data->getNowBack() == n ? "" : "back " + std::to_string(data->getNowBack());
        case ExpectKind::Flag:
        case ExpectKind::NoFlag: {
            // Both kinds share one test: a flag that is set passes for Flag, where true is wanted,
            // and fails for NoFlag, where false is. Items below work the same way.
            const bool wanted = command.expect == ExpectKind::Flag;
            if (data->getEnableFlagWithFlagID(n) == wanted) return "";
            return "flags " + GameStateReport::listNumbers(GameStateReport::setFlags());
        }
        case ExpectKind::Item:
        case ExpectKind::NoItem: {
            const bool wanted = command.expect == ExpectKind::Item;
            if (data->findItemWithItemID(n) == wanted) return "";
            return "items " + GameStateReport::listNumbers(data->getItems());
        }
        case ExpectKind::Selected:
            return data->getSelectedItemID() == n
                       ? ""
                       : "selected item " + std::to_string(data->getSelectedItemID());
        case ExpectKind::Found:
            return data->getFoundMysteryCount() == n
                       ? ""
                       : std::to_string(data->getFoundMysteryCount()) + " mysteries found";
        case ExpectKind::Text: {
            const std::vector<std::string> texts = GameScreen::textsOnScreen();
            // The whole text has to be equal; a part of a longer text on the screen does not
            // count.
            if (std::find(texts.begin(), texts.end(), command.text) != texts.end()) return "";
            std::string list;
            // The quotes keep texts apart that contain commas or spaces of their own.
            for (const std::string& text : texts) list += (list.empty() ? "" : ", ") + quoted(text);
            return "texts on screen: " + (list.empty() ? std::string("none") : list);
        }
    }
    return "";
}
