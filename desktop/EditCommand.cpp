/*
 * Reads one editor command by taking words off the front of a string view, so each step sees just
 * what the steps before it left. The first word chooses a branch, which fills the fields its verb
 * uses; the others keep what the caller's command held, so pass a fresh EditCommand for each line.
 * On failure the command may already be partly filled.
 */
#include "EditCommand.h"

#include <charconv>
#include <vector>

#include "base/RealText.h"
#include "editor/PlistText.h"

namespace {

// Shortens the caller's view past the word but leaves the separator after it: " select 3" gives
// "select" and leaves " 3". At the end of the text the word is empty. The result points into the
// caller's characters and copies nothing.
std::string_view nextWord(std::string_view& text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    size_t n = 0;
    while (n < text.size() && text[n] != ' ' && text[n] != '\t') ++n;
    const std::string_view word = text.substr(0, n);
    text.remove_prefix(n);
    return word;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The whole word must be a number: "3x" fails because parsing stops early, and an empty or too
// large one because from_chars reports an error. "-1" is refused too, so -1 as a success comes
// from "none" alone.
bool readIndex(std::string_view word, int& index) {
    if (word == "none") {
        index = -1;
        return true;
    }
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), index);
    return error == std::errc() && end == word.data() + word.size() && index >= 0;
}

// Names are compared exactly, case included. The arrows with "Shift+" give the same key with the
// shift flag set, while "Ctrl+Shift+Z" is a key of its own, Redo, without the flag. An unknown
// name leaves the command's key and shift untouched.
bool readKey(std::string_view name, EditCommand& command) {
    struct Named {
        std::string_view name;
        EditorKey key;
        bool shift;
    };
    static constexpr Named keys[] = {
        {"Delete", EditorKey::Delete, false},       {"Left", EditorKey::Left, false},
        {"Right", EditorKey::Right, false},         {"Up", EditorKey::Up, false},
        {"Down", EditorKey::Down, false},           {"Shift+Left", EditorKey::Left, true},
        {"Shift+Right", EditorKey::Right, true},    {"Shift+Up", EditorKey::Up, true},
        {"Shift+Down", EditorKey::Down, true},      {"Ctrl+Z", EditorKey::Undo, false},
        {"Ctrl+Shift+Z", EditorKey::Redo, false},   {"Ctrl+S", EditorKey::Save, false},
        {"Enter", EditorKey::Enter, false},         {"Escape", EditorKey::Cancel, false},
        {"Backspace", EditorKey::Backspace, false}, {"Tab", EditorKey::SwitchMode, false},
    };
    for (const Named& k : keys) {
        if (k.name != name) continue;
        command.key = k.key;
        command.shift = k.shift;
        return true;
    }
    return false;
}

}  // namespace

bool EditCommand::parse(std::string_view text, EditCommand& command, std::string& why) {
    const std::string_view verb = nextWord(text);
    // Captures the text by reference, so it judges what is left at the moment of the call, after
    // the branch has taken its words.
    const auto nothingMore = [&] {
        if (trimmed(text).empty()) return true;
        why = "unexpected text: " + std::string(trimmed(text));
        return false;
    };
    if (verb == "on" || verb == "off") {
        command.verb = verb == "on" ? Verb::On : Verb::Off;
        return nothingMore();
    }
    if (verb == "mode") {
        command.verb = Verb::Mode;
        const std::string_view mode = nextWord(text);
        if (mode != "areas" && mode != "placements") {
            why = "edit mode needs areas or placements";
            return false;
        }
        command.placements = mode == "placements";
        return nothingMore();
    }
    if (verb == "undo" || verb == "redo" || verb == "save") {
        command.verb = Verb::Key;
        // These are short forms: "undo" gives the same key as "key Ctrl+Z".
        command.key = verb == "undo" ? EditorKey::Undo : verb == "redo" ? EditorKey::Redo : EditorKey::Save;
        return nothingMore();
    }
    if (verb == "select") {
        command.verb = Verb::Select;
        if (!readIndex(nextWord(text), command.index)) {
            why = "edit select needs an area index from 0, or none";
            return false;
        }
        return nothingMore();
    }
    if (verb == "key") {
        command.verb = Verb::Key;
        const std::string_view name = nextWord(text);
        if (!readKey(name, command)) {
            why = "unknown editor key: " + std::string(name);
            return false;
        }
        return nothingMore();
    }
    if (verb == "row") {
        command.verb = Verb::Row;
        // readIndex() accepts "none" as -1, which is no row, so the second test refuses it.
        if (!readIndex(nextWord(text), command.index) || command.index < 0) {
            why = "edit row needs a row of the panel from 0";
            return false;
        }
        return nothingMore();
    }
    if (verb == "type") {
        command.verb = Verb::Type;
        // nextWord() left the separator in place. Just that one character goes and further spaces
        // are kept as typed: "type", two spaces and "a" give " a". A bare "type" is accepted with
        // an empty text.
        if (!text.empty()) text.remove_prefix(1);  // the one space after "type"
        command.name = std::string(text);
        return true;
    }
    if (verb == "set") {
        command.verb = Verb::Set;
        command.name = std::string(nextWord(text));
        if (command.name.empty()) {
            why = "edit set needs a key and a value";
            return false;
        }
        // The rest of the line is passed on in one piece, so a list such as [1, 2] or a quoted
        // text may contain spaces.
        return PlistText::parse(trimmed(text), command.value, why);
    }
    if (verb == "expect") {
        const std::string_view what = nextWord(text);
        if (what == "selected") {
            command.verb = Verb::ExpectSelected;
            if (!readIndex(nextWord(text), command.index)) {
                why = "edit expect selected needs an area index from 0, or none";
                return false;
            }
            return nothingMore();
        }
        if (what == "area") {
            command.verb = Verb::ExpectArea;
            if (!readIndex(nextWord(text), command.index) || command.index < 0) {
                why = "edit expect area needs an area index from 0";
                return false;
            }
            // The numbers are stored as they are read, in the order X, Y, W, H; a bad third word
            // leaves the first two already changed.
            for (double& number : command.box) {
                const std::string_view word = nextWord(text);
                if (!tk::parseRealText(word, number)) {
                    why = "edit expect area needs X Y W H as fractions";
                    return false;
                }
            }
            return nothingMore();
        }
        if (what == "status" || what == "panel") {
            command.verb = what == "status" ? Verb::ExpectStatus : Verb::ExpectPanel;
            command.name = std::string(trimmed(text));
            // Each text contains the empty one, so an expectation without a text would check
            // nothing.
            if (command.name.empty()) {
                why = "edit expect status needs a text";
                return false;
            }
            return true;
        }
        why = "unknown editor expectation: " + std::string(what);
        return false;
    }
    // An empty verb means that the line held nothing but spaces or tabs, which gets its own
    // message.
    why = verb.empty() ? "edit needs a command" : "unknown editor command: " + std::string(verb);
    return false;
}
