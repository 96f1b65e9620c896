/*
 * Parses the command line of tamarku-room and runs the one command it names. The options are bound
 * to local variables first, the parse fills them, and the subcommand found parsed hands them on to
 * RoomTemplate, RoomBuild or ContentJsonSchema, or to the helpers play and frames here. Each
 * branch returns the exit status, and failures are told on err. Playing starts the game as a
 * program of its own, on a save folder that is removed once that run ends.
 */
#include "RoomCommand.h"

#include <unistd.h>

#include <filesystem>
#include <iomanip>
#include <system_error>

#include "CommandLine.h"
#include "ContentJsonSchema.h"
#include "GameFrames.h"
#include "Program.h"
#include "ResourceFolder.h"
#include "RoomBuild.h"
#include "RoomTemplate.h"

namespace roompack {

namespace fs = std::filesystem;

namespace {

// The limits and defaults named here are set in the option checks of runRoomCommand and in
// BuildOptions, so a change there has to be made in this text too.
const char* kHelp = R"(Usage: tamarku-room COMMAND [OPTION]... [DIR]
Makes, builds and plays a room of Tamarku (see docs/authoring.md).

Commands:
  new DIR        write a small, complete room into the new folder DIR: three backs and the way
                 out, an item made from two, a keypad, a hint per stage in four languages, a story,
                 the ending and a mystery for the minigame; its drawings as SVG in DIR/art, the
                 content lists beside them, and walkthrough.play, a play script that walks it
  build DIR      render the drawings of DIR/art (SVG with rsvg-convert, PNG as they are; only
                 those that changed), pack them into DIR's atlases (only when a picture changed),
                 write DIR/atlases.plist, and run tamarku-lint and tamarku-solve on the room
  play DIR [-- OPTION...]
                 start the game on the room with a throw-away save folder; the options after --
                 go to tamarku (for instance --headless --script DIR/walkthrough.play)
  frames         list the frames the game brings, and the names a room must not reuse
  schemas DIR    write a JSON Schema of each content file into DIR (docs/schemas holds them)

Options:
  --max-atlas N  build: the largest side of an atlas in pixels (default 4096, at least 1024)
  --no-check     build: leave out the lint and the solver
  --art DIR      build: the drawings are in DIR instead of the room's art/
  --work DIR     build: keep the rendered pictures in DIR instead of the room's .build/
  --jobs N       build: render N drawings at a time (default 1)
  --game-atlases build: the bundled room; the frames the game brings (see frames) go into the
                 game's own atlases in the room's game/ folder
  -h, --help     show this help and exit
  --version      show the version and exit

Exit status: 0 done (build: the lint and the solver found no error), 1 a step failed or the room
has errors, 2 unusable options; play: the game's own exit status.
)";

// Looks beside this program first, then two folders up: from /b/tools/roompack the second
// candidate is /b/tools/roompack/../../tamarku, which lexically_normal shortens to /b/tamarku. A
// file system error counts as not found.
std::string findGame(const RoomCommandPlace& place) {
    std::error_code error;
    for (const char* candidate : {"tamarku", "../../tamarku"}) {
        // With an empty executableFolder this path would be relative to the current folder, hence
        // the test for it below.
        const fs::path path = fs::path(place.executableFolder) / candidate;
        if (!place.executableFolder.empty() && fs::is_regular_file(path, error))
            return path.lexically_normal().string();
    }
    return "tamarku";  // on PATH
}

int play(const std::string& folder, const std::vector<std::string>& passed, const RoomCommandPlace& place,
         std::ostream& err) {
    std::error_code error;
    if (!ResourceFolder::holdsRoom(folder)) {
        err << "tamarku-room: \"" << folder << "\" holds no room (no back.plist)\n";
        return 2;
    }
    // mkdtemp writes the new folder's name over the six X in place, so save must be a string that
    // can change; afterwards it holds the real path.
    std::string save = (fs::temp_directory_path(error) / "tamarku-room-save-XXXXXX").string();
    if (!mkdtemp(save.data())) {
        err << "tamarku-room: no throw-away save folder can be made\n";
        return 1;
    }
    // The room and the save folder come first, then the passed options in the order given. The
    // room's path is made absolute so that it does not depend on a working folder.
    std::vector<std::string> argv = {findGame(place), "--resources", fs::absolute(folder, error).string(), "--save",
                                     save};
    argv.insert(argv.end(), passed.begin(), passed.end());
    const int status = runProgramForwardingSignals(argv);
    // Removed before the status is looked at, so that the folder also goes when the game could not
    // be started, which a negative status tells.
    fs::remove_all(save, error);
    if (status < 0) {
        err << "tamarku-room: " << argv[0] << " cannot be started\n";
        return 1;
    }
    return status;
}

// Walks the same table twice, split by roomMayReplace, so a frame is listed under exactly one of
// the two headings. setw holds for the next output only and is therefore set again for each name.
void frames(std::ostream& out) {
    out << "Frames the game brings in its own atlases (a room need not draw them):\n";
    for (const roomkit::GameFrame& frame : roomkit::GameFrames::all()) {
        if (frame.roomMayReplace) out << "  " << std::left << std::setw(24) << frame.name << frame.shownBy << "\n";
    }
    out << "A room may bring its own picture of these names; the game then shows the room's.\n\n"
        << "Names a room must not reuse: the game's staged scenes show these pictures of its own room,\n"
        << "and a room's frame of the same name would replace them there (the lint warns):\n";
    for (const roomkit::GameFrame& frame : roomkit::GameFrames::all()) {
        if (!frame.roomMayReplace) out << "  " << std::left << std::setw(24) << frame.name << frame.shownBy << "\n";
    }
    out << "\nFiles the game names that every room brings (tamarku-room new copies them):\n";
    for (const std::string& name : roomkit::GameFiles::roomMustBring()) out << "  " << name << "\n";
}

}  // namespace

