// The staged scenes of the room view: short sequences with their own pictures, sounds and timing,
// and the ending that leads out of the room. Each blocks the view with a disable layer until its
// last step; its pictures stay on the view until the next rebuild.
#include <vector>

#include "Utils/Common.h"
#include "actions/Actions.h"
#include "app/Director.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "room/MainSprite.h"
#include "room/Message.h"
#include "room/StoryLayer.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"
#include "scene/TransitionFade.h"

namespace {

// Builds each staged scene from action sequences and story layers, started by one call and then
// running by themselves. The picture scenes add their sprites hidden and run one sequence on the
// view that fades them in between sounds and pauses, with finishScene as its last step to hand
// control to the callback. The message scene and the ending pass localized texts through
// showStory, which goes on when the story reports back. The ending takes no callback: it chains a
// story, a picture sequence and a second story, then replaces the running scene.
const char* const kStoryBackColor = "ff7e79";

// Lets a sequence that runs on the view animate another node, so one sequence can order the steps
// of many pictures.
tk::FiniteTimeAction* on(tk::Node* target, tk::FiniteTimeAction* action) {
    return tk::TargetedAction::create(target, action);
}

// Wrapped in a CallFunc, the sound plays when the sequence reaches it, not while the sequence is
// being built. Only the pointer is captured, so `file` must outlive the action; the string
// literals passed here do.
tk::FiniteTimeAction* sound(const char* file) {
    return tk::CallFunc::create([file]() { Common::playSE(file); });
}

// One line of story in four languages. The initializers are positional, so their order must stay
// that of the fields, or a player reads the wrong language.
struct Texts {
    const char* english;
    const char* japanese;
    const char* chinese;
    const char* korean;
};

// Picks the language at the time of the call, so a story that is shown later keeps the language
// chosen here. The messages keep the order of `texts`.
std::vector<Message> cutIns(const std::vector<Texts>& texts) {
    std::vector<Message> messages;
    for (const Texts& t : texts) {
        Message message;
        message.type = 1;
        message.text = Common::localize(t.english, t.japanese, t.chinese, t.korean);
        message.backColor = kStoryBackColor;
        messages.push_back(message);
    }
    return messages;
}

// Shows the story on `parent`; a parent that is missing, or a layer that cannot be made, goes on at once.
void showStory(tk::Node* parent, const std::vector<Message>& messages, const std::function<void()>& then) {
    StoryLayer* story = parent ? StoryLayer::create(messages, [then](tk::Node*) { then(); }) : nullptr;
    if (!story) {
        tk::warn("the story cannot be shown; it is skipped");
        // The next step of a scene hangs on `then` alone; without this call a story that fails
        // would leave the chain standing still.
        then();
        return;
    }
    parent->addChild(story);
}

}  // namespace

// Centres the picture in `parent` and returns it for animation. Pictures with equal z-order are
// drawn in the order they are added, so the order of the calls in a scene is also its layering.
tk::Sprite* MainSprite::addScenePicture(tk::Node* parent, const std::string& frameName, bool hidden) {
    tk::Sprite* picture = tk::Sprite::createWithSpriteFrameName(frameName);
    if (!picture) {
        tk::log("staged scene: the picture \"%s\" is missing; the scene runs without it", frameName.c_str());
        // An empty sprite stands in for the missing picture, so the scenes can set anchors and run
        // actions on the result without a null check, and their timing stays the same.
        picture = tk::Sprite::create();
    }
    const tk::Size& size = parent->getContentSize();
    picture->setPosition(size.width / 2.f, size.height / 2.f);
    if (hidden) picture->setOpacity(0);
    parent->addChild(picture);
    return picture;
}

// The last step of every scene: the disable layer comes down, then the chain goes on.
static tk::FiniteTimeAction* finishScene(tk::LayerColor* layer, const MainSprite::Callback& callback) {
    // The reference keeps the layer alive until the step has run, even if a rebuild has taken it
    // off the view before.
    const tk::RefPtr<tk::LayerColor> held(layer);
    return tk::CallFunc::create([held, callback]() {
        // The layer goes first, so whatever the callback starts is no longer blocked by it. An
        // empty callback simply ends the scene here.
        held->removeFromParent();
        if (callback) callback(nullptr);
    });
}

