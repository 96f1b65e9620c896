/*
 * Builds the whole celebration in init(): the touch listener, the room picture with its two lines,
 * the share menu and the confetti. The applause waits until the transition into the scene has
 * finished. Layers are stacked by order, with menu and confetti at 0, the picture at 1 and the
 * review layer at 2. The picture's title is kept in title_ so that opening the review layer can
 * hide it.
 */
#include "scenes/ClearScene.h"

#include <array>
#include <cstdio>
#include <string>

#include "Utils/Common.h"
#include "Utils/GameSettings.h"
#include "Utils/bridges/FireBaseBridge.h"
#include "Utils/bridges/NativeBridge.h"
#include "base/Log.h"
#include "dialogs/ReviewLayer.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchOneByOne.h"
#include "scene/Label.h"
#include "scene/Menu.h"
#include "scene/MenuItemSprite.h"
#include "scene/ParticleSystem.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

namespace {

constexpr const char* kFont = "fonts/DiruruVoded.ttf";
constexpr std::array<const char*, 6> kConfettiColors{"3681a8", "dd7672", "1da481",
                                                     "6db134", "f0a85c", "d3146c"};
// The order is tied to share(): a picture's place in this array becomes its button's tag, and the
// switch there picks the service by that number.
constexpr std::array<const char*, 3> kShareImages{"twitter.png", "facebook.png", "line.png"};

// The same Japanese text on every device.
std::string shareText() {
    char text[1024];
    // The text is bounded by the buffer: anything beyond 1023 bytes is cut off. The arguments must
    // stay in the order of the placeholders.
    std::snprintf(text, sizeof text,
                  "%sからの脱出成功！！！\niOS:%s\nandroid:%s\n\n#脱出ゲーム #%s #タマルクのアプリ",
                  "脱出ゲーム-タマルク・コーポレーション", GameSettings::IosStoreShareURL,
                  GameSettings::AndroidStoreShareURL, "タマルク");
    return text;
}

}  // namespace

tk::Scene* ClearScene::createScene() {
    tk::Scene* scene = tk::Scene::create();
    // If the layer can't be created the caller still gets a scene, just an empty one.
    if (ClearScene* layer = create()) scene->addChild(layer);
    return scene;
}

ClearScene* ClearScene::create() {
    return tk::createAutoreleased<ClearScene>();
}

ClearScene::~ClearScene() {
    tk::log("クリアシーンを解放します。");
}

bool ClearScene::init() {
    if (!initWithColor(tk::Color4B(255, 255, 255, 255))) return false;
    createListener();
    createSuccessObject();
    createShareMenu();
    createParticle();
    return true;
}

