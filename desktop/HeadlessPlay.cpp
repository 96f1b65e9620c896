/*
 * Plays one script from the checking of its options to the exit code. The script, the shots folder
 * and the coverage file are checked before a game exists, so a bad one returns 2 without starting
 * anything. After the script, the state is captured while the game still runs, then the game
 * stops, and the coverage is written last. Failing to write either file turns the exit code into
 * 2, whatever the script's own result was.
 */
#include "HeadlessPlay.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "GameStateReport.h"
#include "HeadlessGame.h"
#include "PlayScript.h"
#include "ProgramOptions.h"
#include "ProgramSetup.h"
#include "ScriptPlayer.h"
#include "data/PlayCoverage.h"
#include "platform/RegularFile.h"

namespace {

// 64 MiB, or 67,108,864 bytes; the coverage file is read under the same limit.
constexpr size_t kMaxScriptBytes = 64u * 1024u * 1024u;

bool readFile(const std::string& path, std::string& text, std::string* why = nullptr) {
    std::string reason;
    // A folder, a FIFO or a device is no script; a script is small.
    const bool read = tk::RegularFile::read(path, kMaxScriptBytes, false, text, reason) == tk::RegularFile::Status::Ok;
    if (why) *why = reason;
    return read;
}

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes what is still buffered, so the test below also catches a failure of the last
    // write, such as a full disk.
    out.close();
    return static_cast<bool>(out);
}

// Through a file beside it, so a run that cannot finish writing leaves the old coverage whole.
bool replaceFile(const std::string& path, const std::string& text) {
    // In the same folder as the target, so the rename stays within one file system and replaces
    // the old file in one step.
    const std::string partial = path + ".partial";
    std::error_code failure;
    if (writeFile(partial, text)) {
        std::filesystem::rename(partial, path, failure);
        if (!failure) return true;
    }
    // Reached when the write or the rename failed. Passing the error code keeps remove from
    // throwing, and its own result is ignored.
    std::filesystem::remove(partial, failure);
    return false;
}

// The recorder of the run, holding what the coverage file already has; false when that file is
// there but is not a coverage file (it is left alone).
bool startCoverage(const std::string& path, PlayCoverage& coverage, std::ostream& err) {
    std::error_code failure;
    // No file is the normal first run: the coverage starts empty.
    if (!std::filesystem::exists(path, failure)) return true;
    std::string text;
    std::string why;
    // The read's reason is not asked for, so an empty why below means the read failed and a filled
    // one comes from merge.
    if (!readFile(path, text) || !coverage.merge(text, why)) {
        err << "tamarku: \"" << path << "\" is not a coverage file to add to ("
            << (why.empty() ? "it cannot be read" : why) << "); name another with --coverage\n";
        return false;
    }
    return true;
}

}  // namespace

int HeadlessPlay::run(const ProgramOptions& options, FrameTarget* frames, std::ostream& err) {
    playscript::Script script;
    std::string scriptName = "(no script)";
    if (!options.scriptFile.empty()) {
        scriptName = options.scriptFile;
        std::string source;
        std::string why;
        if (!readFile(options.scriptFile, source, &why)) {
            err << "tamarku: the script \"" << options.scriptFile << "\" cannot be read (" << why << ")\n";
            return 2;
        }
        script = playscript::parse(source);
        if (script.error) {
            err << scriptName << ":" << script.error->line << ": " << script.error->message << "\n";
            return 2;
        }
    }
    if (!options.shotsFolder.empty()) {
        std::error_code failure;
        std::filesystem::create_directories(options.shotsFolder, failure);
        // create_directories also returns false for a folder that was already there, so its result
        // says little; what counts is whether a folder exists now.
        if (!std::filesystem::is_directory(options.shotsFolder, failure)) {
            err << "tamarku: the shots folder \"" << options.shotsFolder << "\" cannot be made\n";
            return 2;
        }
    }
    PlayCoverage coverage;
    if (!options.coverageFile.empty() && !startCoverage(options.coverageFile, coverage, err)) return 2;
    std::string error;
    if (!ProgramSetup::apply(options, error)) {
        err << "tamarku: " << error << "\n";
        return 2;
    }

    HeadlessGame::Setup setup;
    setup.windowSize = options.headlessWindowSize();
    setup.dpi = options.dpi.value_or(ProgramOptions::defaultDpiFor(setup.windowSize));
    setup.language = options.language;
    // Without a shots folder the frames are dropped even when the caller passed a target, so
    // nothing is recorded.
    setup.frames = options.shotsFolder.empty() ? nullptr : frames;
    setup.debugView = options.debugView;
    setup.edit = options.edit;
    // Set before the game starts, so that its launch is recorded too. The pointer leads to a local
    // variable, so each way out from here has to clear it again.
    if (!options.coverageFile.empty()) PlayCoverage::setActive(&coverage);
    HeadlessGame game(setup);
    if (!game.start()) {
        PlayCoverage::setActive(nullptr);
        err << "tamarku: the game did not start\n";
        return 1;
    }

    ScriptPlayer player(game, scriptName, setup.frames, options.shotsFolder, err);
    const ScriptPlayer::Outcome outcome = player.play(script);
    if (outcome.exitCode != 0) err << outcome.message << "\n";

    int exitCode = outcome.exitCode;
    // Done after a failed script as well, so the state at the failing command can be looked at.
    if (!options.stateOutFile.empty()) {
        const std::string json = GameStateReport::toJson(GameStateReport::capture(game.getPlayedSeconds()));
        if (!writeFile(options.stateOutFile, json)) {
            err << "tamarku: the state cannot be written to \"" << options.stateOutFile << "\"\n";
            exitCode = 2;
        }
    }
    // The recorder stays active until the game has stopped, and only then is its text taken.
    game.stop();
    PlayCoverage::setActive(nullptr);
    if (!options.coverageFile.empty() && !replaceFile(options.coverageFile, coverage.toText())) {
        err << "tamarku: the coverage cannot be written to \"" << options.coverageFile << "\"\n";
        exitCode = 2;
    }
    return exitCode;
}
