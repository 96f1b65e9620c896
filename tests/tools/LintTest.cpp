/*
 * Runs the room linter against fixture rooms and checks its findings, exit codes and map, then
 * tests some of its parts alone. The Lint helper goes through the library and keeps the findings
 * as objects, while the lint function runs the command and gives back its exit code and printed
 * text; the broken rooms go through both. The schema, the geometry and the atlas manifest have
 * cases of their own. The last test needs no fixture: it compares the atlases of the bundled game
 * with the list of frames the tools hold.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "ContentSchema.h"
#include "GeometryCheck.h"
#include "LintCommand.h"
#include "Linter.h"
#include "RoomFixture.h"
#include "SchemaCheck.h"
#include "GameFrames.h"
#include "platform/FileUtils.h"
#include "plist/PlistReader.h"
#include "scene/AtlasManifest.h"

using roomkit::Severity;

namespace {

// Keeps what opening the room reported apart from what the linter found, since a bad atlas
// manifest shows up in the first. The model is built on the room and the linter reads both, so the
// order of the three steps is fixed. Room::open has to yield a room even for the damaged manifest
// below, as it is used at once.
struct Lint {
    explicit Lint(const RoomFixture& fixture) {
        room = roomkit::Room::open(fixture.path(), opened);
        model = std::make_unique<roomkit::RoomModel>(*room);
        found = roomlint::Linter::run(*room, *model, {});
    }
    // Puts one finding on a line; the tests print the text when an expectation fails.
    std::string all() const {
        std::string out;
        for (const auto& d : found.all()) out += d.str() + "\n";
        return out;
    }
    roomkit::Diagnostics opened;
    std::unique_ptr<roomkit::Room> room;
    std::unique_ptr<roomkit::RoomModel> model;
    roomkit::Diagnostics found;
};

// Runs the command inside the test process. Standard and error output are joined, in that order,
// so a test can search the text without caring which stream a message took.
int lint(const std::vector<std::string>& args, std::string* text = nullptr) {
    std::ostringstream out, err;
    const int code = roomlint::runLint(args, out, err);
    if (text) *text = out.str() + err.str();
    return code;
}

}  // namespace

TEST(Lint, GoodRoomsHaveNoFinding) {
    for (const char* name : {"tiny", "widgets"}) {
        SCOPED_TRACE(name);
        RoomFixture fixture(name);
        const Lint lint(fixture);
        EXPECT_EQ(lint.found.errors(), 0u) << lint.all();
        EXPECT_EQ(lint.found.warnings(), 0u) << lint.all();
    }
}

// The second fixture argument picks a broken variant of the tiny room. Line and column are those
// of the fixture's own text, so a line added above a problem in one of these files moves the
// expected position. Indexes count from 0: 5[2].warpID is the warpID of the third element under
// key 5.
TEST(Lint, BrokenRoomsAreReportedWhereTheProblemIs) {
    struct Case {
        const char* room;
        Severity severity;
        const char* file;
        const char* path;
        const char* says;
        const char* at;  // line:column
    } cases[] = {
        {"missing_frame", Severity::Error, "item.plist", "1.name", "\"item_keys.png\" is in no atlas", "7:3"},
        {"warp_to_nowhere", Severity::Error, "touch.plist", "5[2].warpID", "back 51, which is not in back.plist",
         "198:4"},
        {"missing_korean", Severity::Error, "touch.plist", "4[2].showMessage.messages_ko", "no Korean messages",
         "85:4"},
        {"overflowing_message", Severity::Error, "touch.plist", "4[2].showMessage.messages_en[0].text",
         "but its cut-in band is 480", "112:7"},
        {"unreachable_escape", Severity::Warning, "touch.plist", "5[2].needFlagIDs[1]",
         "flag 3 is read here, but nothing in the room sets it", "189:5"},
        {"far_hint_key", Severity::Warning, "flag.plist", "2147483000",
         "a hint for flag 2147483000, above every flag the room sets (the highest is 101)", "38:2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        RoomFixture fixture("tiny", c.room);
        const Lint lint(fixture);
        EXPECT_TRUE(lint.found.has(c.severity, c.file, c.path, c.says)) << lint.all();
        std::string text;
        // The local variable hides the helper function of the same name, hence the leading colons.
        // A warning alone leaves the exit code at 0.
        EXPECT_EQ(::lint({fixture.path()}, &text), c.severity == Severity::Error ? 1 : 0);
        // FILE:LINE:COLUMN: severity: key.path: problem, the line and column those of the key or element.
        const std::string severity = c.severity == Severity::Error ? "error" : "warning";
        // For the first case this looks for "/item.plist:7:3: error: 1.name: " in the output. The
        // slash ties the match to a whole file name.
        EXPECT_NE(text.find(std::string("/") + c.file + ":" + c.at + ": " + severity + ": " + c.path + ": "),
                  std::string::npos)
            << text;
    }
}

// Three codes: 0 when there is no error, 1 when the room has one, 2 when the command cannot be
// carried out as given. The 2s here are no room at all, an unknown option, a screen value it
// cannot use, --map without its file and a folder that does not exist.
TEST(Lint, CountsAndExitCodes) {
    RoomFixture good("tiny");
    std::string text;
    EXPECT_EQ(lint({good.path()}, &text), 0);
    EXPECT_NE(text.find(": 0 errors, 0 warnings"), std::string::npos) << text;
    RoomFixture broken("tiny", "missing_frame");
    EXPECT_EQ(lint({broken.path()}, &text), 1);
    EXPECT_NE(text.find(": 1 error, 0 warnings"), std::string::npos) << text;

    EXPECT_EQ(lint({"--help"}, &text), 0);
    EXPECT_NE(text.find("68.5 mm"), std::string::npos) << "the help states the finger arithmetic";
    EXPECT_EQ(lint({}), 2);
    EXPECT_EQ(lint({"--frobnicate", good.path()}), 2);
    EXPECT_EQ(lint({good.path(), "--screen", "wide"}), 2);
    EXPECT_EQ(lint({good.path(), "--map"}), 2);
    EXPECT_EQ(lint({(good.file("no such folder")).string()}), 2);
}

// The room has an error, so the command returns 1, and the map must have been written all the
// same. The warp's missing target still gets a place on it, as back 51 with the note that it is
// not in back.plist.
TEST(Lint, MapShowsBacksArrowsAndWarps) {
    RoomFixture fixture("tiny", "warp_to_nowhere");
    const std::string map = fixture.file("map.svg").string();
    ASSERT_EQ(lint({fixture.path(), "--map", map}), 1);
    std::ifstream file(map);
    std::stringstream svg;
    svg << file.rdbuf();
    const std::string text = svg.str();
    for (const char* expected : {"<svg", "back 4", "back 5", "back 50", ">right<", ">left<",
                                 "stroke-dasharray", "back 51", "not in back.plist", "</svg>"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    }
}

// Wrong types come in two grades: an integer for a boolean or 2.0 for an integer is a warning,
// while a string for a number or an integer for an array is an error. needFlagID, one letter short
// of needFlagIDs, gets a warning as a key that is not read. The key 04 is an error although it is
// made of digits.
TEST(Lint, KeysHoldTheTypesTheirReadersExpect) {
    const auto shape = roomlint::ContentSchema::file("touch.plist");
    ASSERT_TRUE(shape);
    const auto read = tk::PlistReader::parse(
        "<plist><dict><key>4</key><array><dict>"
        "<key>x</key><string>0.5</string>"
        "<key>needFlagIDs</key><integer>3</integer>"
        "<key>touchThrough</key><integer>1</integer>"
        "<key>enFlagID</key><real>2.0</real>"
        "<key>needFlagID</key><integer>3</integer>"
        "<key>showMessage</key><dict><key>messages</key><array><dict><key>text</key><integer>7</integer></"
        "dict>"
        "</array></dict>"
        "</dict></array><key>04</key><array/></dict></plist>");
    // The check below points into read.value, so a text that did not parse has to stop the test
    // here.
    ASSERT_TRUE(read.ok()) << read.reason;
    roomkit::Diagnostics out;
    roomlint::SchemaCheck::check(roomkit::Located({"touch.plist", ""}, &read.value), *shape, out);
    struct Expect {
        Severity severity;
        const char* path;
        const char* says;
    } expected[] = {
        {Severity::Error, "4[0].x", "a number is read here, but it is a string"},
        {Severity::Error, "4[0].needFlagIDs", "an array is read here, but it is an integer"},
        {Severity::Warning, "4[0].touchThrough", "an integer where a boolean is read"},
        {Severity::Warning, "4[0].enFlagID", "a real where an integer is read"},
        {Severity::Warning, "4[0].needFlagID", "no part of the game reads this key"},
        {Severity::Error, "4[0].showMessage.messages[0].text", "a string is read here"},
        {Severity::Error, "04", "the key must be an ID"},
    };
    for (const Expect& e : expected) {
        EXPECT_TRUE(out.has(e.severity, "touch.plist", e.path, e.says)) << e.path;
    }
    // Closes the list: an eighth finding would fail the test even when the seven expected ones are
    // there.
    EXPECT_EQ(out.all().size(), std::size(expected));
}

// An area is x, y, width and height, so in the sliver case it runs from 0.2 to 0.6 across and its
// blocker from 0.1 to 0.58. The 0.02 left over keeps it uncovered but is too narrow for a finger;
// the blocker that ends at 0.35 leaves 0.25, which is enough. In the case of two halves neither
// blocker covers the area alone, so they have to be taken together.
TEST(Lint, AreasHiddenUnderEarlierOnes) {
    using roomkit::Area;
    struct Case {
        const char* name;
        Area area;
        std::vector<Area> blockers;
        bool covered;
        bool fingerLeft;
    } cases[] = {
        {"nothing above it", {0.1f, 0.1f, 0.3f, 0.3f}, {}, false, true},
        {"one area over it all", {0.2f, 0.2f, 0.2f, 0.2f}, {{0.1f, 0.1f, 0.5f, 0.5f}}, true, false},
        {"two halves cover it",
         {0.2f, 0.2f, 0.4f, 0.2f},
         {{0.1f, 0.1f, 0.3f, 0.5f}, {0.4f, 0.1f, 0.3f, 0.5f}},
         true,
         false},
        {"a sliver stays free", {0.2f, 0.2f, 0.4f, 0.2f}, {{0.1f, 0.1f, 0.48f, 0.5f}}, false, false},
        {"a finger's room stays free", {0.2f, 0.2f, 0.4f, 0.2f}, {{0.1f, 0.1f, 0.25f, 0.5f}}, false, true},
        {"touching edges do not cover", {0.2f, 0.2f, 0.2f, 0.2f}, {{0.4f, 0.2f, 0.2f, 0.2f}}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(roomlint::GeometryCheck::coveredBy(c.area, c.blockers), c.covered);
        // The free patch has to measure 0.1 by 0.09. Not being covered does not mean there is room
        // for it, hence two separate answers.
        EXPECT_EQ(roomlint::GeometryCheck::hasFreeSquare(c.area, c.blockers, 0.1, 0.09), c.fingerLeft);
    }
}

// The manifest is read when the room is opened, so its errors are looked for in opened and not in
// found.
TEST(Lint, TheAtlasManifestNamesTheAtlasesOfTheRoom) {
    namespace fs = std::filesystem;
    // Wraps the entries in a manifest that is otherwise well formed, so those cases differ in
    // their list alone.
    const auto manifest = [](const std::string& entries) {
        return "<plist><dict><key>formatVersion</key><integer>1</integer><key>atlases</key><array>" + entries +
               "</array></dict></plist>";
    };
    struct Case {
        const char* name;
        std::string manifest;
        const char* says;  // "" for a room without findings
    } cases[] = {
        {"an atlas of another name", manifest("<string>walls.plist</string>"), ""},
        {"a listed atlas that is missing", manifest("<string>walls.plist</string><string>more.plist</string>"),
         "lists \"more.plist\", which is not in the room"},
        {"a name that is no property list", manifest("<string>walls.png</string>"),
         "atlases[0] is not the name of a property list"},
        {"a damaged manifest", "<plist><dict>", "cannot be read (malformed)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoomFixture fixture("tiny");
        // With the atlas renamed, the room has no findings in the first case because walls.plist
        // is taken from the manifest.
        fs::rename(fixture.file("atlas0.plist"), fixture.file("walls.plist"));
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before Lint opens the room.
        std::ofstream(fixture.file("atlases.plist")) << c.manifest;
        const Lint lint(fixture);
        if (*c.says == '\0') {
            EXPECT_EQ(lint.opened.errors() + lint.found.errors(), 0u) << lint.all();
            EXPECT_EQ(lint.room->atlases(), std::vector<std::string>{"walls.plist"});
        } else {
            EXPECT_TRUE(lint.opened.has(Severity::Error, "atlases.plist", "", c.says)) << lint.all();
        }
    }
}

// Compares two sets of names in both directions: a frame listed but not packed fails, and so does
// one packed but no longer listed. A name found in two atlases counts once.
TEST(GameFrames, TheGameAtlasesHoldExactlyTheGameFrames) {
    namespace fs = std::filesystem;
    const fs::path game = fs::path(TAMARKU_TEST_DATA).parent_path().parent_path() / "Resources" / "game";
    if (!fs::exists(game / "atlases.plist")) GTEST_SKIP() << "the bundled room is not in the tree";
    // Has to come before the reads below: AtlasManifest::read() is given no path and relies on the
    // search paths.
    tk::FileUtils::getInstance()->setSearchPaths({game.string()});
    std::set<std::string> packed;
    for (const tk::AtlasManifest::Atlas& atlas : tk::AtlasManifest::read()) {
        const tk::PlistMap plist = tk::FileUtils::getInstance()->getValueMapFromFile(atlas.plist);
        for (const auto& [name, frame] : plist.at("frames").asMap()) packed.insert(name);
    }
    std::set<std::string> listed;
    for (const roomkit::GameFrame& frame : roomkit::GameFrames::all()) listed.insert(frame.name);
    EXPECT_EQ(packed, listed) << "Resources/game was packed from another list: run tools/assets/build.sh";
}
