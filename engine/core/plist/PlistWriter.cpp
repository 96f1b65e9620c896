/*
 * Turns a dictionary or array into XML property-list text, appended piece by piece to the caller's
 * string. The public overloads pick the Serializer method for the root type, and serializeRoot
 * puts the fixed header and footer around its output. From there value and the container methods
 * call each other recursively, passing the number of enclosing containers, which drives both the
 * indentation and the nesting limit. A failure returns false up through the levels, its message
 * waiting in error_ until serializeRoot copies it out.
 */
#include "plist/PlistWriter.h"

#include <charconv>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "base/RealText.h"
#include "plist/Base64.h"
#include "plist/PlistReader.h"
#include "plist/XmlText.h"

namespace tk {

namespace {

constexpr std::string_view kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";
constexpr std::string_view kFooter = "</plist>\n";

// Copies runs of ordinary characters in one go; plain marks where the current run starts. For
// "a&b" the loop acts at index 1, appends "a" and the entity, and sets plain to 2, which leaves
// "b" to the append after the loop.
void appendEscaped(std::string& out, std::string_view s) {
    size_t plain = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const char* entity = nullptr;
        switch (s[i]) {
            case '&':
                entity = "&amp;";
                break;
            case '<':
                entity = "&lt;";
                break;
            case '>':
                entity = "&gt;";
                break;
            // A literal CR would come back as LF (XML line-end rule); the reference keeps it.
            case '\r':
                entity = "&#13;";
                break;
            default:
                continue;
        }
        out.append(s, plain, i - plain);
        out += entity;
        plain = i + 1;
    }
    out.append(s, plain, std::string_view::npos);
}

template <typename Number>
void appendNumber(std::string& out, Number value) {
    // A float is handed on as a float. Widening it first would bring in the digits of the double,
    // and 0.119f could not come out as "0.119".
    if constexpr (std::is_floating_point_v<Number>) {
        out += shortestRealText(value);
    } else {
        // The longest 64-bit integer text is 20 characters with its sign, so to_chars cannot run
        // out of room and its error code is not tested.
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        out.append(buffer, result.ptr);
    }
}

class Serializer {
public:
    explicit Serializer(std::string& out) : out_(out) {}
    bool value(const PlistValue& v, int depth);
    bool array(const PlistArray& array, int depth);
    bool map(const PlistMap& map, int depth);
    bool intKeyMap(const IntPlistMap& map, int depth);
    const std::string& error() const { return error_; }

private:
    void indent(int depth) { out_.append(static_cast<size_t>(depth), '\t'); }
    bool key(std::string_view k, int depth);
    bool fail(std::string message) {
        error_ = std::move(message);
        return false;
    }
    bool enter(int depth) {
        // depth counts the containers already open: the root enters at 0 and the 256th level at
        // 255, while a 257th is refused. This also bounds the recursion.
        if (depth >= PlistReader::kMaxDepth) {
            return fail("nesting deeper than " + std::to_string(PlistReader::kMaxDepth) + " levels");
        }
        return true;
    }

