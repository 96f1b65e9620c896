#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

// The player's saved progress as one comparable value: the item list in order, the flags set, the
// other flags and the mysteries found. Taken from the game's memory or from a save folder, and
// written as one line of text ("items=3,1 flags=2,5 other=blind:1 found=0") for logs and files.
struct ProgressSnapshot {
    std::vector<int> items;
    std::set<long long> flags;
    std::map<std::string, std::string> otherFlags;
    long long found = 0;

    bool operator==(const ProgressSnapshot&) const = default;

    // What DataManager holds now.
    static ProgressSnapshot fromMemory();
    // What the four save files of the folder hold, read strictly: a file that is there must parse,
    // have its top level and only entries of the types the game writes. Otherwise `problem` says
    // which file and why, and the snapshot holds what could be read.
    static ProgressSnapshot fromSaveFolder(const std::string& folder, std::string& problem);

    std::string toLine() const;
    // The inverse of toLine(); false for a line it did not write.
    static bool fromLine(const std::string& line, ProgressSnapshot& snapshot);

    // The names of the four save files.
    static const std::vector<std::string>& saveFileNames();
};
