/*
 * Feeds property lists to PlistReader::parse and checks the status, the reason and the value tree
 * that come back. Small builders wrap XML fragments in the standard header, so a case can name
 * just the part it tests; other cases pass raw bytes or files from the test data folder. Two
 * tables hold the main rules, one of accepted spellings with their values and one of refused
 * inputs with a fragment of the reason. The remaining tests probe limits: nesting depth, cuts at
 * each length, seeded random bytes and the size cap. Parsing is a single static call, so no state
 * passes from one case to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "FileTestFolder.h"
#include "plist/PlistReader.h"

using tk::PlistArray;
using tk::PlistMap;
using tk::PlistReader;
using tk::PlistReadResult;
using tk::PlistReadStatus;
using tk::PlistValue;

namespace {

// Ends with the plist element already open, so whatever is appended becomes its content. The
// layout is the same as the one the writer test expects in full.
const std::string kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";

// The body is inserted as it stands, with no escaping, which lets cases pass broken markup or raw
// bytes. Two elements in the body give a plist with two values, and an empty body gives one with
// none.
std::string document(const std::string& body) {
    return kHead + body + "\n</plist>\n";
}

// The value of a one-entry dictionary {"v": <body>}.
PlistReadResult parseValue(const std::string& valueXml) {
    // The dictionary gives scalars a legal place to stand, since a bare string or number at the
    // top level is refused as WrongTopLevel. Callers then read the parsed value back under "v".
    return PlistReader::parse(document("<dict><key>v</key>" + valueXml + "</dict>"));
}

// Counts arrays alone, not the plist element around them: nested(2) has the body
// <array><array></array></array>, whose innermost array is empty. A depth of 0 would leave the
// plist without a value.
std::string nested(int depth) {
    std::string xml;
    for (int i = 0; i < depth; ++i) xml += "<array>";
    for (int i = 0; i < depth; ++i) xml += "</array>";
    return document(xml);
}

}  // namespace

// The fixture must keep exactly the 25 keys checked here; adding one to the file means adding a
// check and raising the size at the end of that block.
TEST(PlistReader, ReadsEveryTypeAsWrittenByPythonPlistlib) {
    // An unreadable fixture should stop the test here, before its absence can look like a parser
    // failure on empty input.
    const std::string bytes = FileTestFolder::read(TAMARKU_TEST_DATA "/plist/python_every_type.plist");
    ASSERT_FALSE(bytes.empty());
    const PlistReadResult result = PlistReader::parse(bytes);
    ASSERT_TRUE(result.ok()) << result.reason;
    // A reference into result, which is const and outlives it. Lookups on a missing key give null,
    // so an entry lost by the reader shows up as a failed comparison and not as a crash.
    const PlistValue& v = result.value;

    EXPECT_EQ(v["integer"], PlistValue(42));
    EXPECT_EQ(v["negative"], PlistValue(-7));
    EXPECT_EQ(v["int64max"], PlistValue(INT64_MAX));
    EXPECT_EQ(v["int64min"], PlistValue(INT64_MIN));
    EXPECT_EQ(v["real"], PlistValue(0.119));
    // A whole number inside a real element must stay a real, so the expected value is built from
    // 3.0 and not from 3.
    EXPECT_EQ(v["realWhole"], PlistValue(3.0));
    EXPECT_EQ(v["bigReal"], PlistValue(1.5e300));
    // The smallest positive double. It sits at the edge of underflow, so a number parser that
    // treats each range warning as an error would refuse it, while 1e999 in the refusal table must
    // be refused.
    EXPECT_EQ(v["tinyReal"], PlistValue(5e-324));
    EXPECT_EQ(v["infinity"], PlistValue(HUGE_VAL));
    EXPECT_EQ(v["string"], PlistValue("plain"));
    EXPECT_EQ(v["japanese"], PlistValue("鍵を手に入れた。引き出しが開いた"));
    EXPECT_EQ(v["emoji"], PlistValue("😀"));
    // Covers the characters XML has to escape, both kinds of quote, and ]]>, which may not stand
    // unescaped in character data.
    EXPECT_EQ(v["escaped"], PlistValue("a < b & c > d \"q\" 'a' ]]>"));
    EXPECT_EQ(v["empty"], PlistValue(""));
    // Whitespace inside a string element is content and must survive, unlike the whitespace
    // between the elements of a container.
    EXPECT_EQ(v["spaces"], PlistValue("  "));
    EXPECT_EQ(v["multiline"], PlistValue("line1\nline2\tend"));
    EXPECT_EQ(v["yes"], PlistValue(true));
    EXPECT_EQ(v["no"], PlistValue(false));
    // There is no separate date type in the value tree: a date compares equal to a plain string
    // with the same text.
    EXPECT_EQ(v["date"], PlistValue("2024-01-02T03:04:05Z"));
    // Data also arrives as a string of raw bytes. The length 9 is given because the first byte is
    // NUL, which would end a C string at once: 2 bytes, 6 letters, 1 byte. The literal is split
    // after \x01 because the b that follows is a hex digit and would be taken into the escape.
    EXPECT_EQ(v["data"], PlistValue(std::string("\x00\x01"
                                                "binary\xff",
                                                9)));
    EXPECT_EQ(v["emptyData"], PlistValue(""));
    EXPECT_EQ(v["array"], PlistValue(PlistArray{1, "two", 3.5, PlistArray{}, PlistMap{}}));
    // Walks four dictionaries deep, one of them keyed by a number written as text and one by a
    // file name whose dot has no special meaning. 340.5 is exact in binary, so comparing floats
    // with == is sound.
    EXPECT_EQ(v["nested"]["4"]["supplements"]["back_4_box.png"]["y"].asFloat(), 340.5f);
    // Built step by step: nested braces of one vector type read as copies with some compilers.
    PlistArray deep(1, PlistValue(1));
    // Two rounds turn [1] into [[[1]]].
    for (int level = 0; level < 2; ++level) deep = PlistArray(1, PlistValue(deep));
    EXPECT_EQ(v["nested"]["deep"], PlistValue(deep));
    EXPECT_EQ(v["emptyDict"], PlistValue(PlistMap{}));
    EXPECT_EQ(v["emptyArray"], PlistValue(PlistArray{}));
    // Guards against surplus entries, which the lookups by name above could not notice.
    EXPECT_EQ(v.asMap().size(), 25u);

    const PlistReadResult array =
        PlistReader::parse(FileTestFolder::read(TAMARKU_TEST_DATA "/plist/python_array.plist"));
    ASSERT_TRUE(array.ok()) << array.reason;
    // An array is as good a top level as a dictionary, and its elements keep their order: 3, 1, 2
    // must not come back sorted.
    EXPECT_EQ(array.value, PlistValue(PlistArray{3, 1, 2, "item"}));
}

TEST(PlistReader, AcceptsWhatAppleToolsWrite) {
    // The xml goes through parseValue, so it must be one complete element, or at least content
    // that may follow a key.
    struct Case {
        const char* what;
        std::string xml;  // the value under "v"
        PlistValue expected;
    };
    // A raw CR LF pair becomes one LF under XML's line-end rule, but &#13; is expanded after that
    // step and stays a CR. Hex integers are read by their digits, so 0x1F is 1 * 16 + 15 = 31. For
    // a repeated key the later value replaces the earlier one, and the empty key is a valid key.
    // Base64 may be broken over indented lines or lack its closing padding.
    const Case cases[] = {
        {"empty string element", "<string/>", PlistValue("")},
        {"empty dict element", "<dict/>", PlistValue(PlistMap{})},
        {"empty array element", "<array></array>", PlistValue(PlistArray{})},
        {"whitespace-only dict", "<dict>\n\t</dict>", PlistValue(PlistMap{})},
        {"CDATA section", "<string><![CDATA[<b>&]]></string>", PlistValue("<b>&")},
        {"text and CDATA", "<string>a<![CDATA[<]]>b</string>", PlistValue("a<b")},
        {"character references", "<string>&#x9375;&#12354;&amp;</string>", PlistValue("鍵あ&")},
        {"CR reference kept", "<string>a&#13;b</string>", PlistValue("a\rb")},
        {"CRLF read as LF", "<string>a\r\nb</string>", PlistValue("a\nb")},
        {"comment ignored", "<array><!-- note --><integer>1</integer></array>", PlistValue(PlistArray{1})},
        {"hex integer", "<integer>0x1F</integer>", PlistValue(31)},
        {"spaced integer", "<integer> 42\n</integer>", PlistValue(42)},
        {"plus integer", "<integer>+5</integer>", PlistValue(5)},
        {"int64 max", "<integer>9223372036854775807</integer>", PlistValue(INT64_MAX)},
        {"int64 min", "<integer>-9223372036854775808</integer>", PlistValue(INT64_MIN)},
        {"Apple infinity", "<real>+infinity</real>", PlistValue(HUGE_VAL)},
        {"minus infinity", "<real>-infinity</real>", PlistValue(-HUGE_VAL)},
        {"real as integer text", "<real>2</real>", PlistValue(2.0)},
        {"exponent", "<real> 1.25E-3 </real>", PlistValue(0.00125)},
        {"data in lines", "<data>\n\tSGVs\n\tbG8=\n</data>", PlistValue("Hello")},
        {"data without padding", "<data>SGk</data>", PlistValue("Hi")},
        {"date kept as text", "<date>2011-04-01T12:00:00Z</date>", PlistValue("2011-04-01T12:00:00Z")},
        {"attributes ignored", "<string id=\"1\">x</string>", PlistValue("x")},
        {"last of repeated keys",
         "<dict><key>a</key><integer>1</integer><key>a</key><integer>2</integer></dict>",
         PlistValue(PlistMap{{"a", 2}})},
        {"empty key", "<dict><key/><true/></dict>", PlistValue(PlistMap{{"", true}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PlistReadResult result = parseValue(c.xml);
        // A failed ASSERT leaves the whole test, so cases after the first refused one do not run;
        // the trace names the case that stopped it.
        ASSERT_TRUE(result.ok()) << result.reason;
        EXPECT_EQ(result.value["v"], c.expected);
    }
    // NaN is not equal even to itself, so it cannot go in the table, where the check is an
    // equality.
    const PlistReadResult nan = parseValue("<real>nan</real>");
    ASSERT_TRUE(nan.ok());
    EXPECT_TRUE(std::isnan(nan.value["v"].asDouble()));
    // No XML declaration, no DOCTYPE, a BOM: still a property list.
    EXPECT_TRUE(PlistReader::parse("\xEF\xBB\xBF<plist><array/></plist>").ok());
}

TEST(PlistReader, RefusesMalformedAndHostileInput) {
    // Each level multiplies by ten: lol3 is 10 times lol2, which is 10 times lol, so the string
    // would grow to 100 copies or 300 characters. That is small enough to expand, so the refusal
    // has to come from the entity declarations themselves and not from a size limit.
    const std::string laughs =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n"
        " <!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
        " <!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n]>\n"
        "<plist><array><string>&lol3;</string></array></plist>";
    // The fragment ties a refusal to its rule. With the status alone, an input refused for some
    // unrelated mistake would still pass, as nearly all cases share Malformed.
    struct Case {
        const char* what;
        std::string bytes;
        PlistReadStatus status;
        const char* reasonFragment;
    };
    // Integers fail in two ways. 18446744073709551616 is 2^64 and does not fit 64 bits at all,
    // while 9223372036854775808 is 2^63, which fits 64 unsigned bits but not the signed type, so
    // the reasons differ. Byte positions count from 0: in "a\xff\xfe" the a is byte 0 and the
    // first bad byte is 1. The sequence \xc0\xaf is an overlong form of a slash, and \xed\xa0\x80
    // encodes the surrogate U+D800; UTF-8 forbids both.
    const Case cases[] = {
        {"empty file", "", PlistReadStatus::Malformed, "empty"},
        {"only whitespace", " \n ", PlistReadStatus::Malformed, "no <plist>"},
        {"billion laughs", laughs, PlistReadStatus::Malformed, "entity"},
        {"external entity",
         "<!DOCTYPE p [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><plist><string>&x;</string></plist>",
         PlistReadStatus::Malformed, "entity"},
        {"internal subset without entities", "<!DOCTYPE plist [<!ELEMENT plist ANY>]><plist><array/></plist>",
         PlistReadStatus::Malformed, "internal subset"},
        {"DOCTYPE after the root", "<plist><array/></plist><!DOCTYPE plist>", PlistReadStatus::Malformed,
         "DOCTYPE"},
        {"integer 2^64", document("<array><integer>18446744073709551616</integer></array>"),
         PlistReadStatus::Malformed, "beyond 64 bits"},
        {"integer 2^63", document("<array><integer>9223372036854775808</integer></array>"),
         PlistReadStatus::Malformed, "signed 64-bit"},
        {"integer below int64", document("<array><integer>-9223372036854775809</integer></array>"),
         PlistReadStatus::Malformed, "signed 64-bit"},
        {"huge integer", document("<array><integer>" + std::string(500, '9') + "</integer></array>"),
         PlistReadStatus::Malformed, "beyond 64 bits"},
        {"fraction as integer", document("<array><integer>4.5</integer></array>"), PlistReadStatus::Malformed,
         "not a number"},
        {"empty integer", document("<array><integer/></array>"), PlistReadStatus::Malformed, "not a number"},
        {"signs", document("<array><integer>+-1</integer></array>"), PlistReadStatus::Malformed,
         "not a number"},
        {"comma real", document("<array><real>1,5</real></array>"), PlistReadStatus::Malformed, "<real>"},
        {"real out of range", document("<array><real>1e999</real></array>"), PlistReadStatus::Malformed,
         "<real>"},
        {"empty real", document("<array><real></real></array>"), PlistReadStatus::Malformed, "<real>"},
        {"bad base64", document("<array><data>SGV*</data></array>"), PlistReadStatus::Malformed, "base64"},
        {"empty date", document("<array><date/></array>"), PlistReadStatus::Malformed, "<date>"},
        {"true with content", document("<array><true>yes</true></array>"), PlistReadStatus::Malformed,
         "empty"},
        {"unknown element", document("<array><float>1</float></array>"), PlistReadStatus::Malformed,
         "unknown element <float>"},
        {"key without value", document("<dict><key>a</key></dict>"), PlistReadStatus::Malformed,
         "key \"a\" has no value"},
        {"key followed by key", document("<dict><key>a</key><key>b</key><true/></dict>"),
         PlistReadStatus::Malformed, "key \"a\" has no value"},
        {"value without key", document("<dict><string>x</string></dict>"), PlistReadStatus::Malformed,
         "without a <key>"},
        {"key in an array", document("<array><key>a</key></array>"), PlistReadStatus::Malformed, "<key>"},
        {"text in a dict", document("<dict>junk<key>a</key><true/></dict>"), PlistReadStatus::Malformed,
         "text"},
        {"element in a string", document("<array><string>a<b/></string></array>"), PlistReadStatus::Malformed,
         "holds an element"},
        {"wrong root element", "<html><body/></html>", PlistReadStatus::Malformed, "<html>"},
        {"two roots", "<plist><array/></plist><plist><array/></plist>", PlistReadStatus::Malformed,
         "more than one"},
        {"text after the root", "<plist><array/></plist>junk", PlistReadStatus::Malformed,
         "outside the root"},
        {"empty plist", "<plist/>", PlistReadStatus::Malformed, "no value"},
        {"two values", document("<array/><array/>"), PlistReadStatus::Malformed, "more than one value"},
        {"scalar top level", document("<string>x</string>"), PlistReadStatus::WrongTopLevel, "top level"},
        {"bad tag", document("<array><string>x</strin></array>"), PlistReadStatus::Malformed, "XML error"},
        {"unclosed tag", document("<array><string>x</array>"), PlistReadStatus::Malformed, "XML error"},
        {"binary plist", std::string("bplist00\xd1\x01\x02", 11), PlistReadStatus::Malformed, "binary"},
        {"300-deep nesting", nested(300), PlistReadStatus::Malformed, "deeper than 256"},
        {"257-deep nesting", nested(257), PlistReadStatus::Malformed, "deeper than 256"},
        // Not XML text: the writer could not write such a key or string back as it was read.
        {"invalid UTF-8 in a string", document("<array><string>a\xff\xfe</string></array>"),
         PlistReadStatus::Malformed, "not UTF-8 at its byte 1"},
        {"invalid UTF-8 in a key", document("<dict><key>4\xc3</key><true/></dict>"),
         PlistReadStatus::Malformed, "<key> holds bytes that are not UTF-8"},
        {"overlong slash", document("<array><string>\xc0\xaf</string></array>"), PlistReadStatus::Malformed,
         "not UTF-8"},
        {"surrogate", document("<array><string>\xed\xa0\x80</string></array>"), PlistReadStatus::Malformed,
         "not UTF-8"},
        {"surrogate reference", document("<array><string>&#xD800;</string></array>"),
         PlistReadStatus::Malformed, "not UTF-8"},
        {"control character", document("<array><string>a\x01</string></array>"), PlistReadStatus::Malformed,
         "a control character"},
        {"control character reference", document("<dict><key>&#1;</key><true/></dict>"),
         PlistReadStatus::Malformed, "a control character"},
        {"invalid UTF-8 in a date", document("<array><date>2024\xff</date></array>"),
         PlistReadStatus::Malformed, "<date>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PlistReadResult result = PlistReader::parse(c.bytes);
        // These are EXPECT checks, so one wrong case does not hide the ones after it.
        EXPECT_EQ(result.status, c.status) << result.reason;
        EXPECT_NE(result.reason.find(c.reasonFragment), std::string::npos) << result.reason;
        // A refused input gives back no partial tree, even when the fault comes after values that
        // were read well.
        EXPECT_TRUE(result.value.isNull());
    }
}

TEST(PlistReader, NestingLimitIsExact) {
    // With the limit at 256, this depth must pass, while the refusal table has 257 failing:
    // together they pin the limit to the exact level.
    const PlistReadResult deepest = PlistReader::parse(nested(PlistReader::kMaxDepth));
    ASSERT_TRUE(deepest.ok()) << deepest.reason;
    // Far beyond the limit the reader still stops cleanly instead of running out of stack.
    EXPECT_EQ(PlistReader::parse(nested(200000)).status, PlistReadStatus::Malformed);
}

// The sample mixes an entity, multi-byte characters, nested containers and base64, so that cuts
// also fall inside a character, a reference and a tag.
TEST(PlistReader, EveryTruncationIsRefused) {
    const std::string full = document(
        "<dict>\n\t<key>ja</key>\n\t<string>鍵を&amp;手に</string>\n\t<key>n</key>\n\t<array>\n"
        "\t\t<integer>-12</integer>\n\t\t<real>0.5</real>\n\t\t<true/>\n\t\t<data>AAE=</data>\n\t</array>\n</"
        "dict>");
    // The uncut text has to parse, or the refusals below would prove nothing.
    ASSERT_TRUE(PlistReader::parse(full).ok());
    // Stops at the closing tag and not at the end of the text: a cut that loses just the final
    // newline still leaves a complete document, which the reader may accept. The longest prefix
    // tried therefore lacks only the last > of </plist>.
    const size_t end = full.rfind("</plist>") + std::string("</plist>").size();
    for (size_t length = 0; length < end; ++length) {
        // Length 0 is the empty file, and the cuts after it move on one byte at a time.
        const PlistReadResult result = PlistReader::parse(full.substr(0, length));
        ASSERT_FALSE(result.ok()) << "accepted a file cut after " << length << " bytes";
    }
}

TEST(PlistReader, SurvivesGarbage) {
    // The fixed seed makes each run use the same bytes, so a failing round can be repeated.
    std::mt19937 random(1234);
    std::string base =
        document("<dict><key>a</key><array><integer>1</integer><string>x</string></array></dict>");
    for (int round = 0; round < 2000; ++round) {
        std::string bytes;
        // Even rounds use up to 511 random bytes, which may also be none. These seldom get past
        // the first markup, so odd rounds damage a valid document instead to reach the deeper
        // code.
        if (round % 2 == 0) {
            bytes.resize(random() % 512);
            for (char& c : bytes) c = static_cast<char>(random());
        } else {
            bytes = base;
            // One to four bytes are overwritten. A position can be drawn twice, and a new byte can
            // equal the old one, so the document may still be valid afterwards.
            for (int flips = 1 + random() % 4; flips > 0; --flips) {
                bytes[random() % bytes.size()] = static_cast<char>(random());
            }
        }
        const PlistReadResult result = PlistReader::parse(bytes);
        // Success is therefore allowed; what must hold is that a refusal explains itself and that
        // parse returns at all.
        if (!result.ok()) {
            EXPECT_FALSE(result.reason.empty());
        }
    }
}

TEST(PlistReader, RefusesInputOverTheCap) {
    std::string big = document("<array/>");
    // Spaces after the root are legal, so this is a valid property list one byte past the cap, and
    // size is the one ground for refusing it.
    big.resize(PlistReader::kMaxBytes + 1, ' ');
    const PlistReadResult result = PlistReader::parse(big);
    EXPECT_EQ(result.status, PlistReadStatus::TooLarge);
}
