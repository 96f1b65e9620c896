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

namespace {

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    text = bytes.str();
    return !in.bad();
}

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

int HeadlessPlay::run(const ProgramOptions& options, FrameTarget* frames, std::ostream& err) {
    playscript::Script script;
    std::string scriptName = "(no script)";
    if (!options.scriptFile.empty()) {
        scriptName = options.scriptFile;
        std::string source;
        if (!readFile(options.scriptFile, source)) {
            err << "tamarku: the script \"" << options.scriptFile << "\" cannot be read\n";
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
        if (!std::filesystem::is_directory(options.shotsFolder, failure)) {
            err << "tamarku: the shots folder \"" << options.shotsFolder << "\" cannot be made\n";
            return 2;
        }
    }
    std::string error;
    if (!ProgramSetup::apply(options, error)) {
        err << "tamarku: " << error << "\n";
        return 2;
    }

    HeadlessGame::Setup setup;
    setup.windowSize = options.headlessWindowSize();
    setup.dpi = options.dpi.value_or(ProgramOptions::defaultDpiFor(setup.windowSize));
    setup.language = options.language;
    setup.frames = options.shotsFolder.empty() ? nullptr : frames;
    HeadlessGame game(setup);
    if (!game.start()) {
        err << "tamarku: the game did not start\n";
        return 1;
    }

    ScriptPlayer player(game, scriptName, setup.frames, options.shotsFolder, err);
    const ScriptPlayer::Outcome outcome = player.play(script);
    if (outcome.exitCode != 0) err << outcome.message << "\n";

    int exitCode = outcome.exitCode;
    if (!options.stateOutFile.empty()) {
        const std::string json = GameStateReport::toJson(GameStateReport::capture(game.getPlayedSeconds()));
        if (!writeFile(options.stateOutFile, json)) {
            err << "tamarku: the state cannot be written to \"" << options.stateOutFile << "\"\n";
            exitCode = 2;
        }
    }
    game.stop();
    return exitCode;
}
