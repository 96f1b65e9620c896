/*
 * Launches the game and answers the engine's calls about the window and the background. Launching
 * sets the design size, loads the atlases, starts the logo scene and then asks for the ads. A
 * change of the window's shape does not rebuild anything at once: it schedules layOutAgain(),
 * which is tried again until the running scene is one that can be replaced. The atlas names
 * gathered while loading are what the background decoding works through later.
 */
#include "app/GameApp.h"

#include <memory>
#include <string>

#include "Utils/GameFonts.h"
#include "Utils/GameSettings.h"
#include "Utils/ads/AdfurikunNativeManager.h"
#include "Utils/ads/BannerBridge.h"
#include "Utils/ads/InterstitialBridge.h"
#include "Utils/ads/RewardMovieManager.h"
#include "Utils/bridges/FireBaseBridge.h"
#include "Utils/bridges/NativeBridge.h"
#include "app/Director.h"
#include "app/RenderView.h"
#include "app/Scheduler.h"
#include "audio/Audio.h"
#include "base/Log.h"
#include "data/GameEvents.h"
#include "data/SaveTransaction.h"
#include "platform/FileUtils.h"
#include "render/Renderer.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scene/AtlasManifest.h"
#include "scene/Scene.h"
#include "scene/SpriteFrameCache.h"
#include "Utils/alerts/CustomAlert.h"
#include "room/MainSprite.h"
#include "room/StoryLayer.h"
#include "scenes/CorporationScene.h"
#include "scenes/GameScene.h"
#include "scenes/SceneMaker.h"
#include "scenes/TitleScene.h"

namespace {

// The window of a desktop run that nobody gave a view of its own: a phone held upright.
constexpr tk::Size kDefaultWindowSize(720, 1280);
// The scheduler finds a callback by its key and its target, so these two names let each job be
// cancelled without touching the other.
constexpr const char* kDecodeAtlasesKey = "decodeAtlases";
constexpr const char* kLayOutAgainKey = "layOutAgain";
// The first attempt comes after the delay; after a refusal the next ones follow at the retry
// interval.
constexpr float kLayOutAgainDelay = 0.3f;
constexpr float kLayOutAgainRetry = 0.5f;

// Searches the whole tree below the node, the node itself included, and stops at the first match.
bool holdsNamed(const tk::Node* node, const std::string& name) {
    if (node->getName() == name) return true;
    for (const tk::Node* child : node->getChildren()) {
        if (holdsNamed(child, name)) return true;
    }
    return false;
}

// Nothing over the room of the play scene: no dialog on the scene (but the desktop host's
// overlay), no story or alert in the play scene, no close-up, no effect running in the room (its
// layer that blocks touches is up).
bool isQuiet(tk::Scene* running, GameScene* game) {
    for (tk::Node* child : running->getChildren()) {
        if (child != game && child->getName() != "desktopHostOverlay") return false;
    }
    for (tk::Node* child : game->getChildren()) {
        if (dynamic_cast<StoryLayer*>(child) || dynamic_cast<CustomAlert*>(child)) return false;
    }
    MainSprite* room = game->getMainSprite();
    // A play scene without a room counts as busy, so the new layout waits instead of replacing it.
    // The popup is looked for only directly under the room, the blocking layer anywhere in the
    // scene.
    return room && !room->getChildByName("popup") && room->getNumberOfRunningActions() == 0 &&
           !holdsNamed(running, "disableLayer");
}

}  // namespace

GameApp::GameApp() {
    // The dialogs lead on to these scenes.
    SceneMaker::setGameSceneMaker(&GameScene::createScene);
    SceneMaker::setTitleSceneMaker(&TitleScene::createScene);
}

void GameApp::initGLContextAttrs() {
    // Red, green, blue, alpha; depth; stencil.
    tk::RenderView::setGLContextAttrs(tk::GLContextAttrs{8, 8, 8, 8, 24, 8});
}

