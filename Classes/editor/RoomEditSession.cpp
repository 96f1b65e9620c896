#include "editor/RoomEditSession.h"

#include <memory>

#include "base/Log.h"
#include "data/DataManager.h"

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

std::function<void(const std::string&)>& saveObserver() {
    static std::function<void(const std::string&)> observer;
    return observer;
}

}  // namespace

void RoomEditSession::setSaveObserver(std::function<void(const std::string& path)> observer) {
    saveObserver() = std::move(observer);
}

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
    if (!touch_.open(why)) return false;
    status_ = "editing " + touch_.fileName();
    return true;
}

const tk::PlistArray& RoomEditSession::areas(int back) const {
    const auto found = touch_.edited().find(std::to_string(back));
    if (found == touch_.edited().end()) return kNoAreas;
    return found->second.asArray();
}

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

void RoomEditSession::select(int back, int index) {
    selectedBack_ = back;
    const int count = static_cast<int>(areas(back).size());
    selected_ = index >= 0 && index < count ? index : -1;
}

int RoomEditSession::selectAt(int back, double x, double y) {
    const int count = static_cast<int>(areas(back).size());
    const int current = selected(back);
    const int start = current >= 0 && box(back, current).contains(x, y) ? current + 1 : 0;
    for (int step = 0; step < count; ++step) {
        const int index = (start + step) % count;
        if (box(back, index).contains(x, y)) {
            select(back, index);
            return index;
        }
    }
    select(back, -1);
    return -1;
}

void RoomEditSession::change(const std::function<void()>& edit) {
    history_.recordBefore({touch_.edited(), selectedBack_, selected_});
    edit();
    publish();
}

void RoomEditSession::publish() {
    DataManager::sharedManager()->replaceContent(touch_.fileName(), touch_.edited());
    status_ = isDirty() ? "unsaved changes (Ctrl+S saves)" : "no unsaved changes";
    if (changed_) changed_();
}

void RoomEditSession::setBox(int back, int index, const AreaBox& box) {
    if (index < 0 || static_cast<size_t>(index) >= areas(back).size()) return;
    change([&] {
        tk::PlistMap& r = mutableAreas(back)[static_cast<size_t>(index)].asMap();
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
        select(back, -1);
    });
}

bool RoomEditSession::setKey(int back, int index, const std::string& key, const tk::PlistValue& value,
                             std::string& why) {
    if (index < 0 || static_cast<size_t>(index) >= areas(back).size()) {
        why = "no area is selected";
        return false;
    }
    if (isAreaKey(key)) {
        why = "\"" + key + "\" is the area itself: move or resize it";
        return false;
    }
    if (key.empty()) {
        why = "a key needs a name";
        return false;
    }
    change([&] {
        tk::PlistMap& r = mutableAreas(back)[static_cast<size_t>(index)].asMap();
        if (value.isNull()) {
            r.erase(key);
        } else {
            r[key] = value;
        }
    });
    return true;
}

bool RoomEditSession::undo() {
    if (!history_.canUndo()) return false;
    EditHistory::Snapshot before = history_.undo({touch_.edited(), selectedBack_, selected_});
    touch_.edited() = std::move(before.document);
    selectedBack_ = before.back;
    selected_ = before.selected;
    publish();
    return true;
}

bool RoomEditSession::redo() {
    if (!history_.canRedo()) return false;
    EditHistory::Snapshot after = history_.redo({touch_.edited(), selectedBack_, selected_});
    touch_.edited() = std::move(after.document);
    selectedBack_ = after.back;
    selected_ = after.selected;
    publish();
    return true;
}

bool RoomEditSession::save() {
    if (!isDirty()) {
        status_ = "nothing to save";
        return true;
    }
    std::string why;
    if (!touch_.save(why)) {
        status_ = "save failed: " + why + "; " + touch_.fileName() + " on disk is unchanged";
        tk::log("editor: %s", status_.c_str());
        return false;
    }
    status_ = "saved " + touch_.fileName();
    tk::log("editor: %s", status_.c_str());
    findings_.clear();
    if (saveObserver()) saveObserver()(touch_.path());
    return true;
}