void ClearScene::createListener() {
    tk::EventListenerTouchOneByOne* listener = tk::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Reacts to the start of the touch, not its release. Returning true claims the touch, and with
    // swallowing on it goes no further.
    listener->onTouchBegan = [this](tk::Touch*, tk::Event*) {
        showReviewLayer(0.f);
        return true;
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void ClearScene::createSuccessObject() {
    const tk::Size size = getContentSize();
    tk::Sprite* picture = tk::Sprite::createWithSpriteFrameName("room_image_1.png");
    // Without the picture there are no lines either, as both are its children; title_ then stays
    // null, which showReviewLayer() allows for.
    if (!picture) return;
    const tk::Size pictureSize = picture->getContentSize();
    // Scales the picture to 40% of the layer's height. Its lines are children and shrink or grow
    // with it, so their sizes are given in the picture's own units: in a layer 1000 high, a
    // picture 500 high is scaled by 0.8 and the title's font of 50 appears as 40.
    if (pictureSize.height > 0) picture->setScale(size.height * 0.4f / pictureSize.height);
    picture->setPosition(size.width / 2, size.height * 0.55f);
    // Above the confetti, which falls behind the picture and its two lines rather than over the letters.
    addChild(picture, 1);

    if (tk::Label* title = tk::Label::createWithTTF("Congratulations!", kFont, pictureSize.height * 0.1f)) {
        title->setTextColor(tk::Color4B(0, 0, 0, 255));
        // Placed above the picture's top edge by the label's own height, so a taller font moves it
        // further up.
        title->setPosition(pictureSize.width / 2, pictureSize.height + title->getContentSize().height);
        picture->addChild(title);
        title_ = title;
    }
    if (tk::Label* thanks = tk::Label::createWithTTF(
            Common::localize("You escaped! Thank you for playing!", "脱出成功！遊んでくれてありがとう！",
                             "逃脱成功！感谢游玩！", "탈출 성공! 플레이해 주셔서 감사합니다!"),
            Common::getUsableFontPath(kFont), pictureSize.height * 0.05f)) {
        thanks->setTextColor(tk::Color4B(0, 0, 0, 255));
        // A negative height puts this line below the picture's bottom edge.
        thanks->setPosition(pictureSize.width / 2, -thanks->getContentSize().height);
        picture->addChild(thanks);
    }
}

void ClearScene::createShareMenu() {
    const tk::Size size = getContentSize();
    const float buttonHeight = size.height * 0.08f;
    std::vector<tk::MenuItem*> buttons;
    for (size_t i = 0; i < kShareImages.size(); ++i) {
        tk::Sprite* normal = tk::Sprite::create(kShareImages[i]);
        tk::Sprite* pressed = tk::Sprite::create(kShareImages[i]);
        // A missing picture drops its button alone. The tag comes from `i`, not from the number of
        // buttons made, so without the second picture the third still carries tag 2.
        if (!normal || !pressed) continue;
        pressed->setOpacity(200);
        const int tag = static_cast<int>(i);
        tk::MenuItemSprite* button =
            tk::MenuItemSprite::create(normal, pressed, [this, tag](tk::Ref*) { share(tag); });
        // Brings each button to 8% of the layer's height whatever the size of its picture; the
        // test avoids a division by zero.
        if (normal->getContentSize().height > 0)
            button->setScale(buttonHeight / normal->getContentSize().height);
        button->setTag(tag);
        buttons.push_back(button);
    }
    tk::Menu* menu = tk::Menu::createWithArray(buttons);
    // Raised by the banner's height plus one button height, to keep the buttons clear of the
    // banner.
    menu->setPosition(size.width / 2, Common::returnBannerSizeWithFit() + buttonHeight);
    menu->alignItemsHorizontallyWithPadding(buttonHeight * 0.25f);
    addChild(menu);
}

void ClearScene::createParticle() {
    const tk::Size size = getContentSize();
    // One particle system for each colour, since a system is given a single tint here.
    for (const char* color : kConfettiColors) {
        tk::ParticleSystem* confetti = tk::ParticleSystem::create("particle_texture.plist");
        if (!confetti) continue;
        confetti->setAutoRemoveOnFinish(true);
        confetti->resetSystem();
        const float startSize = size.width * 0.035f;
        confetti->setStartSize(startSize);
        confetti->setStartSizeVar(size.width * 0.005f);
        // The same size at start and end, so the pieces don't shrink or grow as they fall. The
        // same goes for the tint below.
        confetti->setEndSize(startSize);
        confetti->setSpeed(size.height * 0.2f);
        // The source lies one piece size above the top edge, so pieces come into view from
        // outside; the spread is purely horizontal.
        confetti->setPosition(size.width / 2, size.height + startSize);
        confetti->setPosVar(tk::Vec2(size.width * 0.8f, 0));
        const tk::Color4F tint(Common::getColorFromHex(color), 1.f);
        confetti->setStartColor(tint);
        confetti->setEndColor(tint);
        addChild(confetti);
    }
}

void ClearScene::onEnterTransitionDidFinish() {
    tk::LayerColor::onEnterTransitionDidFinish();
    Common::playSE("clap.mp3");
}

// Each call adds another review layer. The title is hidden only after the layer has been created,
// so a failed attempt leaves the scene as it was.
void ClearScene::showReviewLayer(float) {
    ReviewLayer* review = ReviewLayer::create();
    if (!review) return;
    // The review layer has a title of its own, where the scene's would show through its shade.
    if (title_) title_->setVisible(false);
    addChild(review, 2);
}

// The tags follow kShareImages. The first two services go through shareWithImage(), while LINE is
// handed the text alone. Each branch also reports its own analytics event, and an unknown tag does
// nothing.
void ClearScene::share(int tag) {
    const std::string text = shareText();
    switch (tag) {
        case 0:
            Common::shareWithImage(text, ShareType::Twitter);
            FireBaseBridge::getInstance()->analyticsWithName("Share_twitter_clear");
            break;
        case 1:
            Common::shareWithImage(text, ShareType::Facebook);
            FireBaseBridge::getInstance()->analyticsWithName("Share_facebook_clear");
            break;
        case 2:
            NativeBridge::openWithLINEText(text.c_str());
            FireBaseBridge::getInstance()->analyticsWithName("Share_LINE_clear");
            break;
        default:
            break;
    }
}
