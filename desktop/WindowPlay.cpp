#include "WindowPlay.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "BackKey.h"
#include "GameScreen.h"
#include "HotReload.h"
#include "ProgramOptions.h"
#include "ProgramSetup.h"
#include "RoomEditorControl.h"
#include "Utils/desktop/DesktopDialogs.h"
#include "app/GameApp.h"
#include "audio/Audio.h"
#include "base/Log.h"
#include "editor/EditorKey.h"
#include "editor/EditorLayer.h"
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

// The editor's keys: Delete (or Backspace), the arrows, Ctrl+Z, Ctrl+Shift+Z (or Ctrl+Y), Ctrl+S.
std::optional<EditorKey> editorKeyFor(int key, SDL_Keymod mods) {
    const bool ctrl = (mods & KMOD_CTRL) != 0, shift = (mods & KMOD_SHIFT) != 0;
    switch (key) {
        case SDLK_DELETE:
        case SDLK_BACKSPACE:
            return EditorKey::Delete;
        case SDLK_LEFT:
            return EditorKey::Left;
        case SDLK_RIGHT:
            return EditorKey::Right;
        case SDLK_UP:
            return EditorKey::Up;
        case SDLK_DOWN:
            return EditorKey::Down;
        case SDLK_z:
            if (ctrl) return shift ? EditorKey::Redo : EditorKey::Undo;
            break;
        case SDLK_y:
            if (ctrl) return EditorKey::Redo;
            break;
        case SDLK_s:
            if (ctrl) return EditorKey::Save;
            break;
        default:
            break;
    }
    return std::nullopt;
}

}  // namespace

int WindowPlay::run(const ProgramOptions& options, std::ostream& err) {
    std::string error;
    if (!ProgramSetup::apply(options, error)) {
        err << "tamarku: " << error << "\n";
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
    EditorLayer::setWanted(options.edit);

    tk::SdlWindowRunner runner(window);
    runner.setBackHandler([] {
        const std::string done = BackKey::press();
        if (!done.empty()) tk::log("Esc: %s", done.c_str());
    });
    // The room author's keys. A reload waits for the start of the next pass, outside any frame.
    RoomEditorControl::installSaveHook(
        [&runner](std::function<void()> task) { runner.post(std::move(task)); });
    runner.setKeyHandler([&runner](int key) {
        if (RoomEditorControl::isEditing()) {
            const std::optional<EditorKey> editorKey = editorKeyFor(key, SDL_GetModState());
            if (editorKey && RoomEditorControl::pressKey(*editorKey, (SDL_GetModState() & KMOD_SHIFT) != 0))
                return;
        }
        if (key == SDLK_F4) {
            RoomEditorControl::setEditing(!RoomEditorControl::isEditing());
            tk::log("F4: the room editor is %s", RoomEditorControl::isEditing() ? "on" : "off");
        } else if (key == SDLK_F5) {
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
    RoomEditorControl::removeSaveHook();
    DesktopDialogs::getInstance().setPresenter(nullptr);
    if (!ran) {
        err << "tamarku: no window could be opened (is there a display?). To play without one:\n"
            << "  tamarku --headless --save \"$(mktemp -d)\" --script FILE [--shots DIR] [--state-out FILE]\n";
    }
    tk::Audio::setBackend(nullptr);
    return ran ? kExitPlayed : kExitNoWindow;
}
