/*
 * Turns each report into a line of text in an ordered set, so reaching the same thing twice leaves
 * one line. toText writes the set out under the header, and merge reads such a text back into the
 * set, so the records of several plays can be joined one after another.
 */
#include "data/PlayCoverage.h"

#include <sstream>
#include <vector>

void PlayCoverage::reachedArea(int back, size_t index) {
    lines_.insert("area " + std::to_string(back) + "[" + std::to_string(index) + "]");
}

void PlayCoverage::reachedMessage(const std::string& file, const std::string& path) {
    lines_.insert("message " + file + ": " + path);
}

void PlayCoverage::reachedAnimation(int animationID) {
    lines_.insert("animation " + std::to_string(animationID));
}

void PlayCoverage::reachedAngle(int itemID, int angle) {
    lines_.insert("angle " + std::to_string(itemID) + " " + std::to_string(angle));
}

void PlayCoverage::reachedCombine(int shownItem, int selectedItem, int resultItem) {
    lines_.insert("combine " + std::to_string(shownItem) + "+" + std::to_string(selectedItem) + "->" +
                  std::to_string(resultItem));
}

void PlayCoverage::reachedMystery(int mysteryID) {
    lines_.insert("mystery " + std::to_string(mysteryID));
}

// The order is that of text, not of numbers: "area 10[0]" comes before "area 2[0]".
std::string PlayCoverage::toText() const {
    std::string text = std::string(kHeader) + "\n";
    for (const std::string& line : lines_) text += line + "\n";
    return text;
}

bool PlayCoverage::merge(const std::string& text, std::string& why) {
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);
    // getline leaves the '\r' of a CRLF file on the line, and the header comparison would fail on
    // it.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line != kHeader) {
        why = std::string("the first line is not \"") + kHeader + "\"";
        return false;
    }
    // Lines gather here first, so a bad line further down leaves lines_ untouched.
    std::vector<std::string> read;
    int number = 1;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        if (line.find(' ') == std::string::npos) {
            why = "line " + std::to_string(number) + " is not \"KIND KEY\": " + line;
            return false;
        }
        read.push_back(line);
    }
    lines_.insert(read.begin(), read.end());
    return true;
}
