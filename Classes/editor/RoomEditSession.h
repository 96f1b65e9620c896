#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editor/AreaBox.h"
#include "editor/EditHistory.h"
#include "editor/RoomDocument.h"
#include "plist/PlistValue.h"

// The room author's edit of the touch areas: the room's "touch.plist" as it is on disk, the edits
// made since, their undo and redo, the selection, and the save. Every change is handed to the game
// at once (DataManager::replaceContent), so the room plays with the edited areas before they are
// saved. One session for the process: it outlives the play scene, so that switching between
// editing and playing, or leaving for the title and coming back, keeps the edits.
class RoomEditSession {
public:
    static RoomEditSession& current();
    // Forgets every edit and the files (tests, a restart of the game).
    static void reset();

    // Reads "touch.plist" where the game found it. false, with the reason, when there is none or it
    // does not parse (the game then plays on with what it has).
    bool open(std::string& why);
    bool isOpen() const { return touch_.isOpen(); }

    // --- The areas of a back ---------------------------------------------------------------------
    const tk::PlistArray& areas(int back) const;
    AreaBox box(int back, int index) const;
    const tk::PlistMap& record(int back, int index) const;

    int selectedBack() const { return selectedBack_; }
    int selected(int back) const { return back == selectedBack_ ? selected_ : -1; }
    void select(int back, int index);
    // The area under (x, y): the first record in the game's order that contains the point. Asked
    // again at a point inside the selected area, the next record after it that contains the point,
    // so that an area hidden under another can be reached. -1 (nothing selected) when none does.
    int selectAt(int back, double x, double y);

    // --- Changes (each one step of undo) -----------------------------------------------------------
    void setBox(int back, int index, const AreaBox& box);
    // A new record with only its area, after the back's others (so it hides none of them); selected.
    int addArea(int back, const AreaBox& box);
    void removeArea(int back, int index);
    // Sets one key of a record; a null value removes it. Keys other than the given one stay as they
    // are. false, with the reason, for the area keys (moved with setBox) or a missing record.
    bool setKey(int back, int index, const std::string& key, const tk::PlistValue& value, std::string& why);

    bool undo();
    bool redo();
    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }

    // Whether the edits differ from the file on disk.
    bool isDirty() const { return touch_.isDirty(); }
    // Writes the file when it differs, atomically; on failure the old file stays and the reason is
    // in the status.
    bool save();

    // The last thing said to the author ("saved touch.plist", "save failed: ...").
    const std::string& status() const { return status_; }
    void setStatus(std::string status) { status_ = std::move(status); }
    // The lint's findings about the current room, set by whoever ran it after a save.
    const std::vector<std::string>& findings() const { return findings_; }
    void setFindings(std::vector<std::string> findings) { findings_ = std::move(findings); }

    // Called after every change, undo and redo: the view shows the content as it stands.
    void setChangeListener(std::function<void()> listener) { changed_ = std::move(listener); }
    // Told the path of every file a save wrote (the program lints the room then). It outlives
    // reset(): it is the program's, not the session's.
    static void setSaveObserver(std::function<void(const std::string& path)> observer);

    const RoomDocument& touchDocument() const { return touch_; }

private:
    RoomEditSession() = default;
    tk::PlistArray& mutableAreas(int back);
    void change(const std::function<void()>& edit);
    void publish();

    RoomDocument touch_{"touch.plist"};
    EditHistory history_;
    int selectedBack_ = 0;
    int selected_ = -1;
    std::string status_;
    std::vector<std::string> findings_;
    std::function<void()> changed_;
};
