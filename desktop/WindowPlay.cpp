#include "WindowPlay.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "BackKey.h"
#include "GameScreen.h"
#include "HotReload.h"
#include "ProgramOptions.h"
#include "ProgramSetup.h"
#include "Utils/desktop/DesktopDialogs.h"
#include "app/GameApp.h"
#include "audio/Audio.h"
#include "base/Log.h"
#include "platform/Device.h"
#include "room/DebugView.h"
#include "sdl/SdlAudio.h"
#include "sdl/SdlMessageBox.h"
#include "sdl/SdlSubsystem.h"
#include "sdl/SdlWindowRunner.h"

namespace {

// A phone held upright, 9 : 16, as tall as most of the screen allows.
constexpr double kPhoneAspect = 9.0 / 16.0;
constexpr double kScreenShare = 0.85;
constexpr tk::Size kWindowWithoutScreen(540, 960);

tk::Size phoneWindowForScreen() {
    tk::SdlSubsystem video(SDL_INIT_VIDEO);
    SDL_Rect usable;
    if (!video.isReady() || SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return kWindowWithoutScreen;
    double height = usable.h * kScreenShare;
    double width = height * kPhoneAspect;
    if (width > usable.w * kScreenShare) {
        width = usable.w * kScreenShare;
        height = width / kPhoneAspect;
    }
    return tk::Size(static_cast<float>(std::max(64l, std::lround(width))),
                    static_cast<float>(std::max(64l, std::lround(height))));
}

}  // namespace

int WindowPlay::run(const ProgramOptions& options, std::ostream& err) {
    std::string error;
    if (!ProgramSetup::apply(options, error)) {
        err << "tamarku: " << error << "\n";
        // Started from a menu, there may be no terminal to read it in.
        tk::SdlSubsystem video(SDL_INIT_VIDEO);
        if (video.isReady()) tk::SdlMessageBox::show("Tamarku", "Tamarku cannot start: " + error + ".", {"OK"});
        return 2;
    }
    tk::SdlWindowRunner::Options window;
    window.title = "Tamarku";
    window.windowSize = options.windowSize.value_or(phoneWindowForScreen());
    window.fullScreen = options.fullScreen;
    tk::Device::setDPI(options.dpi.value_or(ProgramOptions::defaultDpiFor(window.windowSize)));
    tk::Device::setLanguageCode(options.language);
    tk::Audio::setBackend(tk::SdlAudio::create());
    DebugView::setWanted(options.debugView);

    tk::SdlWindowRunner runner(window);
    runner.setBackHandler([] {
        const std::string done = BackKey::press();
        if (!done.empty()) tk::log("Esc: %s", done.c_str());
    });
    // The room author's keys. A reload waits for the start of the next pass, outside any frame.
    runner.setKeyHandler([&runner](int key) {
        if (key == SDLK_F5) {
            runner.post([] { tk::log("F5: %s", HotReload::describe(HotReload::run()).c_str()); });
        } else if (key == SDLK_F3) {
            DebugView::toggle(GameScreen::gameScene());
            tk::log("F3: the debug view is %s", DebugView::isWanted() ? "on" : "off");
        }
    });
    // The host's alerts as the desktop's own message boxes, shown between frames.
    DesktopDialogs::getInstance().setPresenter([&runner](const DesktopDialog& dialog) {
        runner.post([&runner, dialog] {
            const int button =
                tk::SdlMessageBox::show(dialog.title, dialog.message, dialog.buttons, runner.getWindow());
            // Without a message box the overlay's own dialog stays for the player.
            if (button >= 0) DesktopDialogs::getInstance().answer(dialog.id, button);
        });
    });

    GameApp app;
    const bool ran = runner.run(app);
    DesktopDialogs::getInstance().setPresenter(nullptr);
    if (!ran) {
        err << "tamarku: no window could be opened (is there a display?). To play without one:\n"
            << "  tamarku --headless --script FILE [--shots DIR] [--state-out FILE]\n";
    }
    tk::Audio::setBackend(nullptr);
    return ran ? 0 : 1;
}
