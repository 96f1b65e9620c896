/*
 * Turns the lint's tree of shapes into JSON Schema text by walking it recursively and appending to
 * one string. A shape becomes one JSON object, and containers call the walk again for what they
 * hold. The public methods put a header on that text and save one schema per content file.
 */
#include "ContentJsonSchema.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "ContentSchema.h"
#include "Room.h"
#include "Utils/JsonString.h"

namespace roompack {

namespace {

using roomlint::Shape;

std::string indent(int depth) {
    return std::string(static_cast<size_t>(depth) * 2, ' ');
}

// Id refuses "0" and leading zeros ("12" passes, "07" does not), Flag also takes "0", and Number
// takes a minus sign and leading zeros.
const char* keyPattern(Shape::Keys keys) {
    switch (keys) {
        case Shape::Keys::Id:
            return "^[1-9][0-9]*$";
        case Shape::Keys::Flag:
            return "^(0|[1-9][0-9]*)$";
        case Shape::Keys::Number:
            return "^-?[0-9]+$";
        case Shape::Keys::Any:
            break;
    }
    // Null means that any key will do; write() then leaves out "propertyNames".
    return nullptr;
}

// Starts at the caller's position on the current line and ends at the closing brace without a
// newline, so the caller adds the comma or line break. `depth` is the level of that closing brace.
void write(const Shape& shape, int depth, std::string& out) {
    const std::string in = indent(depth + 1);
    switch (shape.kind) {
        case Shape::Kind::Int:
            out += "{ \"type\": \"integer\" }";
            return;
        case Shape::Kind::Float:
            out += "{ \"type\": \"number\" }";
            return;
        case Shape::Kind::Bool:
            out += "{ \"type\": \"boolean\" }";
            return;
        case Shape::Kind::String:
            out += "{ \"type\": \"string\" }";
            return;
        case Shape::Kind::Array:
            out += "{\n" + in + "\"type\": \"array\",\n" + in + "\"items\": ";
            write(*shape.each, depth + 1, out);
            out += "\n" + indent(depth) + "}";
            return;
        case Shape::Kind::Map:
            out += "{\n" + in + "\"type\": \"object\",\n" + in + "\"properties\": {";
            for (size_t i = 0; i < shape.fields.size(); ++i) {
                // Two levels deeper, since the fields sit inside "properties", which is itself
                // inside this object.
                out += (i ? ",\n" : "\n") + indent(depth + 2) + JsonString::quote(shape.fields[i].first) + ": ";
                write(*shape.fields[i].second, depth + 2, out);
            }
            // Without this a schema accepts unknown keys, and a misspelt one would go unnoticed.
            out += "\n" + in + "},\n" + in + "\"additionalProperties\": false\n" + indent(depth) + "}";
            return;
        case Shape::Kind::KeyedMap:
            out += "{\n" + in + "\"type\": \"object\",\n";
            if (const char* pattern = keyPattern(shape.keys))
                out += in + "\"propertyNames\": { \"pattern\": " + JsonString::quote(pattern) + " },\n";
            out += in + "\"additionalProperties\": ";
            write(*shape.each, depth + 1, out);
            out += "\n" + indent(depth) + "}";
            return;
    }
}

}  // namespace

std::vector<std::string> ContentJsonSchema::files() {
    std::vector<std::string> names;
    for (const char* name : roomkit::Room::kContentFiles) names.emplace_back(name);
    return names;
}

std::string ContentJsonSchema::of(const std::string& file) {
    const roomlint::ShapePtr shape = roomlint::ContentSchema::file(file);
    if (!shape) return "";
    std::string body;
    // Whatever the kind, the text begins with "{", which the substr(1) below relies on.
    write(*shape, 0, body);
    // The shape's own opening brace gives way to the schema's header.
    return "{\n  \"$schema\": \"https://json-schema.org/draft/2020-12/schema\",\n  \"title\": " +
           JsonString::quote(file + ", a content file of a Tamarku room (docs/authoring.md)") + "," +
           body.substr(1) + "\n";
}

bool ContentJsonSchema::writeAll(const std::string& folder, std::string& error) {
    std::error_code failure;
    // A failure here is not reported by itself: the file below then cannot be opened, and the
    // error names its path.
    std::filesystem::create_directories(folder, failure);
    for (const std::string& file : files()) {
        const std::filesystem::path path = std::filesystem::path(folder) / (file + ".schema.json");
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << of(file);
        if (!out) {
            error = "cannot write " + path.string();
            return false;
        }
    }
    return true;
}

}  // namespace roompack
