/*
 * Holds one dynamic value as a type tag plus storage: scalars share a union, while a string or
 * container sits behind its own owning pointer. The tag says which storage is live, so
 * constructors, copies and moves set both together, and the conversions switch on the tag before
 * reading. Integer conversions clamp to the nearest limit instead of wrapping. On a type mismatch
 * the const container accessors return shared empty objects, whereas the mutable ones replace the
 * value.
 */
#include "plist/PlistValue.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/RealText.h"

namespace tk {

const PlistValue PlistValue::Null{};

namespace {
const PlistArray kEmptyArray;
const PlistMap kEmptyMap;
const IntPlistMap kEmptyIntMap;

// Skips blanks, takes one optional sign and stops at the first non-digit, so " -7x" gives -7 and
// "" gives 0.
int64_t leadingInteger(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        negative = s[i] == '-';
        ++i;
    }
    int64_t value = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        const int digit = s[i] - '0';
        // Tested before multiplying, because signed overflow is undefined. With 922337203685477580
        // collected, a 7 passes and yields INT64_MAX, while an 8 returns the limit for the sign.
        if (value > (INT64_MAX - digit) / 10) return negative ? INT64_MIN : INT64_MAX;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

double leadingReal(const std::string& s) {
    const char* begin = s.c_str();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    // strtod leaves end at begin when it can read nothing, so "abc" becomes 0. It also takes
    // exponents: "1e3" is 1000 here but 1 in leadingInteger.
    return end == begin ? 0.0 : v;
}

std::string shortestReal(double v) {
    return shortestRealText(v);
}

// Casting a double outside the int64_t range is undefined, so the limits are tested first. The
// literal is 2^63, one above INT64_MAX, hence >= and not >. NaN differs from itself and gives 0;
// other values are cut toward zero, -2.9 to -2.
int64_t clampToInt64(double v) {
    if (!(v == v)) return 0;
    if (v >= 9.2233720368547758e18) return INT64_MAX;
    if (v <= -9.2233720368547758e18) return INT64_MIN;
    return static_cast<int64_t>(v);
}
}  // namespace

PlistValue::PlistValue(bool v) : type_(Type::Bool), bool_(v) {}
PlistValue::PlistValue(int v) : type_(Type::Integer), int_(v) {}
PlistValue::PlistValue(int64_t v) : type_(Type::Integer), int_(v) {}
PlistValue::PlistValue(float v) : type_(Type::Float), float_(v) {}
PlistValue::PlistValue(double v) : type_(Type::Double), double_(v) {}
// A null pointer becomes an empty string, not a Null value. Without this overload a literal would
// pick the bool constructor, a built-in pointer conversion.
PlistValue::PlistValue(const char* v) : type_(Type::String), string_(std::make_unique<std::string>(v ? v : "")) {}
PlistValue::PlistValue(std::string v) : type_(Type::String), string_(std::make_unique<std::string>(std::move(v))) {}
PlistValue::PlistValue(PlistArray v) : type_(Type::Array), array_(std::make_unique<PlistArray>(std::move(v))) {}
PlistValue::PlistValue(PlistMap v) : type_(Type::Map), map_(std::make_unique<PlistMap>(std::move(v))) {}
PlistValue::PlistValue(IntPlistMap v)
    : type_(Type::IntKeyMap), intMap_(std::make_unique<IntPlistMap>(std::move(v))) {}

PlistValue::PlistValue(const PlistValue& other) { copyFrom(other); }

// The source is retagged as Null because its pointers are now empty; under the old tag its
// accessors would dereference a null pointer. int_ stands for the whole union, so it also carries
// a bool, float or double.
PlistValue::PlistValue(PlistValue&& other) noexcept
    : type_(other.type_),
      string_(std::move(other.string_)),
      array_(std::move(other.array_)),
      map_(std::move(other.map_)),
      intMap_(std::move(other.intMap_)) {
    int_ = other.int_;
    other.type_ = Type::Null;
}

PlistValue& PlistValue::operator=(const PlistValue& other) {
    if (this != &other) {
        // Copying first keeps the old contents if allocation throws, and lets a value be assigned
        // from an element of its own container.
        PlistValue copy(other);
        *this = std::move(copy);
    }
    return *this;
}

PlistValue& PlistValue::operator=(PlistValue&& other) noexcept {
    if (this != &other) {
        type_ = other.type_;
        int_ = other.int_;
        string_ = std::move(other.string_);
        array_ = std::move(other.array_);
        map_ = std::move(other.map_);
        intMap_ = std::move(other.intMap_);
        other.type_ = Type::Null;
    }
    return *this;
}

PlistValue::~PlistValue() = default;

void PlistValue::clear() {
    type_ = Type::Null;
    int_ = 0;
    string_.reset();
    array_.reset();
    map_.reset();
    intMap_.reset();
}

// Expects a freshly constructed target: pointers that are empty in the source are left alone here,
// not reset. Copying a container copies its elements through this same path, which makes the copy
// deep.
void PlistValue::copyFrom(const PlistValue& other) {
    type_ = other.type_;
    int_ = other.int_;
    if (other.string_) string_ = std::make_unique<std::string>(*other.string_);
    if (other.array_) array_ = std::make_unique<PlistArray>(*other.array_);
    if (other.map_) map_ = std::make_unique<PlistMap>(*other.map_);
    if (other.intMap_) intMap_ = std::make_unique<IntPlistMap>(*other.intMap_);
}

// Clamps when narrowing, so 3000000000 gives 2147483647.
int PlistValue::asInt() const {
    const int64_t v = asInt64();
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int>(v);
}

int64_t PlistValue::asInt64() const {
    switch (type_) {
        case Type::Bool: return bool_ ? 1 : 0;
        case Type::Integer: return int_;
        case Type::Float: return clampToInt64(float_);
        case Type::Double: return clampToInt64(double_);
        case Type::String: return leadingInteger(*string_);
        default: return 0;
    }
}

float PlistValue::asFloat() const { return static_cast<float>(asDouble()); }

double PlistValue::asDouble() const {
    switch (type_) {
        case Type::Bool: return bool_ ? 1.0 : 0.0;
        case Type::Integer: return static_cast<double>(int_);
        case Type::Float: return float_;
        case Type::Double: return double_;
        case Type::String: return leadingReal(*string_);
        default: return 0.0;
    }
}

bool PlistValue::asBool() const {
    switch (type_) {
        case Type::Bool: return bool_;
        case Type::Integer: return int_ != 0;
        case Type::Float: return float_ != 0.f;
        case Type::Double: return double_ != 0.0;
        case Type::String: {
            const std::string& s = *string_;
            // The match is exact, so "False", "NO" and "0.0" count as true.
            return !(s.empty() || s == "0" || s == "false" || s == "no");
        }
        default: return false;
    }
}

std::string PlistValue::asString() const {
    switch (type_) {
        case Type::Bool: return bool_ ? "true" : "false";
        case Type::Integer: {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%" PRId64, int_);
            return buffer;
        }
        // Negative zero compares equal to 0.0 and is replaced by plain zero before formatting.
        case Type::Float: return shortestReal(static_cast<double>(float_) == 0.0 ? 0.0 : float_);
        case Type::Double: return shortestReal(double_);
        case Type::String: return *string_;
        default: return "";
    }
}

const PlistArray& PlistValue::asArray() const { return type_ == Type::Array ? *array_ : kEmptyArray; }
const PlistMap& PlistValue::asMap() const { return type_ == Type::Map ? *map_ : kEmptyMap; }
const IntPlistMap& PlistValue::asIntKeyMap() const {
    return type_ == Type::IntKeyMap ? *intMap_ : kEmptyIntMap;
}

// A mismatch discards the old value, whatever it held, so use the const form for reading.
PlistArray& PlistValue::asArray() {
    if (type_ != Type::Array) *this = PlistValue(PlistArray{});
    return *array_;
}

PlistMap& PlistValue::asMap() {
    if (type_ != Type::Map) *this = PlistValue(PlistMap{});
    return *map_;
}

IntPlistMap& PlistValue::asIntKeyMap() {
    if (type_ != Type::IntKeyMap) *this = PlistValue(IntPlistMap{});
    return *intMap_;
}

// Uses find, so a lookup adds no key. An integer-keyed map also yields Null.
const PlistValue& PlistValue::operator[](const std::string& key) const {
    if (type_ != Type::Map) return Null;
    auto it = map_->find(key);
    return it == map_->end() ? Null : it->second;
}

// Types must match first, so Integer 1 differs from Double 1.0. Containers compare their elements
// through this operator, and a NaN inside makes two copies unequal.
bool PlistValue::operator==(const PlistValue& other) const {
    if (type_ != other.type_) return false;
    switch (type_) {
        case Type::Null: return true;
        case Type::Bool: return bool_ == other.bool_;
        case Type::Integer: return int_ == other.int_;
        case Type::Float: return float_ == other.float_;
        case Type::Double: return double_ == other.double_;
        case Type::String: return *string_ == *other.string_;
        case Type::Array: return *array_ == *other.array_;
        case Type::Map: return *map_ == *other.map_;
        case Type::IntKeyMap: return *intMap_ == *other.intMap_;
    }
    return false;
}

const char* plistTypeName(PlistValue::Type type) {
    switch (type) {
        case PlistValue::Type::Null: return "null";
        case PlistValue::Type::Bool: return "bool";
        case PlistValue::Type::Integer: return "integer";
        case PlistValue::Type::Float: return "float";
        case PlistValue::Type::Double: return "double";
        case PlistValue::Type::String: return "string";
        case PlistValue::Type::Array: return "array";
        case PlistValue::Type::Map: return "dictionary";
        case PlistValue::Type::IntKeyMap: return "integer-keyed dictionary";
    }
    return "?";
}

}  // namespace tk
