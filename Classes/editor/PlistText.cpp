/*
 * Converts property-list values to one line of text for display and reads typed text back into
 * values. Reading is a small recursive descent: parseOne() looks at the first character and hands
 * over to the string, array or word reader, and arrays call parseOne() again for their elements.
 * The readers share one string view and take what they have read off its front, so whatever is
 * left after the outermost value is an error. Display covers maps, which the reader does not
 * accept.
 */
#include "editor/PlistText.h"

#include <cctype>
#include <charconv>

#include "base/RealText.h"

namespace PlistText {

namespace {

std::string full(const tk::PlistValue& value) {
    using Type = tk::PlistValue::Type;
    switch (value.getType()) {
        case Type::Null:
            return "-";
        case Type::Bool:
            return value.asBool() ? "true" : "false";
        case Type::Integer:
        case Type::Float:
        case Type::Double:
            return value.asString();
        case Type::String:
            return "\"" + value.asString() + "\"";
        case Type::Array: {
            std::string text = "[";
            // The size test puts a comma before each element but the first: until something is
            // added, the text is just the opening bracket.
            for (const tk::PlistValue& element : value.asArray())
                text += (text.size() > 1 ? ", " : "") + full(element);
            return text + "]";
        }
        case Type::Map: {
            const tk::PlistMap& map = value.asMap();
            const auto english = map.find("en");
            // A map with "ja" and a string under "en" is shown as a message; if either is missing
            // it is printed like other maps.
            if (english != map.end() && map.count("ja") && english->second.getType() == Type::String)
                return "\"" + english->second.asString() + "\" (4 languages)";
            std::string text = "{";
            for (const auto& [key, element] : map)
                text += (text.size() > 1 ? ", " : "") + key + ": " + full(element);
            return text + "}";
        }
        case Type::IntKeyMap: {
            std::string text = "{";
            for (const auto& [key, element] : value.asIntKeyMap())
                text += (text.size() > 1 ? ", " : "") + std::to_string(key) + ": " + full(element);
            return text + "}";
        }
    }
    return "";
}

void skipSpaces(std::string_view& text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
}

// Declared early because parseArray() and parseOne() call each other.
bool parseOne(std::string_view& text, tk::PlistValue& value, std::string& why);

bool parseString(std::string_view& text, tk::PlistValue& value, std::string& why) {
    std::string out;
    // Starts at 1 because parseOne() has already seen the opening quote.
    for (size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        // Tested before the closing quote, so an escaped quote does not end the string. A
        // backslash before any other character stays as typed: \n gives a backslash and an n, not
        // a line break.
        if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
            out += text[++i];
        } else if (c == '"') {
            text.remove_prefix(i + 1);
            value = tk::PlistValue(std::move(out));
            return true;
        } else {
            out += c;
        }
    }
    why = "unterminated string";
    return false;
}

bool parseArray(std::string_view& text, tk::PlistValue& value, std::string& why) {
    text.remove_prefix(1);
    tk::PlistArray elements;
    skipSpaces(text);
    // The empty array is handled apart, since the loop below expects a value before each comma or
    // bracket.
    if (!text.empty() && text.front() == ']') {
        text.remove_prefix(1);
        value = tk::PlistValue(std::move(elements));
        return true;
    }
    while (true) {
        tk::PlistValue element;
        if (!parseOne(text, element, why)) return false;
        // "-" parses to null, which means no value, so it makes sense for a whole entry but not
        // for an element.
        if (element.isNull()) {
            why = "an array cannot hold \"-\"";
            return false;
        }
        elements.push_back(std::move(element));
        skipSpaces(text);
        if (text.empty()) {
            why = "missing ]";
            return false;
        }
        const char c = text.front();
        text.remove_prefix(1);
        if (c == ']') break;
        if (c != ',') {
            why = "expected , or ] in the array";
            return false;
        }
    }
    value = tk::PlistValue(std::move(elements));
    return true;
}

// A word ends at a comma, a closing bracket or a space, so in [1, 2] the 1 is read without its
// comma. At the top level the same rule makes "1,2" fail in parse(), with ",2" left over.
bool parseWord(std::string_view& text, tk::PlistValue& value, std::string& why) {
    size_t end = 0;
    while (end < text.size() && text[end] != ',' && text[end] != ']' &&
           !std::isspace(static_cast<unsigned char>(text[end])))
        ++end;
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(end);
    if (word == "true" || word == "false") {
        value = tk::PlistValue(word == "true");
        return true;
    }
    // Just the lone dash means no value; "-5" goes on to the number readers.
    if (word == "-") {
        value = tk::PlistValue();
        return true;
    }
    int64_t integer = 0;
    auto [intEnd, intError] = std::from_chars(word.data(), word.data() + word.size(), integer);
    // The whole word has to be used up: for "12.5" the integer reader stops at the point, and the
    // word goes on to the real reader. So does a number too large for 64 bits.
    if (intError == std::errc() && intEnd == word.data() + word.size() && !word.empty()) {
        // Values that fit 32 bits are stored as int and larger ones as 64-bit: 12 becomes an int,
        // 3000000000 does not.
        value = integer >= INT32_MIN && integer <= INT32_MAX ? tk::PlistValue(static_cast<int>(integer))
                                                             : tk::PlistValue(integer);
        return true;
    }
    double real = 0;
    if (tk::parseRealText(word, real)) {
        value = tk::PlistValue(real);
        return true;
    }
    why = word.empty() ? "missing value" : "not a value: " + std::string(word);
    return false;
}

bool parseOne(std::string_view& text, tk::PlistValue& value, std::string& why) {
    skipSpaces(text);
    if (text.empty()) {
        why = "missing value";
        return false;
    }
    if (text.front() == '"') return parseString(text, value, why);
    if (text.front() == '[') return parseArray(text, value, why);
    return parseWord(text, value, why);
}

}  // namespace

// The limit counts bytes, and the "..." comes on top of it.
std::string oneLine(const tk::PlistValue& value, size_t maxChars) {
    std::string text = full(value);
    for (char& c : text) {
        if (c == '\n' || c == '\t') c = ' ';
    }
    if (text.size() <= maxChars) return text;
    size_t cut = maxChars;
    // Back to the start of a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "...";
}

bool parse(std::string_view text, tk::PlistValue& value, std::string& why) {
    if (!parseOne(text, value, why)) return false;
    skipSpaces(text);
    // By now `value` has been filled in, so callers must go by the return value and not by what
    // `value` holds.
    if (!text.empty()) {
        why = "unexpected text after the value: " + std::string(text);
        return false;
    }
    return true;
}

}  // namespace PlistText
