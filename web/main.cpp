// tamarku-web: the escape game in the page's canvas. The page (index.html) has loaded the room into
// /Resources and the save folder from IndexedDB into /save before this starts; the frame loop is
// the browser's (one frame per animation frame).
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "AtlasWarmUp.h"
#include "GameScreen.h"
#include "GameStateReport.h"
#include "PageProbe.h"
#include "ProgramOptions.h"
#include "ProgramSetup.h"
#include "Utils/web/WebLinkOpener.h"
#include "Utils/web/WebSaveMirror.h"
#include "app/Director.h"
#include "app/GameApp.h"
#include "audio/Audio.h"
#include "platform/Device.h"
#include "scene/FontFaceCache.h"
#include "sdl/SdlAudio.h"
#include "sdl/SdlWindowRunner.h"

namespace {

// The page's fonts stand in for the system's: "fonts/system.otf" in the room's folder.
constexpr const char* kSystemFont = "/fonts/system.otf";
// The logo's first frames have the processor to themselves.
constexpr int kFramesBeforeWarmUp = 2;

struct WebGame {
    std::unique_ptr<tk::SdlWindowRunner> runner;
    GameApp app;
    std::unique_ptr<AtlasWarmUp> warmUp;
    double lastFrame = 0.0;
    double playedSeconds = 0.0;
    std::string scene;
};

WebGame* game = nullptr;

double nowSeconds() {
    return emscripten_get_now() / 1000.0;
}

void tellPage(const char* what, const std::string& detail) {
    EM_ASM(
        {
            if (Module.tamarkuEvent) Module.tamarkuEvent(UTF8ToString($0), UTF8ToString($1));
        },
        what, detail.c_str());
}

void runFrame() {
    const double started = emscripten_get_now();
    tk::SdlWindowRunner& runner = *game->runner;
    runner.runPostedTasks();
    SDL_Event event;
    while (SDL_PollEvent(&event)) runner.handleEvent(event);
    const double now = nowSeconds();
    const auto dt =
        static_cast<float>(std::clamp(now - game->lastFrame, 0.0, double{tk::SdlWindowRunner::kMaxFrameStep}));
    game->lastFrame = now;
    const bool drawn = runner.runFrame(dt);
    if (!tk::Director::getInstance()->isAnimationStopped()) {
        game->playedSeconds += dt;
        game->warmUp->afterFrame(*runner.getRenderer(), drawn);
        const std::string scene = GameScreen::sceneName();
        if (scene != game->scene) {
            game->scene = scene;
            tellPage("scene", scene);
        }
    }
    // Between frames no write is half done: the folder is whole.
    WebSaveMirror::flushIfChanged();
    // What the frame cost the page's one thread, for the page's figures.
    EM_ASM(
        {
            if (Module.tamarkuFrameWork) Module.tamarkuFrameWork($0);
        },
        emscripten_get_now() - started);
}

}  // namespace

// The running game's state as `tamarku --state-out` writes it (docs/play-scripts.md).
extern "C" EMSCRIPTEN_KEEPALIVE const char* tamarku_state() {
    static std::string json;
    json = game ? GameStateReport::toJson(GameStateReport::capture(game->playedSeconds)) : "null";
    return json.c_str();
}

// Where a button or an arrow shows (PageProbe::find), for the page's test.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tamarku_find(const char* what) {
    static std::string json;
    json = game ? PageProbe::find(what ? what : "") : "null";
    return json.c_str();
}

// Where the page's full-screen button may lie over the game (PageProbe::buttonSpot).
extern "C" EMSCRIPTEN_KEEPALIVE const char* tamarku_button_spot(double side, double gap) {
    static std::string json;
    json = game ? PageProbe::buttonSpot(static_cast<float>(side), static_cast<float>(gap)) : "null";
    return json.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* tamarku_busy() {
    static std::string json;
    json = game ? PageProbe::busy() : "null";
    return json.c_str();
}

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ParsedOptions parsed = parseProgramOptions(arguments, ProgramEnvironment::fromProcess());
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tamarku: %s\n", parsed.error.c_str());
        tellPage("failed", parsed.error);
        return 2;
    }
    const ProgramOptions& options = parsed.options;
    std::string error;
    if (!ProgramSetup::apply(options, error)) {
        tellPage("failed", error);
        return 2;
    }

    // The page has sized the canvas; the window takes that size in CSS pixels.
    double width = 0.0, height = 0.0;
    emscripten_get_element_css_size("#canvas", &width, &height);
    tk::SdlWindowRunner::Options window;
    window.title = "Tamarku";
    window.windowSize = tk::Size(static_cast<float>(std::max(width, 64.0)), static_cast<float>(std::max(height, 64.0)));
    // The browser paces the frames.
    window.vsync = false;
    tk::Device::setDPI(options.dpi.value_or(ProgramOptions::defaultDpiFor(window.windowSize)));
    tk::Device::setLanguageCode(options.language);
    tk::FontFaceCache::getInstance().setSystemFont(options.resourcesFolder + kSystemFont, 0);
    tk::Audio::setBackend(tk::SdlAudio::create());

    // The page keeps the canvas upright; a wider one would still show the upright layout whole.
    GameApp::setWidestDesignShape(GameApp::kUprightTabletShape);
    game = new WebGame();
    game->runner = std::make_unique<tk::SdlWindowRunner>(window);
    if (!game->runner->start(game->app)) {
        tellPage("failed", "the game could not start in this browser (is WebGL turned off?)");
        return 1;
    }
    WebLinkOpener::install();
    WebSaveMirror::install();
    game->warmUp = std::make_unique<AtlasWarmUp>(game->app.getAtlasTextures(), kFramesBeforeWarmUp);
    game->lastFrame = nowSeconds();
    emscripten_set_main_loop(runFrame, 0, 1);
    return 0;
}
