/*
 * Pins how a PlistValue converts to int, bool and string, and how it behaves when copied, moved
 * and indexed. A table covers the conversions; the second test changes a copy and then looks at
 * the original.
 */
#include <gtest/gtest.h>

#include "plist/PlistValue.h"

using tk::PlistArray;
using tk::PlistMap;
using tk::PlistValue;

TEST(PlistValue, ConversionsFollowTheGameRules) {
    struct Case {
        PlistValue value;
        int asInt;
        bool asBool;
        std::string asString;
    };
    // Text gives its leading number, so "12abc" is 12 and "abc" is 0, and a number too large stops
    // at INT32_MAX. Truth does not follow asInt: 0.119 and "abc" are both 0 but true.
    const Case cases[] = {
        {PlistValue(), 0, false, ""},
        {PlistValue(true), 1, true, "true"},
        {PlistValue(42), 42, true, "42"},
        {PlistValue(0.119), 0, true, "0.119"},
        {PlistValue("12abc"), 12, true, "12abc"},
        {PlistValue("-7"), -7, true, "-7"},
        {PlistValue("abc"), 0, true, "abc"},
        {PlistValue("0"), 0, false, "0"},
        {PlistValue(""), 0, false, ""},
        {PlistValue("99999999999999999999999"), INT32_MAX, true, "99999999999999999999999"},
        {PlistValue(PlistArray{1, 2}), 0, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asString);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

TEST(PlistValue, CopiesAreDeepAndMissingKeysAreNull) {
    PlistMap inner{{"a", 1}};
    PlistValue original(PlistMap{{"inner", inner}, {"list", PlistArray{"x"}}});
    PlistValue copy = original;
    // Changes the copy two levels down, where shared storage would show through in the original.
    copy.asMap()["inner"].asMap()["a"] = 2;
    copy.asMap()["list"].asArray().push_back("y");
    EXPECT_EQ(original["inner"]["a"].asInt(), 1);
    EXPECT_EQ(original["list"].asArray().size(), 1u);
    EXPECT_EQ(copy["inner"]["a"].asInt(), 2);
    EXPECT_TRUE(original["missing"].isNull());
    // Indexing a value that is no dictionary gives null too.
    EXPECT_TRUE(PlistValue(3)["key"].isNull());
    PlistValue moved = std::move(copy);
    EXPECT_TRUE(copy.isNull());  // NOLINT: moved-from state is defined as null
    EXPECT_EQ(moved["list"].asArray().size(), 2u);
}
