#pragma once

#include <set>
#include <string>

// What a play of the room reached: touch areas, messages, animations, close-up angles, combines and
// mysteries, each as one line "KIND KEY" of a coverage file (see docs/authoring.md). The game tells
// the active recorder as it goes; with none active (the default) each report is one null test.
class PlayCoverage {
public:
    // The first line of every coverage file.
    static constexpr const char* kHeader = "# tamarku coverage 1";

    static PlayCoverage* active() { return active_; }
    // The recorder is not owned; null turns coverage off.
    static void setActive(PlayCoverage* coverage) { active_ = coverage; }

    // A tap accepted by touch record `index` of back `back`.
    void reachedArea(int back, size_t index);
    // A message sequence shown: its content file and key path ("touch.plist", "5[3].showMessage").
    void reachedMessage(const std::string& file, const std::string& path);
    void reachedAnimation(int animationID);
    // Angle 0 is the item's own picture; angle k its k-th picture of "angles".
    void reachedAngle(int itemID, int angle);
    // The close-up of `shownItem` took `selectedItem` and gave `resultItem`.
    void reachedCombine(int shownItem, int selectedItem, int resultItem);
    void reachedMystery(int mysteryID);

    const std::set<std::string>& lines() const { return lines_; }
    void add(const std::string& line) { lines_.insert(line); }

    // The header, then the lines in order.
    std::string toText() const;
    // Adds the lines of a coverage file's text. False (with why) when it is not one; nothing is added then.
    bool merge(const std::string& text, std::string& why);

private:
    static inline PlayCoverage* active_ = nullptr;
    std::set<std::string> lines_;
};
