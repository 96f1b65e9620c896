#pragma once

#include <string>
#include <utility>
#include <vector>

#include "GameScreen.h"

// The state of a game at one moment, as a play script checks it and --state-out writes it.
struct GameState {
    std::string scene;
    double playedSeconds = 0.0;  // game time over every run of the script
    int back = 0;
    std::vector<int> flags;  // set, in numeric order
    std::vector<int> items;  // carried, in the order of the boxes
    int selectedItem = 0;    // 0: none
    int showingItem = 0;     // the item in the close-up; 0: none
    std::vector<std::pair<std::string, int>> temporaryFlags;
    std::vector<std::pair<std::string, int>> otherFlags;
    bool minigamePlaying = false;
    int mysteriesFound = 0;
    std::string passcode;
    std::vector<GameScreen::Dialog> dialogs;  // back to front
    std::vector<std::string> texts;           // on screen, in drawing order
};

class GameStateReport {
public:
    // The running game's state, from the scene graph and the progress store.
    static GameState capture(double playedSeconds);
    // The state as a JSON object (see docs/play-scripts.md).
    static std::string toJson(const GameState& state);
    // The flags set now, in numeric order.
    static std::vector<int> setFlags();
    // "1, 4, 37", or "none".
    static std::string listNumbers(const std::vector<int>& numbers);
};
