/*
 * Turns one parsed script command into touches, frames or checks on a running game and reports the
 * result as text, where an empty string means success. run() picks the work by kind: commands
 * aimed at the screen first find a rectangle or a node, turn it into a point and hand that to
 * tapAt(), while expectations go to expect(), which compares the game data or the scene with the
 * command. Frames pass through the session and its runner, so a script must wait or settle before
 * it checks something that is still moving.
 */
#include "CommandPlayer.h"

#include <algorithm>
#include <cstdio>

#include "RoomSession.h"
#include "ScreenProbe.h"
#include "app/Director.h"
#include "bars/TopMenuSprite.h"
#include "bars/UnderMenuSprite.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "headless/HeadlessRunner.h"
#include "room/MainSprite.h"
#include "scene/Label.h"
#include "scene/Menu.h"
#include "scene/MenuItem.h"
#include "scene/MenuItemSprite.h"
#include "scene/Scene.h"
#include "scenes/GameScene.h"

using playscript::Command;
using playscript::CommandKind;
using playscript::ExpectKind;

namespace {

// Takes fractions of the box, not pixels: in a box at (100, 50) of size 200 x 80, the fractions
// 0.25 and 0.5 give the point (150, 90). Fractions outside 0 to 1 are not clamped and give a point
// outside the box.
tk::Vec2 pointIn(const tk::Rect& box, double fx, double fy) {
    return tk::Vec2(box.origin.x + box.size.width * static_cast<float>(fx),
                    box.origin.y + box.size.height * static_cast<float>(fy));
}

tk::Vec2 centreOf(const tk::Rect& box) {
    return tk::Vec2(box.getMidX(), box.getMidY());
}

}  // namespace

// The frame between down and up lets the game handle them as two separate events. The result is ""
// even if nothing lies under the point; it is a string so that run() can return it directly.
std::string CommandPlayer::tapAt(const tk::Vec2& point) {
    tk::HeadlessRunner& runner = session_.runner();
    runner.touchDownAt(point);
    runner.step();
    runner.touchUpAt(point);
    runner.step();
    return "";
}

bool CommandPlayer::settle() {
    const double until = session_.time() + kMaxBlockedSeconds;
    // The running scene is asked for again on every turn, because a frame may replace it. A
    // stopped director ends the wait at once instead of using up the whole time limit.
    while (!ScreenProbe::blocker(session_.runningScene()).empty()) {
        if (tk::Director::getInstance()->isAnimationStopped()) return false;
        if (session_.time() >= until) return false;
        session_.frame();
    }
    // The extra frames may bring up something new that blocks the screen, so the answer comes from
    // a second look after them.
    session_.runner().advanceFrames(3);
    return ScreenProbe::blocker(session_.runningScene()).empty();
}