// Blocks the view for about 12.3 seconds: the fades, pauses and the 1.8 seconds of waving add up,
// while the sounds take no time in the sequence.
void MainSprite::airconScene(const Callback& callback) {
    tk::LayerColor* layer = createDisableLayer();
    addChild(layer);
    const tk::Size& size = getContentSize();
    const float w = size.width;
    const float h = size.height;

    tk::Sprite* lamp = addScenePicture(this, "sup_32_on.png", true);
    tk::Sprite* figure = addScenePicture(this, "anim_32_0.png", true);
    // The parts below are added fully opaque; cascading makes them follow the figure's opacity of
    // 0 and its later fade. Without it they would be visible from the start.
    figure->setCascadeOpacityEnabled(true);
    tk::Sprite* sweat = addScenePicture(figure, "anim_32_sweat.png", false);
    tk::Sprite* leftArm = addScenePicture(figure, "anim_32_left.png", false);
    // Anchor and position use the same fractions, so a picture as large as the view stays where it
    // was and only its turning point moves. At a width of 640 the anchor lies 256 from the
    // picture's left edge and is placed at x 256, which leaves that edge at 0.
    leftArm->setAnchorPoint(tk::Vec2(0.4f, 0.3f));
    leftArm->setPosition(w * 0.4f, h * 0.3f);
    tk::Sprite* rightArm = addScenePicture(figure, "anim_32_right.png", false);
    rightArm->setAnchorPoint(tk::Vec2(0.6f, 0.3f));
    rightArm->setPosition(w * 0.6f, h * 0.3f);
    addScenePicture(figure, "anim_32_cover.png", false);
    tk::Sprite* typing = addScenePicture(this, "anim_32_1.png", true);
    typing->setCascadeOpacityEnabled(true);
    tk::Sprite* otherView = addScenePicture(this, "back_26.png", true);
    tk::Sprite* screen = addScenePicture(this, "sup_26_screen.png", true);

    // Turns by `first` and back again in 0.6 seconds, three times, so an arm ends at the angle it
    // began with. Each call makes a new action, since the two arms cannot share one.
    auto wave = [](float first) {
        return tk::Repeat::create(
            tk::Sequence::create(tk::EaseInOut::create(tk::RotateBy::create(0.3f, first), 1.5f),
                                 tk::EaseInOut::create(tk::RotateBy::create(0.3f, -first), 1.5f), nullptr),
            3);
    };

    Common::playSE("p.mp3");
    runAction(tk::Sequence::create(
        {on(lamp, tk::FadeIn::create(0.7f)), sound("weeen.mp3"), tk::DelayTime::create(1.f),
         on(figure, tk::FadeIn::create(0.7f)), tk::DelayTime::create(1.f),
         on(sweat, tk::FadeOut::create(1.f)), sound("pinpon.mp3"), tk::DelayTime::create(1.f),
         sound("pig.mp3"), tk::Spawn::create(on(leftArm, wave(-30.f)), on(rightArm, wave(30.f)), nullptr),
         on(typing, tk::FadeIn::create(0.7f)), sound("keyboard.mp3"), tk::DelayTime::create(1.f),
         on(otherView, tk::FadeIn::create(0.7f)), tk::DelayTime::create(1.f),
         on(screen, tk::FadeIn::create(0.7f)), tk::DelayTime::create(1.f), sound("pinpon.mp3"),
         finishScene(layer, callback)}));
}

void MainSprite::pcScene(const Callback& callback) {
    tk::LayerColor* layer = createDisableLayer();
    addChild(layer);
    const tk::Size& size = getContentSize();

    // Roulette and needle are children of this hidden screen and appear with it through the
    // cascaded opacity.
    tk::Sprite* screen = addScenePicture(this, "sup_26_screen_1.png", true);
    screen->setCascadeOpacityEnabled(true);
    tk::Sprite* roulette = addScenePicture(screen, "sup_26_roulette.png", false);
    roulette->setAnchorPoint(tk::Vec2(0.5f, 0.4925f));
    roulette->setPosition(size.width * 0.5f, size.height * 0.4925f);
    // Added after the roulette and not animated, so it stays still on top while the roulette turns
    // beneath it.
    addScenePicture(screen, "sup_26_needle.png", false);

    // The roulette turns 2916 degrees, which is eight full turns (2880) and 36 degrees more, so it
    // stops 36 degrees past its first position. The ease-out makes it slow down towards the end of
    // its 4 seconds.
    runAction(tk::Sequence::create({tk::DelayTime::create(1.2f), on(screen, tk::FadeIn::create(1.f)),
                                    sound("pinpon.mp3"), tk::DelayTime::create(1.2f), sound("drumroll.mp3"),
                                    on(roulette, tk::EaseOut::create(tk::RotateBy::create(4.f, 2916.f), 3.f)),
                                    tk::DelayTime::create(1.2f), sound("pinpon.mp3"),
                                    finishScene(layer, callback)}));
}

