#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "IdIndex.h"
#include "ProgressState.h"
#include "Room.h"
#include "RoomModel.h"
#include "StepReport.h"
#include "TapRegions.h"

namespace roomkit {

// The rules of the room as the game applies them to taps, arrows and item boxes, on progress states
// instead of nodes: the gate and the effect chain of a room tap, the puzzle widgets, the custom
// actions as far as they change progress, the close-up with its angles, combines and labels, the
// item boxes, the arrows and the entry actions with the ending. Time does not pass: every
// animation, message and staged scene has played when a step returns.
class RoomRules {
public:
    RoomRules(const Room& room, const RoomModel& model, std::string language = "en");

    const RoomModel& model() const { return model_; }
    const Room& room() const { return room_; }
    const std::string& language() const { return language_; }

    // A new game: back 4, nothing set, the view built.
    ProgressState newGame() const;
    // The minigame after an escape: the saved progress with the start flag, back 4, the view built.
    ProgressState afterEscape(const ProgressState& escaped) const;
    bool isPlayingMinigame(const ProgressState& s) const;

    // Player actions. Coordinates are fractions of the room view or of the close-up frame, from the
    // bottom-left corner.
    StepReport tapRoom(ProgressState& s, float x, float y) const;
    // A tap on a region's spot, whose areas the region already lists.
    StepReport tapRoom(ProgressState& s, const TapRegion& region) const;
    // `hits`, when given, are the records whose areas hold (x0, y0), in list order.
    StepReport dragRoom(ProgressState& s, float x0, float y0, float x1, float y1,
                        const std::vector<size_t>* hits = nullptr) const;
    StepReport arrow(ProgressState& s, int which) const;
    StepReport selectItem(ProgressState& s, int itemID) const;
    StepReport tapSelectedBox(ProgressState& s) const;
    StepReport tapPopup(ProgressState& s, float x, float y) const;
    StepReport closePopup(ProgressState& s) const;

    // The room record that would take a tap at (x, y), or null (refused, a priority warp, none).
    const TouchRecord* recordTaking(const ProgressState& s, float x, float y) const;
    const PopupTouch* popupRecordTaking(const ProgressState& s, float x, float y) const;

    // Widget states, as the planner needs them.
    struct LabelView {
        std::span<const std::string> texts;  // the content's texts; empty for a fixed text
        std::string fixed;
        size_t current = 0;
        std::string shown() const {
            if (texts.empty()) return fixed;
            return current < texts.size() ? texts[current] : std::string();
        }
    };
    std::vector<LabelView> roomLabels(const ProgressState& s) const;
    std::vector<LabelView> popupLabels(const ProgressState& s) const;
    int switchIndex(const ProgressState& s, size_t n) const;
    bool switchEnabled(const ProgressState& s, size_t n) const;
    bool switchesExist(const ProgressState& s) const;
    int sliderPosition(const ProgressState& s, size_t n) const;
    bool slidersExist(const ProgressState& s) const;
    int orderIndex(const ProgressState& s, size_t n) const;
    bool ordersExist(const ProgressState& s) const;
    bool dragExists(const ProgressState& s) const;
    // The piece's start and goal in fractions of the view, and how far a drag moves it.
    struct DragGeometry {
        float startX, startY;              // the piece's position
        float goalX, goalY, goalW, goalH;  // the goal rectangle
        float left, right, bottom, top;    // the limits of the piece's position
        float rideY;                       // the piece rides this far above the finger's travel
    };
    DragGeometry dragGeometry(const BackRecord& back) const;
    // The content size of a back's picture (1 x 1.1 when the frame is missing).
    tk::Size backSize(int back) const;
    // The back of an ID, found through a table rather than the model's map; null when there is none.
    const BackRecord* back(int id) const {
        const BackRules* b = backRules(id);
        return b ? b->record : nullptr;
    }
    const ItemRecord* item(int id) const {
        const ItemRules* i = itemRules(id);
        return i ? i->record : nullptr;
    }
    // Whether a room tap on the region with `selected` as the selection reaches a record or a
    // priority warp; when it does not, the tap only brings up the refusal's messages and changes
    // nothing.
    bool roomTapTaken(const ProgressState& s, int selected, const TapRegion& region) const;

    // A readable name of an item for steps ("item 3 (item_pack.png)").
    std::string itemName(int id) const;
    // Whether steps tell their effects; a search that only needs the states turns it off.
    void setDescribing(bool describing) const { describing_ = describing; }
    bool describing() const { return describing_; }

private:
    struct Chain;
    enum class Step { Continue, End };

    // Where a state keeps a temporary flag: in the temporary flags that conditions read, in the
    // widgets' ones, or nowhere (a key no rule reads). Found once for every key the content names.
    struct TempSlot {
        enum class List : uint8_t { None, Condition, Widget } list = List::None;
        uint32_t index = 0;
    };
    // A custom action key read once: what it does and the number in it.
    struct ActionKey {
        enum class Kind : uint8_t {
            None,
            Input,
            Label,
            Switch,
            Drag,
            Slider,
            Rotate,
            Order,
            Show,
            Message,
            Advert,
            Unknown
        };
        Kind kind = Kind::None;
        int number = -1;  // the label's, switch's, slider's, rotating part's or order slot's
    };
    struct TouchRules {
        TempSlot needTemp, setTemp;
        int needOther = -1, setOther = -1;  // slots of the other flags, -1 for none
        ActionKey actions[3];
    };
    // The slots and parsed keys of a back, so that no step builds or looks up a key text.
    struct BackRules {
        const BackRecord* record = nullptr;
        std::vector<TouchRules> touches;
        std::vector<Area> areas;  // of the touch records, in their order, for the loops that match a tap
        std::vector<std::pair<TempSlot, int>> arrowTemps[3];
        std::vector<TempSlot> switches, labels, sliders, orders;
        std::vector<int> shownMysteries;
        bool isClear = false;
        tk::Size view, piece;  // the back's content size and the draggable piece's picture size
        DragGeometry drag{};
    };
    struct ItemRules {
        const ItemRecord* record = nullptr;
        std::vector<TempSlot> labels;
        std::vector<ActionKey> touches;
    };

