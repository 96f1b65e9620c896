// tamarku: the escape game in a window, or headless from a play script.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "HeadlessPlay.h"
#include "OffscreenFrameTarget.h"
#include "RunLog.h"
#include "ProgramOptions.h"
#include "WindowPlay.h"
#include "base/Log.h"
#include "platform/CommitQueue.h"
#include "platform/ProcessMemory.h"

int main(int argc, char** argv) {
    tk::ProcessMemory::giveBackLargeBlocks();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ParsedOptions parsed = parseProgramOptions(arguments, ProgramEnvironment::fromProcess());
    if (parsed.options.help) {
        std::cout << programHelpText();
        return 0;
    }
    if (parsed.options.version) {
        std::cout << "tamarku " << cli::version() << "\n";
        return 0;
    }
    if (!parsed.error.empty()) {
        std::cerr << "tamarku: " << parsed.error << "\n(tamarku --help lists the options)\n";
        return 2;
    }
    const ProgramOptions& options = parsed.options;

    // The whole log to its file; standard error gets the warnings (everything with --verbose).
    // Static, so that it outlives the engine's singletons, whose last words come at the exit.
    static RunLog log;
    std::string logError;
    if (!options.logFile.empty()) {
        if (!log.openFile(options.logFile, logError)) {
            std::cerr << "tamarku: " << logError << "\n";
            return 2;
        }
    } else if (!options.headless && !options.stateFolder.empty() &&
               !log.openRunFile(options.stateFolder, logError)) {
        std::cerr << "tamarku: " << logError << "; the log goes to standard error\n";
    }
    log.install(options.verbose);

    // Saves go to the disk off the game's thread; everything handed over lands before the exit.
    tk::CommitQueue::getInstance().setBackground(true);
    int exitCode = 0;
    if (options.headless) {
        std::unique_ptr<OffscreenFrameTarget> frames;
        if (!options.shotsFolder.empty()) {
            const tk::Size size = options.headlessWindowSize();
            frames =
                OffscreenFrameTarget::create(static_cast<int>(size.width), static_cast<int>(size.height));
            if (!frames) {
                std::cerr << "tamarku: no offscreen picture to draw the shots into\n";
                return 2;
            }
        }
        exitCode = HeadlessPlay::run(options, frames.get(), std::cerr);
    } else {
        exitCode = WindowPlay::run(options, std::cerr);
    }
    tk::CommitQueue::getInstance().setBackground(false);
    return exitCode;
}
