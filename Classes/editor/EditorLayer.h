#pragma once

#include <string>
#include <vector>

#include "base/Types.h"
#include "editor/AreaBox.h"
#include "editor/EditorKey.h"
#include "editor/PanelRows.h"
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

    // A key for the editor; false when it does nothing with it. While a row of the panel is typed
    // in, the keys go to it: Enter keeps the text, Cancel drops it, Backspace and Delete take back
    // a character, Up and Down step a warp target through the backs.
    bool pressKey(EditorKey key, bool shift);
    // A click on row `index` of the panel's rows: starts typing in it, or flips a true or false.
    // false when there is no such row or it cannot be edited here.
    bool clickRow(int index);
    // Text typed into the row being edited; false when none is.
    bool typeText(const std::string& text);
    bool isTyping() const { return !typingPath_.empty(); }

    // The panel's lines (its first line, the rows, the status and the findings, one label each).
    const std::vector<tk::Label*>& getPanelLines() const { return panelLines_; }
    std::string panelText() const;
    size_t rowCount() const { return rows_.size(); }
    // What the mode edits, by index: the back's touch areas, or its placements.
    bool placing() const;
    double aspect() const;
    int itemCount() const;
    AreaBox itemBox(int index) const;
    std::string itemName(int index) const;
    const tk::PlistMap& itemRecord(int index) const;
    bool moveItem(int index, const AreaBox& box);
    bool setItemKey(int index, const std::string& path, const tk::PlistValue& value, std::string& why);
    // The room view's box in the play scene's own space (the areas' fractions are of it).
    tk::Rect roomBox() const;

protected:
    template <typename T, typename... Args>
    friend T* tk::createAutoreleased(Args&&... args);
    EditorLayer() = default;

private:
    enum class Press { None, Handle, Area, Empty };

    // Whether the game has something in front of the room that takes taps now (a story, an
    // animation, an effect's blocking layer, an open close-up): the editor lets it have them.
    bool roomIsBusy() const;
    bool onTouchBegan(tk::Touch* touch);
    void onTouchMoved(tk::Touch* touch);
    void onTouchEnded(tk::Touch* touch);
    void fractionsAt(const tk::Vec2& point, double& fx, double& fy) const;
    float fontSize() const;
    int back() const;
    std::string currentState() const;
    std::vector<std::string> panelLines() const;
    void stopTyping();
    bool applyTyping();
    void drawAreas();
    void drawSelection(const AreaBox& box);
    void drawFrame(float x, float y, float w, float h, float line);
    void drawPanel();
    // One design pixel of the back's picture, as fractions of the view.
    void pixelSize(double& px, double& py) const;

    static inline bool wanted_ = false;
    GameScene* scene_ = nullptr;  // the parent
    std::string shownState_;
    std::vector<tk::Label*> panelLines_;  // children
    std::vector<PanelRow> rows_;          // of the selected record, as shown
    std::vector<tk::Rect> rowBoxes_;      // where each row's label is, in the scene
    tk::Rect panelBox_;
    std::string typingPath_;
    int typingBack_ = 0;
    int typingIndex_ = -1;
    PanelRow::Kind typingKind_ = PanelRow::Kind::Other;
    std::string entry_;
    bool entryFresh_ = false;  // not typed in yet

    Press press_ = Press::None;
    AreaHandle handle_ = AreaHandle::None;
    int pressedIndex_ = -1;
    double startX_ = 0, startY_ = 0;
    bool dragging_ = false;
    bool previewing_ = false;
    AreaBox preview_;
};
