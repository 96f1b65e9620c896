/*
 * Turns the bytes of an XML property list into a PlistValue, or into a status and a reason with
 * its place in the text where known. parse() refuses by size and first bytes, lets pugixml build a
 * tree, checks what stands at the document's top level, and hands the one <plist> element to a
 * Converter. That walks the tree recursively and stops at its first error, which parse() then
 * turns into a line and column. The parser is lenient in places, so the strictness lies in the
 * checks made here.
 */
#include "plist/PlistReader.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <pugixml.hpp>
#include <string>

#include "base/RealText.h"
#include "plist/Base64.h"
#include "plist/XmlText.h"

namespace tk {

namespace {

// No comments, processing instructions or declarations in the tree; whitespace-only text is kept
// only where it is the whole content of an element (so <string> </string> stays one space); text
// outside the root element is kept (parse_fragment) so that it can be refused.
constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol |
                                   pugi::parse_doctype | pugi::parse_ws_pcdata_single | pugi::parse_fragment;

// The four characters XML counts as white space; unlike isspace() the answer does not depend on
// the locale.
bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Empty text counts as blank, so nodes without a value pass the "text outside" checks.
bool isBlank(const char* text) {
    for (; *text; ++text) {
        if (!isXmlSpace(*text)) return false;
    }
    return true;
}

// Returns a view into the caller's text, which must stay alive and unchanged while the view is
// used.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isXmlSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isXmlSpace(text.back())) text.remove_suffix(1);
    return text;
}

// A short quotable excerpt of some text, for a reason line.
std::string excerpt(std::string_view text) {
    // Longer text is cut at 40 bytes and marked with "...". Control characters become spaces, so a
    // line break in the file cannot split the log line.
    constexpr size_t kMax = 40;
    std::string out(text.substr(0, kMax));
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    }
    if (text.size() > kMax) out += "...";
    return out;
}

// Kept apart so that each failure gets its own message: 18446744073709551616 is beyond 64 bits,
// while 9223372036854775808 fits in 64 bits but not in signed ones.
enum class IntegerParse { Ok, NotANumber, Beyond64Bits, BeyondSigned64Bits };

// Takes the sign and the base off by hand and reads the rest as an unsigned magnitude, so that the
// full range down to INT64_MIN can be told from an overflow. `out` is written only when the result
// is Ok.
IntegerParse parseInteger(std::string_view text, int64_t& out) {
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // Asks for more than two characters, so a bare "0x" stays decimal and fails at its 'x'. The
    // sign is already gone, so "-0x10" gives -16.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // Catches blank text and a lone sign.
    if (text.empty()) return IntegerParse::NotANumber;
    // from_chars takes no minus for an unsigned type, so a second sign, as in "--5", is refused as
    // no number.
    uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    // Comes before the overflow test, so a number that is too long and also has junk behind it, or
    // one like "12abc", counts as not a number.
    if (end != text.data() + text.size()) {
        // from_chars stops at the first non-digit; an overflow also stops there, so look at the rest.
        for (const char* p = end; p != text.data() + text.size(); ++p) {
            const bool digit = (*p >= '0' && *p <= '9') ||
                               (base == 16 && ((*p >= 'a' && *p <= 'f') || (*p >= 'A' && *p <= 'F')));
            if (!digit) return IntegerParse::NotANumber;
        }
    }
    if (error == std::errc::result_out_of_range) return IntegerParse::Beyond64Bits;
    if (error != std::errc()) return IntegerParse::NotANumber;
    if (negative) {
        // The negative side reaches one further than the positive: a magnitude of
        // 9223372036854775808 is allowed here and refused below.
        if (magnitude > static_cast<uint64_t>(INT64_MAX) + 1u) return IntegerParse::BeyondSigned64Bits;
        // INT64_MIN is named outright, since its magnitude does not fit in an int64_t and could
        // not be negated from one.
        out =
            magnitude == static_cast<uint64_t>(INT64_MAX) + 1u ? INT64_MIN : -static_cast<int64_t>(magnitude);
    } else {
        if (magnitude > static_cast<uint64_t>(INT64_MAX)) return IntegerParse::BeyondSigned64Bits;
        out = static_cast<int64_t>(magnitude);
    }
    return IntegerParse::Ok;
}

