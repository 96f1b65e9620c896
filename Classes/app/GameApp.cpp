#include "app/GameApp.h"

#include <cstdio>
#include <memory>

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
#include "data/GameEvents.h"
#include "platform/FileUtils.h"
#include "render/Renderer.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scene/SpriteFrameCache.h"
#include "scenes/CorporationScene.h"
#include "scenes/GameScene.h"
#include "scenes/SceneMaker.h"
#include "scenes/TitleScene.h"

namespace {

// The window of a desktop run that nobody gave a view of its own: a phone held upright.
constexpr tk::Size kDefaultWindowSize(720, 1280);
constexpr int kAtlasCount = 8;
constexpr const char* kDecodeAtlasesKey = "decodeAtlases";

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
    if (!view) {
        view = tk::RenderView::createWithRect("Tamarku", tk::Rect(tk::Vec2::ZERO, kDefaultWindowSize), 1.f);
        director->setOpenGLView(view);
    }
    const tk::Size frame = view->getFrameSize();
    view->setDesignResolutionSize(frame.width, frame.height, tk::ResolutionPolicy::SHOW_ALL);

    for (int i = 0; i < kAtlasCount; ++i) {
        char plist[32];
        char texture[32];
        std::snprintf(plist, sizeof plist, "atlas%d.plist", i);
        std::snprintf(texture, sizeof texture, "atlas%d.png", i);
        tk::SpriteFrameCache::getInstance().addSpriteFramesWithFile(plist, texture);
    }

    decodeAtlasesWhileTheLogoShows();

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

void GameApp::decodeAtlasesWhileTheLogoShows() {
    tk::Director* director = tk::Director::getInstance();
    if (!director->getRenderer()->needsPixels()) return;
    // The logo's first frame has the processor to itself; the decoding starts with the second.
    auto frames = std::make_shared<int>(0);
    director->getScheduler()->schedule(
        [frames, this](float) {
            if (++*frames < 2) return;
            tk::Director::getInstance()->getScheduler()->unschedule(kDecodeAtlasesKey, this);
            for (int i = 0; i < kAtlasCount; ++i) {
                // Through the atlas, which says how large its picture may be.
                char plist[32];
                std::snprintf(plist, sizeof plist, "atlas%d.plist", i);
                if (tk::Texture* atlas = tk::SpriteFrameCache::getInstance().textureOfAtlas(plist)) {
                    atlas->decodeInBackground();
                }
            }
        },
        this, 0.f, tk::Scheduler::REPEAT_FOREVER, 0.f, kDecodeAtlasesKey);
}

void GameApp::applicationDidEnterBackground() {
    tk::Director::getInstance()->stopAnimation();
    tk::Audio::getInstance()->pauseBackgroundMusic();
}

void GameApp::applicationWillEnterForeground() {
    tk::Director::getInstance()->startAnimation();
    if (foregroundReturnCount_ % 3 != 0) {
        tk::Audio::getInstance()->resumeBackgroundMusic();
        tk::Audio::getInstance()->resumeAllEffects();
    } else {
        GameEvents::dispatch("willenterforeground");
    }
    ++foregroundReturnCount_;
}
