/*
 * Builds the new text of an edited file by replacing just the spans whose values changed. scan()
 * finds where each top-level value and array element lies in the original text, fragment() renders
 * a changed value at the old indentation, and spliced() joins the untouched stretches with the new
 * pieces. The result is parsed and compared with the wanted value, so the scanner and the renderer
 * may give up or miss a case: write() then serializes the whole file. The original text must be
 * the one that `before` was parsed from, since the spans are matched to its keys and positions.
 */
#include "editor/PlistSplice.h"

#include <algorithm>
#include <map>
#include <vector>

#include "plist/PlistReader.h"
#include "plist/PlistWriter.h"

namespace PlistSplice {

namespace {

// Where an element's text lies: from the '<' of its opening tag to just after its closing '>'.
struct Span {
    size_t begin = 0;
    size_t end = 0;
};

// The top-level dictionary's keys with the text of their values and, for arrays, of their elements.
struct Layout {
    struct Entry {
        Span value;
        std::vector<Span> elements;
    };
    std::map<std::string, Entry> entries;
};

// A scan of the tags, enough for the files the game's tools and editors write: declarations,
// comments and a DOCTYPE are skipped; a key with markup in it gives up.
bool scan(std::string_view text, Layout& layout) {
    // An element whose closing tag has not been reached yet, with the position of its opening '<'.
    struct Open {
        std::string name;
        size_t begin;
    };
    std::vector<Open> stack;
    std::string pendingKey;
    bool haveKey = false;
    size_t keyTextBegin = 0;
    size_t at = 0;
    // Called once an element has ended and is off the stack, so the stack holds just its parents.
    // In a plist whose "5" key holds an array, the array closes at depth 2 and each of its
    // dictionaries at depth 3.
    const auto closeElement = [&](const std::string& name, size_t begin, size_t closingTag, size_t end) {
        // Depth counts the open elements around this one: plist 0, the top dictionary 1.
        const size_t depth = stack.size();
        if (depth == 2) {
            if (name == "key") {
                pendingKey = std::string(text.substr(keyTextBegin, closingTag - keyTextBegin));
                haveKey = true;
            } else if (haveKey) {
                // An array's elements close before the array does, so they are filed under
                // pendingKey first; the key is released here, when its value is complete.
                layout.entries[pendingKey].value = Span{begin, end};
                haveKey = false;
            }
        } else if (depth == 3 && haveKey && stack.back().name == "array") {
            layout.entries[pendingKey].elements.push_back(Span{begin, end});
        }
    };
    while (true) {
        const size_t lt = text.find('<', at);
        if (lt == std::string_view::npos) break;
        // Comments are handled before the search for '>', because a comment may itself contain
        // tags or a '>'.
        if (text.compare(lt, 4, "<!--") == 0) {
            const size_t close = text.find("-->", lt);
            if (close == std::string_view::npos) return false;
            at = close + 3;
            continue;
        }
        const size_t gt = text.find('>', lt);
        if (gt == std::string_view::npos) return false;
        at = gt + 1;
        const std::string_view tag = text.substr(lt + 1, gt - lt - 1);
        if (tag.empty() || tag.front() == '?' || tag.front() == '!') continue;
        if (tag.front() == '/') {
            const std::string name(tag.substr(1));
            // A closing tag must match the innermost open element; otherwise the depths, and with
            // them the spans, would be wrong.
            if (stack.empty() || stack.back().name != name) return false;
            const size_t begin = stack.back().begin;
            stack.pop_back();
            closeElement(name, begin, lt, at);
            continue;
        }
        const bool selfClosing = tag.back() == '/';
        const std::string name(tag.substr(0, std::min(tag.find_first_of(" \t\r\n/"), tag.size())));
        // A self-closing element never goes on the stack. Its span is the tag itself, so an empty
        // <array/> can still be replaced as a whole.
        if (selfClosing) {
            closeElement(name, lt, lt, at);
            continue;
        }
        if (name == "key" && stack.size() == 2) keyTextBegin = at;
        // The first '<' after the opening tag has to be that of </key>. The key is kept as raw
        // text, so one written with an entity will not match its parsed name, and spliced() gives
        // up.
        if (name == "key" && text.find('<', at) != text.find("</key>", at)) return false;
        stack.push_back(Open{name, lt});
    }
    // An element still open at the end means the text was cut short or badly nested.
    return stack.empty();
}

// The value's text as the writer writes it, indented as an element whose line starts with `indent`.
bool fragment(const tk::PlistValue& value, const std::string& indent, std::string& out, std::string& why) {
    tk::PlistMap holder;
    holder["k"] = value;
    std::string document;
    if (!tk::PlistWriter::serialize(holder, document, why)) return false;
    const std::string start = "\t<key>k</key>\n";
    const size_t from = document.find(start);
    const size_t to = document.rfind("</dict>\n</plist>");
    if (from == std::string::npos || to == std::string::npos || to < from) {
        why = "unexpected writer output";
        return false;
    }
    const std::string body = document.substr(from + start.size(), to - from - start.size());
    out.clear();
    size_t lineStart = 0;
    bool first = true;
    while (lineStart < body.size()) {
        size_t lineEnd = body.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = body.size();
        std::string_view line(body.data() + lineStart, lineEnd - lineStart);
        // The value sits one level deep in the helper dictionary, so one tab comes off each line
        // before the real indent goes on.
        if (!line.empty() && line.front() == '\t') line.remove_prefix(1);
        // The first line gets no indent, because the text kept in front of the span already holds
        // it. A string with line breaks would have its later lines altered here, which the final
        // comparison in spliced() catches.
        if (!first) out += "\n" + indent;
        out += line;
        first = false;
        lineStart = lineEnd + 1;
    }
    return true;
}

// Gives the spaces and tabs between the start of the line and `begin`, or nothing when other text
// stands there, as in a value on the same line as its key.
std::string indentBefore(std::string_view text, size_t begin) {
    const size_t lineStart = text.rfind('\n', begin == 0 ? 0 : begin - 1);
    const size_t from = lineStart == std::string_view::npos ? 0 : lineStart + 1;
    const std::string_view lead = text.substr(from, begin - from);
    if (lead.find_first_not_of(" \t") != std::string_view::npos) return "";
    return std::string(lead);
}

struct Replacement {
    Span span;
    std::string text;
};

bool spliced(std::string_view original, const tk::PlistMap& before, const tk::PlistMap& after,
             std::string& bytes) {
    // Equal sizes, together with the lookup of every new key in `before` below, prove that both
    // have the same keys.
    if (before.size() != after.size()) return false;
    Layout layout;
    if (!scan(original, layout)) return false;
    std::vector<Replacement> replacements;
    std::string why;
    for (const auto& [key, value] : after) {
        const auto old = before.find(key);
        const auto placed = layout.entries.find(key);
        if (old == before.end() || placed == layout.entries.end()) return false;
        if (old->second == value) continue;
        const Layout::Entry& entry = placed->second;
        // Elements are replaced one by one if the old value, the new value and the scanned text
        // agree on their number. Going from 3 areas to 4 rewrites the whole array; changing area 1
        // of 3 rewrites that area.
        const bool sameShape = old->second.getType() == tk::PlistValue::Type::Array &&
                               value.getType() == tk::PlistValue::Type::Array &&
                               old->second.asArray().size() == value.asArray().size() &&
                               entry.elements.size() == value.asArray().size();
        if (!sameShape) {
            Replacement whole{entry.value, {}};
            if (!fragment(value, indentBefore(original, entry.value.begin), whole.text, why)) return false;
            replacements.push_back(std::move(whole));
            continue;
        }
        for (size_t i = 0; i < entry.elements.size(); ++i) {
            if (old->second.asArray()[i] == value.asArray()[i]) continue;
            Replacement one{entry.elements[i], {}};
            if (!fragment(value.asArray()[i], indentBefore(original, entry.elements[i].begin), one.text, why))
                return false;
            replacements.push_back(std::move(one));
        }
    }
    // Replacements were collected in the map's order, which need not be the file's. The copying
    // below moves forward through the original and needs ascending spans.
    std::sort(replacements.begin(), replacements.end(),
              [](const Replacement& a, const Replacement& b) { return a.span.begin < b.span.begin; });
    bytes.clear();
    size_t copied = 0;
    for (const Replacement& r : replacements) {
        bytes.append(original.substr(copied, r.span.begin - copied));
        bytes += r.text;
        copied = r.span.end;
    }
    bytes.append(original.substr(copied));
    // Parsed even when nothing was replaced, so bytes that do not give the edited value are never
    // accepted.
    const tk::PlistReadResult check = tk::PlistReader::parse(bytes);
    return check.ok() && check.value.asMap() == after;
}

}  // namespace

// Why the splice was refused is not reported, since the fallback can still succeed; `why` comes
// from the whole-file writer.
bool write(std::string_view original, const tk::PlistMap& before, const tk::PlistMap& after,
           std::string& bytes, std::string& why) {
    if (spliced(original, before, after, bytes)) return true;
    return tk::PlistWriter::serialize(after, bytes, why);
}

}  // namespace PlistSplice
