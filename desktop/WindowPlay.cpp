#include "WindowPlay.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "BackKey.h"
#include "GameKeys.h"
#include "GameScreen.h"
#include "HotReload.h"
#include "ProgramOptions.h"
#include "ProgramSetup.h"
#include "RoomEditorControl.h"
#include "SystemFaces.h"
#include "TapTargets.h"
#include "Utils/desktop/DesktopDialogs.h"
#include "app/GameApp.h"
#include "data/PlayerPreferences.h"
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

std::optional<GameKeys::Key> gameKey(int key) {
    switch (key) {
        case SDLK_LEFT:
            return GameKeys::Key::Left;
        case SDLK_RIGHT:
            return GameKeys::Key::Right;
        case SDLK_DOWN:
        case SDLK_BACKSPACE:
            return GameKeys::Key::Back;
        case SDLK_SPACE:
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return GameKeys::Key::Advance;
        case SDLK_h:
            return GameKeys::Key::Hint;
        default:
            if (key >= SDLK_1 && key <= SDLK_7) return GameKeys::Key::Item;
            return std::nullopt;
    }
}

// The system's hand and arrow cursors (made once the window is open), switched only when the
// answer changes.
class PointerCursor {
public:
    PointerCursor() = default;
    ~PointerCursor() {
        if (hand_) SDL_FreeCursor(hand_);
        if (arrow_) SDL_FreeCursor(arrow_);
    }
    PointerCursor(const PointerCursor&) = delete;
    PointerCursor& operator=(const PointerCursor&) = delete;
    void show(bool overTarget) {
        if (overTarget == overTarget_) return;
        if (!hand_) hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
        if (!arrow_) arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
        overTarget_ = overTarget;
        if (SDL_Cursor* cursor = overTarget ? hand_ : arrow_) SDL_SetCursor(cursor);
    }

private:
    SDL_Cursor* hand_ = nullptr;
    SDL_Cursor* arrow_ = nullptr;
    bool overTarget_ = false;
};

