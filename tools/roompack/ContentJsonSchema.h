#pragma once

#include <string>
#include <vector>

namespace roompack {

// JSON Schemas (draft 2020-12) of the room's content files, made from the lint's own schema
// (roomlint::ContentSchema), so an editor that checks a file as it is typed expects what the lint
// and the game expect: the keys each record may have and their types, IDs as decimal keys.
class ContentJsonSchema {
public:
    // The content files that have a schema ("back.plist", ...).
    static std::vector<std::string> files();
    // The schema of one of them, as JSON text ending in a newline; "" for another name.
    static std::string of(const std::string& file);
    // Writes "<file>.schema.json" for each into `folder`; false with the reason in `error`.
    static bool writeAll(const std::string& folder, std::string& error);
};

}  // namespace roompack
