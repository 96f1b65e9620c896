#pragma once

#include <memory>
#include <string>
#include <vector>

#include "GameDataTest.h"
#include "headless/HeadlessRunner.h"
#include "headless/RecordingAudio.h"
#include "plist/PlistValue.h"

namespace tk {
class Node;
class Scene;
}  // namespace tk

// The game-data world of GameDataTest with the puzzle fixture content (tests/data/game/widgets) on
// the search path, its atlas loaded, sounds and opened links recorded, and a 1000 x 1400 screen whose
// running scene holds a 1000 x 600 "room" node for widgets to live on.
class WidgetTest : public GameDataTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Moves to the back without anyone rebuilding a view.
    void goToBack(int backID);
    void advance(double seconds) { runner_->advance(seconds); }
    void frame() { runner_->step(); }

    // The effects played since the last call, in order.
    std::vector<std::string> takeEffects();
    // A temporary flag as an int, or -1 when it was never set.
    int temporaryFlag(const std::string& key) const;

    // The i-th entry of a widget group's "sprites" of the current back.
    static tk::PlistMap entryOf(const tk::PlistMap& group, size_t index, const char* list = "sprites");

    std::unique_ptr<tk::HeadlessRunner> runner_;
    tk::RecordingAudio* audio_ = nullptr;  // owned by the audio system
    tk::Scene* scene_ = nullptr;           // kept by the director
    tk::Node* room_ = nullptr;             // child of the scene
    size_t effectsSeen_ = 0;
    std::vector<std::string> openedURLs_;  // links the game asked the host to open
};
