/*
 * Carries a run of the tool from its arguments to its exit code: parse the options, open the room,
 * build the model, run the checks, print the findings and, on request, write the map. Findings
 * made while opening the room and those of Linter::run() end up in one Diagnostics, so they are
 * printed and counted together. Wrong arguments and a room that does not open stop the run before
 * any check.
 */
#include "LintCommand.h"

#include <fstream>

#include "CommandLine.h"
#include "Linter.h"
#include "MapWriter.h"
#include "Room.h"
#include "RoomModel.h"
#include "SourceLocator.h"

namespace roomlint {

namespace {

// Plain text that nothing computes: the finger's figures, the default screen and the exit codes
// must be kept in step by hand with FingerSize, ScreenSize and LintExit.
const char* kHelp = R"(Usage: tamarku-lint [OPTION]... ROOM

Checks the room in ROOM (the folder with back.plist, touch.plist, ... or the asset folder that holds
them in res/) the way the game reads it, and reports every finding as
"FILE:LINE:COLUMN: severity: key.path: problem" (the line and column of the key or element):

  - every frame, sound, particle file, font, back, item, animation, flag and mystery that the content
    names exists (a flag exists when something sets it), and so do the frames, particle files and
    fonts the game itself needs;
  - every key holds the type its reader expects, ID keys can be looked up, no key is misspelt;
  - warps and arrows lead to backs that exist, every custom action key names an action and its widget;
  - touch areas lie inside their view, are not smaller than a finger and are not hidden under an area
    listed before them. A finger is 7 mm on a 5.5-inch 16:9 phone: the screen and so the room view is
    5.5 in x 9 / sqrt(16^2 + 9^2) = 2.70 in = 68.5 mm wide, so 7 mm is 10.2 % of the view's width and
    9.3 % of its height (the view is 1.1 times as high as wide), 102 x 102 pixels of a back drawn
    1000 x 1100; in a close-up, whose frame is 0.8 of the view's width, 12.8 % of the frame;
  - every message exists in Japanese, English, Chinese and Korean, fits its cut-in band (a quarter of
    the screen's height) or the screen when laid out with the shipped fonts at the story layer's size
    (3 % of the screen's height, 85 % of its width), and every hint fits its alert; the fonts
    "fonts/DiruruVoded.ttf" (Japanese, English) and "fonts/NotoSansCJKkr-DemiLight.otf" (Chinese,
    Korean) have a glyph for every character;
  - every flag that the room sets has a hint in the four languages (which of them a way out needs,
    and whether a hint is shown before its step can be taken, tamarku-solve tells).
Errors and warnings are counted at the end.

Options:
  --map FILE.svg     also draw the backs as boxes with their arrows and warps
  --screen WxH       the screen texts are measured on (default 1080x1920, a 5.5-inch phone)
  --max-states N     accepted for older scripts; the lint no longer searches the room
  -h, --help         this text
  --version          the version

Exit status: 0 no errors (warnings allowed), 1 errors found, 2 bad arguments or no room.
)";

// Splits at the first "x", so "1080x1920" gives x = 4, w = 1080 and h = 1920. The result is
// written only on success; otherwise the caller's default stays.
bool readScreen(const std::string& text, ScreenSize& out) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    try {
        size_t used = 0;
        const float w = std::stof(text.substr(0, x), &used);
        // std::stof stops quietly at the first character it cannot use, so the count of characters
        // read must match the whole part, or "10a0x1920" would pass as 10.
        if (used != x) return false;
        const float h = std::stof(text.substr(x + 1), &used);
        // The height's length is what remains after the "x": for "1080x1920", 9 - 4 - 1 = 4
        // characters.
        if (used != text.size() - x - 1 || w < 100 || h < 100 || w > 10000 || h > 10000) return false;
        out = {w, h};
        return true;
    } catch (...) {
        // std::stof throws when a part holds no number, as in "x1920", or one too large for a
        // float.
        return false;
    }
}

}  // namespace

// The order is fixed by what each step needs: the model is built from the open room, the checks
// read both, and the locator needs the room to find lines.
int runLint(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    LintOptions options;
    std::string folder, mapPath, screen;
    cli::CommandLine line("tamarku-lint", kHelp);
    line.app().add_option("--map", mapPath);
    line.app().add_option("--screen", screen);
    line.app().add_option("--max-states", options.maxStates)->check(cli::numberFrom(1, 100000000, "a positive number"));
    line.app().add_option("room", folder);
    // A value here is the exit code of a run that is already over, so nothing below may run.
    if (auto exit = line.parse(args, out, err)) return *exit;
    // Without --screen the text is empty and the default of ScreenSize stands.
    if (!screen.empty() && !readScreen(screen, options.screen))
        return line.usageError("--screen needs WIDTHxHEIGHT in pixels, not \"" + screen + "\"", err);
    if (folder.empty()) return line.usageError("no ROOM given (usage: tamarku-lint [OPTION]... ROOM)", err);
    roomkit::Diagnostics found;
    std::unique_ptr<roomkit::Room> room = roomkit::Room::open(folder, found);
    if (!room) {
        return line.usageError("\"" + folder + "\" is no folder", err);
    }
    const roomkit::RoomModel model(*room);
    const roomkit::Diagnostics checked = Linter::run(*room, model, options);
    // Added after the findings of opening the room, which therefore print first.
    for (const roomkit::Diagnostic& d : checked.all()) found.add(d);
    roomkit::SourceLocator locator(*room);
    for (const roomkit::Diagnostic& d : found.all()) out << locator.line(d) << "\n";
    if (!mapPath.empty()) {
        std::ofstream file(mapPath);
        file << MapWriter::svg(model);
        // Testing the stream after the write also catches a file that could not be opened. The
        // findings are already printed by then, but the run ends with the usage code and without
        // the count.
        if (!file) {
            err << "tamarku-lint: cannot write " << mapPath << "\n";
            return kLintUsage;
        }
        out << "Drew the map of the backs into " << mapPath << ".\n";
    }
    const size_t errors = found.errors(), warnings = found.warnings();
    out << "tamarku-lint: " << room->folder() << ": " << errors << (errors == 1 ? " error, " : " errors, ")
        << warnings << (warnings == 1 ? " warning\n" : " warnings\n");
    // Warnings alone still give the clean code, so scripts stop only on errors.
    return errors > 0 ? kLintErrors : kLintClean;
}

}  // namespace roomlint
