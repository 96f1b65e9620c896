/*
 * Turns the property lists of an open Room into maps of typed records keyed by number, all filled
 * once in the constructor. `idOfKey` decides which keys count, and RoomModelReader converts each
 * record that is kept; other keys are skipped without a message. The lookups return a pointer into
 * these maps, or null for an unknown ID, so a result lives as long as the model.
 */
#include "RoomModel.h"

#include <cstdint>

#include "RoomModelReader.h"

namespace roomkit {

std::optional<int> RoomModel::idOfKey(const std::string& key) {
    // Every ID the game can look up: 1 to 2^31 - 1, as the game writes it.
    if (key.empty() || key.size() > 10 || key[0] == '0') return std::nullopt;
    // Ten digits make at most 9999999999, which 64 bits hold, so the sum cannot overflow.
    // "2147483648" passes the length check and is turned down by the comparison after the loop.
    int64_t value = 0;
    for (char c : key) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
}

RoomModel::RoomModel(const Room& room) {
    const Located touches = room.file("touch.plist");
    // A back and its touches are joined by the same key text in both files.
    for (const auto& [key, record] : room.file("back.plist").entries()) {
        const std::optional<int> id = idOfKey(key);
        if (id) backs_.emplace(*id, RoomModelReader::back(*id, record, touches[key]));
    }
    // Needs `backs_` to be complete, or touch lists of backs not yet read would count as orphans.
    for (const auto& [key, list] : touches.entries()) {
        const std::optional<int> id = idOfKey(key);
        if (id && !backs_.count(*id)) orphanTouches_.emplace(*id, list.where());
    }
    for (const auto& [key, record] : room.file("item.plist").entries()) {
        const std::optional<int> id = idOfKey(key);
        if (id) items_.emplace(*id, RoomModelReader::item(*id, record));
    }
    for (const auto& [key, record] : room.file("animation.plist").entries()) {
        const std::optional<int> id = idOfKey(key);
        if (id) animations_.emplace(*id, RoomModelReader::animation(*id, record));
    }
    for (const auto& [key, record] : room.file("flag.plist").entries()) {
        const std::optional<int> id = idOfKey(key);
        if (id) flags_.emplace(*id, RoomModelReader::flag(*id, record));
    }
    for (const auto& [key, record] : room.file("panelAd.plist").entries()) {
        const std::optional<int> id = idOfKey(key);
        if (id) {
            panels_.emplace(*id, PanelRecord{record.where(), *id, record["x"].asFloat(),
                                             record["y"].asFloat(), record["width"].asFloat()});
        }
    }
    minigame_ = RoomModelReader::minigame(room.file("minigame.plist"));
}

const BackRecord* RoomModel::back(int id) const {
    auto it = backs_.find(id);
    return it == backs_.end() ? nullptr : &it->second;
}

const ItemRecord* RoomModel::item(int id) const {
    auto it = items_.find(id);
    return it == items_.end() ? nullptr : &it->second;
}

const AnimationRecord* RoomModel::animation(int id) const {
    auto it = animations_.find(id);
    return it == animations_.end() ? nullptr : &it->second;
}

const MysteryRecord* RoomModel::mystery(int id) const {
    auto it = minigame_.mysteries.find(id);
    return it == minigame_.mysteries.end() ? nullptr : &it->second;
}

}  // namespace roomkit
