#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Diagnostics.h"
#include "Room.h"
#include "RoomModel.h"

namespace roomlint {

// Checks that everything the content names exists: frames, sounds, particle files, fonts, backs,
// items, animations, mysteries and custom actions; that widget keys name existing widgets; that
// every arrow and warp leads to a back; and that every flag a rule reads is set by something.
class ReferenceCheck {
public:
    ReferenceCheck(const roomkit::Room& room, const roomkit::RoomModel& model, roomkit::Diagnostics& out);
    void run();

    // The flags that something in the content (or the game, for the minigame's start) sets.
    const std::map<int, roomkit::Location>& flagsSet() const { return set_; }

private:
    void backs();
    void back(const roomkit::BackRecord& b);
    void widgets(const roomkit::BackRecord& b);
    void touch(const roomkit::BackRecord& b, const roomkit::TouchRecord& t);
    void customKey(const roomkit::BackRecord& b, const roomkit::Location& where, const std::string& key);
    void items();
    void animations();
    void minigame();
    void codeNames();
    void flags();

    void frame(const roomkit::Location& where, const std::string& name, const char* what = "frame");
    void sound(const roomkit::Location& where, const std::string& name);
    void particle(const roomkit::Location& where, const std::string& name);
    void font(const roomkit::Location& where, const std::string& name);
    void toBack(const roomkit::Location& where, int back, const char* what);
    void item(const roomkit::Location& where, int item);
    void reads(const roomkit::Location& where, int flag);
    void reads(const roomkit::Location& where, const std::vector<int>& flags);
    void sets(const roomkit::Location& where, int flag);

    const roomkit::Room& room_;
    const roomkit::RoomModel& model_;
    roomkit::Diagnostics& out_;
    std::map<int, std::vector<roomkit::Location>> read_;
    std::map<int, roomkit::Location> set_;
};

}  // namespace roomlint
