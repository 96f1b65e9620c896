// Findings name the line and column of the key or element they are about, as editors count them.
#include <gtest/gtest.h>

#include "SourcePositions.h"
#include "base/TextPosition.h"
#include "plist/PlistReader.h"

TEST(SourcePositions, KeysAndElementsAreFoundByTheirPathOrTheNearestValueAroundIt) {
    const std::string text =
        "<?xml version=\"1.0\"?>\n"
        "<plist><dict>\n"
        "\t<key>5</key>\n"
        "\t<array>\n"
        "\t\t<dict><key>x</key><real>0.5</real></dict>\n"
        "\t\t<dict><key>説明</key><string>鍵</string> <key>warpID</key><integer>4</integer></dict>\n"
        "\t</array>\n"
        "\t<key>sup.png</key><string>a</string>\n"
        "</dict></plist>\n";
    const roomkit::SourcePositions positions = roomkit::SourcePositions::ofText(text);
    struct Case {
        const char* path;
        int line, column;
    } cases[] = {
        {"", 2, 8},              // the top dictionary
        {"5", 3, 2},             // a member: its <key>
        {"5[0]", 5, 3},          // an element of an array
        {"5[0].x", 5, 9},
        {"5[1].warpID", 6, 41},  // columns count characters, not bytes
        {"5[1].needFlagIDs", 6, 3},  // not in the file: the record it would be in
        {"5[7].x", 3, 2},        // no such record: the array, at its key
        {"[\"sup.png\"]", 8, 2}, // a quoted key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const tk::TextPosition at = positions.find(c.path);
        EXPECT_EQ(at.line, c.line);
        EXPECT_EQ(at.column, c.column);
    }
    EXPECT_FALSE(roomkit::SourcePositions::ofText("<plist><dict>").find("5").known());
}

TEST(SourcePositions, AFileThatDoesNotParseSaysWhereItBreaks) {
    struct Case {
        const char* text;
        int line, column;
    } cases[] = {
        {"<plist>\n<dict>\n  <key>a</key><strin>x</string>\n</dict></plist>", 3, 25},  // XML: at the end tag's name
        {"<plist>\n<array>\n  <integer>x</integer>\n</array></plist>", 3, 3},            // plist
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const tk::PlistReadResult read = tk::PlistReader::parse(c.text);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.position.line, c.line) << read.reason;
        EXPECT_EQ(read.position.column, c.column) << read.reason;
        EXPECT_EQ(read.reason.rfind("line " + std::to_string(c.line) + ", column ", 0), 0u) << read.reason;
    }
}
