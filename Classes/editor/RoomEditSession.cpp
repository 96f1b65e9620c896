/*
 * Holds the editing state of a room: the touch areas and the back records as two documents, with a
 * mode, a selection and an undo history. An edit is checked first, often on a copy of the record,
 * and then applied through change(), which records a snapshot, runs the edit and publishes both
 * documents to DataManager. Undo and redo swap in whole snapshots and publish as well. The mode
 * decides whether an index means an area or a placement, so indices must not be carried from one
 * mode to the other.
 */
#include "editor/RoomEditSession.h"

#include <algorithm>
#include <memory>

#include "base/Log.h"
#include "data/DataManager.h"
#include "editor/KeyPath.h"

namespace {

std::unique_ptr<RoomEditSession>& instance() {
    static std::unique_ptr<RoomEditSession> session;
    return session;
}

const tk::PlistArray kNoAreas;
const tk::PlistMap kNoRecord;

bool isAreaKey(const std::string& key) {
    return key == "x" || key == "y" || key == "width" || key == "height";
}

}  // namespace

namespace {

// Kept outside the session object, so the observer stays set when reset() destroys the session.
std::function<void(const std::string&)>& saveObserver() {
    static std::function<void(const std::string&)> observer;
    return observer;
}

}  // namespace

void RoomEditSession::setSaveObserver(std::function<void(const std::string& path)> observer) {
    saveObserver() = std::move(observer);
}

// Creates the session on first use and again after a reset(). References obtained before a reset()
// are then dangling and must not be kept.
RoomEditSession& RoomEditSession::current() {
    std::unique_ptr<RoomEditSession>& session = instance();
    if (!session) session.reset(new RoomEditSession());
    return *session;
}

void RoomEditSession::reset() {
    instance().reset();
}

bool RoomEditSession::open(std::string& why) {
    history_.clear();
    selected_ = -1;
    // Both documents open or neither does: if one fails, both are closed.
    if (!touch_.open(why) || !backs_file_.open(why)) {
        touch_.close();
        backs_file_.close();
        return false;
    }
    status_ = "editing touch.plist and back.plist";
    backIDs_.clear();
    for (const auto& [key, value] : backs_file_.edited()) {
        const int id = tk::PlistValue(key).asInt();
        // Keeps keys that are plain positive numbers by turning the number back into text: "12"
        // passes, while "012" gives 12 and is dropped. The lookups elsewhere build their keys with
        // std::to_string, so another spelling would not be found.
        if (id > 0 && std::to_string(id) == key) backIDs_.push_back(id);
    }
    // Numeric order puts 2 before 10, which the order of the keys as text would not.
    std::sort(backIDs_.begin(), backIDs_.end());
    return true;
}

// A back without areas gives a shared empty array, so reading neither adds a key to the document
// nor returns a dangling reference.
const tk::PlistArray& RoomEditSession::areas(int back) const {
    const auto found = touch_.edited().find(std::to_string(back));
    if (found == touch_.edited().end()) return kNoAreas;
    return found->second.asArray();
}

// operator[] adds the key when the back has none, so this belongs inside change(), after the
// snapshot is taken.
tk::PlistArray& RoomEditSession::mutableAreas(int back) {
    return touch_.edited()[std::to_string(back)].asArray();
}

const tk::PlistMap& RoomEditSession::record(int back, int index) const {
    const tk::PlistArray& records = areas(back);
    if (index < 0 || static_cast<size_t>(index) >= records.size()) return kNoRecord;
    return records[static_cast<size_t>(index)].asMap();
}

AreaBox RoomEditSession::box(int back, int index) const {
    const tk::PlistMap& r = record(back, index);
    const auto number = [&r](const char* key) {
        const auto found = r.find(key);
        return found == r.end() ? 0.0 : found->second.asDouble();
    };
    return AreaBox{number("x"), number("y"), number("width"), number("height")};
}

int RoomEditSession::count(int back) const {
    return static_cast<int>(mode_ == Mode::Areas ? areas(back).size() : placementsOf(back).size());
}

void RoomEditSession::setMode(Mode mode) {
    if (mode_ == mode) return;
    mode_ = mode;
    // The old index would point at something unrelated in the other list.
    selected_ = -1;
}

