#pragma once

#include <string>

#include "base/Types.h"
#include "editor/AreaBox.h"
#include "editor/EditorKey.h"
#include "scene/Node.h"

namespace tk {
class Label;
class Touch;
}  // namespace tk
class GameScene;

// The room author's editor over the play scene: the touch areas of the current back outlined with
// their index (green where a tap would be taken now, red where the gate refuses it), the selected
// one with its four corner handles and its fractions, and a panel above the room view with the
// selected record's keys, the save status and the lint's findings for this back. A click selects
// (again on the same spot: the next area there), dragging the body moves, a corner resizes, and a
// drag on empty space draws a new area. It takes the touches on the room view only, so the arrows
// of the bottom bar still move between backs.
class EditorLayer : public tk::Node {
public:
    static constexpr const char* kName = "roomEditor";
    static constexpr int kZOrder = 1001;

    // Whether play scenes are edited: set by --edit, flipped by F4 (toggle).
    static bool isWanted() { return wanted_; }
    static void setWanted(bool wanted) { wanted_ = wanted; }
    static void toggle(GameScene* scene);
    static void attachIfWanted(GameScene* scene);
    static EditorLayer* find(GameScene* scene);

    static EditorLayer* create(GameScene* scene);
private:
    // The base's other forms of init, hidden on purpose by the one below: they stay private.
    using tk::Node::init;

public:
    bool init(GameScene* scene);
    void onExit() override;
    void update(float dt) override;
    void refresh();

    // A key for the editor; false when it does nothing with it.
    bool pressKey(EditorKey key, bool shift);

    tk::Label* getPanelLabel() const { return panel_; }
    // The room view's box in the scene (the areas' fractions are of it).
    tk::Rect roomBox() const;

protected:
    template <typename T, typename... Args>
    friend T* tk::createAutoreleased(Args&&... args);
    EditorLayer() = default;

private:
    enum class Press { None, Handle, Area, Empty };

    bool onTouchBegan(tk::Touch* touch);
    void onTouchMoved(tk::Touch* touch);
    void onTouchEnded(tk::Touch* touch);
    void fractionsAt(const tk::Vec2& point, double& fx, double& fy) const;
    float fontSize() const;
    int back() const;
    std::string currentState() const;
    std::string panelText() const;
    void drawAreas();
    void drawSelection(const AreaBox& box);
    void drawPanel();
    // One design pixel of the back's picture, as fractions of the view.
    void pixelSize(double& px, double& py) const;

    static inline bool wanted_ = false;
    GameScene* scene_ = nullptr;  // the parent
    std::string shownState_;
    tk::Label* panel_ = nullptr;  // child

    Press press_ = Press::None;
    AreaHandle handle_ = AreaHandle::None;
    int pressedIndex_ = -1;
    double startX_ = 0, startY_ = 0;
    bool dragging_ = false;
    bool previewing_ = false;
    AreaBox preview_;
};
