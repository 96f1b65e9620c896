/*
 * Shows the logo on white and fades to the title scene after three seconds or on a touch,
 * whichever comes first. Both routes end in transition(), which cancels the timer, and leaving the
 * scene drops the logo's texture from the cache.
 */
#include "scenes/CorporationScene.h"

#include "app/Director.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchOneByOne.h"
#include "render/TextureCache.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/TransitionFade.h"
#include "scenes/TitleScene.h"

namespace {

constexpr const char* kTransitionKey = "transition";
constexpr const char* kLogo = "logo.png";

}  // namespace

tk::Scene* CorporationScene::createScene() {
    tk::Scene* scene = tk::Scene::create();
    if (CorporationScene* layer = create()) scene->addChild(layer);
    return scene;
}

CorporationScene* CorporationScene::create() {
    return tk::createAutoreleased<CorporationScene>();
}

bool CorporationScene::init() {
    if (!initWithColor(tk::Color4B(255, 255, 255, 255))) return false;
    const tk::Size size = getContentSize();

    if (tk::Sprite* logo = tk::Sprite::create(kLogo)) {
        // Fits the logo to 90% of the layer's width; a picture of zero width is left unscaled to
        // avoid the division.
        if (logo->getContentSize().width > 0)
            logo->setScale(size.width * 0.9f / logo->getContentSize().width);
        logo->setPosition(size.width / 2, size.height / 2);
        addChild(logo);
    }

    // The key is what lets transition() cancel this timer.
    scheduleOnce([this](float dt) { transition(dt); }, 3.f, kTransitionKey);

    tk::EventListenerTouchOneByOne* listener = tk::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](tk::Touch*, tk::Event*) {
        transition(0.f);
        return true;
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void CorporationScene::onExit() {
    tk::LayerColor::onExit();
    // The logo shows once a run: its picture (1.4 MB in the renderer) goes when the sprite does.
    tk::TextureCache::getInstance().removeTextureForKey(kLogo);
}

void CorporationScene::transition(float) {
    // After a touch the three-second timer may still be pending; without this it could start a
    // second scene change during the fade.
    unschedule(kTransitionKey);
    tk::Director::getInstance()->replaceScene(
        tk::TransitionFade::create(0.5f, TitleScene::createScene(), tk::Color3B::BLACK));
}
