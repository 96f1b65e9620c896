#pragma once

#include <memory>
#include <string>

#include "WidgetTest.h"
#include "room/MainSprite.h"

// A room view on the puzzle fixture content: the 1000 x 1100 band of a 1000 x 1400 screen, from
// y 100 to 1200, at scale 1; the 200 points above it are where the top bar would be.
class RoomTest : public WidgetTest {
protected:
    // Builds the view of the back, as the game scene does, and puts it on the screen.
    MainSprite* openRoom(int backID);
    // Moves the view to another back in place, as a warp without transition does.
    void moveTo(int backID);

    // Screen point of a point of the view (its content, at scale 1).
    static tk::Vec2 onScreen(const tk::Vec2& viewPoint) { return viewPoint + tk::Vec2(0.f, 100.f); }
    void tapView(const tk::Vec2& viewPoint);
    // Advances through the story layers on the screen, tapping each message away; stops when
    // `messages` taps were made.
    void tapThroughStory(int messages);

    // Whether the node or one of its descendants shows the frame.
    static bool showsFrame(const tk::Node* node, const std::string& frameName);
    // Disable layers on the view and on the scene.
    size_t disableLayers() const;

    // Counts the call-backs a custom action makes.
    // Counts the call-backs a step hands on. The count is shared with the call-backs, so a step that
    // calls back after the Chain has gone (a solved puzzle's pause outlasting a helper) stays safe.
    struct Chain {
        std::shared_ptr<int> count = std::make_shared<int>(0);
        int calls() const { return *count; }
        MainSprite::Callback next() {
            return [count = count](tk::Node* sender) {
                EXPECT_EQ(sender, nullptr);
                ++*count;
            };
        }
    };

    MainSprite* view_ = nullptr;  // child of the scene
};
