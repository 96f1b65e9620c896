/*
 * Checks PlistWriter::serialize mostly by reading its output back with PlistReader and comparing
 * trees. One sample map of stored types serves both that round trip and a second check in which
 * Python's plistlib loads the same output. Exact text is compared just for the layout and for the
 * spelling of reals. The rest covers values the writer leaves out or refuses with a reason.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FileTestFolder.h"
#include "plist/PlistReader.h"
#include "plist/PlistWriter.h"

using tk::IntPlistMap;
using tk::PlistArray;
using tk::PlistMap;
using tk::PlistReader;
using tk::PlistReadResult;
using tk::PlistValue;
using tk::PlistWriter;

namespace {

// Uses EXPECT because gtest's ASSERT macros return without a value and so cannot stand in a
// function that returns one. After a failure the caller goes on with whatever text was produced.
std::string serialized(const PlistValue& root) {
    std::string xml;
    std::string reason;
    EXPECT_TRUE(PlistWriter::serialize(root, xml, reason)) << reason;
    return xml;
}

PlistValue roundTrip(const PlistValue& root) {
    const PlistReadResult result = PlistReader::parse(serialized(root));
    EXPECT_TRUE(result.ok()) << result.reason;
    return result.value;
}

// Every kind of value the game stores, and the awkward strings.
PlistMap everyType() {
    // The Python test repeats this map by hand in its script, so a change here needs the same
    // change there. "control" gives its length, 4, because a NUL sits inside it.
    return PlistMap{
        {"bool", true},
        {"false", false},
        {"int", 42},
        {"int64max", INT64_MAX},
        {"int64min", INT64_MIN},
        {"double", 0.119},
        {"float", 0.119f},
        {"negativeZero", -0.0},
        {"infinity", HUGE_VAL},
        {"string", "鍵を手に入れた。"},
        {"markup", "a < b && c > d ]]> \"'"},
        {"cr", "line\r\nnext\rend"},
        {"control", std::string("\x01\x02\x00x", 4)},
        {"notUtf8", "\xff\xfe"},
        {"empty", ""},
        {"spaces", "  "},
        {"array", PlistArray{1, "two", PlistArray{}, PlistMap{}}},
        {"intKeyed", IntPlistMap{{2, "b"}, {10, "j"}, {-1, "m"}}},
        {"nested", PlistMap{{"4", PlistMap{{"x", 1.5}}}}},
    };
}

}  // namespace

TEST(PlistWriter, RoundTripsEveryValueType) {
    const PlistValue back = roundTrip(PlistValue(everyType()));
    PlistMap expected = everyType();
    // Reals come back as doubles: the float's shortest text, "0.119", reads as the double 0.119.
    expected["float"] = 0.119;
    // Integer-keyed dictionaries come back keyed by their decimal text.
    expected["intKeyed"] = PlistMap{{"2", "b"}, {"10", "j"}, {"-1", "m"}};
    // Strings that are not XML text, "control" and "notUtf8", must also come back as the same
    // bytes.
    EXPECT_EQ(back, PlistValue(expected));
    // -0.0 == 0.0 holds, so the comparison above cannot tell whether the sign was lost.
    EXPECT_TRUE(std::signbit(back["negativeZero"].asDouble()));

    const PlistArray list{3, "x", PlistArray{true}};
    EXPECT_EQ(roundTrip(PlistValue(list)), PlistValue(list));
}

TEST(PlistWriter, WritesTheStandardLayout) {
    // Shows one tab per level below the top container, the short form for empty containers, and an
    // escaped ampersand.
    const std::string xml = serialized(PlistValue(
        PlistMap{{"a", PlistArray{1, 0.119, true}}, {"b", PlistMap{}}, {"c", PlistArray{}}, {"d", "x&y"}}));
    EXPECT_EQ(xml,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
              "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
              "<plist version=\"1.0\">\n"
              "<dict>\n"
              "\t<key>a</key>\n"
              "\t<array>\n"
              "\t\t<integer>1</integer>\n"
              "\t\t<real>0.119</real>\n"
              "\t\t<true/>\n"
              "\t</array>\n"
              "\t<key>b</key>\n"
              "\t<dict/>\n"
              "\t<key>c</key>\n"
              "\t<array/>\n"
              "\t<key>d</key>\n"
              "\t<string>x&amp;y</string>\n"
              "</dict>\n"
              "</plist>\n");
}

TEST(PlistWriter, RealsUseTheShortestTextThatReadsBack) {
    struct Case {
        PlistValue value;
        const char* text;
    };
    // A float has to be shortened as a float: widened to double, 0.1f would need many more digits
    // than 0.1. A whole real is written as 3 and stays a real through its element name.
    const Case cases[] = {
        {0.119, "<real>0.119</real>"}, {0.119f, "<real>0.119</real>"},
        {0.1f, "<real>0.1</real>"},    {1.0 / 3, "<real>0.3333333333333333</real>"},
        {3.0, "<real>3</real>"},       {1e21, "<real>1e+21</real>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The array is needed because a scalar top level is refused. Searching with the tags
        // included rules out extra digits.
        EXPECT_NE(serialized(PlistValue(PlistArray{c.value})).find(c.text), std::string::npos);
    }
}

TEST(PlistWriter, NullsAndUnwritableValues) {
    // A null in a dictionary is left out; looking the key up again gives null, as before.
    const PlistValue back = roundTrip(PlistValue(PlistMap{{"gone", PlistValue()}, {"kept", 1}}));
    EXPECT_EQ(back, PlistValue(PlistMap{{"kept", 1}}));
    EXPECT_NE(serialized(PlistValue(PlistMap{{"gone", PlistValue()}})).find("<dict/>"), std::string::npos);

    PlistValue deep(PlistArray{});
    PlistValue* level = &deep;
    // The loop adds kMaxDepth arrays to the first one, one level more than allowed. The pointer
    // stays valid because each later push goes into the newest array and never into the one that
    // holds it.
    for (int i = 1; i < PlistReader::kMaxDepth + 1; ++i) level = &level->asArray().emplace_back(PlistArray{});

    struct Case {
        const char* what;
        PlistValue root;
        const char* reasonFragment;
    };
    // A null cannot be dropped from an array, as later elements would change position. A control
    // character is fatal in a key, which has no data form to fall back on, while a string value
    // has one.
    const Case cases[] = {
        {"null in an array", PlistValue(PlistArray{1, PlistValue()}), "null"},
        {"key not XML text", PlistValue(PlistMap{{"\x01", 1}}), "key"},
        {"scalar top level", PlistValue(5), "top level"},
        {"too deep", deep, "deeper than 256"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string xml;
        std::string reason;
        EXPECT_FALSE(PlistWriter::serialize(c.root, xml, reason));
        EXPECT_NE(reason.find(c.reasonFragment), std::string::npos) << reason;
    }
}

TEST(PlistWriter, PythonPlistlibReadsWhatWeWrite) {
    // Without Python the test is skipped, not failed.
    if (std::system("python3 -c pass >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    FileTestFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string plist = folder.write("ours.plist", serialized(PlistValue(everyType())));
    // The raw string leaves escapes such as \r and \x01 for Python to interpret. Bytes are
    // expected for "control" and "notUtf8", so the writer must put them in data elements. For "cr"
    // to match, each CR has to be written as a reference, since an XML parser turns a raw one into
    // LF.
    const std::string script = folder.write("check.py", R"PY(
import math, plistlib, sys
with open(sys.argv[1], "rb") as f:
    v = plistlib.load(f)
expected = {
    "bool": True, "false": False, "int": 42, "int64max": 2**63 - 1, "int64min": -2**63,
    "double": 0.119, "float": 0.119, "negativeZero": -0.0, "infinity": math.inf,
    "string": "鍵を手に入れた。", "markup": "a < b && c > d ]]> \"'", "cr": "line\r\nnext\rend",
    "control": b"\x01\x02\x00x", "notUtf8": b"\xff\xfe", "empty": "", "spaces": "  ",
    "array": [1, "two", [], {}], "intKeyed": {"2": "b", "10": "j", "-1": "m"},
    "nested": {"4": {"x": 1.5}},
}
print("same" if v == expected else "differs: %r" % v)
)PY");
    // The quotes keep paths with spaces whole, and sending stderr to the pipe puts a Python
    // traceback into the output compared below.
    const std::string command = "python3 '" + script + "' '" + plist + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    ::pclose(pipe);
    EXPECT_EQ(output, "same\n");
}
