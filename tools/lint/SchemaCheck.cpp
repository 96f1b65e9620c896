/*
 * Walks the values of a content file side by side with the shape its reader expects, and reports
 * where the two part. The run method picks the shape for each content file the room has, and check
 * descends through arrays and dictionaries by calling itself on each child with that child's
 * shape. Findings go to the caller's Diagnostics, and a bad value does not stop the checks of its
 * siblings. Nothing is kept between calls, so check also works alone on a single value.
 */
#include "SchemaCheck.h"

#include <cmath>

#include "RoomModel.h"

namespace roomlint {

using roomkit::Located;
using Type = tk::PlistValue::Type;

namespace {

const char* typeName(Type type) {
    switch (type) {
        case Type::Null:
            return "nothing";
        case Type::Bool:
            return "a boolean";
        case Type::Integer:
            return "an integer";
        case Type::Float:
        case Type::Double:
            return "a real";
        case Type::String:
            return "a string";
        case Type::Array:
            return "an array";
        case Type::Map:
        case Type::IntKeyMap:
            return "a dictionary";
    }
    return "something else";
}

// An optional minus and then at least one digit: "-12" and "007" pass, while "", "-" and "+5"
// fail.
bool isDecimal(const std::string& key) {
    if (key.empty()) return false;
    size_t i = key[0] == '-' ? 1 : 0;
    if (i == key.size()) return false;
    for (; i < key.size(); ++i) {
        if (key[i] < '0' || key[i] > '9') return false;
    }
    return true;
}

// Flag keys take "0" besides whatever idOfKey accepts, because "0" stands for always there. Number
// keys go through isDecimal, so they may be negative or have leading zeros.
bool keyFits(const std::string& key, Shape::Keys keys) {
    switch (keys) {
        case Shape::Keys::Id:
            return roomkit::RoomModel::idOfKey(key).has_value();
        case Shape::Keys::Flag:
            return key == "0" || roomkit::RoomModel::idOfKey(key).has_value();
        case Shape::Keys::Number:
            return isDecimal(key);
        case Shape::Keys::Any:
            return true;
    }
    return true;
}

const char* keysWanted(Shape::Keys keys) {
    switch (keys) {
        case Shape::Keys::Id:
            return "an ID in decimal without sign or leading zeros (\"12\"), or the game never finds it";
        case Shape::Keys::Flag:
            return "a flag ID in decimal (\"0\" for always), or the game reads it as flag 0";
        case Shape::Keys::Number:
            return "a decimal number";
        case Shape::Keys::Any:
            return "any text";
    }
    return "";
}

}  // namespace

void SchemaCheck::run(const roomkit::Room& room, roomkit::Diagnostics& out) {
    for (const char* name : roomkit::Room::kContentFiles) {
        const ShapePtr shape = ContentSchema::file(name);
        // A file that has no shape, or that the room lacks, is passed over without a finding.
        if (shape && room.hasFile(name)) check(room.file(name), *shape, out);
    }
}

void SchemaCheck::check(const Located& value, const Shape& shape, roomkit::Diagnostics& out) {
    // An absent value is no finding, so this check does not report a key the content leaves out.
    if (!value.present()) return;
    const Type type = value.value().getType();
    const auto& where = value.where();
    switch (shape.kind) {
        case Shape::Kind::Int:
            if (type == Type::Integer) return;
            // A whole real such as 3.0 equals its floor and gets only a warning; 3.5 floors to 3
            // and is an error.
            if ((type == Type::Double || type == Type::Float) &&
                value.value().asDouble() == std::floor(value.value().asDouble())) {
                out.warning(where, "a real where an integer is read; write it as <integer>");
            } else {
                out.error(where, std::string("an integer is read here, but it is ") + typeName(type) +
                                     " (the game would read " + std::to_string(value.asInt()) + ")");
            }
            return;
        case Shape::Kind::Float:
            if (value.value().isNumber()) return;
            out.error(where, std::string("a number is read here, but it is ") + typeName(type));
            return;
        case Shape::Kind::Bool:
            if (type == Type::Bool) return;
            // The integers 0 and 1 have a plain boolean meaning and get a warning; 2 is an error.
            if (type == Type::Integer && (value.asInt() == 0 || value.asInt() == 1)) {
                out.warning(where, "an integer where a boolean is read; write <true/> or <false/>");
            } else {
                out.error(where, std::string("a boolean is read here, but it is ") + typeName(type));
            }
            return;
        case Shape::Kind::String:
            if (type == Type::String) return;
            out.error(where, std::string("a string is read here, but it is ") + typeName(type));
            return;
        case Shape::Kind::Array:
            if (type != Type::Array) {
                out.error(where, std::string("an array is read here, but it is ") + typeName(type) +
                                     "; the game reads it as empty");
                return;
            }
            for (const Located& element : value.elements()) check(element, *shape.each, out);
            return;
        case Shape::Kind::Map:
        case Shape::Kind::KeyedMap:
            if (type != Type::Map) {
                out.error(where, std::string("a dictionary is read here, but it is ") + typeName(type) +
                                     "; the game reads it as empty");
                return;
            }
            // Both dictionary kinds leave the switch here for the loop below; the other kinds have
            // returned by now.
            break;
    }
    for (const auto& [key, child] : value.entries()) {
        if (shape.kind == Shape::Kind::KeyedMap) {
            // The value under a key that does not fit is not descended into, so the entry yields
            // this one finding.
            if (!keyFits(key, shape.keys)) {
                out.error(child.where(), std::string("the key must be ") + keysWanted(shape.keys));
                continue;
            }
            check(child, *shape.each, out);
            continue;
        }
        // Stays null when no name in shape.fields equals the key; the entry then gets a warning
        // and its contents go unchecked.
        const ShapePtr* field = nullptr;
        for (const auto& [name, fieldShape] : shape.fields) {
            if (name == key) field = &fieldShape;
        }
        if (!field) {
            out.warning(child.where(), "no part of the game reads this key (misspelt?)");
            continue;
        }
        check(child, **field, out);
    }
}

}  // namespace roomlint