void MainSprite::pigRunScene(const Callback& callback) {
    tk::LayerColor* layer = createDisableLayer();
    addChild(layer);

    tk::Sprite* otherView = addScenePicture(this, "back_47.png", true);
    tk::Sprite* runner = addScenePicture(this, "anim_47_run_0.png", true);
    tk::Sprite* screen = addScenePicture(this, "sup_47_screen_1.png", true);

    // The frame changes are plain callbacks with no target of their own, so they hold a reference
    // to the sprite they change.
    const tk::RefPtr<tk::Sprite> legs(runner);
    auto showFrame = [legs](const char* frame) {
        return tk::CallFunc::create([legs, frame]() { legs->setSpriteFrame(frame); });
    };
    // Each round takes 0.2 seconds and ends on frame 0 again; 15 rounds make 3 seconds. The
    // runner's fade-in beside it takes 1 second, so it runs on for 2 more at full opacity.
    tk::FiniteTimeAction* running = tk::Repeat::create(
        tk::Sequence::create(tk::DelayTime::create(0.1f), showFrame("anim_47_run_1.png"),
                             tk::DelayTime::create(0.1f), showFrame("anim_47_run_0.png"), nullptr),
        15);

    runAction(tk::Sequence::create(
        {on(otherView, tk::FadeIn::create(1.f)), tk::DelayTime::create(1.f), sound("pig.mp3"),
         tk::Spawn::create(on(runner, tk::FadeIn::create(1.f)), running, nullptr), sound("pig.mp3"),
         tk::Spawn::create(on(runner, tk::FadeOut::create(0.5f)), on(screen, tk::FadeIn::create(1.2f)),
                           nullptr),
         sound("pinpon.mp3"), finishScene(layer, callback)}));
}

// Creates no disable layer itself; the story goes on the view's parent. If it cannot be shown, the
// callback runs before this method returns.
void MainSprite::messageScene(const Callback& callback) {
    const std::vector<Message> messages = cutIns({
        {"Oh! Card key! There was such a place!", "あ！カードキー！\nこんなとこにあった！",
         "啊！卡钥匙！有这样一个地方！", "아!카드 키!!여기 있었네!!"},
        {"Good! Finally I can go home! ", "よし！やっと帰れる！\nお家に帰ろっと！", "好！最后我可以回家了！",
         "겨우 집에 갈 수 있네 ㅋㅋ"},
    });
    showStory(getParent(), messages, [callback]() {
        if (callback) callback(nullptr);
    });
}

void MainSprite::cloudScene(const Callback& callback) {
    DataManager* data = DataManager::sharedManager();
    int variant = 2;
    // On back 27, flag 15 chooses between cloud_1.png (set) and cloud_0.png (not set); on other
    // backs the picture is cloud_2.png.
    if (data->getNowBack() == 27) variant = data->getEnableFlagWithFlagID(15) ? 1 : 0;

    tk::LayerColor* layer = createDisableLayer();
    addChild(layer);
    Common::playSE("manager_sigh.mp3");

    const tk::Size& size = getContentSize();
    char frame[32];
    std::snprintf(frame, sizeof frame, "cloud_%d.png", variant);
    tk::Sprite* cloud = addScenePicture(this, frame, true);
    // The cloud grows and shrinks about this anchor. Position and anchor differ on purpose of
    // layout: a picture of the view's size is shifted right by 3% of the width and up by 4% of the
    // height.
    cloud->setAnchorPoint(tk::Vec2(0.6f, 0.67f));
    cloud->setPosition(size.width * 0.63f, size.height * 0.71f);

    // The scale step of zero length makes the cloud small before it shows. Unlike the pictures of
    // the other scenes it removes itself, after 1.5 seconds; finishScene is outside the targeted
    // part and so still runs on the view.
    runAction(tk::Sequence::create(
        on(cloud,
           tk::Sequence::create(
               {tk::ScaleTo::create(0.f, 0.1f),
                tk::Spawn::create(tk::ScaleTo::create(0.25f, 1.f), tk::FadeIn::create(0.25f), nullptr),
                tk::DelayTime::create(1.f),
                tk::Spawn::create(tk::ScaleTo::create(0.25f, 0.1f), tk::FadeOut::create(0.25f), nullptr),
                tk::RemoveSelf::create()})),
        finishScene(layer, callback), nullptr));
}