void RoomEditSession::select(int back, int index) {
    selectedBack_ = back;
    // The range is that of the current mode, so after an edit this must run once the new data is
    // in place. A bad index clears the selection but still records the back.
    selected_ = index >= 0 && index < count(back) ? index : -1;
}

bool RoomEditSession::contains(int back, int index, double x, double y, double aspect, double grabX,
                               double grabY) const {
    if (mode_ == Mode::Areas) return box(back, index).contains(x, y);
    const AreaBox at = placementBox(back, index, aspect);
    // A point has no size and could hardly be hit, so the grab distance is added on every side: a
    // point at 0.5 with a grab of 0.01 reaches from 0.49 to 0.51.
    return AreaBox{at.x - grabX, at.y - grabY, at.width + 2 * grabX, at.height + 2 * grabY}.contains(x, y);
}

// Repeated clicks on one spot step through overlapping items. With 3 items and item 1 selected
// under the pointer, the order tried is 2, 0, 1, so item 1 is chosen again if no other is hit.
// With no items the loop does not run, and the modulo never sees a zero.
int RoomEditSession::selectAt(int back, double x, double y, double aspect, double grabX, double grabY) {
    const int n = count(back);
    const int current = selected(back);
    const int start = current >= 0 && contains(back, current, x, y, aspect, grabX, grabY) ? current + 1 : 0;
    for (int step = 0; step < n; ++step) {
        const int index = (start + step) % n;
        if (contains(back, index, x, y, aspect, grabX, grabY)) {
            select(back, index);
            return index;
        }
    }
    select(back, -1);
    return -1;
}

const tk::PlistMap& RoomEditSession::backRecord(int back) const {
    const auto found = backs_file_.edited().find(std::to_string(back));
    if (found == backs_file_.edited().end()) return kNoRecord;
    return found->second.asMap();
}

// Built anew from the edited record on each call, so the indices match the record as it is now.
std::vector<Placement> RoomEditSession::placementsOf(int back) const {
    return placements::of(backRecord(back));
}

AreaBox RoomEditSession::placementBox(int back, int index, double aspect) const {
    const std::vector<Placement> all = placementsOf(back);
    if (index < 0 || static_cast<size_t>(index) >= all.size()) return AreaBox{};
    return placements::box(backRecord(back), all[static_cast<size_t>(index)], aspect, shares_);
}

bool RoomEditSession::setPlacementBox(int back, int index, const AreaBox& box, double aspect,
                                      std::string& why) {
    const std::vector<Placement> all = placementsOf(back);
    if (index < 0 || static_cast<size_t>(index) >= all.size()) {
        why = "no placement is selected";
        return false;
    }
    // place() can fail after writing one key, so it works on a copy; a failure leaves the document
    // and the undo history untouched.
    tk::PlistMap edited = backRecord(back);
    if (!placements::place(edited, all[static_cast<size_t>(index)], box, aspect, why, shares_)) return false;
    change([&] {
        backs_file_.edited()[std::to_string(back)] = tk::PlistValue(std::move(edited));
        select(back, index);
    });
    return true;
}

bool RoomEditSession::setBackKey(int back, const std::string& path, const tk::PlistValue& value,
                                 std::string& why) {
    // backRecord() returns an empty map both for a missing back and for one with no keys; the
    // count tells them apart, so an empty back can still be given keys.
    if (backRecord(back).empty() && backs_file_.edited().count(std::to_string(back)) == 0) {
        why = "back " + std::to_string(back) + " is not in back.plist";
        return false;
    }
    tk::PlistMap edited = backRecord(back);
    if (!KeyPath::set(edited, path, value, why)) return false;
    change([&] { backs_file_.edited()[std::to_string(back)] = tk::PlistValue(std::move(edited)); });
    return true;
}

// Copies both documents in full together with the mode and selection, so undoing a step also
// brings back what was selected.
EditHistory::Snapshot RoomEditSession::snapshot() const {
    return {touch_.edited(), backs_file_.edited(), static_cast<int>(mode_), selectedBack_, selected_};
}

// Sets the fields directly: going through setMode() would drop the selection being restored.
void RoomEditSession::restore(EditHistory::Snapshot state) {
    touch_.edited() = std::move(state.touch);
    backs_file_.edited() = std::move(state.backs);
    mode_ = static_cast<Mode>(state.mode);
    selectedBack_ = state.back;
    selected_ = state.selected;
}

