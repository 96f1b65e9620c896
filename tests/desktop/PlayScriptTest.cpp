/*
 * Checks playscript::parse on text alone, with no game running. It returns the commands read so
 * far together with an optional error that carries a line number and a message, so a caller has to
 * look at the error before using the commands. One test reads a whole script, the other puts one
 * bad line at a time into a good one.
 */
#include <gtest/gtest.h>

#include "PlayScript.h"

using playscript::CommandKind;
using playscript::ExpectKind;

TEST(PlayScript, ReadsEveryCommand) {
    const auto script = playscript::parse(
        "# a comment\n"
        "wait 1.5\n"
        "settle\n"
        "  touch 0.5 0.25\n"
        "room 0 1\n"
        "drag-room 0.1 0.2 0.3 0.4\n"
        "popup 0.5 0.5\n"
        "item 2\n"
        "arrow left\n"
        "hint\n"
        "button \"OK \\\"now\\\"\"\n"
        "button CLOSE\n"
        "background\n"
        "foreground\n"
        "restart\n"
        "shot back_4\n"
        "expect scene game\n"
        "expect no-flag 12\n"
        "expect text \"ここはタマルク\"\r\n"
        "reload\n"
        "\n");
    ASSERT_FALSE(script.error) << script.error->message;
    ASSERT_EQ(script.commands.size(), 19u);
    const auto& c = script.commands;
    EXPECT_EQ(c[0].kind, CommandKind::Wait);
    EXPECT_DOUBLE_EQ(c[0].numbers[0], 1.5);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[2].kind, CommandKind::Touch);
    // The source is kept without the blanks that indent the line.
    EXPECT_EQ(c[2].source, "touch 0.5 0.25");
    EXPECT_DOUBLE_EQ(c[4].numbers[3], 0.4);
    EXPECT_EQ(c[6].integer, 2);
    EXPECT_EQ(c[7].text, "left");
    EXPECT_EQ(c[9].text, "OK \"now\"");
    EXPECT_EQ(c[10].text, "CLOSE");
    EXPECT_EQ(c[14].text, "back_4");
    EXPECT_EQ(c[15].expect, ExpectKind::Scene);
    EXPECT_EQ(c[15].text, "game");
    EXPECT_EQ(c[16].expect, ExpectKind::NoFlag);
    EXPECT_EQ(c[16].integer, 12);
    EXPECT_EQ(c[17].expect, ExpectKind::Text);
    // This line ends in "\r\n", and the carriage return must not become part of the text.
    EXPECT_EQ(c[17].text, "ここはタマルク");
    EXPECT_EQ(c[17].line, 19);
    EXPECT_EQ(c[18].kind, CommandKind::Reload);
}

TEST(PlayScript, MalformedLinesStopWithTheirNumber) {
    const char* cases[] = {
        "jump 1",          "wait",          "wait -1",    "wait 4000",      "wait nan",
        "touch 0.5",       "touch 0.5 1.2", "touch a b",  "room 0.5 0.5 1", "drag-room 0 0 1",
        "item -1",         "item x",        "arrow up",   "button",         "button \"open",
        "shot ../x",       "shot",          "expect",     "expect flag",    "expect flag 1.5",
        "expect colour 3", "expect text",   "settle now", "expect scene",   "button \"a\" b",
        "reload all",
    };
    for (const char* line : cases) {
        SCOPED_TRACE(line);
        const auto script = playscript::parse(std::string("# header\nsettle\n") + line + "\nsettle\n");
        ASSERT_TRUE(script.error);
        EXPECT_EQ(script.error->line, 3);
        EXPECT_FALSE(script.error->message.empty());
        EXPECT_EQ(script.commands.size(), 1u);
    }
}
