/*
 * Maps the key paths of a property list to byte offsets in its text and turns an offset into a
 * line and column on request. ofText parses the text, walk records the offsets by recursing
 * through dictionaries and arrays, and find looks a path up, falling back outwards with enclosing.
 * The offsets count into text_, so both must come from the same text.
 */
#include "SourcePositions.h"

#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "Location.h"

namespace roomkit {

namespace {

// The path of the value around `path`: "5[3]" for "5[3].warpID", "frames" for
// "frames[\"a.png\"]", "" for "5".
std::string enclosing(const std::string& path) {
    if (path.empty()) return "";
    // Quoted keys are cut first because they may hold dots and brackets themselves: in
    // frames["a[1].png"] a search for the last '[' would stop inside the key.
    if (path.size() >= 2 && path.compare(path.size() - 2, 2, "\"]") == 0) {
        const size_t open = path.rfind("[\"");
        return open == std::string::npos ? "" : path.substr(0, open);
    }
    if (path.back() == ']') {
        const size_t open = path.rfind('[');
        return open == std::string::npos ? "" : path.substr(0, open);
    }
    const size_t dot = path.find_last_of(".]");
    if (dot == std::string::npos) return "";
    return path[dot] == ']' ? path.substr(0, dot + 1) : path.substr(0, dot);
}

void walk(const pugi::xml_node& node, const std::string& path, std::map<std::string, size_t>& out, int depth) {
    // Limits the recursion, so a very deeply nested file cannot exhaust the stack; values below
    // that depth get no entry and find answers with an enclosing one.
    if (depth > 256) return;
    const std::string name = node.name();
    const Location here{"", path};
    if (name == "dict") {
        std::string key;
        bool haveKey = false;
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            if (std::string(child.name()) == "key") {
                key = child.text().get();
                haveKey = true;
                // emplace keeps the first entry, so a key repeated in a dictionary stays at its
                // first place.
                out.emplace(here.child(key).path, static_cast<size_t>(child.offset_debug()));
            } else if (haveKey) {
                walk(child, here.child(key).path, out, depth + 1);
                haveKey = false;
            }
        }
    } else if (name == "array") {
        size_t i = 0;
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            const std::string at = here.index(i++).path;
            out.emplace(at, static_cast<size_t>(child.offset_debug()));
            walk(child, at, out, depth + 1);
        }
    }
}

}  // namespace

SourcePositions SourcePositions::ofFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return ofText(text.str());
}

SourcePositions SourcePositions::ofText(const std::string& text) {
    SourcePositions positions;
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size(), pugi::parse_default & ~pugi::parse_eol)) return positions;
    // Set only after a successful parse; find takes an empty text_ to mean that there are no
    // positions.
    positions.text_ = text;
    const pugi::xml_node plist = document.child("plist");
    for (const pugi::xml_node& top : plist.children()) {
        if (top.type() != pugi::node_element) continue;
        positions.offsets_.emplace("", static_cast<size_t>(top.offset_debug()));
        walk(top, "", positions.offsets_, 0);
        break;
    }
    return positions;
}

tk::TextPosition SourcePositions::find(const std::string& path) const {
    if (text_.empty()) return {};
    // Each round shortens the path, so the search ends at "" at the latest: "5[3].warpID", then
    // "5[3]", then "5", then "".
    for (std::string at = path;; at = enclosing(at)) {
        auto it = offsets_.find(at);
        // offset_debug points past the '<' of the element; editors are shown the '<'.
        if (it != offsets_.end()) return tk::TextPosition::at(text_, it->second > 0 ? it->second - 1 : 0);
        if (at.empty()) return tk::TextPosition{1, 1};
    }
}

}  // namespace roomkit