    const BackRules* backRules(int id) const {
        const uint32_t at = backIndex_.find(id);
        return at == IdIndex::kNone ? nullptr : &backs_[at];
    }
    const ItemRules* itemRules(int id) const {
        const uint32_t at = itemIndex_.find(id);
        return at == IdIndex::kNone ? nullptr : &items_[at];
    }
    const TouchRules& touchRules(const BackRules& b, const TouchRecord& t) const {
        return b.touches[static_cast<size_t>(&t - b.record->touches.data())];
    }
    static ActionKey readActionKey(const std::string& key);
    DragGeometry measureDrag(const BackRecord& back) const;
    TempSlot tempSlot(const std::string& key) const;

    void buildView(ProgressState& s) const;
    // Builds the view anew during a chain, reporting the ending when it starts.
    void rebuild(ProgressState& s, Chain& chain) const;
    void warp(ProgressState& s, int back, Chain& chain) const;
    // Whether the record takes a tap in `s` with `selected` as the selection.
    bool conditionsHold(const TouchRecord& t, const TouchRules& rules, const ProgressState& s,
                        int selected) const;
    void runChain(ProgressState& s, const BackRules& b, const TouchRecord* t, Chain& chain) const;
    void dataStep(ProgressState& s, const TouchRecord& t, const TouchRules& rules, Chain& chain) const;
    Step customAction(ProgressState& s, const BackRules& b, const std::string& key, ActionKey action,
                      Chain& chain) const;
    Step keypadStep(ProgressState& s, const BackRules& b, const std::string& key, Chain& chain) const;
    Step labelStep(ProgressState& s, const BackRules& b, int n, Chain& chain) const;
    Step switchStep(ProgressState& s, const BackRules& b, const std::string& key, int n, Chain& chain) const;
    Step sliderStep(ProgressState& s, const BackRules& b, const std::string& key, int n, Chain& chain) const;
    Step orderStep(ProgressState& s, const BackRules& b, const std::string& key, int n, Chain& chain) const;
    Step dragStep(ProgressState& s, const BackRules& b, Chain& chain) const;
    Step rotateStep(ProgressState& s, const BackRules& b, const std::string& key, int n, Chain& chain) const;
    Step mysteryStep(ProgressState& s, const BackRules& b, int mysteryID, Chain& chain) const;
    void giveItem(ProgressState& s, int itemID, Chain& chain) const;
    void removeItem(ProgressState& s, int itemID, Chain& chain) const;
    void setFlag(ProgressState& s, int id, Chain& chain) const;
    void setTemp(ProgressState& s, TempSlot slot, int value) const;
    void setOther(ProgressState& s, int slot, int value) const;
    int tempValue(const ProgressState& s, TempSlot slot) const;
    int otherValue(const ProgressState& s, int slot) const;
    // A temporary flag as it is stored, wherever the state keeps it; nothing when it was never set.
    std::optional<int> storedTemp(const ProgressState& s, TempSlot slot) const;
    void openPopup(ProgressState& s, int itemID) const;
    bool popupEnabled(const PopupChange* change, const ProgressState& s) const;
    void popupChain(ProgressState& s, const ItemRules& item, const PopupTouch& t, ActionKey action,
                    Chain& chain) const;
    void popupData(ProgressState& s, const PopupTouch& t, Chain& chain) const;
    int messagePages(const MessageRecord& m, bool popup) const;

    std::vector<LabelView> labelViews(const ProgressState& s, const LabelGroup& group, bool popup,
                                      const std::vector<TempSlot>& slots, const LocalStates& local) const;
    std::vector<size_t> createdLabels(const ProgressState& s, const LabelGroup& group, bool popup) const;
    void stepLabel(ProgressState& s, const LabelGroup& group, size_t number, bool popup,
                   const std::vector<TempSlot>& slots, LocalStates& local) const;
    int switchCreationIndex(const ProgressState& s, const BackRules& b, size_t n) const;
    std::string switchKey(const BackRecord& b, size_t n) const;
    std::string orderKey(const BackRecord& b, size_t n) const;
    int orderCreationIndex(const ProgressState& s, const BackRules& b, size_t n) const;
    int orderIndexIn(const ProgressState& s, const BackRules& b, size_t n) const;
    std::vector<size_t> createdRotates(const ProgressState& s, const BackRecord& b) const;

    const Room& room_;
    const RoomModel& model_;
    std::string language_;
    // Temporary and other flags that some rule reads; the others are never tracked.
    // The slots of the tracked keys in a state's lists.
    std::map<std::string, size_t> conditionTemps_;
    std::map<std::string, size_t> widgetTemps_;
    std::map<std::string, size_t> trackedOthers_;
    std::vector<BackRules> backs_;
    std::vector<ItemRules> items_;
    // The index in backs_ (items_) of an ID: a table for the IDs rooms use, a map for the others.
    IdIndex backIndex_, itemIndex_;
    mutable bool describing_ = true;
};

// The decimal number in a custom action key from `start` on ("slider_12" from 7 gives 12); -1
// when no digit stands there.
int keyNumber(const std::string& key, size_t start);
bool keyHasPrefix(const std::string& key, const char* prefix);

}  // namespace roomkit