bool parseReal(std::string_view text, double& out) {
    text = trimmed(text);
    // Apple writes "+infinity"; parseRealText takes no leading '+'.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // With the plus removed, "+-1" would otherwise be read as -1.
        if (!text.empty() && text.front() == '-') return false;
    }
    return parseRealText(text, out);
}

// Walks the pugixml tree and fills PlistValues. A false result from any method means fail() has
// recorded the message and place; callers pass it straight up, so the first error is the one kept.
// The output may then be half filled and must be dropped. One object serves one document.
class Converter {
public:
    bool convertRoot(const pugi::xml_node& plist, PlistValue& out, PlistReadStatus& status);
    const std::string& error() const { return error_; }
    // The byte offset of the element the error is about (-1 when pugixml cannot tell).
    ptrdiff_t errorOffset() const { return errorOffset_; }

private:
    // `depth` counts the containers around the node; `out` is filled in place.
    bool convert(const pugi::xml_node& node, PlistValue& out, int depth);
    bool convertDict(const pugi::xml_node& node, PlistValue& out, int depth);
    bool convertArray(const pugi::xml_node& node, PlistValue& out, int depth);
    bool leafText(const pugi::xml_node& node, std::string& out);
    bool emptyElement(const pugi::xml_node& node);
    bool isText(const pugi::xml_node& node, std::string_view text);
    bool fail(const pugi::xml_node& node, const std::string& message);

    std::string error_;
    ptrdiff_t errorOffset_ = -1;
    // Scratch text for leaves, reused to save allocations. It holds only the leaf at hand, so
    // views into it must be used up before the next leafText() call on it.
    std::string text_;
};

// Returns false so that callers can write "return fail(...)".
bool Converter::fail(const pugi::xml_node& node, const std::string& message) {
    error_ = message;
    errorOffset_ = node.offset_debug();
    return false;
}

// The character data of an element that must hold no elements.
bool Converter::leafText(const pugi::xml_node& node, std::string& out) {
    // An element without children, such as <string/>, is valid and yields empty text.
    const pugi::xml_node first = node.first_child();
    if (!first) {
        out.clear();
        return true;
    }
    // The usual case, one plain text node, is copied without walking the children.
    if (!first.next_sibling() && first.type() == pugi::node_pcdata) {
        out.assign(first.value());
        return true;
    }
    out.clear();
    // CDATA splits the text into several nodes, which are joined again: a<![CDATA[b]]>c gives
    // "abc".
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_pcdata && child.type() != pugi::node_cdata) {
            return fail(child, std::string("<") + node.name() + "> holds an element <" + child.name() + ">");
        }
        out += child.value();
    }
    return true;
}

// XML text is UTF-8 without control characters; a conforming reader refuses anything else, and
// the writer could not write it back.
bool Converter::isText(const pugi::xml_node& node, std::string_view text) {
    // Gives the position of the first bad byte, or npos when the text is fine. The position in the
    // message counts from the start of the text passed in, not of the file.
    const size_t bad = firstNonXmlText(text);
    if (bad == std::string_view::npos) return true;
    const bool control = static_cast<unsigned char>(text[bad]) < 0x20;
    return fail(node, std::string("<") + node.name() + "> holds " +
                          (control ? "a control character" : "bytes that are not UTF-8") + " at its byte " +
                          std::to_string(bad));
}

// White space is let through, so <true> </true> is accepted and <true>x</true> is not.
bool Converter::emptyElement(const pugi::xml_node& node) {
    if (!leafText(node, text_)) return false;
    if (!trimmed(text_).empty()) return fail(node, std::string("<") + node.name() + "/> must be empty");
    return true;
}

