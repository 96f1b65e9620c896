/*
 * Copies the running game's state into a plain GameState and turns such a copy into JSON text.
 * capture takes what is on screen from GameScreen and the progress from the shared DataManager, so
 * it has to be called while a game is running. toJson reads only the GameState it is given and
 * asks the game nothing.
 */
#include "GameStateReport.h"

#include <algorithm>
#include <cmath>

#include "JsonWriter.h"
#include "data/DataManager.h"

namespace {

// The pairs keep the map's own iteration order, and every value is read as an integer however it
// is stored.
std::vector<std::pair<std::string, int>> keyedFlags(const tk::PlistMap& map) {
    std::vector<std::pair<std::string, int>> flags;
    for (const auto& [key, value] : map) flags.emplace_back(key, value.asInt());
    return flags;
}

// An empty list still writes its member, as {}, so a reader finds the key in every report.
void writeKeyed(JsonWriter& json, const char* name, const std::vector<std::pair<std::string, int>>& flags) {
    json.key(name).beginObject();
    for (const auto& [key, value] : flags) json.key(key).value(value);
    json.endObject();
}

void writeNumbers(JsonWriter& json, const char* name, const std::vector<int>& numbers) {
    json.key(name).beginArray(JsonWriter::Layout::OneLine);
    for (int n : numbers) json.value(n);
    json.endArray();
}

}  // namespace

GameState GameStateReport::capture(double playedSeconds) {
    DataManager* data = DataManager::sharedManager();
    GameState state;
    state.scene = GameScreen::sceneName();
    // Frames of 1/60 s add up with a float's rounding; milliseconds are what a reader wants.
    state.playedSeconds = std::round(playedSeconds * 1000.0) / 1000.0;
    state.back = data->getNowBack();
    state.flags = setFlags();
    state.items = data->getItems();
    state.selectedItem = data->getSelectedItemID();
    state.showingItem = data->getShowingItemID();
    state.temporaryFlags = keyedFlags(data->getTemporaryFlagMap());
    state.otherFlags = keyedFlags(data->getOtherFlagMap());
    state.minigamePlaying = data->isPlayingMinigame();
    state.mysteriesFound = data->getFoundMysteryCount();
    state.passcode = data->getPasscode();
    state.dialogs = GameScreen::openDialogs();
    state.texts = GameScreen::textsOnScreen();
    return state;
}

// A flag stored with a false value is left out, just like one that has no entry at all.
std::vector<int> GameStateReport::setFlags() {
    std::vector<int> flags;
    for (const auto& [key, value] : DataManager::sharedManager()->getFlagMap()) {
        // The map's keys are text, so each is wrapped in a PlistValue to be read as a number.
        if (value.asBool()) flags.push_back(tk::PlistValue(key).asInt());
    }
    // Order by key text would put 10 before 9; sorting the numbers gives 9, 10.
    std::sort(flags.begin(), flags.end());
    return flags;
}

std::string GameStateReport::toJson(const GameState& state) {
    JsonWriter json;
    json.beginObject();
    json.key("scene").value(state.scene);
    json.key("playedSeconds").value(state.playedSeconds);
    json.key("back").value(state.back);
    writeNumbers(json, "flags", state.flags);
    writeNumbers(json, "items", state.items);
    json.key("selectedItem").value(state.selectedItem);
    json.key("showingItem").value(state.showingItem);
    writeKeyed(json, "temporaryFlags", state.temporaryFlags);
    writeKeyed(json, "otherFlags", state.otherFlags);
    json.key("minigamePlaying").value(state.minigamePlaying);
    json.key("mysteriesFound").value(state.mysteriesFound);
    json.key("passcode").value(state.passcode);
    json.key("dialogs").beginArray();
    for (const GameScreen::Dialog& dialog : state.dialogs) {
        json.beginObject();
        json.key("kind").value(dialog.kind);
        json.key("title").value(dialog.title);
        json.key("message").value(dialog.message);
        json.key("buttons").beginArray(JsonWriter::Layout::OneLine);
        for (const std::string& button : dialog.buttons) json.value(button);
        json.endArray();
        json.endObject();
    }
    json.endArray();
    json.key("texts").beginArray();
    for (const std::string& text : state.texts) json.value(text);
    json.endArray();
    json.endObject();
    return json.str();
}

std::string GameStateReport::listNumbers(const std::vector<int>& numbers) {
    std::string list;
    // The list is still empty only at the first number, which therefore gets no comma: 1, 4 and 37
    // grow as "1", "1, 4", "1, 4, 37".
    for (int n : numbers) list += (list.empty() ? "" : ", ") + std::to_string(n);
    return list.empty() ? "none" : list;
}
