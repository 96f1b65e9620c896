#pragma once

#include <cstdint>
#include <random>

#include "MonkeyEvent.h"

class RoomSession;

// A player that knows nothing of the room: it taps, drags, picks items, takes arrows, answers
// dialogs, waits and leaves for the background at random, from a seed. Most taps aim at what the
// screen offers: the touch records of the current back, the areas of an open close-up, and every
// button that shows (menus, arrows, item boxes, dialog and test-ad buttons); some land anywhere.
class MonkeyBot {
public:
    explicit MonkeyBot(uint64_t seed) : random_(seed) {}

    MonkeyEvent next(const RoomSession& session);

private:
    double uniform(double from, double to) {
        return std::uniform_real_distribution<double>(from, to)(random_);
    }
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    tk::Vec2 pointIn(const tk::Rect& area);

    std::mt19937_64 random_;
};