// The editor's keys: Delete (or Backspace), the arrows, Tab (areas or placements), Enter, Ctrl+Z,
// Ctrl+Shift+Z (or Ctrl+Y), Ctrl+S.
std::optional<EditorKey> editorKeyFor(int key, SDL_Keymod mods) {
    const bool ctrl = (mods & KMOD_CTRL) != 0, shift = (mods & KMOD_SHIFT) != 0;
    switch (key) {
        case SDLK_DELETE:
            return EditorKey::Delete;
        case SDLK_BACKSPACE:
            return EditorKey::Backspace;
        case SDLK_TAB:
            return EditorKey::SwitchMode;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return EditorKey::Enter;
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
        // Started from a menu, there may be no terminal to read it in.
        tk::SdlSubsystem video(SDL_INIT_VIDEO);
        if (video.isReady()) tk::SdlMessageBox::show("Tamarku", "Tamarku cannot start: " + error + ".", {"OK"});
        return 2;
    }
    // What the player set last time (PlayerPreferences, in the save folder), unless the command
    // line says otherwise.
    tk::SdlWindowRunner::Options window;
    window.title = "Tamarku";
    const PlayerPreferences::WindowPlace place = PlayerPreferences::getWindowPlace();
    window.windowSize = options.windowSize.value_or(
        place.known ? tk::Size(static_cast<float>(place.width), static_cast<float>(place.height))
                    : phoneWindowForScreen());
    if (place.known && !options.windowSize) {
        window.positionGiven = true;
        window.x = place.x;
        window.y = place.y;
    }
    window.fullScreen = options.fullScreen || PlayerPreferences::getFullScreen();
    window.softwareRendering = options.softwareRenderer;
    window.redrawEveryFrame = options.redrawEveryFrame;
    tk::Device::setDPI(options.dpi.value_or(ProgramOptions::defaultDpiFor(window.windowSize)));
    const std::string chosen = PlayerPreferences::getLanguage();
    tk::Device::setLanguageCode(!options.languageGiven && !chosen.empty() ? chosen : options.language);
    std::unique_ptr<tk::AudioBackend> audio = tk::SdlAudio::create();
    auto* sound = dynamic_cast<tk::SdlAudio*>(audio.get());
    tk::Audio::setBackend(std::move(audio));
    DebugView::setWanted(options.debugView);
    EditorLayer::setWanted(options.edit);

    tk::SdlWindowRunner runner(window);
    runner.setBackHandler([] {
        // Esc while a row of the editor's panel is typed in drops the typing, nothing else.
        if (RoomEditorControl::isTyping() && RoomEditorControl::pressKey(EditorKey::Cancel, false)) return;
        const std::string done = BackKey::press();
        if (!done.empty()) tk::log("Esc: %s", done.c_str());
    });
    // The room author's keys first while the editor is on, then the player's; F3 to F5 the
    // author's. A reload waits for the start of the next pass, outside any frame.
    RoomEditorControl::installSaveHook(
        [&runner](std::function<void()> task) { runner.post(std::move(task)); });
    runner.setTextHandler([](const std::string& text) { RoomEditorControl::typeText(text); });
    runner.setKeyHandler([&runner](int key) {
        if (RoomEditorControl::isEditing()) {
            const std::optional<EditorKey> editorKey = editorKeyFor(key, SDL_GetModState());
            const bool shift = (SDL_GetModState() & KMOD_SHIFT) != 0;
            // While a row of the panel is typed in, every key is the typing's.
            if (RoomEditorControl::isTyping()) {
                if (editorKey) RoomEditorControl::pressKey(*editorKey, shift);
                return;
            }
            if (editorKey && RoomEditorControl::pressKey(*editorKey, shift)) return;
        }
        if (key == SDLK_F4) {
            RoomEditorControl::setEditing(!RoomEditorControl::isEditing());
            tk::log("F4: the room editor is %s", RoomEditorControl::isEditing() ? "on" : "off");
        } else if (const std::optional<GameKeys::Key> game = gameKey(key)) {
            const std::string done =
                GameKeys::press(*game, key >= SDLK_1 && key <= SDLK_7 ? key - SDLK_1 : 0);
            if (!done.empty()) tk::log("key: %s", done.c_str());
        } else if (key == SDLK_F5) {
            runner.post([] { tk::log("F5: %s", HotReload::describe(HotReload::run()).c_str()); });
        } else if (key == SDLK_F3) {
            DebugView::toggle(GameScreen::gameScene());
            tk::log("F3: the debug view is %s", DebugView::isWanted() ? "on" : "off");
        }
    });
    // The hand over what a tap would take now, the arrow elsewhere.
    PointerCursor cursor;
    runner.setPointerMoveHandler(
        [&cursor](const tk::Vec2& point) { cursor.show(TapTargets::takesTapAt(point)); });
    // The host's alerts as the desktop's own message boxes, shown between frames.
    DesktopDialogs::getInstance().setPresenter([&runner](const DesktopDialog& dialog) {
        runner.post([&runner, dialog] {
            const int button =
                tk::SdlMessageBox::show(dialog.title, dialog.message, dialog.buttons, runner.getWindow());
            // Without a message box the overlay's own dialog stays for the player.
            if (button >= 0) DesktopDialogs::getInstance().answer(dialog.id, button);
        });
    });

    // The information layer's desktop rows act on this window and its sound.
    PlayerPreferences::setHost({[sound](float music, float effects) {
                                    if (sound) sound->setPlayerLevels(music, effects);
                                },
                                [&runner](bool on) { runner.setFullScreen(on); },
                                [&runner] { return runner.isFullScreen(); }});
    PlayerPreferences::applyLevels();

    tk::FontStack::getInstance().setFaceFinder(systemFaceFinder());
    GameApp app;
    const bool ran = runner.run(app);
    tk::FontStack::getInstance().setFaceFinder(nullptr);
    PlayerPreferences::removeHost();
    // The window's place and full screen are kept for the next run, as the player left them.
    if (SDL_Window* shown = ran ? runner.getWindow() : nullptr) {
        PlayerPreferences::setFullScreenStored(runner.isFullScreen());
        PlayerPreferences::WindowPlace left;
        if (!runner.isFullScreen()) {
            SDL_GetWindowPosition(shown, &left.x, &left.y);
            SDL_GetWindowSize(shown, &left.width, &left.height);
            if (left.width > 0 && left.height > 0) PlayerPreferences::setWindowPlace(left);
        }
    }
    RoomEditorControl::removeSaveHook();
    DesktopDialogs::getInstance().setPresenter(nullptr);
    if (!ran) {
        err << "tamarku: no window could be opened (is there a display?). To play without one:\n"
            << "  tamarku --headless --save \"$(mktemp -d)\" --script FILE [--shots DIR] [--state-out "
               "FILE]\n";
    }
    tk::Audio::setBackend(nullptr);
    return ran ? kExitPlayed : kExitNoWindow;
}
