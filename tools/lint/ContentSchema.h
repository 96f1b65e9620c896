#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace roomlint {

// The shape of a value that the game's readers expect.
struct Shape {
    enum class Kind { Int, Float, Bool, String, Array, Map, KeyedMap };
    // How the keys of a keyed map must read for the game to find them.
    enum class Keys {
        Id,      // positive decimal IDs without leading zeros ("12")
        Flag,    // flag IDs as decimal text, "0" included (supplements)
        Number,  // any decimal number (switch states)
        Any,     // any text
    };
    Kind kind = Kind::Int;
    std::vector<std::pair<std::string, std::shared_ptr<const Shape>>> fields;  // of a map
    std::shared_ptr<const Shape> each;  // the elements of an array, the values of a keyed map
    Keys keys = Keys::Any;
};

using ShapePtr = std::shared_ptr<const Shape>;

// The shapes of the room's content files, as the game's readers take them.
class ContentSchema {
public:
    static ShapePtr file(const std::string& name);
};

}  // namespace roomlint
