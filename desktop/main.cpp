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
#include "ProgramOptions.h"
#include "WindowPlay.h"
#include "base/Log.h"

int main(int argc, char** argv) {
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

    std::ofstream logFile;
    if (!options.logFile.empty()) {
        logFile.open(options.logFile, std::ios::trunc);
        if (!logFile) {
            std::cerr << "tamarku: the log file \"" << options.logFile << "\" cannot be written\n";
            return 2;
        }
        tk::setLogSink([&logFile](const std::string& line) { logFile << line << '\n' << std::flush; });
    }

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
    tk::setLogSink(nullptr);
    return exitCode;
}
