#pragma once

#include "ContentSchema.h"
#include "Diagnostics.h"
#include "Located.h"
#include "Room.h"

namespace roomlint {

// Checks that every key of the content files holds the type its reader expects, that ID-keyed
// dictionaries use keys the game can look up, and warns of keys that nothing reads.
class SchemaCheck {
public:
    static void run(const roomkit::Room& room, roomkit::Diagnostics& out);
    static void check(const roomkit::Located& value, const Shape& shape, roomkit::Diagnostics& out);
};

}  // namespace roomlint