    std::string& out_;
    std::string error_;
};

bool Serializer::key(std::string_view k, int depth) {
    // A key has no base64 form to fall back on as a string value has, so bad bytes end the
    // serialisation.
    if (!isXmlText(k)) return fail("a key that is not valid XML text");
    indent(depth);
    out_ += "<key>";
    appendEscaped(out_, k);
    out_ += "</key>\n";
    return true;
}

// `depth` is the number of containers around the value; the value is written on its own line.
bool Serializer::value(const PlistValue& v, int depth) {
    switch (v.getType()) {
        case PlistValue::Type::Null:
            // Both dictionary methods skip nulls before calling here, so only an array item can
            // arrive as null. Dropping it would shift the positions of the items after it.
            return fail("a null value in an array");
        case PlistValue::Type::Bool:
            indent(depth);
            out_ += v.asBool() ? "<true/>\n" : "<false/>\n";
            return true;
        case PlistValue::Type::Integer:
            indent(depth);
            out_ += "<integer>";
            appendNumber(out_, v.asInt64());
            out_ += "</integer>\n";
            return true;
        case PlistValue::Type::Float:
            indent(depth);
            out_ += "<real>";
            appendNumber(out_, v.asFloat());
            out_ += "</real>\n";
            return true;
        case PlistValue::Type::Double:
            indent(depth);
            out_ += "<real>";
            appendNumber(out_, v.asDouble());
            out_ += "</real>\n";
            return true;
        case PlistValue::Type::String: {
            const std::string s = v.asString();
            indent(depth);
            // Tab, LF and CR pass this test, so multi-line text stays a string element. A byte
            // such as 0x01 fails it and sends the whole string out as base64.
            if (isXmlText(s)) {
                out_ += "<string>";
                appendEscaped(out_, s);
                out_ += "</string>\n";
            } else {
                out_ += "<data>";
                out_ += base64Encode(s);
                out_ += "</data>\n";
            }
            return true;
        }
        case PlistValue::Type::Array:
            return array(v.asArray(), depth);
        case PlistValue::Type::Map:
            return map(v.asMap(), depth);
        case PlistValue::Type::IntKeyMap:
            return intKeyMap(v.asIntKeyMap(), depth);
    }
    return fail("a value of unknown type");
}

bool Serializer::array(const PlistArray& array, int depth) {
    if (!enter(depth)) return false;
    indent(depth);
    if (array.empty()) {
        out_ += "<array/>\n";
        return true;
    }
    out_ += "<array>\n";
    for (const PlistValue& item : array) {
        if (!value(item, depth + 1)) return false;
    }
    indent(depth);
    out_ += "</array>\n";
    return true;
}

// Lets a dictionary whose values are all null be written in the same short form as an empty one.
template <typename Map>
bool hasNonNullValue(const Map& map) {
    for (const auto& entry : map) {
        if (!entry.second.isNull()) return true;
    }
    return false;
}

bool Serializer::map(const PlistMap& map, int depth) {
    if (!enter(depth)) return false;
    indent(depth);
    if (!hasNonNullValue(map)) {
        out_ += "<dict/>\n";
        return true;
    }
    out_ += "<dict>\n";
    for (const auto& [k, item] : map) {
        // Must come before the key is written, since value fails on a null and would abort the
        // whole document.
        if (item.isNull()) continue;
        if (!key(k, depth + 1) || !value(item, depth + 1)) return false;
    }
    indent(depth);
    out_ += "</dict>\n";
    return true;
}

// Follows map, but int keys are just digits and a minus sign, so they need no escaping or text
// check. They come out in numeric order, 2 before 10, where string keys put "10" before "2".
bool Serializer::intKeyMap(const IntPlistMap& map, int depth) {
    if (!enter(depth)) return false;
    indent(depth);
    if (!hasNonNullValue(map)) {
        out_ += "<dict/>\n";
        return true;
    }
    out_ += "<dict>\n";
    for (const auto& [k, item] : map) {
        if (item.isNull()) continue;
        indent(depth + 1);
        out_ += "<key>";
        appendNumber(out_, k);
        out_ += "</key>\n";
        if (!value(item, depth + 1)) return false;
    }
    indent(depth);
    out_ += "</dict>\n";
    return true;
}

// The write pointer selects the container method, and Root ties it to the matching root type. On
// failure the header and partial body stay in xml, because output is not rolled back.
template <typename Root>
bool serializeRoot(const Root& root, bool (Serializer::*write)(const Root&, int), std::string& xml,
                   std::string& reason) {
    xml.clear();
    xml += kHeader;
    Serializer serializer(xml);
    if (!(serializer.*write)(root, 0)) {
        reason = serializer.error();
        return false;
    }
    xml += kFooter;
    return true;
}

}  // namespace

bool PlistWriter::serialize(const PlistMap& root, std::string& xml, std::string& reason) {
    return serializeRoot(root, &Serializer::map, xml, reason);
}

bool PlistWriter::serialize(const PlistArray& root, std::string& xml, std::string& reason) {
    return serializeRoot(root, &Serializer::array, xml, reason);
}

bool PlistWriter::serialize(const PlistValue& root, std::string& xml, std::string& reason) {
    switch (root.getType()) {
        case PlistValue::Type::Map:
            return serialize(root.asMap(), xml, reason);
        case PlistValue::Type::Array:
            return serialize(root.asArray(), xml, reason);
        case PlistValue::Type::IntKeyMap:
            return serializeRoot(root.asIntKeyMap(), &Serializer::intKeyMap, xml, reason);
        default:
            // This path leaves xml untouched. A string root gives "the top level is string, not a
            // dictionary or an array".
            reason = std::string("the top level is ") + plistTypeName(root.getType()) +
                     ", not a dictionary or an array";
            return false;
    }
}

}  // namespace tk
