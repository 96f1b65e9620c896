#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tk {

class PlistValue;
// Dictionaries keep their keys sorted, so iteration (and so every dump and save) is deterministic.
// Code that needs numeric order of decimal keys ("2" before "10") must sort them itself.
using PlistMap = std::map<std::string, PlistValue>;
using PlistArray = std::vector<PlistValue>;
using IntPlistMap = std::map<int, PlistValue>;

// The dynamic value of a property list. Copies are deep: a copy never shares state with the original.
class PlistValue {
public:
    enum class Type { Null, Bool, Integer, Float, Double, String, Array, Map, IntKeyMap };

    PlistValue() = default;
    PlistValue(bool v);  // NOLINT: implicit conversions mirror the property-list types
    PlistValue(int v);
    PlistValue(int64_t v);
    PlistValue(float v);
    PlistValue(double v);
    PlistValue(const char* v);
    PlistValue(std::string v);
    PlistValue(PlistArray v);
    PlistValue(PlistMap v);
    PlistValue(IntPlistMap v);

    PlistValue(const PlistValue& other);
    PlistValue(PlistValue&& other) noexcept;
    PlistValue& operator=(const PlistValue& other);
    PlistValue& operator=(PlistValue&& other) noexcept;
    ~PlistValue();

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isNumber() const { return type_ == Type::Integer || type_ == Type::Float || type_ == Type::Double; }

    // Conversions. Null gives 0, false or "". A string converts to a number by its leading decimal
    // text ("12abc" is 12, "abc" is 0); to a bool it is true unless "", "0", "false" or "no".
    // Numbers convert to bool as "not zero"; to a string as decimal text ("%d" for integers, the
    // shortest text that reads back the same for reals). Arrays and maps convert to 0/false/"".
    int asInt() const;
    int64_t asInt64() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;
    std::string asString() const;

    // Container access. Asking a value of another type gives an empty container (for the const
    // forms) or turns the value into an empty container of that type (for the mutable forms).
    const PlistArray& asArray() const;
    const PlistMap& asMap() const;
    const IntPlistMap& asIntKeyMap() const;
    PlistArray& asArray();
    PlistMap& asMap();
    IntPlistMap& asIntKeyMap();

    // Looks up a key of a map value; a missing key, or a value that is no map, gives a null value.
    const PlistValue& operator[](const std::string& key) const;

    bool operator==(const PlistValue& other) const;
    bool operator!=(const PlistValue& other) const { return !(*this == other); }

    static const PlistValue Null;

private:
    void clear();
    void copyFrom(const PlistValue& other);

    Type type_ = Type::Null;
    union {
        bool bool_;
        int64_t int_;
        float float_;
        double double_;
    };
    std::unique_ptr<std::string> string_;
    std::unique_ptr<PlistArray> array_;
    std::unique_ptr<PlistMap> map_;
    std::unique_ptr<IntPlistMap> intMap_;
};

const char* plistTypeName(PlistValue::Type type);

}  // namespace tk
