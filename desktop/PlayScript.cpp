/*
 * Turns the text of a play script into a list of commands without running any of them. parse cuts
 * the source into lines, takes the first word of each as the verb, and hands the rest to
 * parseLine, which picks the arguments off through a LineReader. The first malformed line ends the
 * parsing, so the caller has to look at the script's error before playing its commands.
 */
#include "PlayScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "EditCommand.h"

namespace playscript {

namespace {

// Works through one line by cutting what it has read off the front of rest. It only views the
// text, so the source must outlive it.
struct LineReader {
    std::string_view rest;

    void skipSpaces() {
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    }
    bool atEnd() {
        skipSpaces();
        return rest.empty();
    }
    // An empty word means the line has ended, which callers use to tell a missing argument from a
    // wrong one.
    std::string_view word() {
        skipSpaces();
        size_t n = 0;
        while (n < rest.size() && rest[n] != ' ' && rest[n] != '\t') ++n;
        std::string_view w = rest.substr(0, n);
        rest.remove_prefix(n);
        return w;
    }
    // The rest of the line as text: either one double-quoted string (with \" and \\ escapes) or the
    // bare remainder with its outer spaces trimmed.
    std::optional<std::string> text(std::string& error) {
        skipSpaces();
        if (rest.empty()) {
            error = "missing text";
            return std::nullopt;
        }
        if (rest.front() != '"') {
            std::string_view t = rest;
            while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
            rest = {};
            return std::string(t);
        }
        std::string out;
        size_t i = 1;
        for (; i < rest.size(); ++i) {
            const char c = rest[i];
            if (c == '\\' && i + 1 < rest.size() && (rest[i + 1] == '"' || rest[i + 1] == '\\')) {
                out += rest[++i];
            } else if (c == '"') {
                break;
            } else {
                out += c;
            }
        }
        // The loop reaches the end only when no closing quote stopped it.
        if (i >= rest.size()) {
            error = "unterminated quoted text";
            return std::nullopt;
        }
        rest.remove_prefix(i + 1);
        if (!atEnd()) {
            error = "unexpected text after the closing quote";
            return std::nullopt;
        }
        return out;
    }
};

bool parseNumber(std::string_view w, double& out) {
    if (w.empty()) return false;
    // strtod needs a terminated string, which a view into the line is not. The checks below accept
    // 1.5 but refuse 1.5x, which leaves a rest, and inf or 1e999, which are not finite.
    const std::string copy(w);
    char* end = nullptr;
    out = std::strtod(copy.c_str(), &end);
    return end == copy.c_str() + copy.size() && std::isfinite(out);
}

bool parseInteger(std::string_view w, int& out) {
    if (w.empty()) return false;
    // from_chars reports a number too large for an int instead of wrapping it, so 3000000000 is
    // refused. It takes no leading plus sign either.
    auto [ptr, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    return ec == std::errc() && ptr == w.data() + w.size();
}

// Reads `count` fractions in [0, 1].
bool readFractions(LineReader& reader, double* out, int count, std::string& error) {
    for (int i = 0; i < count; ++i) {
        const std::string_view w = reader.word();
        if (!parseNumber(w, out[i])) {
            error = w.empty() ? "missing coordinate" : "not a number: " + std::string(w);
            return false;
        }
        if (out[i] < 0.0 || out[i] > 1.0) {
            error = "coordinate outside 0..1: " + std::string(w);
            return false;
        }
    }
    return true;
}

bool parseExpect(LineReader& reader, Command& command, std::string& error) {
    const std::string_view what = reader.word();
    struct Named {
        std::string_view name;
        ExpectKind kind;
        bool integer;
    };
    // The last column marks the expectations whose argument is a whole number. Of the other two,
    // scene takes a single word and text takes the rest of the line.
    static constexpr Named kinds[] = {
        {"scene", ExpectKind::Scene, false},      {"back", ExpectKind::Back, true},
        {"flag", ExpectKind::Flag, true},         {"no-flag", ExpectKind::NoFlag, true},
        {"item", ExpectKind::Item, true},         {"no-item", ExpectKind::NoItem, true},
        {"selected", ExpectKind::Selected, true}, {"found", ExpectKind::Found, true},
        {"text", ExpectKind::Text, false},
    };
    for (const Named& k : kinds) {
        if (what != k.name) continue;
        command.expect = k.kind;
        if (k.integer) {
            const std::string_view w = reader.word();
            if (!parseInteger(w, command.integer)) {
                error = w.empty() ? "missing number" : "not an integer: " + std::string(w);
                return false;
            }
            return true;
        }
        if (k.kind == ExpectKind::Scene) {
            command.text = std::string(reader.word());
            if (command.text.empty()) {
                error = "missing scene name";
                return false;
            }
            return true;
        }
        auto t = reader.text(error);
        if (!t) return false;
        command.text = std::move(*t);
        return true;
    }
    error = what.empty() ? "missing expectation" : "unknown expectation: " + std::string(what);
    return false;
}

bool parseLine(std::string_view verb, LineReader& reader, Command& command, std::string& error) {
    if (verb == "wait") {
        command.kind = CommandKind::Wait;
        const std::string_view w = reader.word();
        if (!parseNumber(w, command.numbers[0]) || command.numbers[0] < 0 ||
            command.numbers[0] > kMaxWaitSeconds) {
            error = "wait needs seconds between 0 and 3600";
            return false;
        }
    } else if (verb == "settle" || verb == "hint" || verb == "background" || verb == "foreground" ||
               verb == "restart" || verb == "reload") {
        // Restart is what remains when no other verb matches, so a verb added to the condition
        // above needs its own branch here or it would restart the game.
        command.kind = verb == "settle"       ? CommandKind::Settle
                       : verb == "hint"       ? CommandKind::Hint
                       : verb == "background" ? CommandKind::Background
                       : verb == "foreground" ? CommandKind::Foreground
                       : verb == "reload"     ? CommandKind::Reload
                                              : CommandKind::Restart;
    } else if (verb == "touch" || verb == "room" || verb == "popup") {
        command.kind = verb == "touch"  ? CommandKind::Touch
                       : verb == "room" ? CommandKind::Room
                                        : CommandKind::Popup;
        if (!readFractions(reader, command.numbers, 2, error)) return false;
    } else if (verb == "drag-room") {
        command.kind = CommandKind::DragRoom;
        if (!readFractions(reader, command.numbers, 4, error)) return false;
    } else if (verb == "item") {
        command.kind = CommandKind::Item;
        const std::string_view w = reader.word();
        // Only the lower bound is checked, since the parser does not know how many items are
        // carried when the command runs.
        if (!parseInteger(w, command.integer) || command.integer < 0) {
            error = "item needs a box index from 0";
            return false;
        }
    } else if (verb == "arrow") {
        command.kind = CommandKind::Arrow;
        command.text = std::string(reader.word());
        if (command.text != "left" && command.text != "center" && command.text != "right") {
            error = "arrow needs left, center or right";
            return false;
        }
    } else if (verb == "button") {
        command.kind = CommandKind::Button;
        auto t = reader.text(error);
        if (!t) return false;
        command.text = std::move(*t);
        return true;
    } else if (verb == "shot") {
        command.kind = CommandKind::Shot;
        command.text = std::string(reader.word());
        // The name must stay within the shots folder: room-1 passes, while a/b and .. are refused.
        if (command.text.empty() || command.text.find('/') != std::string::npos ||
            command.text.find("..") != std::string::npos) {
            error = "shot needs a plain file name";
            return false;
        }
    } else if (verb == "edit") {
        command.kind = CommandKind::Edit;
        command.text = std::string(reader.rest);
        reader.rest = {};
        // Parsed only to report a mistake before the script is played. The result is dropped and
        // the command keeps the text.
        EditCommand edit;
        return EditCommand::parse(command.text, edit, error);
    } else if (verb == "expect") {
        command.kind = CommandKind::Expect;
        if (!parseExpect(reader, command, error)) return false;
        // The text reader has already consumed the line to its end, as for button.
        if (command.expect == ExpectKind::Text) return true;
    } else {
        error = "unknown command: " + std::string(verb);
        return false;
    }
    // Catches surplus arguments: "settle now" fails with "unexpected text: now".
    if (!reader.atEnd()) {
        error = "unexpected text: " + std::string(reader.rest);
        return false;
    }
    return true;
}

}  // namespace

Script parse(std::string_view source) {
    Script script;
    int lineNumber = 0;
    size_t position = 0;
    // A source ending in a line break gives one more, empty line here, which is skipped like any
    // blank one.
    while (position <= source.size()) {
        ++lineNumber;
        // Without a further line break find returns npos, and min turns that into the end of the
        // source. The position then moves past the size and the loop ends.
        const size_t end = std::min(source.find('\n', position), source.size());
        std::string_view line = source.substr(position, end - position);
        position = end + 1;
        // Lines ending in CR LF still carry the CR after the split, and it would otherwise become
        // part of the last word.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        LineReader reader{line};
        reader.skipSpaces();
        // A # opens a comment only as the first character after the indentation. Later in a line
        // it is ordinary text, so a button's label may contain it.
        if (reader.rest.empty() || reader.rest.front() == '#') continue;
        Command command;
        command.line = lineNumber;
        // Taken before the verb is read off, so messages can show the whole command.
        command.source = std::string(reader.rest);
        const std::string_view verb = reader.word();
        std::string error;
        if (!parseLine(verb, reader, command, error)) {
            script.error = ParseError{lineNumber, error};
            return script;
        }
        script.commands.push_back(std::move(command));
    }
    return script;
}

}  // namespace playscript
