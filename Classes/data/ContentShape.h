#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "plist/PlistValue.h"

// The types a content file must have at the places the game reads. A place is a path of keys and
// array indices from the top of the file, where "*" stands for any key or index. A value of the
// wrong type at such a place is logged with the file, the place and both types, and removed, so
// that the game reads it as absent, as if the author had left it out.
class ContentShape {
public:
    enum class Kind { Map, Array, String, Integer, Bool };
    struct Place {
        const char* path;  // "*/supplements", "mystery/*/enFlagID"
        Kind kind;
    };

    ContentShape(std::initializer_list<Place> places);

    // Removes every value of the wrong type from a file just read; `fileName` names it in the log.
    void apply(const std::string& fileName, tk::PlistMap& file) const;

    // The content files of the room.
    static const ContentShape& backFile();
    static const ContentShape& touchFile();
    static const ContentShape& itemFile();
    static const ContentShape& minigameFile();
    static const ContentShape& panelAdFile();
    static const ContentShape& flagFile();

private:
    struct Rule {
        std::vector<std::string> segments;
        Kind kind;
    };
    bool isWrong(const std::string& fileName, const std::vector<std::string>& path,
                 const tk::PlistValue& value) const;
    void checkMap(const std::string& fileName, std::vector<std::string>& path, tk::PlistMap& map) const;
    void checkChildren(const std::string& fileName, std::vector<std::string>& path,
                       tk::PlistValue& value) const;
    const Rule* ruleFor(const std::vector<std::string>& path) const;
    bool mayMatchBelow(const std::vector<std::string>& path) const;

    std::vector<Rule> rules_;
};
