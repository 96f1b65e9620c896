/*
 * Compares the JSON text made from a filled-in GameState with the expected text character by
 * character, so that a change of member order, indentation or escaping fails as well as a wrong
 * value.
 */
#include <gtest/gtest.h>

#include "GameStateReport.h"

// The state file's shape, member by member, as docs/play-scripts.md describes it.
TEST(GameStateReport, WritesEveryPartOfTheState) {
    GameState state;
    state.scene = "game";
    state.playedSeconds = 12.5;
    state.back = 7;
    state.flags = {1, 37};
    // Out of numerical order on purpose of the check: the list must come out as 3, 1, not sorted.
    state.items = {3, 1};
    state.selectedItem = 3;
    state.showingItem = 0;
    state.temporaryFlags = {{"door", 2}, {"switch_a_0", 1}};
    state.minigamePlaying = true;
    state.mysteriesFound = 1;
    state.passcode = "12";
    // The quotes and the line break must come out escaped, and the missing buttons as an empty
    // list.
    state.dialogs = {{"story", "", "A \"quoted\"\nline", {}, nullptr},
                     {"native", "Title", "Message", {"Yes", "No"}, nullptr}};
    state.texts = {"HINT", "1 / 2"};
    // The raw string ends after a line break, so the report must end with one too.
    EXPECT_EQ(GameStateReport::toJson(state), R"({
  "scene": "game",
  "playedSeconds": 12.5,
  "back": 7,
  "flags": [1, 37],
  "items": [3, 1],
  "selectedItem": 3,
  "showingItem": 0,
  "temporaryFlags": {
    "door": 2,
    "switch_a_0": 1
  },
  "otherFlags": {},
  "minigamePlaying": true,
  "mysteriesFound": 1,
  "passcode": "12",
  "dialogs": [
    {
      "kind": "story",
      "title": "",
      "message": "A \"quoted\"\nline",
      "buttons": []
    },
    {
      "kind": "native",
      "title": "Title",
      "message": "Message",
      "buttons": ["Yes", "No"]
    }
  ],
  "texts": [
    "HINT",
    "1 / 2"
  ]
}
)");
}
