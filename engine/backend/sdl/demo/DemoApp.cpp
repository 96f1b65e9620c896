/*
 * Builds one scene that shows the engine at work: a titled band, a turning and a fading square,
 * text sliding through a clip, and a marker that goes where the player touches. The launch call
 * sets the design size first, lays everything out in those units and then hands the scene to the
 * director; from there actions and the touch listener make the changes. Entering the background
 * stops the frame loop and pauses the music, and returning restarts both.
 */
#include "DemoApp.h"

#include "actions/Actions.h"
#include "app/Director.h"
#include "app/RenderView.h"
#include "audio/Audio.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchOneByOne.h"
#include "events/Touch.h"
#include "render/Texture.h"
#include "scene/ClippingRectangleNode.h"
#include "scene/Label.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

namespace tk {

namespace {

constexpr float kWidth = 540.f;
constexpr float kHeight = 960.f;

// A square of four coloured quarters, so its turning can be seen.
Texture* quartersTexture(int side) {
    Image image(side, side);
    auto& pixels = image.getPixels();
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            uint8_t* p = pixels.data() + (static_cast<size_t>(y) * side + x) * 4;
            // For a side of 128, the pixel at (100, 10) is right but not bottom and gets 240, 60,
            // 220; each quarter comes out in a different colour.
            const bool right = x >= side / 2, bottom = y >= side / 2;
            p[0] = right ? 240 : 40;
            p[1] = bottom ? 200 : 60;
            p[2] = right != bottom ? 220 : 50;
            p[3] = 255;
        }
    }
    return Texture::createWithImage(std::move(image), "demo:quarters");
}

Sprite* flatBox(float width, float height, const Color3B& color) {
    Sprite* box = Sprite::create();
    box->setTextureRect(Rect(0, 0, width, height));
    box->setColor(color);
    return box;
}

Label* text(const std::string& string, float size, const Color3B& color) {
    Label* label = Label::createWithSystemFont(string, "", size);
    // The label may be null, so callers test the result and leave that text out.
    if (label) label->setColor(color);
    return label;
}

}  // namespace

bool DemoApp::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    // The director must already have a view here; SdlWindowRunner::start() installs one before it
    // launches the application.
    director->getOpenGLView()->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::SHOW_ALL);
    director->setAnimationInterval(1.0 / 60.0);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(24, 28, 40, 255)));

    LayerColor* band = LayerColor::create(Color4B(0, 0, 0, 150), kWidth, 120);
    band->setPosition(0, kHeight - 160);
    scene->addChild(band);
    if (Label* title = text("Tamarku engine demo", 36, Color3B::WHITE)) {
        title->setPosition(kWidth / 2, 60);
        band->addChild(title);
    }

    // The uneven scale sits on the parent and the rotation on the child, so the square is
    // stretched after it is turned and its corners skew on the way round.
    Node* stretched = Node::create();
    stretched->setPosition(kWidth / 2, 600);
    stretched->setScale(1.6f, 0.8f);
    Sprite* turning = Sprite::createWithTexture(quartersTexture(128));
    turning->runAction(RepeatForever::create(RotateBy::create(4.f, 360.f)));
    stretched->addChild(turning);
    scene->addChild(stretched);

    Sprite* fading = Sprite::createWithTexture(quartersTexture(128));
    fading->setScale(0.6f);
    fading->setPosition(kWidth / 2, 380);
    fading->runAction(RepeatForever::create(Sequence::create(FadeOut::create(1.2f), FadeIn::create(1.2f))));
    scene->addChild(fading);

    ClippingRectangleNode* window = ClippingRectangleNode::create(Rect(0, 0, 360, 60));
    window->setPosition((kWidth - 360) / 2, 200);
    window->addChild(LayerColor::create(Color4B(60, 70, 100, 255), 360, 60));
    if (Label* moving = text("text passing through a clip", 28, Color3B(255, 220, 120))) {
        // Anchored at its left edge, the text starts at x = 360, the clip's right edge, and ends
        // at minus its own width, just past the left one. Both ends are outside the clip, so the
        // jump back is not seen.
        moving->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
        moving->setPosition(360, 30);
        moving->runAction(RepeatForever::create(Sequence::create(
            MoveTo::create(6.f, Vec2(-moving->getContentSize().width, 30)), Place::create(Vec2(360, 30)))));
        window->addChild(moving);
    }
    scene->addChild(window);

    if (Label* help = text("Tap anywhere. Esc quits, F11 toggles full screen.", 20, Color3B(180, 190, 210))) {
        help->setPosition(kWidth / 2, 120);
        scene->addChild(help);
    }

    Sprite* marker = flatBox(30, 30, Color3B(255, 120, 80));
    marker->setPosition(kWidth / 2, 480);
    marker->setRotation(45.f);
    scene->addChild(marker);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [marker](Touch* touch, Event*) {
        // A new tap drops the move and tint of the last one, which would otherwise compete with
        // its own. A tint cut short still settles, since the new sequence ends on the marker's
        // first colour.
        marker->stopAllActions();
        marker->runAction(EaseOut::create(MoveTo::create(0.4f, touch->getLocation()), 2.f));
        marker->runAction(Sequence::create(TintTo::create(0.2f, Color3B(120, 255, 160)),
                                           TintTo::create(0.4f, Color3B(255, 120, 80))));
        // Claims the touch, so that its later moves reach onTouchMoved.
        return true;
    };
    listener->onTouchMoved = [marker](Touch* touch, Event*) { marker->setPosition(touch->getLocation()); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);

    director->runWithScene(scene);
    return true;
}

void DemoApp::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
    Audio::getInstance()->pauseBackgroundMusic();
}

void DemoApp::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
    Audio::getInstance()->resumeBackgroundMusic();
}

}  // namespace tk