// The snapshot has to be taken before the edit runs. Callers do their checks before coming here,
// since each call adds an undo step even if the edit alters nothing.
void RoomEditSession::change(const std::function<void()>& edit) {
    history_.recordBefore(snapshot());
    edit();
    publish();
}

void RoomEditSession::publish() {
    DataManager::sharedManager()->replaceContent(touch_.fileName(), touch_.edited());
    DataManager::sharedManager()->replaceContent(backs_file_.fileName(), backs_file_.edited());
    status_ = isDirty() ? "unsaved changes (Ctrl+S saves)" : "no unsaved changes";
    // Called last, so the listener finds the new content and status in place.
    if (changed_) changed_();
}

void RoomEditSession::setBox(int back, int index, const AreaBox& box) {
    if (index < 0 || static_cast<size_t>(index) >= areas(back).size()) return;
    change([&] {
        tk::PlistMap& r = mutableAreas(back)[static_cast<size_t>(index)].asMap();
        // Just the four area keys are assigned; the record's other keys stay.
        r["x"] = box.x;
        r["y"] = box.y;
        r["width"] = box.width;
        r["height"] = box.height;
        select(back, index);
    });
}

int RoomEditSession::addArea(int back, const AreaBox& box) {
    int index = -1;
    change([&] {
        tk::PlistMap r;
        r["x"] = box.x;
        r["y"] = box.y;
        r["width"] = box.width;
        r["height"] = box.height;
        tk::PlistArray& records = mutableAreas(back);
        records.push_back(tk::PlistValue(std::move(r)));
        // The new area goes at the end, so existing indices stay valid.
        index = static_cast<int>(records.size()) - 1;
        select(back, index);
    });
    return index;
}

void RoomEditSession::removeArea(int back, int index) {
    if (index < 0 || static_cast<size_t>(index) >= areas(back).size()) return;
    change([&] {
        tk::PlistArray& records = mutableAreas(back);
        records.erase(records.begin() + index);
        // The areas behind the removed one move down by one, so the old index would now name a
        // different area.
        select(back, -1);
    });
}

bool RoomEditSession::setKey(int back, int index, const std::string& path, const tk::PlistValue& value,
                             std::string& why) {
    const std::string key = KeyPath::head(path);
    if (index < 0 || static_cast<size_t>(index) >= areas(back).size()) {
        why = "no area is selected";
        return false;
    }
    // Position and size are refused here because setBox() changes them, all four in one undo step.
    if (isAreaKey(key)) {
        why = "\"" + key + "\" is the area itself: move or resize it";
        return false;
    }
    if (key.empty()) {
        why = "a key needs a name";
        return false;
    }
    tk::PlistMap edited = record(back, index);
    if (!KeyPath::set(edited, path, value, why)) return false;
    change([&] { mutableAreas(back)[static_cast<size_t>(index)] = tk::PlistValue(std::move(edited)); });
    return true;
}

bool RoomEditSession::undo() {
    if (!history_.canUndo()) return false;
    // Does not go through change(), which would record the undo itself as a new edit. The present
    // state is handed over in exchange for the earlier one.
    restore(history_.undo(snapshot()));
    publish();
    return true;
}

bool RoomEditSession::redo() {
    if (!history_.canRedo()) return false;
    restore(history_.redo(snapshot()));
    publish();
    return true;
}

bool RoomEditSession::save() {
    if (!isDirty()) {
        status_ = "nothing to save";
        return true;
    }
    std::string saved, lastPath;
    // The files are saved one after the other, and the first failure stops the loop. A file
    // already written counts as saved, so the next attempt skips it, and the status names it.
    for (RoomDocument* document : {&touch_, &backs_file_}) {
        if (!document->isDirty()) continue;
        std::string why;
        if (!document->save(why)) {
            status_ = "save failed: " + why + "; " + document->fileName() + " on disk is unchanged";
            if (!saved.empty()) status_ += " (" + saved + " was saved)";
            tk::log("editor: %s", status_.c_str());
            return false;
        }
        saved += (saved.empty() ? "" : " and ") + document->fileName();
        lastPath = document->path();
    }
    status_ = "saved " + saved;
    tk::log("editor: %s", status_.c_str());
    findings_.clear();
    // Called once per save, with the path of the last file written: when both were changed, that
    // is the one of backs_file_.
    if (saveObserver()) saveObserver()(lastPath);
    return true;
}
