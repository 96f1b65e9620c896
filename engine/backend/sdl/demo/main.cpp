// engine_demo: a window with a few nodes and actions on the desktop backend.
//   engine_demo [--frames N] [--shot FILE]
// --frames ends the demo after N frames; --shot writes the last frame to FILE (a PNG) first.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "DemoApp.h"
#include "app/Director.h"
#include "app/Scheduler.h"
#include "audio/Audio.h"
#include "platform/FileUtils.h"
#include "sdl/SdlAudio.h"
#include "sdl/SdlWindowRunner.h"

int main(int argc, char** argv) {
    long frames = -1;
    std::string shot;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) {
            frames = std::strtol(argv[++i], nullptr, 10);
        } else if (arg == "--shot" && i + 1 < argc) {
            shot = std::filesystem::absolute(argv[++i]).string();
        } else {
            std::cerr << "usage: engine_demo [--frames N] [--shot FILE]\n";
            return 2;
        }
    }

    tk::Audio::setBackend(tk::SdlAudio::create());
    tk::DemoApp app;
    tk::SdlWindowRunner runner(
        tk::SdlWindowRunner::Options{"Tamarku engine demo", tk::Size(540, 960), false, true});
    runner.setBackHandler([&runner] { runner.quit(); });
    if (frames > 0) {
        tk::Director::getInstance()->getScheduler()->schedule(
            [&runner, &shot, frames](float) {
                static long seen = 0;
                if (++seen < frames) return;
                if (shot.empty()) {
                    runner.quit();
                    return;
                }
                // Captures are taken once the frame is drawn, and only into the writable folder.
                const std::filesystem::path path(shot);
                tk::FileUtils::getInstance()->setWritablePath(path.parent_path().string());
                tk::Director::getInstance()->captureScreen(
                    [&runner](bool ok, const std::string& written) {
                        if (!ok) std::cerr << "engine_demo: " << written << " not written\n";
                        runner.quit();
                    },
                    path.filename().string());
            },
            &runner, 0.f, "demo-frames");
    }
    const bool ran = runner.run(app);
    tk::Director::getInstance()->end();
    tk::Audio::setBackend(nullptr);
    return ran ? 0 : 1;
}
