#pragma once

#include <string>
#include <vector>

#include "ProgressState.h"
#include "RoomRules.h"
#include "TapRegions.h"

namespace roomkit {

// One tap of a planned widget solution.
struct PlannedTap {
    enum class Kind { Room, Drag, Popup } kind = Kind::Room;
    float x = 0, y = 0, x1 = 0, y1 = 0;
    const TapRegion* region = nullptr;  // the room region tapped at (x, y)
};

// The taps that bring one puzzle widget from its present state to its answer.
struct WidgetPlan {
    enum Kind { Keypad, Switches, Labels, Sliders, Orders, Drag, PopupLabels };
    Kind kind = Keypad;
    std::string title;  // only while the rules describe their steps
    const Location* where = nullptr;
    std::vector<PlannedTap> taps;
};

// Plans the puzzles of the current view and close-up: a keypad code, switches, count-up labels,
// sliders, an arrangement of order slots and the drop of the draggable piece. The search takes a
// puzzle's solution as one step instead of trying every state of every widget.
class WidgetPlanner {
public:
    WidgetPlanner(const RoomRules& rules, const std::map<int, std::vector<TapRegion>>& roomRegions,
                  const std::map<int, std::vector<TapRegion>>& popupRegions);

    std::vector<WidgetPlan> plans(const ProgressState& s) const;
    // The same into `out`, whose room is used again.
    void plans(const ProgressState& s, std::vector<WidgetPlan>& out) const;

private:
    // A plan's title, made only when the rules describe their steps.
    template <class Make>
    std::string title(Make make) const {
        return rules_.describing() ? std::string(make()) : std::string();
    }
    using KeyTest = bool (*)(const std::string& key, int wanted);
    // A spot of the current view whose taking record runs the custom action that `test` accepts.
    const TapRegion* roomSpot(const ProgressState& s, KeyTest test, int wanted) const;
    const TapRegion* popupSpot(const ProgressState& s, int label) const;
    void keypad(const ProgressState& s, std::vector<WidgetPlan>& out) const;
    void switches(const ProgressState& s, std::vector<WidgetPlan>& out) const;
    void labels(const ProgressState& s, std::vector<WidgetPlan>& out) const;
    void sliders(const ProgressState& s, std::vector<WidgetPlan>& out) const;
    void orders(const ProgressState& s, std::vector<WidgetPlan>& out) const;
    void drag(const ProgressState& s, std::vector<WidgetPlan>& out) const;
    void popupLabels(const ProgressState& s, std::vector<WidgetPlan>& out) const;

    const RoomRules& rules_;
    const std::map<int, std::vector<TapRegion>>& roomRegions_;
    const std::map<int, std::vector<TapRegion>>& popupRegions_;
};

// Splits an answer text into numbers, one for each limit, each below its limit ("213" with limits
// 4, 4, 4 gives 2, 1, 3); nothing when it cannot be split so.
std::optional<std::vector<int>> splitAnswer(const std::string& answer, const std::vector<int>& limits);

}  // namespace roomkit
