/*
 * Picks the mysteries a back shows and names its three arrows; an arrow index must be 0, 1 or 2.
 */
#include "BackRecord.h"

namespace roomkit {

std::vector<int> BackRecord::shownMysteries() const {
    if (mysteryID) return {*mysteryID};
    if (mysteryIDs) return *mysteryIDs;
    return {};
}

const char* arrowKey(int index) {
    static const char* keys[] = {"arrow_left", "arrow_center", "arrow_right"};
    return keys[index];
}

const char* arrowWord(int index) {
    static const char* words[] = {"left", "center", "right"};
    return words[index];
}

}  // namespace roomkit
