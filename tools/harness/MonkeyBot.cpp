/*
 * Draws one random event a call from what the running scene shows at that moment. When a close-up
 * is open, its areas stand in for the touch records of the back; the buttons of the scene are
 * gathered beside them. All draws come from one seeded generator, so an added or dropped draw
 * changes every event after it.
 */
#include "MonkeyBot.h"

#include <vector>

#include "RoomSession.h"
#include "ScreenProbe.h"
#include "app/Director.h"
#include "scenes/GameScene.h"

tk::Vec2 MonkeyBot::pointIn(const tk::Rect& area) {
    return tk::Vec2(static_cast<float>(uniform(area.origin.x, area.origin.x + area.size.width)),
                    static_cast<float>(uniform(area.origin.y, area.origin.y + area.size.height)));
}

MonkeyEvent MonkeyBot::next(const RoomSession& session) {
    const tk::Size size = tk::Director::getInstance()->getVisibleSize();
    const tk::Rect screen(0, 0, size.width, size.height);
    std::vector<ScreenProbe::Target> spots;
    if (GameScene* game = session.game()) {
        MainSprite* view = game->getMainSprite();
        if (PopUpSprite* closeUp = ScreenProbe::closeUpOf(view)) {
            spots = ScreenProbe::closeUpAreas(closeUp);
        } else {
            spots = ScreenProbe::roomRecords(view);
        }
    }
    const std::vector<ScreenProbe::Target> buttons = ScreenProbe::buttons(session.runningScene());

    MonkeyEvent event;
    event.frames = 1 + pick(30);
    event.settle = pick(10) < 3;
    // One roll from 0 to 99 picks the kind: 38 in 100 a spot, 36 a button, 8 a drag, 9 a wait, 1
    // the background and 8 a tap anywhere. An empty list passes its share on: a roll of 20 without
    // spots aims at a button, and without buttons too becomes a drag from anywhere on the screen.
    const int roll = pick(100);
    if (roll < 38 && !spots.empty()) {
        const ScreenProbe::Target& spot = spots[static_cast<size_t>(pick(static_cast<int>(spots.size())))];
        event.kind = MonkeyEvent::Kind::Tap;
        event.from = pointIn(spot.area);
        event.why = spot.what;
    } else if (roll < 74 && !buttons.empty()) {
        const ScreenProbe::Target& button =
            buttons[static_cast<size_t>(pick(static_cast<int>(buttons.size())))];
        event.kind = MonkeyEvent::Kind::Tap;
        event.from = pointIn(button.area);
        event.why = button.what;
    } else if (roll < 82) {
        event.kind = MonkeyEvent::Kind::Drag;
        event.from = spots.empty()
                         ? pointIn(screen)
                         : pointIn(spots[static_cast<size_t>(pick(static_cast<int>(spots.size())))].area);
        event.to = pointIn(screen);
        event.why = "drag";
    } else if (roll < 91) {
        event.kind = MonkeyEvent::Kind::Wait;
        event.seconds = uniform(0.2, 4.0);
    } else if (roll < 92) {
        event.kind = MonkeyEvent::Kind::Background;
        event.seconds = uniform(0.5, 10.0);
    } else {
        event.kind = MonkeyEvent::Kind::Tap;
        event.from = pointIn(screen);
        event.why = "anywhere";
    }
    return event;
}