void MainSprite::runEnding() {
    const std::vector<Message> gathered = cutIns({
        {"Finally they gathered together!", "やっと全員揃ったー！", "最后他们聚集在一起！",
         "드디어 셋이 다 모였네!"},
        {"Come on!Please complete it soon!", "さあさあ！早く完成させてください！", "来吧！请尽快完成游戏",
         "자-!빨리 앱 완성해주세요!"},
    });
    const std::vector<Message> named = cutIns({
        {"Did it!!", "できたー！", "完成了！！", "완성-!!"},
        {"What is nice application title?", "アプリ名は何にしようかな？", "什么是好的游戏标题？",
         "앱 제목이 뭐가 좋을까?"},
        {"I got it!\n「Escape from Tamarku」\nThis is the parfect title!",
         "そうだ。\n「タマルクから脱出」\nにしよう！",
         " 对了！\n「Escape from Tamarku」\n这是一个完美的标题！",
         "어!생각났어!\n「타마르쿠에서 탈출」\n이렇게 하자!"},
    });

    // The story's callback runs later and uses the view, so it holds a reference rather than a
    // bare `this`.
    const tk::RefPtr<MainSprite> self(this);
    showStory(tk::Director::getInstance()->getRunningScene(), gathered, [self, named]() {
        Common::playBGM("ending.mp3", true, 0.3f);
        // No step here takes this layer down again; taps stay blocked until the scene is replaced.
        self->addChild(self->createDisableLayer());
        std::vector<tk::Sprite*> pictures;
        for (int i = 0; i < 4; ++i) {
            char frame[32];
            std::snprintf(frame, sizeof frame, "ending_%d.png", i);
            pictures.push_back(self->addScenePicture(self, frame, true));
        }
        // The last picture starts at a fifth of its size and grows to full size in its own step
        // below.
        pictures[3]->setScale(0.2f);

        auto typing = [](tk::Sprite* picture) {
            return std::vector<tk::FiniteTimeAction*>{on(picture, tk::FadeIn::create(1.f)),
                                                      sound("keyboard_1.mp3"), tk::DelayTime::create(2.f)};
        };
        // The steps are collected in one flat list so that the loop can append to it. Half a
        // second, three pictures of 3 seconds each, 1.5 for the last one and a pause of 2 give 13
        // seconds before the second story.
        std::vector<tk::FiniteTimeAction*> steps{tk::DelayTime::create(0.5f)};
        for (int i = 0; i < 3; ++i) {
            const auto more = typing(pictures[static_cast<size_t>(i)]);
            steps.insert(steps.end(), more.begin(), more.end());
        }
        steps.push_back(
            on(pictures[3],
               tk::Spawn::create(tk::FadeIn::create(1.5f),
                                 tk::EaseIn::create(tk::ScaleTo::create(1.5f, 1.f), 2.f), nullptr)));
        steps.push_back(tk::CallFunc::create([]() {
            Common::playSE("pig.mp3");
            Common::playSE("pig_1.mp3");
            Common::playSE("pig_1.mp3");
        }));
        steps.push_back(tk::DelayTime::create(2.f));
        // The running scene is looked up when this step runs, not when the list is built. The
        // clear scene is likewise created only once the second story is done.
        steps.push_back(tk::CallFunc::create([named]() {
            showStory(tk::Director::getInstance()->getRunningScene(), named, []() {
                tk::Director::getInstance()->replaceScene(
                    tk::TransitionFade::create(8.f, createClearScene(), tk::Color3B::WHITE));
            });
        }));
        self->runAction(tk::Sequence::create(steps));
    });
}