bool Converter::convertRoot(const pugi::xml_node& plist, PlistValue& out, PlistReadStatus& status) {
    // Set first so that the early returns below carry it; only a known scalar at the top and
    // success change it.
    status = PlistReadStatus::Malformed;
    pugi::xml_node value;
    for (const pugi::xml_node& child : plist.children()) {
        if (child.type() == pugi::node_element) {
            // The loop runs on after the first value so that a second one is found and refused,
            // not silently ignored.
            if (value) return fail(child, "<plist> holds more than one value");
            value = child;
        } else if (!isBlank(child.value())) {
            return fail(child, "text outside a value in <plist>");
        }
    }
    if (!value) return fail(plist, "<plist> holds no value");
    const char* name = value.name();
    // Tells a valid value of the wrong type from an unknown tag: <string> at the top gives
    // WrongTopLevel, <foo> gives Malformed.
    if (std::strcmp(name, "dict") != 0 && std::strcmp(name, "array") != 0) {
        static const char* const kScalars[] = {"string", "integer", "real", "true", "false", "date", "data"};
        for (const char* scalar : kScalars) {
            if (std::strcmp(name, scalar) == 0) {
                status = PlistReadStatus::WrongTopLevel;
                return fail(value,
                            std::string("the top level is <") + name + ">, not a dictionary or an array");
            }
        }
        return fail(value, std::string("unknown element <") + name + ">");
    }
    if (!convert(value, out, 0)) return false;
    status = PlistReadStatus::Ok;
    return true;
}

bool Converter::convert(const pugi::xml_node& node, PlistValue& out, int depth) {
    const char* name = node.name();
    // The first letter narrows the choice to a few comparisons. A name that matches none of them
    // leaves the switch and is refused as unknown at the end; an empty name goes to the default
    // case.
    switch (name[0]) {
        case 'd':
            // The container counts itself, so the outermost dictionary has depth 1.
            if (std::strcmp(name, "dict") == 0) return convertDict(node, out, depth + 1);
            if (std::strcmp(name, "data") == 0) {
                if (!leafText(node, text_)) return false;
                std::string bytes;
                // The decoder skips white space, so line-wrapped data needs no trimming. The
                // result is not checked with isText(), since decoded bytes may have any value.
                if (!base64Decode(text_, bytes)) return fail(node, "<data> is not valid base64");
                out = PlistValue(std::move(bytes));
                return true;
            }
            if (std::strcmp(name, "date") == 0) {
                if (!leafText(node, text_)) return false;
                // Only the surrounding white space goes; the date is kept as text and its format
                // is not examined. The view points into `text_` and is copied before that is used
                // again.
                const std::string_view date = trimmed(text_);
                if (date.empty()) return fail(node, "empty <date>");
                if (!isText(node, date)) return false;
                out = PlistValue(std::string(date));
                return true;
            }
            break;
        case 'a':
            if (std::strcmp(name, "array") == 0) return convertArray(node, out, depth + 1);
            break;
        case 's':
            if (std::strcmp(name, "string") == 0) {
                // A local, not `text_`, so that it can be moved into the value. Nothing is
                // trimmed: spaces belong to the string.
                std::string text;
                if (!leafText(node, text) || !isText(node, text)) return false;
                out = PlistValue(std::move(text));
                return true;
            }
            break;
        case 'i':
            if (std::strcmp(name, "integer") == 0) {
                if (!leafText(node, text_)) return false;
                int64_t value = 0;
                // Each case returns, so control does not reach the break below for a known result.
                switch (parseInteger(text_, value)) {
                    case IntegerParse::Ok:
                        out = PlistValue(value);
                        return true;
                    case IntegerParse::NotANumber:
                        return fail(node, "<integer> \"" + excerpt(text_) + "\" is not a number");
                    case IntegerParse::Beyond64Bits:
                        return fail(node, "<integer> " + excerpt(trimmed(text_)) + " is beyond 64 bits");
                    case IntegerParse::BeyondSigned64Bits:
                        return fail(node, "<integer> " + excerpt(trimmed(text_)) +
                                              " is beyond the signed 64-bit range");
                }
            }
            break;
        case 'r':
            if (std::strcmp(name, "real") == 0) {
                if (!leafText(node, text_)) return false;
                double value = 0.0;
                if (!parseReal(text_, value)) {
                    return fail(node, "<real> \"" + excerpt(text_) + "\" is not a number in range");
                }
                out = PlistValue(value);
                return true;
            }
            break;
        case 't':
            if (std::strcmp(name, "true") == 0) {
                if (!emptyElement(node)) return false;
                out = PlistValue(true);
                return true;
            }
            break;
        case 'f':
            if (std::strcmp(name, "false") == 0) {
                if (!emptyElement(node)) return false;
                out = PlistValue(false);
                return true;
            }
            break;
        case 'k':
            // Reached by a <key> inside an array; convertDict() takes its own keys itself and
            // never passes them here.
            if (std::strcmp(name, "key") == 0) return fail(node, "<key> outside a dictionary");
            break;
        default:
            break;
    }
    return fail(node, std::string("unknown element <") + name + ">");
}

