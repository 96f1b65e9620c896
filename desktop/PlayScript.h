#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A headless play script: one command a line, '#' starts a comment. See docs/play-scripts.md.
namespace playscript {

enum class CommandKind {
    Wait,        // wait S
    Settle,      // settle
    Touch,       // touch X Y        (fractions of the screen from the bottom-left)
    Room,        // room X Y         (fractions of the room view)
    DragRoom,    // drag-room X1 Y1 X2 Y2
    Popup,       // popup X Y        (fractions of the close-up frame)
    Item,        // item K
    Arrow,       // arrow left|center|right
    Hint,        // hint
    Button,      // button TEXT
    Background,  // background
    Foreground,  // foreground
    Restart,     // restart
    Reload,      // reload           (the room's content files, as F5 in the window)
    Shot,        // shot NAME
    Expect,      // expect WHAT [ARG]
    Edit,        // edit ...         (the room editor, see EditCommand.h)
};

enum class ExpectKind { Scene, Back, Flag, NoFlag, Item, NoItem, Selected, Found, Text };

struct Command {
    CommandKind kind = CommandKind::Settle;
    int line = 0;        // 1-based line number in the script
    std::string source;  // the line as written, for messages
    double numbers[4] = {0, 0, 0, 0};
    int integer = 0;   // item index, expected ID or count
    std::string text;  // arrow direction, button text, shot name, expected scene or text
    ExpectKind expect = ExpectKind::Scene;
};

struct ParseError {
    int line = 0;
    std::string message;
};

struct Script {
    std::vector<Command> commands;
    std::optional<ParseError> error;  // set when a line is malformed; commands then holds the lines before it
};

Script parse(std::string_view source);

// The longest single wait a script may ask for, in seconds of game time.
constexpr double kMaxWaitSeconds = 3600.0;

}  // namespace playscript
