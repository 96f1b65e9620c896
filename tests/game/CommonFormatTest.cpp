/*
 * Checks how numbers are shortened with a unit, how hexadecimal colour codes are parsed, how
 * random IDs are made and how map keys are looked up. None of this needs a screen or game content,
 * so the tests have no fixture. The first two run through tables of input and expected result, and
 * log captures show which calls write a line. Malformed colour codes have a fixed result, black or
 * 0, that callers can count on.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "Utils/Common.h"
#include "Utils/ValueHelper.h"
#include "base/Log.h"

namespace {

struct UnitCase {
    int number;
    const char* expected;
};

TEST(CommonFormat, TransformStringWithUnit) {
    // The length of the decimal text picks the unit: up to three characters stay as they are, four
    // to six give k, seven give m and ten or more g. So 999999 has six and becomes 1000.0k, while
    // -123456 has seven and becomes -0.1m.
    const UnitCase cases[] = {
        {0, "0"},          {999, "999"},        {-99, "-99"},      {1000, "1.0k"},     {1234, "1.2k"},
        {-1234, "-1.2k"},  // the sign counts towards the length
        {-999, "-1.0k"},   {999999, "1000.0k"}, {1234567, "1.2m"}, {-123456, "-0.1m"}, {1234567890, "1.2g"},
        {INT_MAX, "2.1g"}, {INT_MIN, "-2.1g"},
    };
    for (const UnitCase& c : cases) {
        EXPECT_EQ(Common::transformStringWithUnit(c.number), c.expected) << c.number;
    }
}

struct ColorCase {
    const char* code;
    tk::Color3B expected;
};

TEST(CommonFormat, ColorFromHex) {
    // A code is exactly six hexadecimal digits in either case, two for each channel: 36, ad and e0
    // are 54, 173 and 224. A leading # or space, or an alpha pair, makes it malformed.
    const ColorCase cases[] = {
        {"36ade0", {54, 173, 224}},
        {"ff7e79", {255, 126, 121}},
        {"FF7E79", {255, 126, 121}},
        {"000000", {0, 0, 0}},
        {"ffffff", {255, 255, 255}},
        // Malformed codes give black.
        {"", {0, 0, 0}},
        {"fff", {0, 0, 0}},
        {"#36ade0", {0, 0, 0}},
        {"36ade0ff", {0, 0, 0}},
        {"36adg0", {0, 0, 0}},
        {" 36ade", {0, 0, 0}},
    };
    for (const ColorCase& c : cases) {
        EXPECT_EQ(Common::getColorFromHex(c.code), c.expected) << '"' << c.code << '"';
    }
}

TEST(CommonFormat, MalformedColorIsLogged) {
    tk::LogCapture log;
    Common::getColorFromHex("36ade0");
    EXPECT_TRUE(log.lines().empty());
    Common::getColorFromHex("zz");
    EXPECT_TRUE(log.contains("\"zz\""));
}

TEST(CommonFormat, NumberFromHex) {
    EXPECT_EQ(Common::getNumberFromHex("36ade0", 0), 0x36);
    EXPECT_EQ(Common::getNumberFromHex("36ade0", 4), 0xe0);
    // The position counts characters, not pairs: from 1 the two digits are 6 and a.
    EXPECT_EQ(Common::getNumberFromHex("36ade0", 1), 0x6a);
    // Out of range or not hexadecimal: 0, never a read past the end.
    EXPECT_EQ(Common::getNumberFromHex("36ade0", 5), 0);
    EXPECT_EQ(Common::getNumberFromHex("36ade0", -1), 0);
    EXPECT_EQ(Common::getNumberFromHex("", 0), 0);
    EXPECT_EQ(Common::getNumberFromHex("3g", 0), 0);
}

TEST(CommonFormat, RandomIDHasSevenToTenDigitsAndIsLogged) {
    tk::LogCapture log;
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string id = Common::createRandomID();
        ASSERT_GE(id.size(), 7u) << id;
        ASSERT_LE(id.size(), 10u) << id;
        ASSERT_EQ(id.find_first_not_of("0123456789"), std::string::npos) << id;
        // The only ten-digit ID allowed is the upper end of the range itself.
        if (id.size() == 10) {
            EXPECT_EQ(id, "1000000000");
        }
        seen.insert(id);
    }
    // Leaves room for a few repeats among the 200 draws, since the set keeps each ID once.
    EXPECT_GT(seen.size(), 190u);
    EXPECT_TRUE(log.contains("生成したIDは" + *seen.begin()));
}

TEST(ValueHelper, KeyPresenceCountsNullValues) {
    const tk::PlistMap map{{"a", tk::PlistValue()}, {"b", tk::PlistValue(1)}};
    EXPECT_TRUE(ValueHelper::isExistsKey(map, "a"));
    EXPECT_TRUE(ValueHelper::isExistsKey(map, "b"));
    EXPECT_FALSE(ValueHelper::isExistsKey(map, "c"));
    const tk::IntPlistMap intMap{{3, tk::PlistValue()}};
    EXPECT_TRUE(ValueHelper::isExistsKey(intMap, 3));
    EXPECT_FALSE(ValueHelper::isExistsKey(intMap, 4));
}

}  // namespace
