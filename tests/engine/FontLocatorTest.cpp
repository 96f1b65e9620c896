/*
 * Checks how a font name used by the game turns into an installed file and a face index. The
 * fixture writes a face table into a temporary room, makes that room the search path and empties
 * the shared locator; the tests then ask locate() and follow its answer into FontFace or Label. A
 * file in the room is preferred to the table, and a name that neither can resolve gives a location
 * that is not found.
 */
#include <gtest/gtest.h>

#include <string>

#include "FileTestFolder.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/FontLocator.h"
#include "scene/FontFace.h"
#include "scene/Label.h"

using tk::FontLocation;
using tk::FontLocator;

namespace {

// A room whose face table maps the game's two font names to Debian's fonts, plus names that lead
// nowhere: a face the system lacks and a malformed entry.
const char* kFaceTable = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>fonts/Rounded.ttf</key>
  <dict><key>family</key><string>MotoyaLMaru</string><key>style</key><string>W3 mono</string></dict>
  <key>fonts/Korean.otf</key>
  <dict><key>family</key><string>Noto Sans CJK KR</string><key>style</key><string>Regular</string></dict>
  <key>fonts/Latin.ttf</key>
  <dict><key>family</key><string>DejaVu Sans</string><key>style</key><string>Book</string></dict>
  <key>fonts/Missing.ttf</key>
  <dict><key>family</key><string>No Such Family</string><key>style</key><string>Regular</string>
        <key>package</key><string>fonts-no-such-family</string></dict>
  <key>fonts/NoFamily.ttf</key><string>MotoyaLMaru</string>
</dict></plist>
)";

class FontLocatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        room.write("fonts/faces.plist", kFaceTable);
        tk::FileUtils::getInstance()->setSearchPaths({room.path()});
        FontLocator::getInstance().clear();
    }
    // The locator is a singleton that outlives the fixture, so nothing found through this room may
    // stay for the next test.
    void TearDown() override { FontLocator::getInstance().clear(); }

    // GoogleTest builds a new fixture for each test, so a font that one test writes here is not in
    // the next one's room.
    FileTestFolder room;
};

TEST_F(FontLocatorTest, NamesOfTheTableAreTheInstalledFaces) {
    struct Case {
        const char* name;
        const char* file;  // the end of the installed file's path
        int faceIndex;
    };
    // Debian's fonts-motoya-l-maruberi, fonts-noto-cjk (Korean is face 1 of the collection) and
    // fonts-dejavu-core.
    for (const Case& c : {Case{"fonts/Rounded.ttf", "/MTLmr3m.ttf", 0},
                          Case{"fonts/Korean.otf", "/NotoSansCJK-Regular.ttc", 1},
                          Case{"fonts/Latin.ttf", "/DejaVuSans.ttf", 0}}) {
        SCOPED_TRACE(c.name);
        const FontLocation found = FontLocator::getInstance().locate(c.name);
        ASSERT_TRUE(found.found());
        // The end of the path is compared, leading slash included, so the folder may differ but
        // the file name must match whole.
        EXPECT_TRUE(found.path.ends_with(c.file)) << found.path;
        EXPECT_EQ(found.faceIndex, c.faceIndex);
        // Path and index have to work as a pair: Korean.otf needs face 1, not the first face of
        // its collection.
        EXPECT_TRUE(tk::FontFace::open(found.path, found.faceIndex, 20.f));
    }
}

TEST_F(FontLocatorTest, AFileOfTheRoomWinsOverTheTable) {
    const FontLocation korean = FontLocator::getInstance().locate("fonts/Korean.otf");
    ASSERT_TRUE(korean.found());
    // The Korean font is stored under the Rounded name, so the answer shows its source: the table
    // would have led to MTLmr3m.ttf.
    const std::string shipped = room.write("fonts/Rounded.ttf", FileTestFolder::read(korean.path));
    EXPECT_EQ(FontLocator::getInstance().locate("fonts/Rounded.ttf").path, shipped);
    EXPECT_EQ(FontLocator::getInstance().locate("fonts/Rounded.ttf").faceIndex, 0);
}

TEST_F(FontLocatorTest, NamesThatLeadNowhereAreNotFound) {
    // The capture starts before the first lookup, because the message about the missing face comes
    // once and would otherwise be lost.
    tk::LogCapture log;
    // The four fail differently: an empty name, a name without an entry, an entry that is a string
    // instead of a dictionary, and a proper entry whose family is not installed.
    for (const char* name : {"", "fonts/NotInTheTable.ttf", "fonts/NoFamily.ttf", "fonts/Missing.ttf"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(FontLocator::getInstance().locate(name).found());
    }
    // A face the system lacks says what to install, once.
    EXPECT_FALSE(FontLocator::getInstance().locate("fonts/Missing.ttf").found());
    int said = 0;
    for (const std::string& line : log.lines()) {
        // Lines about the other names are passed over; two lookups of Missing.ttf must leave a
        // single line.
        if (line.find("fonts/Missing.ttf") == std::string::npos) continue;
        ++said;
        EXPECT_NE(line.find("install fonts-no-such-family"), std::string::npos) << line;
    }
    EXPECT_EQ(said, 1);
}

TEST_F(FontLocatorTest, ARoomWithoutATableFindsOnlyItsFiles) {
    FileTestFolder bare;
    // The bare folder replaces the fixture's room before the first lookup, so the table written in
    // SetUp is out of reach although it has this name.
    tk::FileUtils::getInstance()->setSearchPaths({bare.path()});
    EXPECT_FALSE(FontLocator::getInstance().locate("fonts/Rounded.ttf").found());
}

TEST_F(FontLocatorTest, ALabelDrawsWithTheFaceOfTheTable) {
    tk::Label* label = tk::Label::createWithTTF("안녕", "fonts/Korean.otf", 24.f);
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->getFontFile().ends_with("/NotoSansCJK-Regular.ttc"));
    EXPECT_EQ(label->getFontFaceIndex(), 1);
    tk::AutoreleasePool::current().drain();
}

}  // namespace
