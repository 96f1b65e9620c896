#pragma once

#include <map>
#include <optional>
#include <string>

#include "BackRecord.h"
#include "ContentRecords.h"
#include "ItemRecord.h"
#include "Room.h"

namespace roomkit {

// The room's content as typed records, read with the game's own conversions (a missing key reads
// as absent, numbers from strings by their leading digits). Entries of ID-keyed files are kept only
// under keys the game can look up: positive decimal numbers without a sign or leading zeros.
class RoomModel {
public:
    explicit RoomModel(const Room& room);

    const std::map<int, BackRecord>& backs() const { return backs_; }
    const std::map<int, ItemRecord>& items() const { return items_; }
    const std::map<int, AnimationRecord>& animations() const { return animations_; }
    const std::map<int, FlagRecord>& flagRecords() const { return flags_; }
    const std::map<int, PanelRecord>& panels() const { return panels_; }
    const MinigameRecord& minigame() const { return minigame_; }
    // Touch records of backs that "back.plist" lacks ("touch.plist" keys without a back).
    const std::map<int, Location>& orphanTouchLists() const { return orphanTouches_; }

    const BackRecord* back(int id) const;
    const ItemRecord* item(int id) const;
    const AnimationRecord* animation(int id) const;
    const MysteryRecord* mystery(int id) const;

    // The ID a content key stands for, when the game can look it up ("12", not "012" or "+12").
    static std::optional<int> idOfKey(const std::string& key);

    // The flags the game's code itself reads: the ending of a "clear" back needs both.
    static constexpr int kEndingFlags[2] = {37, 38};
    // Every game scene starts at this back.
    static constexpr int kStartBack = 4;

private:
    std::map<int, BackRecord> backs_;
    std::map<int, ItemRecord> items_;
    std::map<int, AnimationRecord> animations_;
    std::map<int, FlagRecord> flags_;
    std::map<int, PanelRecord> panels_;
    std::map<int, Location> orphanTouches_;
    MinigameRecord minigame_;
};

}  // namespace roomkit