bool GameApp::applicationDidFinishLaunching() {
    tk::Director* director = tk::Director::getInstance();
    tk::RenderView* view = director->getOpenGLView();
    // A host may have given the director a view already; the default window is made only when
    // there is none.
    if (!view) {
        view = tk::RenderView::createWithRect("Tamarku", tk::Rect(tk::Vec2::ZERO, kDefaultWindowSize), 1.f);
        director->setOpenGLView(view);
    }
    // Set before any scene is created, so that the first one is already built for the window's
    // shape.
    const tk::Size design = designSizeFor(view->getFrameSize());
    view->setDesignResolutionSize(design.width, design.height, tk::ResolutionPolicy::SHOW_ALL);

    loadAtlases();

    // Must follow loadAtlases(), which fills the list of textures that the scheduled job goes
    // through.
    decodeAtlasesWhileTheLogoShows();
    GameFonts::use();

    director->setAnimationInterval(1.0 / 60.0);
    tk::FileUtils::getInstance()->addSearchPath("res");

    RewardMovieManager::sharedManager()->loading();
    FireBaseBridge::getInstance()->setUp();

    director->runWithScene(CorporationScene::createScene());

    BannerBridge::createBanner(
        NativeBridge::judgeID(GameSettings::TopBannerUnitID, GameSettings::TopBannerUnitID), BannerType::Adx,
        BannerPosition::Top);
    BannerBridge::createBanner(
        NativeBridge::judgeID(GameSettings::BottomBannerUnitID, GameSettings::BottomBannerUnitID),
        BannerType::Adx, BannerPosition::Bottom);
    InterstitialBridge::loadingIS(GameSettings::GameInterstitialUnitID);
    InterstitialBridge::loadingIS(GameSettings::TitleInterstitialUnitID);
    AdfurikunNativeManager::getInstance()->configureNativeAd();
    return true;
}

std::string& GameApp::gameFolder() {
    // Static to the function, so a host can name the folder before the application object exists.
    // It is read when launching loads the atlases; a later change has no effect.
    static std::string folder = kGameFolder;
    return folder;
}

void GameApp::setGameFolder(const std::string& folder) {
    gameFolder() = folder.empty() ? kGameFolder : folder;
}

void GameApp::loadAtlases() {
    tk::SpriteFrameCache& frames = tk::SpriteFrameCache::getInstance();
    atlasTextures_.clear();
    std::vector<tk::AtlasManifest::Atlas> atlases;
    // The game's own frames first; a room's frame of the same name replaces the game's (logged).
    const std::string gameManifest = gameFolder() + "/" + tk::AtlasManifest::kFileName;
    // The game's own manifest is optional: without the file only the list from the read() below is
    // used.
    if (tk::FileUtils::getInstance()->isFileExist(gameManifest)) atlases = tk::AtlasManifest::read(gameManifest);
    for (tk::AtlasManifest::Atlas& atlas : tk::AtlasManifest::read()) atlases.push_back(std::move(atlas));
    for (const tk::AtlasManifest::Atlas& atlas : atlases) {
        if (frames.addSpriteFramesWithFile(atlas.plist, atlas.texture)) {
            // Only atlases whose frames were loaded are listed, so the decoding never asks for the
            // texture of one that failed.
            atlasTextures_.push_back(frames.textureOfFile(atlas.plist));
        }
    }
}

tk::Size GameApp::designSizeFor(const tk::Size& window) {
    // With a widest shape of 0.75, a 1920 x 1080 window is wider than 1080 * 0.75 = 810 and gets
    // 810 x 1080. A 720 x 1280 window is below its limit of 960 and is returned unchanged. A shape
    // of 0 or less switches the limit off.
    if (widestDesignShape_ <= 0.f || window.width <= window.height * widestDesignShape_) return window;
    return tk::Size(std::round(window.height * widestDesignShape_), window.height);
}

void GameApp::applicationScreenSizeChanged(const tk::Size& frameSize) {
    tk::RenderView* view = tk::Director::getInstance()->getOpenGLView();
    if (!view) return;
    const tk::Size design = designSizeFor(frameSize);
    const tk::Size current = view->getDesignResolutionSize();
    // Design sizes are compared, not window sizes. With a widest shape of 0.75, going from 1920 x
    // 1080 to 1600 x 1080 gives 810 x 1080 both times, so no scene has to be built again.
    if (std::fabs(design.width - current.width) < 1.f && std::fabs(design.height - current.height) < 1.f) return;
    // A window being dragged to its size sends many sizes: the last one counts.
    tk::Scheduler* scheduler = tk::Director::getInstance()->getScheduler();
    // Dropping the waiting job starts the delay anew. Sizes arriving at 0, 0.1 and 0.2 seconds
    // lead to a first attempt at about 0.5 seconds.
    scheduler->unschedule(kLayOutAgainKey, this);
    scheduler->schedule(
        [this](float) {
            // The job repeats until a layout succeeds and then removes itself; without this the
            // scene would be replaced again at every retry.
            if (layOutAgain()) tk::Director::getInstance()->getScheduler()->unschedule(kLayOutAgainKey, this);
        },
        this, kLayOutAgainRetry, tk::Scheduler::REPEAT_FOREVER, kLayOutAgainDelay, kLayOutAgainKey);
}

