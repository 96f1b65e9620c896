// The room editor's arithmetic: areas moved and resized inside the view, and saves that rewrite
// only the records that changed.
#include <gtest/gtest.h>

#include <string>

#include "editor/AreaBox.h"
#include "editor/Placement.h"
#include "editor/PlistSplice.h"
#include "editor/PlistText.h"
#include "plist/PlistReader.h"

namespace {

TEST(RoomEditGeometryTest, HandlesMoveAndResizeInsideTheViewAndNeverBelowTheSmallestSide) {
    const AreaBox box{0.2, 0.2, 0.3, 0.4};
    struct Case {
        const char* name;
        AreaHandle handle;
        double dx, dy;
        AreaBox expected;
    };
    // The limits follow from the edges. A body 0.3 wide can go no further right than 1 - 0.3 =
    // 0.7. The bottom right corner asks for a right edge at 0.0 and a bottom at 0.8; both stop
    // 0.01 short of the fixed corner at (0.2, 0.6), giving x 0.2, y 0.59 and sides of 0.01. The
    // top left corner stops at x 0 and at a top of 1, so the height is 1 - 0.2 = 0.8.
    const Case cases[] = {
        {"body moves, size kept", AreaHandle::Body, 0.1, -0.05, {0.3, 0.15, 0.3, 0.4}},
        {"body stops at the right edge", AreaHandle::Body, 0.9, 0, {0.7, 0.2, 0.3, 0.4}},
        {"body stops at the bottom edge", AreaHandle::Body, 0, -0.5, {0.2, 0, 0.3, 0.4}},
        {"top right grows", AreaHandle::TopRight, 0.1, 0.1, {0.2, 0.2, 0.4, 0.5}},
        {"bottom left grows, the far corner stays", AreaHandle::BottomLeft, -0.1, -0.1, {0.1, 0.1, 0.4, 0.5}},
        {"a corner dragged past its opposite stops short",
         AreaHandle::BottomRight,
         -0.5,
         0.6,
         {0.2, 0.59, 0.01, 0.01}},
        {"a corner dragged out of the view stops at its edge",
         AreaHandle::TopLeft,
         -0.5,
         0.9,
         {0, 0.2, 0.5, 0.8}},
    };
    for (const Case& c : cases) {
        const AreaBox got = area_edit::dragged(box, c.handle, c.dx, c.dy);
        // Compared with a tolerance because sums such as 0.2 + 0.1 are not exact in binary.
        EXPECT_NEAR(got.x, c.expected.x, 1e-9) << c.name;
        EXPECT_NEAR(got.y, c.expected.y, 1e-9) << c.name;
        EXPECT_NEAR(got.width, c.expected.width, 1e-9) << c.name;
        EXPECT_NEAR(got.height, c.expected.height, 1e-9) << c.name;
    }
    // The last two numbers are the reach on each axis. The top left corner is at (0.2, 0.6), 0.01
    // away from this point both ways, so the corner wins although the point also lies inside the
    // body.
    EXPECT_EQ(area_edit::handleAt(box, 0.21, 0.59, 0.02, 0.02), AreaHandle::TopLeft);
    EXPECT_EQ(area_edit::handleAt(box, 0.35, 0.4, 0.02, 0.02), AreaHandle::Body);
    EXPECT_EQ(area_edit::handleAt(box, 0.9, 0.9, 0.02, 0.02), AreaHandle::None);
    // The two corners come in reverse, top right first: the smaller coordinates become the origin
    // and the differences, 0.9 - 0.6 and 0.3 - 0.1, the sides.
    EXPECT_EQ(area_edit::spanning(0.9, 0.3, 0.6, 0.1), (AreaBox{0.6, 0.1, 0.3, 0.2}));
}

// Returns a copy of the root map, so it outlives the temporary parse result. A parse error is not
// reported here, which is why the test below first checks the number of keys.
tk::PlistMap parsed(const std::string& text) {
    return tk::PlistReader::parse(text).value.asMap();
}

// Each write gets the original text, the map read from it and the wanted map. The result is parsed
// again to prove the content, then searched for pieces of the old text to prove how much of it was
// kept.
TEST(RoomEditGeometryTest, ASaveRewritesOnlyWhatChangedAndFallsBackToTheWholeFile) {
    // Hand-written, with a comment and an odd layout the engine's writer would not reproduce.
    const std::string original =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        "  <!-- the first wall -->\n  <key>4</key>\n  <array>\n"
        "    <dict><key>x</key><real>0.0</real><key>note</key><string>left</string></dict>\n"
        "    <dict><key>x</key><real>0.5</real></dict>\n  </array>\n"
        "  <key>5</key>\n  <array/>\n</dict>\n</plist>\n";
    const tk::PlistMap before = parsed(original);
    ASSERT_EQ(before.size(), 2u);
    std::string bytes, why;

    // Each change starts from a fresh copy of `before`, which must keep matching the original text
    // because the write compares against it.
    tk::PlistMap moved = before;
    moved["4"].asArray()[1].asMap()["x"] = 0.25;
    ASSERT_TRUE(PlistSplice::write(original, before, moved, bytes, why)) << why;
    EXPECT_EQ(parsed(bytes), moved);
    EXPECT_NE(bytes.find("<!-- the first wall -->"), std::string::npos);
    // This record stands beside the changed one in the same array, so finding it letter for letter
    // shows that the rewrite is finer than a whole array.
    EXPECT_NE(bytes.find("<dict><key>x</key><real>0.0</real><key>note</key><string>left</string></dict>"),
              std::string::npos)
        << "the untouched record keeps its bytes:\n"
        << bytes;

    tk::PlistMap grown = before;
    // Back 5 is written as a self-closing element, which has no inside to insert into; the element
    // itself has to be replaced.
    grown["5"].asArray().push_back(tk::PlistValue(tk::PlistMap{{"x", tk::PlistValue(0.1)}}));
    ASSERT_TRUE(PlistSplice::write(original, before, grown, bytes, why)) << why;
    EXPECT_EQ(parsed(bytes), grown);
    EXPECT_NE(bytes.find("<!-- the first wall -->"), std::string::npos) << "only back 5's array was written";

    tk::PlistMap newBack = before;
    newBack["6"] = tk::PlistValue(tk::PlistArray{});
    ASSERT_TRUE(PlistSplice::write(original, before, newBack, bytes, why)) << why;
    EXPECT_EQ(parsed(bytes), newBack);
    EXPECT_EQ(bytes.find("<!--"), std::string::npos) << "a new top-level key writes the whole file";
}

// Goes both ways: box turns stored fractions into view coordinates, and place turns view
// coordinates back into the fractions that the record stores.
TEST(RoomEditGeometryTest, PlacementsAreFractionsOfTheViewOrOfTheirOwnPicture) {
    // A slider whose picture is half the view wide and a quarter high, a pivot of a full-size
    // picture, and a dial label whose y is a fraction of the width (the view is 1.1 as high as wide).
    tk::PlistMap record =
        tk::PlistReader::parse(
            "<plist><dict><key>sliderSprites</key><dict><key>sprites</key><array><dict>"
            "<key>name</key><string>bead.png</string><key>positions</key><array>"
            "<dict><key>x</key><real>0.5</real><key>y</key><real>0.4</real></dict></array>"
            "</dict></array></dict><key>rotateSprites</key><dict><key>sprites</key><array>"
            "<dict><key>name</key><string>wheel.png</string><key>anchor_x</key><real>0.2</real>"
            "<key>anchor_y</key><real>0.3</real></dict></array></dict>"
            "<key>labelSupplements</key><dict><key>labels</key><array><dict><key>x</key>"
            "<real>0.3</real><key>y</key><real>0.55</real></dict></array></dict></dict></plist>")
            .value.asMap();
    // Other pictures get the default share, which acts as the full view: the pivot placed at 0.6
    // below is stored as 0.6.
    const PictureShares shares = [](const std::string& picture) {
        return picture == "bead.png" ? PictureShare{0.5, 0.25} : PictureShare{};
    };
    // The labels come first although the record names the slider first. The calls below pick
    // placements by these indexes, so the names are checked before use.
    const std::vector<Placement> all = placements::of(record);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].name, "label 0");
    EXPECT_EQ(all[1].name, "slider 0 stop 0");
    EXPECT_EQ(all[2].name, "pivot 0");
    // The stop is scaled by its picture's share: 0.5 x 0.5 = 0.25 across and 0.4 x 0.25 = 0.1
    // upwards. The label's y is divided by the view's ratio: 0.55 / 1.1 = 0.5.
    const AreaBox stop = placements::box(record, all[1], 1.1, shares);
    EXPECT_DOUBLE_EQ(stop.x, 0.25);
    EXPECT_DOUBLE_EQ(stop.y, 0.1);
    EXPECT_NEAR(placements::box(record, all[0], 1.1, shares).y, 0.5, 1e-9);

    std::string why;
    // The inverse sums: the stop stores 0.3 / 0.5 = 0.6 and 0.2 / 0.25 = 0.8, and the label's y
    // becomes 0.5 x 1.1 = 0.55. The boxes need no size, as a placement is a point.
    ASSERT_TRUE(placements::place(record, all[1], AreaBox{0.3, 0.2, 0, 0}, 1.1, why, shares)) << why;
    ASSERT_TRUE(placements::place(record, all[2], AreaBox{0.6, 0.7, 0, 0}, 1.1, why, shares)) << why;
    ASSERT_TRUE(placements::place(record, all[0], AreaBox{0.4, 0.5, 0, 0}, 1.1, why, shares)) << why;
    // Wrapped only after the three placements, so that the nested values can be read in one chain.
    const tk::PlistValue stored(record);
    EXPECT_DOUBLE_EQ(
        stored["sliderSprites"]["sprites"].asArray()[0]["positions"].asArray()[0]["x"].asDouble(), 0.6);
    EXPECT_DOUBLE_EQ(
        stored["sliderSprites"]["sprites"].asArray()[0]["positions"].asArray()[0]["y"].asDouble(), 0.8);
    EXPECT_DOUBLE_EQ(stored["rotateSprites"]["sprites"].asArray()[0]["anchor_x"].asDouble(), 0.6);
    EXPECT_DOUBLE_EQ(stored["labelSupplements"]["labels"].asArray()[0]["y"].asDouble(), 0.55);
}

