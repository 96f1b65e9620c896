#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editor/AreaBox.h"
#include "editor/EditHistory.h"
#include "editor/Placement.h"
#include "editor/RoomDocument.h"
#include "plist/PlistValue.h"

// The room author's edit of a room: its "touch.plist" and "back.plist" as they are on disk, the
// edits made since, their undo and redo, the selection, and the save. Every change is handed to the
// game at once (DataManager::replaceContent), so the room plays with the edits before they are
// saved. One session for the process: it outlives the play scene, so that switching between
// editing and playing, or leaving for the title and coming back, keeps the edits.
//
// Two modes: the touch areas of "touch.plist", and the placements of "back.plist" (Placement).
class RoomEditSession {
public:
    enum class Mode { Areas, Placements };

    static RoomEditSession& current();
    // Forgets every edit and the files (tests, a restart of the game).
    static void reset();

    // Reads "touch.plist" and "back.plist" where the game found them. false, with the reason, when
    // either is missing or does not parse (the game then plays on with what it has).
    bool open(std::string& why);
    bool isOpen() const { return touch_.isOpen() && backs_file_.isOpen(); }

    Mode mode() const { return mode_; }
    void setMode(Mode mode);

    // --- The areas of a back ---------------------------------------------------------------------
    const tk::PlistArray& areas(int back) const;
    AreaBox box(int back, int index) const;
    const tk::PlistMap& record(int back, int index) const;

    // --- The placements of a back (`aspect`: the view's height over its width) -------------------
    const tk::PlistMap& backRecord(int back) const;
    std::vector<Placement> placementsOf(int back) const;
    AreaBox placementBox(int back, int index, double aspect) const;
    // How big the widgets' pictures are against the view (a slider's stops and a pivot are fractions
    // of them): the editor on screen sets it from the view's frames.
    void setPictureShares(PictureShares shares) { shares_ = std::move(shares); }

    // The selection, of the mode's kind: an area, or a placement.
    int selectedBack() const { return selectedBack_; }
    int selected(int back) const { return back == selectedBack_ ? selected_ : -1; }
    void select(int back, int index);
    // What lies under (x, y): the first in order that contains the point (a placement: within
    // `grabX`, `grabY` of it). Asked again at a point inside the selection, the next one after it
    // that does, so that an area hidden under another can be reached. -1 (nothing selected) when none.
    int selectAt(int back, double x, double y, double aspect = 1.1, double grabX = 0.03, double grabY = 0.03);

    // --- Changes (each one step of undo) -----------------------------------------------------------
    void setBox(int back, int index, const AreaBox& box);
    // A new record with only its area, after the back's others (so it hides none of them); selected.
    int addArea(int back, const AreaBox& box);
    void removeArea(int back, int index);
    // Sets one value of a record at a key path ("disableFlagID", "showMessage.messages_en.0.text");
    // a null value removes it. Everything else stays as it is. false, with the reason, for the area
    // keys (moved with setBox), a missing record or a path that does not fit the record.
    bool setKey(int back, int index, const std::string& path, const tk::PlistValue& value, std::string& why);
    // The same two for the back's record in "back.plist" (placements mode).
    bool setPlacementBox(int back, int index, const AreaBox& box, double aspect, std::string& why);
    bool setBackKey(int back, const std::string& path, const tk::PlistValue& value, std::string& why);
    // The room's backs, in order (the warp targets the panel steps through).
    const std::vector<int>& backs() const { return backIDs_; }

    bool undo();
    bool redo();
    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }

    // Whether the edits differ from the files on disk.
    bool isDirty() const { return touch_.isDirty() || backs_file_.isDirty(); }
    // Writes each file that differs, atomically; on failure the old file stays and the reason is in
    // the status.
    bool save();

    // The last thing said to the author ("saved touch.plist", "save failed: ...").
    const std::string& status() const { return status_; }
    void setStatus(std::string status) { status_ = std::move(status); }
    // The lint's findings about the current room, set by whoever ran it after a save.
    const std::vector<std::string>& findings() const { return findings_; }
    void setFindings(std::vector<std::string> findings) { findings_ = std::move(findings); }

    // Called after every change, undo and redo: the view shows the content as it stands.
    void setChangeListener(std::function<void()> listener) { changed_ = std::move(listener); }
    // Told the path of the file a save wrote last (the program lints the room then). It outlives
    // reset(): it is the program's, not the session's.
    static void setSaveObserver(std::function<void(const std::string& path)> observer);

private:
    RoomEditSession() = default;
    tk::PlistArray& mutableAreas(int back);
    int count(int back) const;
    bool contains(int back, int index, double x, double y, double aspect, double grabX, double grabY) const;
    void change(const std::function<void()>& edit);
    void publish();
    EditHistory::Snapshot snapshot() const;
    void restore(EditHistory::Snapshot state);

    RoomDocument touch_{"touch.plist"};
    RoomDocument backs_file_{"back.plist"};
    EditHistory history_;
    Mode mode_ = Mode::Areas;
    int selectedBack_ = 0;
    int selected_ = -1;
    std::string status_;
    std::vector<std::string> findings_;
    std::vector<int> backIDs_;
    std::function<void()> changed_;
    PictureShares shares_;
};