bool Converter::convertDict(const pugi::xml_node& node, PlistValue& out, int depth) {
    // Bounds the recursion, and with it the stack, however deeply the input nests.
    if (depth > PlistReader::kMaxDepth) {
        return fail(node, "nesting deeper than " + std::to_string(PlistReader::kMaxDepth) + " levels");
    }
    // Children are written straight into the map inside `out`, so nothing is copied on the way
    // back up.
    PlistMap& map = out.asMap();
    std::string key;
    // Keys and values must alternate: false means a <key> is due, true means its value is.
    // `keyNode` remembers where the key stood, for errors found only later.
    bool haveKey = false;
    pugi::xml_node keyNode;
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element) {
            // Only plain white space may stand between entries; a CDATA section is refused even
            // when it is blank.
            if (child.type() == pugi::node_pcdata && isBlank(child.value())) continue;
            return fail(child, "text outside a value in <dict>");
        }
        if (!haveKey) {
            if (std::strcmp(child.name(), "key") != 0) {
                return fail(child, std::string("<") + child.name() + "> without a <key> in <dict>");
            }
            if (!leafText(child, key) || !isText(child, key)) return false;
            haveKey = true;
            keyNode = child;
            continue;
        }
        // For <key>a</key><key>b</key> the error points at "a", the key that lacks a value, not at
        // "b".
        if (std::strcmp(child.name(), "key") == 0) {
            return fail(keyNode, "key \"" + excerpt(key) + "\" has no value");
        }
        // Content written by tools comes with sorted keys, so the end is nearly always the right hint.
        auto slot = map.insert_or_assign(map.end(), std::move(key), PlistValue());
        // The slot was set to null even for a repeated key, so the last value wins and nothing of
        // the earlier one is merged in. `key` has been moved from, and leafText() assigns it anew
        // before its next use.
        if (!convert(child, slot->second, depth)) return false;
        haveKey = false;
    }
    // The dictionary ended while a value was still due.
    if (haveKey) return fail(keyNode, "key \"" + excerpt(key) + "\" has no value");
    return true;
}

bool Converter::convertArray(const pugi::xml_node& node, PlistValue& out, int depth) {
    if (depth > PlistReader::kMaxDepth) {
        return fail(node, "nesting deeper than " + std::to_string(PlistReader::kMaxDepth) + " levels");
    }
    PlistArray& array = out.asArray();
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element) {
            if (child.type() == pugi::node_pcdata && isBlank(child.value())) continue;
            return fail(child, "text outside a value in <array>");
        }
        // Added first and converted in place. The reference from back() holds during the call,
        // because deeper levels append only to arrays of their own.
        array.emplace_back();
        if (!convert(child, array.back(), depth)) return false;
    }
    return true;
}

// True when the DOCTYPE text (what lies between "<!DOCTYPE" and its closing '>') has an internal
// subset, the only place where entities can be declared.
bool hasInternalSubset(const char* doctype) {
    // Holds the quote character that is open, or 0. A '[' inside a quoted identifier is skipped,
    // so plist PUBLIC "a[b" has no subset, while plist [ has one. The other kind of quote does not
    // close a string.
    char quote = 0;
    for (const char* p = doctype; *p; ++p) {
        if (quote) {
            if (*p == quote) quote = 0;
        } else if (*p == '"' || *p == '\'') {
            quote = *p;
        } else if (*p == '[') {
            return true;
        }
    }
    return false;
}

}  // namespace

