/*
 * Checks a parsed property list against a list of path rules and removes the values whose type
 * does not fit. The constructor splits each place into segments; apply then walks the file from
 * the top, with checkMap and checkChildren calling each other for nested dictionaries and arrays.
 * Both share one path vector, pushing a segment before they look at a value and popping it
 * afterwards, so it names the current place at any depth. Values at places without a rule stay as
 * they are.
 */
#include "data/ContentShape.h"

#include <iterator>
#include <utility>

#include "base/Log.h"

using tk::PlistValue;

namespace {

// The type must match exactly and nothing is converted: the string "3" at an Integer place is
// rejected.
bool accepts(ContentShape::Kind kind, PlistValue::Type type) {
    switch (kind) {
        case ContentShape::Kind::Map:
            return type == PlistValue::Type::Map;
        case ContentShape::Kind::Array:
            return type == PlistValue::Type::Array;
        case ContentShape::Kind::String:
            return type == PlistValue::Type::String;
        case ContentShape::Kind::Integer:
            return type == PlistValue::Type::Integer;
        case ContentShape::Kind::Bool:
            return type == PlistValue::Type::Bool;
    }
    return false;
}

const char* kindName(ContentShape::Kind kind) {
    switch (kind) {
        case ContentShape::Kind::Map:
            return "a dictionary";
        case ContentShape::Kind::Array:
            return "an array";
        case ContentShape::Kind::String:
            return "a string";
        case ContentShape::Kind::Integer:
            return "an integer";
        case ContentShape::Kind::Bool:
            return "a boolean";
    }
    return "?";
}

bool segmentMatches(const std::string& pattern, const std::string& segment) {
    return pattern == "*" || pattern == segment;
}

// Turns a path back into the notation of the rules for the log, so {"4", "mysteryIDs", "1"} reads
// 4/mysteryIDs/1.
std::string joined(const std::vector<std::string>& path) {
    std::string text;
    for (const std::string& segment : path) {
        if (!text.empty()) text += '/';
        text += segment;
    }
    return text;
}

}  // namespace

