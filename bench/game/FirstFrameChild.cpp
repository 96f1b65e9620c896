/*
 * Runs one start of the game up to its first drawn frame and ends the process, with exit status 2
 * when the set-up fails, 3 without an offscreen target and 4 when the game does not start.
 * std::_Exit runs no destructors or atexit handlers, so closing the game adds nothing to the run.
 */
#include "FirstFrameChild.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <iostream>

#include "BenchRoom.h"
#include "HeadlessGame.h"
#include "ProgramOptions.h"
#include "ProgramSetup.h"
#include "base/Log.h"

void FirstFrameChild::run(const char* kind, const char* saveFolder) {
    tk::setLogSink([](const std::string&) {});
    ProgramOptions options;
    options.resourcesFolder = benchRoomFolder();
    options.saveFolder = saveFolder;
    std::string error;
    if (!ProgramSetup::apply(options, error)) std::_Exit(2);
    // Any kind other than "accelerated" means software.
    const auto targetKind = std::strcmp(kind, "accelerated") == 0 ? tk::SdlOffscreenTarget::Kind::Accelerated
                                                                  : tk::SdlOffscreenTarget::Kind::Software;
    auto target = tk::SdlOffscreenTarget::create(BenchGame::kWidth, BenchGame::kHeight, targetKind);
    if (!target) std::_Exit(3);
    DirectFrames frames(*target);
    HeadlessGame::Setup setup;
    setup.windowSize = tk::Size(BenchGame::kWidth, BenchGame::kHeight);
    setup.frames = &frames;
    // The game draws its first frame as it starts.
    HeadlessGame game(setup);
    if (!game.start()) std::_Exit(4);
    uint8_t pixel[4];
    const SDL_Rect one{0, 0, 1, 1};
    // Reading a pixel back makes SDL carry out its queued drawing before the process ends.
    SDL_RenderReadPixels(target->getRenderer().getSdlRenderer(), &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
    std::_Exit(0);
}