namespace {

// A failure at a byte of the text, said with its line and column ("line 12, column 9: ...").
PlistReadResult failureAt(std::string_view bytes, ptrdiff_t offset, PlistReadStatus status, const std::string& what) {
    // Without a known offset the message goes out as it is and `position` keeps its default.
    if (offset < 0) return PlistReadResult::failure(status, what);
    const TextPosition at = TextPosition::at(bytes, static_cast<size_t>(offset));
    PlistReadResult result = PlistReadResult::failure(
        status, "line " + std::to_string(at.line) + ", column " + std::to_string(at.column) + ": " + what);
    result.position = at;
    return result;
}

}  // namespace

PlistReadResult PlistReader::parse(std::string_view bytes) {
    // Refused before pugixml sees it, since the tree takes memory in proportion to the text.
    if (bytes.size() > kMaxBytes) {
        return PlistReadResult::failure(
            PlistReadStatus::TooLarge,
            std::to_string(bytes.size()) + " bytes, over the cap of " + std::to_string(kMaxBytes));
    }
    if (bytes.empty()) return PlistReadResult::failure(PlistReadStatus::Malformed, "empty file");
    // Caught by its first bytes for a clearer reason than the XML error it would otherwise give.
    if (bytes.substr(0, 6) == "bplist") {
        return PlistReadResult::failure(PlistReadStatus::Malformed,
                                        "a binary property list (only XML property lists are read)");
    }

    pugi::xml_document document;
    // load_buffer works on its own copy, so `bytes` stays unchanged and can still be used to work
    // out lines and columns.
    const pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), bytes.size(), kParseOptions);
    if (!parsed) return failureAt(bytes, parsed.offset, PlistReadStatus::Malformed,
                                  std::string("XML error: ") + parsed.description());

    pugi::xml_node plist;
    // Since parse_fragment makes pugixml accept several roots, loose text or no root at all, this
    // loop enforces what it lets pass: at most one DOCTYPE position, before the root, and a single
    // <plist>.
    for (const pugi::xml_node& node : document.children()) {
        switch (node.type()) {
            case pugi::node_doctype:
                if (plist) {
                    return PlistReadResult::failure(PlistReadStatus::Malformed,
                                                    "a DOCTYPE after the root element");
                }
                // pugixml leaves references to declared entities unexpanded, so a file that relied
                // on them would be read with wrong text. The search for "<!ENTITY" only picks the
                // wording; both cases are refused.
                if (hasInternalSubset(node.value())) {
                    return PlistReadResult::failure(
                        PlistReadStatus::Malformed,
                        std::strstr(node.value(), "<!ENTITY")
                            ? "a DOCTYPE with entity declarations"
                            : "a DOCTYPE with an internal subset (where entities are declared)");
                }
                break;
            case pugi::node_element:
                if (plist) {
                    return PlistReadResult::failure(PlistReadStatus::Malformed, "more than one root element");
                }
                if (std::strcmp(node.name(), "plist") != 0) {
                    return PlistReadResult::failure(
                        PlistReadStatus::Malformed,
                        std::string("the root element is <") + node.name() + ">, not <plist>");
                }
                plist = node;
                break;
            // Text and CDATA at the top level come here; blank ones do no harm and are passed
            // over.
            default:
                if (!isBlank(node.value())) {
                    return PlistReadResult::failure(PlistReadStatus::Malformed,
                                                    "text outside the root element");
                }
                break;
        }
    }
    // A file of nothing but white space or comments gets this far, because parse_fragment does not
    // make a missing root an error.
    if (!plist) return PlistReadResult::failure(PlistReadStatus::Malformed, "no <plist> element");

    PlistReadResult result;
    Converter converter;
    // Fills `result` directly. On failure a new result is returned in its place, so a half-filled
    // value never reaches the caller.
    if (!converter.convertRoot(plist, result.value, result.status)) {
        // An element's offset is that of its name; editors are shown its '<'.
        const ptrdiff_t at = converter.errorOffset();
        // In <plist><foo/> the name "foo" starts at byte 8, so 7 is reported, the '<'. The values
        // 0 and -1 pass unchanged, and -1 still means unknown to failureAt().
        return failureAt(bytes, at > 0 ? at - 1 : at, result.status, converter.error());
    }
    return result;
}

}  // namespace tk
