#pragma once

#include <string>
#include <vector>

#include "scene/Node.h"

namespace tk {
class Label;
}
class AreaOutline;
class GameScene;
class MainSprite;

// The room author's debug view over the play scene: every touch area of the current back (and of an
// open close-up) outlined with its index and whether a tap there would be taken now, by the room
// view's own gate (TouchGate), and in the top-left corner the back, the flags set, the items held
// (the selected one in brackets) and the temporary flags. It is rebuilt whenever any of that
// changes. It takes no touches.
class DebugView : public tk::Node {
public:
    static constexpr const char* kName = "debugView";
    static constexpr int kZOrder = 1000;

    // Whether play scenes show it: set by --debug-view, flipped by F3 (toggle).
    static bool isWanted() { return wanted_; }
    static void setWanted(bool wanted) { wanted_ = wanted; }
    // Flips it, on the scene given (may be null) and every play scene after it.
    static void toggle(GameScene* scene);
    // Adds it to the scene when it is wanted and not there yet.
    static void attachIfWanted(GameScene* scene);
    static DebugView* find(GameScene* scene);

    static DebugView* create(GameScene* scene);
private:
    // The base's other forms of init, hidden on purpose by the one below: they stay private.
    using tk::Node::init;

public:
    bool init(GameScene* scene);
    void update(float dt) override;
    // Builds the outlines and the corner text again from what is on screen now.
    void refresh();

    const std::vector<AreaOutline*>& getOutlines() const { return outlines_; }
    // The areas of the close-up open on the view ("popup N"), outlined as the debug view draws them;
    // none when no close-up is open.
    static std::vector<AreaOutline*> closeUpOutlines(MainSprite* view, float fontSize);
    tk::Label* getCornerLabel() const { return corner_; }

protected:
    template <typename T, typename... Args>
    friend T* tk::createAutoreleased(Args&&... args);
    DebugView() = default;

private:
    // What the view shows, in a line: when it differs from the last, the view is rebuilt.
    std::string currentState() const;
    std::string cornerText() const;
    float fontSize() const;
    void addRoomAreas();
    void addCloseUpAreas();

    static inline bool wanted_ = false;
    GameScene* scene_ = nullptr;  // the parent
    std::string shownState_;
    std::vector<AreaOutline*> outlines_;  // children
    tk::Label* corner_ = nullptr;         // child
};
