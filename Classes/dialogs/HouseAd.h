#pragma once

namespace tk {
class Node;
}

// The game's own promotion of the maker's other escape games: a dialog with one of two pictures,
// chosen at random, whose first button opens the page that belongs to the picture.
class HouseAd {
public:
    // Adds the dialog to the parent; nothing of it is kept here.
    static void showHouseAlert(tk::Node* parent);

    // Restarts the picture draw from a seed, so that a run can be repeated.
    static void seedRandom(unsigned seed);
};