int runRoomCommand(const std::vector<std::string>& args, const RoomCommandPlace& place, std::ostream& out,
                   std::ostream& err) {
    cli::CommandLine line("tamarku-room", kHelp);
    // A line without a command passes the parse, so that the end of this function can answer with
    // the list of commands; two commands at once are refused.
    line.app().require_subcommand(0, 1);
    // One variable serves the DIR of four commands, which works because at most one of them is
    // parsed.
    std::string folder;
    std::vector<std::string> passed;
    BuildOptions build;
    bool noCheck = false;
    CLI::App* made = line.app().add_subcommand("new");
    made->add_option("DIR", folder)->required();
    CLI::App* built = line.app().add_subcommand("build");
    built->add_option("DIR", folder)->required();
    built->add_option("--max-atlas", build.maxAtlasSide)->check(cli::numberFrom(1024, 16384, "a side in pixels"));
    built->add_flag("--no-check", noCheck);
    built->add_option("--art", build.art);
    built->add_option("--work", build.work);
    built->add_option("--jobs", build.jobs)->check(cli::numberFrom(1, 64, "a number"));
    built->add_flag("--game-atlases", build.gameAtlases);
    CLI::App* played = line.app().add_subcommand("play");
    played->add_option("DIR", folder)->required();
    // Collects the words after DIR; the -- before them keeps a word such as --headless from being
    // read as an option of this program.
    played->add_option("options", passed);
    CLI::App* listed = line.app().add_subcommand("frames");
    CLI::App* schemas = line.app().add_subcommand("schemas");
    schemas->add_option("DIR", folder)->required();
    for (CLI::App* command : {made, built, played, listed, schemas}) command->set_help_flag();
    // A value here ends the run with that status before a command has touched any file.
    if (auto exit = line.parse(args, out, err)) return *exit;

    const std::string bundled = ResourceFolder::findBundled(place.executableFolder, place.installedResources);
    if (made->parsed()) {
        std::string problem;
        if (!RoomTemplate::write(folder, bundled, out, problem)) {
            err << "tamarku-room: " << problem << "\n";
            return 1;
        }
        out << "Next: tamarku-room build " << folder << ", then tamarku-room play " << folder << "\n";
        return 0;
    }
    if (built->parsed()) {
        build.folder = folder;
        build.check = !noCheck;
        return RoomBuild::run(build, out, err);
    }
    if (played->parsed()) return play(folder, passed, place, err);
    if (listed->parsed()) {
        frames(out);
        return 0;
    }
    if (schemas->parsed()) {
        std::string problem;
        if (!ContentJsonSchema::writeAll(folder, problem)) {
            err << "tamarku-room: " << problem << "\n";
            return 1;
        }
        out << "tamarku-room: wrote the JSON Schemas of the content files into " << folder << "\n";
        return 0;
    }
    return line.usageError("name a command: new, build, play, frames or schemas", err);
}

}  // namespace roompack
