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
class MainSprite;
class RoomHost;

// The game-data world of GameDataTest with the room-view fixture content (tests/data/game/roomview)
// on the search path, its atlas loaded, sounds recorded and a 320 x 480 screen whose running scene
// holds a RoomHost. The room band is 320 x 352 from y = 64 up; the backs are 160 x 176, so the view
// is shown at scale 2.
class RoomViewTest : public GameDataTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Moves to the back (nobody listens yet) and opens the room on it.
    MainSprite* openRoom(int backID);
    // The room view the host shows now.
    MainSprite* view() const;

    // The touch records of a back, in front of the fixture's touch.plist (which they replace).
    void useTouchRecords(int backID, const tk::PlistArray& records);

    // A point of the room band in fractions of its width and height from its bottom-left corner.
    static tk::Vec2 roomPoint(float fx, float fy);
    void tapRoom(float fx, float fy, int finger = 0);
    void advance(double seconds) { runner_->advance(seconds); }
    void frame() { runner_->step(); }

    // The effects played since the last call, in order.
    std::vector<std::string> takeEffects();
    int flagsSet(const std::vector<int>& flags) const;
    bool flag(int flagID) const;
    // Nodes named "disableLayer" anywhere in the running scene.
    int disableLayersUp() const;
    // The names of the view's children in drawing order, with their local z-orders as "name@z".
    std::vector<std::string> drawingOrder() const;
    // Children of the host of the given class, in drawing order.
    template <typename T>
    std::vector<T*> overlays() const;

    std::unique_ptr<tk::HeadlessRunner> runner_;
    tk::RecordingAudio* audio_ = nullptr;  // owned by the audio system
    tk::Scene* scene_ = nullptr;           // kept by the director
    RoomHost* host_ = nullptr;             // child of the scene
    size_t effectsSeen_ = 0;
};

std::vector<tk::Node*> hostChildren(const RoomHost* host);

template <typename T>
std::vector<T*> RoomViewTest::overlays() const {
    std::vector<T*> found;
    for (tk::Node* child : hostChildren(host_)) {
        if (auto* overlay = dynamic_cast<T*>(child)) found.push_back(overlay);
    }
    return found;
}