bool GameApp::layOutAgain() {
    tk::Director* director = tk::Director::getInstance();
    tk::RenderView* view = director->getOpenGLView();
    tk::Scene* running = director->getRunningScene();
    // False means "not yet", and the scheduled job asks again.
    if (!view || !running || running->getChildren().empty()) return false;
    // The first child is taken to be the scene's main layer; its type decides which scene is built
    // again.
    tk::Node* layer = running->getChildren().front();
    const bool title = dynamic_cast<TitleScene*>(layer) != nullptr;
    auto* game = dynamic_cast<GameScene*>(layer);
    // The logo and other scenes are left alone. The job keeps running, so the title or play scene
    // that follows is still laid out anew.
    if (!title && !game) return false;
    // Anything over the room (a story, an alert, the close-up, a host's dialog or ad) keeps the
    // layout it was made for until it is gone.
    if (game && !isQuiet(running, game)) return false;
    // Read afresh, because the window may have changed while the job was waiting. The view gets
    // the new size before the scene is created, since the scene is laid out for it.
    const tk::Size design = designSizeFor(view->getFrameSize());
    view->setDesignResolutionSize(design.width, design.height, tk::ResolutionPolicy::SHOW_ALL);
    tk::log("the window is %g x %g: the %s is laid out again for %g x %g", view->getFrameSize().width,
            view->getFrameSize().height, title ? "title" : "play scene", design.width, design.height);
    if (title) {
        TitleScene::skipNextHouseAd();
        director->replaceScene(TitleScene::createScene());
    } else {
        director->replaceScene(GameScene::createSceneLaidOutAgain());
    }
    return true;
}

void GameApp::decodeAtlasesWhileTheLogoShows() {
    tk::Director* director = tk::Director::getInstance();
    // A renderer that needs no pixels gets no decoding job at all.
    if (!director->getRenderer()->needsPixels()) return;
    // The logo's first frame has the processor to itself; the decoding starts with the second.
    auto frames = std::make_shared<int>(0);
    director->getScheduler()->schedule(
        [frames, this](float) {
            // The first call makes the count 1 and returns; the second makes it 2 and does the
            // work. The counter is shared through a pointer because the lambda cannot change its
            // own captured values.
            if (++*frames < 2) return;
            tk::Director::getInstance()->getScheduler()->unschedule(kDecodeAtlasesKey, this);
            for (const std::string& texture : atlasTextures_) {
                if (tk::Texture* atlas = tk::TextureCache::getInstance().addImage(texture)) {
                    atlas->decodeInBackground();
                }
            }
        },
        this, 0.f, tk::Scheduler::REPEAT_FOREVER, 0.f, kDecodeAtlasesKey);
}

void GameApp::applicationDidEnterBackground() {
    tk::Director::getInstance()->stopAnimation();
    // A game in the background may be killed without a word: its saves land now.
    SaveTransaction::waitUntilWritten();
    tk::Audio::getInstance()->pauseBackgroundMusic();
}

void GameApp::applicationWillEnterForeground() {
    tk::Director::getInstance()->startAnimation();
    // Tested before the count goes up, so it is 0 on the first return: returns 1, 4 and 7 (counts
    // 0, 3 and 6) dispatch the event, while 2, 3, 5 and 6 resume the sound.
    if (foregroundReturnCount_ % 3 != 0) {
        tk::Audio::getInstance()->resumeBackgroundMusic();
        tk::Audio::getInstance()->resumeAllEffects();
    } else {
        GameEvents::dispatch("willenterforeground");
    }
    ++foregroundReturnCount_;
}
