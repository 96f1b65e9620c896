#pragma once

// Where a count-up label lives; the number is part of its store key.
enum class CountLabelType : int {
    Back = 0,   // on the room view's picture
    PopUp = 1,  // on the item picture of the close-up
};
