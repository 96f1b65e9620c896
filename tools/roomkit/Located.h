#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Location.h"
#include "plist/PlistValue.h"

namespace roomkit {

// A value of a content file together with its location, so every reader can say where a problem
// is. Reads convert the way the game converts (a missing key is a null value, which reads as 0,
// false or ""); the type checks of the lint are separate and look at the raw value.
class Located {
public:
    Located() = default;
    Located(Location where, const tk::PlistValue* value) : where_(std::move(where)), value_(value) {}

    const Location& where() const { return where_; }
    const tk::PlistValue& value() const { return value_ ? *value_ : tk::PlistValue::Null; }

    bool present() const { return !value().isNull(); }
    bool isMap() const { return value().getType() == tk::PlistValue::Type::Map; }
    bool isArray() const { return value().getType() == tk::PlistValue::Type::Array; }

    Located operator[](const std::string& key) const;
    Located at(size_t i) const;
    size_t size() const;
    // The elements of an array (none for any other value).
    std::vector<Located> elements() const;
    // The entries of a dictionary in key order (none for any other value).
    std::vector<std::pair<std::string, Located>> entries() const;

    int asInt() const { return value().asInt(); }
    float asFloat() const { return value().asFloat(); }
    bool asBool() const { return value().asBool(); }
    std::string asString() const { return value().asString(); }
    // A present value read as an int; nothing when the key is missing.
    std::optional<int> optInt() const;
    // The elements read as ints or strings; nothing when the key is missing.
    std::optional<std::vector<int>> optIntList() const;
    std::vector<int> intList() const;
    std::vector<std::string> stringList() const;

private:
    Location where_;
    const tk::PlistValue* value_ = nullptr;
};

}  // namespace roomkit