std::string CommandPlayer::run(const Command& command) {
    // Looked up afresh for each command, since the one before may have changed the scene or
    // restarted the game. Without a game scene both game and view are null, and the cases below
    // must allow for that.
    GameScene* game = session_.game();
    MainSprite* view = game ? game->getMainSprite() : nullptr;
    tk::Scene* scene = session_.runningScene();
    switch (command.kind) {
        case CommandKind::Wait:
            session_.advance(command.numbers[0]);
            return "";
        case CommandKind::Settle:
            return settle() ? "" : "the screen still takes no tap: " + ScreenProbe::blocker(scene);
        case CommandKind::Touch: {
            const tk::Size screen = tk::Director::getInstance()->getVisibleSize();
            return tapAt(
                pointIn(tk::Rect(0, 0, screen.width, screen.height), command.numbers[0], command.numbers[1]));
        }
        case CommandKind::Room:
        case CommandKind::DragRoom: {
            if (!view) return "no room view on screen";
            const tk::Rect box = ScreenProbe::roomBox(view);
            if (command.kind == CommandKind::Room)
                return tapAt(pointIn(box, command.numbers[0], command.numbers[1]));
            // The four numbers are two pairs of fractions of the room's box: where the drag starts
            // and where it ends.
            const tk::Vec2 from = pointIn(box, command.numbers[0], command.numbers[1]);
            const tk::Vec2 to = pointIn(box, command.numbers[2], command.numbers[3]);
            tk::HeadlessRunner& runner = session_.runner();
            runner.touchDownAt(from);
            runner.step();
            constexpr int kSteps = 10;
            for (int i = 1; i <= kSteps; ++i) {
                // Ten equal moves with a frame after each: from x 100 to x 200 the touch goes to
                // 110, 120 and so on up to 200. Without the cast the division would be in integers
                // and give 0 until the last step.
                runner.touchMoveAt(from + (to - from) * (static_cast<float>(i) / kSteps));
                runner.step();
            }
            runner.touchUpAt(to);
            runner.step();
            return "";
        }
        case CommandKind::Popup: {
            PopUpSprite* closeUp = ScreenProbe::closeUpOf(view);
            if (!closeUp) return "no close-up is open";
            return tapAt(pointIn(ScreenProbe::closeUpFrame(closeUp), command.numbers[0], command.numbers[1]));
        }
        case CommandKind::Item: {
            tk::Menu* boxes = game && game->getTopMenu() ? game->getTopMenu()->getItemMenu() : nullptr;
            const size_t index = static_cast<size_t>(command.integer);
            // A negative number becomes a huge index in the cast and is refused here with those
            // past the end.
            if (!boxes || index >= boxes->getChildren().size()) return "no item box " + std::to_string(index);
            tk::Node* box = boxes->getChildren()[index];
            const tk::Size size = box->getContentSize();
            return tapAt(box->convertToWorldSpace(tk::Vec2(size.width / 2, size.height / 2)));
        }
        case CommandKind::Arrow: {
            if (!game || !game->getUnderMenu()) return "no bottom bar on screen";
            // A word other than "left" and "center" means the third arrow.
            const size_t index = command.text == "left" ? 0 : command.text == "center" ? 1 : 2;
            const auto& arrows = game->getUnderMenu()->getArrows();
            // An arrow can exist and still be disabled or hidden for this back. A player could not
            // use it, so the command fails instead of tapping the spot.
            if (index >= arrows.size() || !arrows[index]->isEnabled() ||
                !ScreenProbe::isShowing(arrows[index])) {
                return "the back shows no " + command.text + " arrow";
            }
            const tk::Size size = arrows[index]->getContentSize();
            return tapAt(arrows[index]->convertToWorldSpace(tk::Vec2(size.width / 2, size.height / 2)));
        }
        case CommandKind::Hint:
        case CommandKind::Button: {
            // The hint is found by its caption like the other buttons, so both commands share one
            // search.
            const std::string wanted = command.kind == CommandKind::Hint ? "HINT" : command.text;
            // The button opened last is on top: take the last one of that caption.
            const std::vector<ScreenProbe::Target> buttons = ScreenProbe::buttons(scene);
            for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
                if (it->what == "button " + wanted) return tapAt(centreOf(it->area));
            }
            return "no button \"" + wanted + "\" on screen";
        }
        case CommandKind::Background:
            session_.runner().enterBackground();
            return "";
        case CommandKind::Foreground:
            session_.runner().enterForeground();
            return "";
        case CommandKind::Restart:
            session_.stop();
            return session_.start() ? "" : "the game did not start again";
        case CommandKind::Reload:
            // With a game scene the reload goes through it; elsewhere only the data manager is
            // there to reload.
            if (game) {
                game->reloadContent();
            } else {
                DataManager::sharedManager()->reloadContent();
            }
            return "";
        case CommandKind::Shot:
            tk::log("script: no screenshots in a headless run (%s)", command.text.c_str());
            return "";
        case CommandKind::Expect:
            return expect(command);
        case CommandKind::Edit:
            return "the harness plays no editor commands";
    }
    return "unknown command";
}

// Looks at the state as it is now and runs no frames itself. A mismatch returns the script's own
// wording together with the value that was found.
std::string CommandPlayer::expect(const Command& command) {
    DataManager* data = DataManager::sharedManager();
    const int n = command.integer;
    auto fail = [&command](const std::string& actual) {
        return "expected " + command.source + ", but " + actual;
    };
    switch (command.expect) {
        case ExpectKind::Scene: {
            const std::string name = ScreenProbe::sceneName(session_.runningScene());
            return name == command.text ? "" : fail("the scene is " + name);
        }
        case ExpectKind::Back:
            return data->getNowBack() == n ? "" : fail("the back is " + std::to_string(data->getNowBack()));
        case ExpectKind::Flag:
            return data->getEnableFlagWithFlagID(n) ? "" : fail("the flag is not set");
        case ExpectKind::NoFlag:
            return !data->getEnableFlagWithFlagID(n) ? "" : fail("the flag is set");
        case ExpectKind::Item:
            return data->findItemWithItemID(n) ? "" : fail("the item is not carried");
        case ExpectKind::NoItem:
            return !data->findItemWithItemID(n) ? "" : fail("the item is carried");
        case ExpectKind::Selected:
            return data->getSelectedItemID() == n
                       ? ""
                       : fail("item " + std::to_string(data->getSelectedItemID()) + " is selected");
        case ExpectKind::Found:
            return data->getFoundMysteryCount() == n
                       ? ""
                       : fail(std::to_string(data->getFoundMysteryCount()) + " mysteries are found");
        case ExpectKind::Text: {
            bool shown = false;
            ScreenProbe::visit(session_.runningScene(), [&](tk::Node* node) {
                auto* label = dynamic_cast<tk::Label*>(node);
                // The visit goes on after a match, so an earlier hit has to be carried along. The
                // text may be any part of the label's string, but the label must be showing.
                shown = shown || (label && ScreenProbe::isShowing(label) &&
                                  label->getString().find(command.text) != std::string::npos);
            });
            return shown ? "" : fail("no label shows it");
        }
    }
    return "unknown expectation";
}