// Reads text into typed values and prints them back on one line. A lone dash stands for null,
// which is accepted by itself but refused inside an array.
TEST(RoomEditGeometryTest, ValuesReadAsThePanelWritesThem) {
    struct Case {
        const char* text;
        tk::PlistValue expected;
    };
    const Case cases[] = {
        {"12", tk::PlistValue(12)},
        {"0.25", tk::PlistValue(0.25)},
        {"true", tk::PlistValue(true)},
        {"\"a \\\"b\\\"\"", tk::PlistValue("a \"b\"")},
        {"[1, 2]", tk::PlistValue(tk::PlistArray{tk::PlistValue(1), tk::PlistValue(2)})},
        {"[]", tk::PlistValue(tk::PlistArray{})},
        {"-", tk::PlistValue()},
    };
    for (const Case& c : cases) {
        tk::PlistValue value;
        std::string why;
        ASSERT_TRUE(PlistText::parse(c.text, value, why)) << c.text << ": " << why;
        EXPECT_EQ(value, c.expected) << c.text;
        if (!value.isNull()) {
            // Printing does not escape inner quotes, so the string case differs from its input;
            // the other values come back as typed.
            EXPECT_EQ(PlistText::oneLine(value, 80), c.text[0] == '"' ? "\"a \"b\"\"" : c.text);
        }
    }
    // In turn: nothing at all, an unclosed array, an unclosed string, a second value after the
    // first, a null element and an unknown bare word.
    for (const char* bad : {"", "[1,", "\"open", "1 2", "[-]", "twelve"}) {
        tk::PlistValue value;
        std::string why;
        EXPECT_FALSE(PlistText::parse(bad, value, why)) << bad;
    }
    // Each of these letters takes three bytes in UTF-8. The quote and the first letter fill 4
    // bytes, and a cut at 5 would split the second letter, so it is dropped whole.
    EXPECT_EQ(PlistText::oneLine(tk::PlistValue("ａｂｃ"), 5), "\"ａ...") << "cut at a whole character";
}

}  // namespace
