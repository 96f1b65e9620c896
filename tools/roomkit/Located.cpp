/*
 * Steps down a parsed plist while extending the path, so even a missing value can be named in a
 * report. Results point into the tree without owning it, so the tree must outlive them.
 */
#include "Located.h"

namespace roomkit {

Located Located::operator[](const std::string& key) const {
    return Located(where_.child(key), &value()[key]);
}

Located Located::at(size_t i) const {
    const tk::PlistArray& array = value().asArray();
    // An index past the end gives a null pointer, which value() turns into the null value; the
    // location still names the index asked for.
    return Located(where_.index(i), i < array.size() ? &array[i] : nullptr);
}

size_t Located::size() const {
    return value().asArray().size();
}

std::vector<Located> Located::elements() const {
    std::vector<Located> out;
    const tk::PlistArray& array = value().asArray();
    out.reserve(array.size());
    for (size_t i = 0; i < array.size(); ++i) out.emplace_back(where_.index(i), &array[i]);
    return out;
}

std::vector<std::pair<std::string, Located>> Located::entries() const {
    std::vector<std::pair<std::string, Located>> out;
    // Bound by reference because the address of the entry is kept; a copy would dangle.
    for (const auto& [key, entry] : value().asMap())
        out.emplace_back(key, Located(where_.child(key), &entry));
    return out;
}

std::optional<int> Located::optInt() const {
    if (!present()) return std::nullopt;
    return asInt();
}

std::optional<std::vector<int>> Located::optIntList() const {
    // A present but empty array gives an empty list, distinct from nothing for a missing key.
    if (!present()) return std::nullopt;
    return intList();
}

std::vector<int> Located::intList() const {
    std::vector<int> out;
    for (const tk::PlistValue& v : value().asArray()) out.push_back(v.asInt());
    return out;
}

std::vector<std::string> Located::stringList() const {
    std::vector<std::string> out;
    for (const tk::PlistValue& v : value().asArray()) out.push_back(v.asString());
    return out;
}

}  // namespace roomkit
