/*
 * Runs the game headless on a given pair of folders, reusing one HeadlessGame for each start. A
 * start first ends the earlier run and resets process-wide state, then takes the save folder's
 * lock and sets the file paths, and only then launches. That order matters because the reset
 * forgets the singletons that the later steps configure. The scene queries go through the director
 * and narrow down from the running scene to its layer to the play scene.
 */
#include "RoomSession.h"

#include <filesystem>
#include <utility>

#include "FrameTarget.h"
#include "HeadlessGame.h"
#include "Utils/desktop/DesktopSettings.h"
#include "Utils/desktop/ProcessReset.h"
#include "app/Director.h"
#include "headless/HeadlessRunner.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "platform/FileUtils.h"
#include "platform/SaveFolderLock.h"
#include "scene/Scene.h"
#include "scene/TransitionScene.h"
#include "scenes/GameScene.h"

// Hands the session's renderer to every fresh director; a session takes no pictures.
class RendererFrameTarget : public FrameTarget {
public:
    explicit RendererFrameTarget(tk::Renderer* renderer) : renderer_(renderer) {}
    void attach() override { tk::Director::getInstance()->setRenderer(renderer_); }
    bool savePng(const std::string&) override { return false; }

private:
    // Borrowed from the session's options and possibly null; the director gets it as it is.
    tk::Renderer* renderer_;
};

RoomSession::RoomSession(Options options) : options_(std::move(options)) {
    std::error_code error;
    // Fixed at construction, so a later change of working directory does not send start() to other
    // folders.
    options_.roomFolder = std::filesystem::absolute(options_.roomFolder, error).string();
    options_.saveFolder = std::filesystem::absolute(options_.saveFolder, error).string();
    frames_ = std::make_unique<RendererFrameTarget>(options_.renderer);
    HeadlessGame::Setup setup;
    setup.windowSize = options_.window;
    setup.dpi = options_.dpi;
    setup.language = options_.language;
    // The game gets a raw pointer, so frames_ must outlive it: frames_ is declared before game_
    // and is therefore destroyed after it.
    setup.frames = frames_.get();
    setup.houseAdSeed = options_.seed;
    game_ = std::make_unique<HeadlessGame>(setup);
}

RoomSession::~RoomSession() {
    stop();
}

void RoomSession::resetWorld() {
    ProcessReset::game();
    // Set after the reset, so the new run begins with these settings.
    DesktopSettings::current() = DesktopSettings::withTestAds();
}

bool RoomSession::start() {
    stop();
    resetWorld();
    std::string refused;
    std::error_code failure;
    std::filesystem::create_directories(options_.saveFolder, failure);
    // Any result but Taken ends the start before a path is set or the game launched; the reason
    // goes to the log.
    if (tk::SaveFolderLock::take(options_.saveFolder, refused) != tk::SaveFolderLock::Result::Taken) {
        tk::warn("%s", refused.c_str());
        return false;
    }
    tk::FileUtils* files = tk::FileUtils::getInstance();
    files->setDefaultResourceRootPath(options_.roomFolder);
    files->setSearchPaths({options_.roomFolder});
    files->addOwnedFileNames(DataManager::saveFileNames());
    files->setWritablePath(options_.saveFolder);
    return game_->start();
}

void RoomSession::stop() {
    // Makes a repeated stop harmless, which start() and the destructor rely on when nothing is
    // running.
    if (!game_->isRunning()) return;
    game_->stop();
    DesktopSettings::current() = DesktopSettings::withTestAds();
}

bool RoomSession::isStarted() const {
    return game_->isRunning();
}

tk::HeadlessRunner& RoomSession::runner() {
    return game_->runner();
}

void RoomSession::frame() {
    game_->runner().step();
}

void RoomSession::advance(double seconds) {
    game_->runner().advance(seconds);
}

double RoomSession::time() const {
    // The runner is asked only during a run; otherwise the time is 0.
    return game_->isRunning() ? game_->runner().getTime() : 0.0;
}

tk::Scene* RoomSession::runningScene() const {
    return tk::Director::getInstance()->getRunningScene();
}

tk::Node* RoomSession::runningLayer() const {
    tk::Scene* scene = runningScene();
    // The null test must come first and the test for children before front(), which needs at least
    // one.
    if (!scene || dynamic_cast<tk::TransitionScene*>(scene) || scene->getChildren().empty()) return nullptr;
    return scene->getChildren().front();
}

GameScene* RoomSession::game() const {
    // A null layer passes through the cast as null, so it needs no test of its own.
    return dynamic_cast<GameScene*>(runningLayer());
}
