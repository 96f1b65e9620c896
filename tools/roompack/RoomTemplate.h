#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace roompack {

// One file of the room template: its path in the room and its bytes.
struct TemplateFile {
    const char* path;
    std::string_view bytes;
};

// The small complete room that "tamarku-room new" writes: three backs and the way out, an item
// made by combining two, a keypad, a hint per stage in four languages, a story, the ending and one
// mystery for the minigame, its drawings as SVG in art/, and a play script that walks it.
class RoomTemplate {
public:
    // The template's files (template/ of the sources, compiled in).
    static const std::vector<TemplateFile>& files();

    // Writes the template into `folder` (made; it must not hold files yet) and copies from the
    // bundled room the files the game names that a room must bring (sounds, particles, image files,
    // the fonts' faces). False, with the reason in `error`, when that cannot be done.
    static bool write(const std::string& folder, const std::string& bundledRoom, std::ostream& out,
                      std::string& error);
};

}  // namespace roompack