ContentShape::ContentShape(std::initializer_list<Place> places) {
    for (const Place& place : places) {
        Rule rule{{}, place.kind};
        std::string path = place.path;
        size_t start = 0;
        while (true) {
            const size_t slash = path.find('/', start);
            rule.segments.push_back(path.substr(start, slash - start));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        rules_.push_back(std::move(rule));
    }
}

// The first rule of the same length whose segments all match wins, so if two rules could fit one
// path, the earlier in the list decides.
const ContentShape::Rule* ContentShape::ruleFor(const std::vector<std::string>& path) const {
    for (const Rule& rule : rules_) {
        if (rule.segments.size() != path.size()) continue;
        bool match = true;
        for (size_t i = 0; match && i < path.size(); ++i) match = segmentMatches(rule.segments[i], path[i]);
        if (match) return &rule;
    }
    return nullptr;
}

bool ContentShape::mayMatchBelow(const std::vector<std::string>& path) const {
    for (const Rule& rule : rules_) {
        if (rule.segments.size() <= path.size()) continue;
        bool match = true;
        for (size_t i = 0; match && i < path.size(); ++i) match = segmentMatches(rule.segments[i], path[i]);
        if (match) return true;
    }
    return false;
}

void ContentShape::apply(const std::string& fileName, tk::PlistMap& file) const {
    std::vector<std::string> path;
    checkMap(fileName, path, file);
}

bool ContentShape::isWrong(const std::string& fileName, const std::vector<std::string>& path,
                           const PlistValue& value) const {
    const Rule* rule = ruleFor(path);
    // A place without a rule accepts any type.
    if (!rule || accepts(rule->kind, value.getType())) return false;
    tk::log("%s: \"%s\" is of type %s, expected %s; read as absent", fileName.c_str(), joined(path).c_str(),
            tk::plistTypeName(value.getType()), kindName(rule->kind));
    return true;
}

void ContentShape::checkMap(const std::string& fileName, std::vector<std::string>& path,
                            tk::PlistMap& map) const {
    if (!mayMatchBelow(path)) return;
    // erase returns the next entry, so the loop steps forward by itself only when the entry stays.
    // A rejected value goes as a whole, and its children are not checked.
    for (auto it = map.begin(); it != map.end();) {
        path.push_back(it->first);
        const bool wrong = isWrong(fileName, path, it->second);
        if (!wrong) checkChildren(fileName, path, it->second);
        path.pop_back();
        it = wrong ? map.erase(it) : std::next(it);
    }
}

void ContentShape::checkChildren(const std::string& fileName, std::vector<std::string>& path,
                                 PlistValue& value) const {
    if (value.getType() == PlistValue::Type::Map) {
        checkMap(fileName, path, value.asMap());
        return;
    }
    // Plain values have no children, and an array is rebuilt only if a rule can reach its
    // elements.
    if (value.getType() != PlistValue::Type::Array || !mayMatchBelow(path)) return;
    tk::PlistArray& array = value.asArray();
    tk::PlistArray kept;
    kept.reserve(array.size());
    // The path uses the index in the file, even after earlier elements were dropped, so the log
    // points at the author's entry. With [3, "x", 5] under an Integer rule, element 1 is logged
    // and the array becomes [3, 5]; later elements move up.
    for (size_t i = 0; i < array.size(); ++i) {
        path.push_back(std::to_string(i));
        if (!isWrong(fileName, path, array[i])) {
            // Nested values are cleaned before the element is moved into kept; after the move
            // there would be nothing left to check.
            checkChildren(fileName, path, array[i]);
            kept.push_back(std::move(array[i]));
        }
        path.pop_back();
    }
    array = std::move(kept);
}

const ContentShape& ContentShape::backFile() {
    // A function-local static is built once, on the first call, so the reference stays valid for
    // the ContentFile objects that keep a pointer to a shape.
    static const ContentShape shape{
        {"*", Kind::Map},
        {"*/supplements", Kind::Map},
        {"*/supplements_remove", Kind::Map},
        {"*/coverNames", Kind::Array},
        {"*/supplements_temporary", Kind::Array},
        {"*/supplements_other", Kind::Array},
        {"*/labelSupplements", Kind::Map},
        {"*/switchSprites", Kind::Map},
        {"*/dragableSprite", Kind::Map},
        {"*/sliderSprites", Kind::Map},
        {"*/rotateSprites", Kind::Map},
        {"*/orderSprites", Kind::Map},
        {"*/particles", Kind::Array},
        {"*/useInput", Kind::Map},
        {"*/mysteryID", Kind::Integer},
        {"*/mysteryIDs", Kind::Array},
        {"*/mysteryIDs/*", Kind::Integer},
        {"*/playSE", Kind::String},
        {"*/playSEWithFlag", Kind::Map},
        {"*/customActionKey", Kind::String},
        {"*/arrow_left", Kind::Map},
        {"*/arrow_right", Kind::Map},
        {"*/arrow_center", Kind::Map},
    };
    return shape;
}

const ContentShape& ContentShape::touchFile() {
    // Each top-level value is an array of dictionaries; a single element of another type is
    // dropped without losing the rest of its array.
    static const ContentShape shape{{"*", Kind::Array}, {"*/*", Kind::Map}};
    return shape;
}

const ContentShape& ContentShape::itemFile() {
    static const ContentShape shape{{"*", Kind::Map}, {"*/notRemoveByCombine", Kind::Bool}};
    return shape;
}

const ContentShape& ContentShape::minigameFile() {
    // The top level mixes single settings with the "mystery" dictionary, so its keys are named one
    // by one instead of with "*". The keys under supName_correct are back numbers, as
    // getMysteryCorrectSupName looks them up by the current back.
    static const ContentShape shape{
        {"startFlagID", Kind::Integer},
        {"mysteryCount", Kind::Integer},
        {"mystery", Kind::Map},
        {"mystery/*", Kind::Map},
        {"mystery/*/supName_correct", Kind::Map},
        {"mystery/*/supName_correct/*", Kind::String},
        {"mystery/*/enFlagID", Kind::Integer},
        {"mystery/*/supplements", Kind::Map},
    };
    return shape;
}

const ContentShape& ContentShape::panelAdFile() {
    static const ContentShape shape{{"*", Kind::Map}};
    return shape;
}

const ContentShape& ContentShape::flagFile() {
    static const ContentShape shape{
        {"*", Kind::Map},
        {"*/hint_ja", Kind::String},
        {"*/hint_en", Kind::String},
        {"*/hint_ch", Kind::String},
        {"*/hint_ko", Kind::String},
    };
    return shape;
}
