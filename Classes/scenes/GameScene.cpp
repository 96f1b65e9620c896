/*
 * Lays out the play screen as bars stacked around the room view and replaces that view when the
 * player moves. init works out the heights first, since the create steps read them, then adds the
 * bars, the view and the event listeners. During a swap the old and the new view are both children
 * of the scene, until completeSwap makes the new one mainSprite_. Work that reaches mainSprite_
 * later, such as a move, a popup or a reload, calls finishSwap first, so it acts on the view that
 * stays.
 */
#include "scenes/GameScene.h"

#include <vector>

#include "Utils/Common.h"
#include "Utils/GameSettings.h"
#include "Utils/ads/BannerBridge.h"
#include "Utils/ads/InterstitialBridge.h"
#include "Utils/bridges/FireBaseBridge.h"
#include "Utils/bridges/NativeBridge.h"
#include "actions/Actions.h"
#include "bars/TopMenuSprite.h"
#include "bars/UnderMenuSprite.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "data/GameEvents.h"
#include "editor/EditorLayer.h"
#include "events/EventCustom.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerCustom.h"
#include "room/DebugView.h"
#include "room/MainSprite.h"
#include "room/Message.h"
#include "room/StoryLayer.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

namespace {

constexpr int kFillerZOrder = 999;
constexpr int kBlockerZOrder = 999;
// The whole swap runs as one action under this tag, so finishSwap can stop the movement of both
// views with a single call.
constexpr int kSwapActionTag = 0x6A5E;
constexpr float kSlideDuration = 0.2f;
constexpr const char* kShowISKey = "showIS";

// Set while a play scene is made for the same moment of the game (createSceneLaidOutAgain).
bool layingOutAgain = false;

// A black band over an area the bars leave free.
void addFiller(tk::Node* parent, float width, float height, float centreY) {
    tk::Sprite* filler = tk::Sprite::create();
    filler->setTextureRect(tk::Rect(0, 0, width, height));
    filler->setColor(tk::Color3B::BLACK);
    filler->setPosition(width / 2, centreY);
    parent->addChild(filler, kFillerZOrder);
}

Message cutIn(const std::string& text, const char* backColor, const char* sound) {
    Message message;
    message.type = 1;
    message.text = text;
    message.backColor = backColor;
    message.sound = sound;
    return message;
}

}  // namespace

// If the layer cannot be made, the scene is still returned, only empty; callers get no null to
// tell them.
tk::Scene* GameScene::createScene() {
    tk::Scene* scene = tk::Scene::create();
    if (GameScene* layer = create()) scene->addChild(layer);
    return scene;
}

GameScene* GameScene::create() {
    return tk::createAutoreleased<GameScene>();
}

GameScene::~GameScene() {
    tk::log("Game解放");
}

// createScene takes no arguments, so the request travels to init through the flag. It must be
// cleared right after, or the next ordinary play scene would also skip its start.
tk::Scene* GameScene::createSceneLaidOutAgain() {
    layingOutAgain = true;
    tk::Scene* scene = createScene();
    layingOutAgain = false;
    return scene;
}

bool GameScene::init() {
    if (!initWithColor(tk::Color4B(0, 0, 0, 255))) return false;
    // Copied into the object because the shared flag is false again by the time
    // onEnterTransitionDidFinish asks.
    laidOutAgain_ = layingOutAgain;
    // An ordinary start goes to back 4. This has to come before createMain, which builds the view
    // of the current back; a scene laid out again keeps the back it finds.
    if (!laidOutAgain_) DataManager::sharedManager()->setNowBack(4, ReplaceType::None);

    const tk::Size size = getContentSize();
    const float density = static_cast<float>(Common::getDensity());
    mainHeight_ = static_cast<float>(static_cast<double>(size.width) * 1.1);
    bannerHeight_ = Common::returnBannerSizeWithFit();
    topBannerHeight_ = bannerHeight_;
    // What the banners and the view leave is halved between the two bars. On 640 x 1136 with
    // banners of 100, the view takes 704 and each bar gets (1136 - 100 - 100 - 704) / 2 = 116.
    underMenuHeight_ = (size.height - bannerHeight_ - topBannerHeight_ - mainHeight_) / 2;
    // Bars under 40 density units give up the top banner for more height. On 640 x 960 with
    // banners of 100 and density 2, the first result is 28, below the limit of 80; without the top
    // banner each bar gets (960 - 100 - 704) / 2 = 78. The limit is not tested a second time.
    if (underMenuHeight_ < density * 40) {
        BannerBridge::removeBanner(
            NativeBridge::judgeID(GameSettings::TopBannerUnitID, GameSettings::TopBannerUnitID));
        topBannerHeight_ = 0;
        underMenuHeight_ = (size.height - bannerHeight_ - mainHeight_) / 2;
        tk::log("メニュー領域が小さすぎます。%f topBanne%f", underMenuHeight_, density * 40);
        if (underMenuHeight_ < 0) {
            // A screen lower than the room view and the banner leaves the bars nothing at all.
            tk::log("the screen is %g high: no room for the bars", size.height);
            underMenuHeight_ = 0;
        }
    } else {
        createHouseAd();
    }
    topMenuHeight_ = underMenuHeight_;

    createTopMenu();
    createUnderMenu();
    createMain();
    addNotification();
    DebugView::attachIfWanted(this);
    EditorLayer::attachIfWanted(this);
    return true;
}

// Called only when the top banner area is kept, so the strip has room above the top bar. It is
// hung by half its real height, which makes it touch the screen's upper edge even if it is not
// exactly 50 density units high.
void GameScene::createHouseAd() {
    const tk::Size size = getContentSize();
    const float height = static_cast<float>(Common::getDensity()) * 50;
    tk::Sprite* strip = FireBaseBridge::getInstance()->getIconBanner(tk::Size(size.width, height), 6);
    if (!strip) return;
    strip->setPosition(size.width / 2, size.height - strip->getBoundingBox().size.height / 2);
    addChild(strip);
}

void GameScene::createTopMenu() {
    const tk::Size size = getContentSize();
    const float centreY = mainHeight_ + bannerHeight_ + underMenuHeight_ + topMenuHeight_ / 2;
    topMenu_ = TopMenuSprite::create(tk::Rect(size.width / 2, centreY, size.width, topMenuHeight_));
    if (topMenu_) addChild(topMenu_, 1);
    // The distance from the bar's upper edge to the top of the screen. With the 640 x 1136 example
    // the bar's centre is at 978, so the gap is 1136 - 978 - 58 = 100, the top banner's height;
    // without a top banner nothing is left to fill.
    const float gap = size.height - centreY - topMenuHeight_ / 2;
    if (gap > 0) addFiller(this, size.width, gap, size.height - gap / 2);
}

void GameScene::createUnderMenu() {
    const tk::Size size = getContentSize();
    const float centreY = bannerHeight_ + underMenuHeight_ / 2;
    underMenu_ = UnderMenuSprite::create(tk::Rect(size.width / 2, centreY, size.width, underMenuHeight_));
    if (underMenu_) addChild(underMenu_);
    // Comes out as bannerHeight_, so the band lies behind the place of the bottom banner and is
    // left out when that height is 0.
    const float gap = centreY - underMenuHeight_ / 2;
    if (gap > 0) addFiller(this, size.width, gap, gap / 2);
}

// The origin here is the view's centre, not a corner, as finishSwap relies on when it uses it as a
// position. In the 640 x 1136 example it is (320, 568).
tk::Rect GameScene::mainRect() const {
    const tk::Size size = getContentSize();
    return tk::Rect(size.width / 2, underMenuHeight_ + bannerHeight_ + mainHeight_ / 2, size.width,
                    mainHeight_);
}

// Without a picture mainSprite_ stays null and the scene goes on with its bars alone, which is why
// later uses test the pointer.
void GameScene::createMain() {
    mainSprite_ = MainSprite::create(mainRect());
    if (!mainSprite_) {
        tk::log("back %d has no picture: the game scene has no room view",
                DataManager::sharedManager()->getNowBack());
        return;
    }
    mainSprite_->setDelegate(this);
    addChild(mainSprite_);
    mainSprite_->showPanelAd();
}

void GameScene::addNotification() {
    tk::log("通知が登録されておるぞよい");
    tk::EventDispatcher* dispatcher = getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(
        tk::EventListenerCustom::create(
            "willChangeBack",
            [this](tk::EventCustom* event) {
                // The event carries the transition as a number in a PlistValue; an event without
                // data counts as 0.
                const auto* value = static_cast<const tk::PlistValue*>(event->getUserData());
                onWillChangeBack(static_cast<ReplaceType>(value ? value->asInt() : 0));
            }),
        this);
    // The interstitial waits half a second after the return to the foreground, and the named key
    // identifies the waiting call.
    dispatcher->addEventListenerWithSceneGraphPriority(
        tk::EventListenerCustom::create(
            "willenterforeground",
            [this](tk::EventCustom*) { scheduleOnce([this](float dt) { showIS(dt); }, 0.5f, kShowISKey); }),
        this);
    dispatcher->addEventListenerWithSceneGraphPriority(
        tk::EventListenerCustom::create("willShowPopup",
                                        [this](tk::EventCustom*) {
                                            // The popup belongs to the room view, so it must open
                                            // on the one arriving; opened on the old view it would
                                            // vanish with it when the swap ends.
                                            finishSwap();
                                            if (mainSprite_) mainSprite_->showPopUp();
                                        }),
        this);
}

void GameScene::onWillChangeBack(ReplaceType type) {
    // A move asked for while a swap still runs replaces the view the player is about to see.
    finishSwap();
    if (mainSprite_) mainSprite_->reloadSprite(true, type);
    if (underMenu_) {
        underMenu_->loadData();
        underMenu_->reloadArrows();
    }
}

std::vector<std::string> GameScene::reloadContent() {
    // The swap ends before the content is replaced, so its closing steps still run against the
    // content its views were made from.
    finishSwap();
    const std::vector<std::string> failed = DataManager::sharedManager()->reloadContent();
    rebuildView();
    return failed;
}

// Also usable on its own after the content was changed in memory. When reloadContent calls it, its
// finishSwap finds no swap and returns at once.
void GameScene::rebuildView() {
    finishSwap();
    DataManager* data = DataManager::sharedManager();
    if (mainSprite_) {
        // The old close-up goes first, or showPopUp below would open a second one beside it. It is
        // opened again only if an item is being shown, that is, if the ID is not 0.
        if (tk::Node* popup = mainSprite_->getChildByName("popup")) popup->removeFromParent();
        mainSprite_->reloadSprite(false, ReplaceType::None);
        if (data->getShowingItemID() != 0) mainSprite_->showPopUp();
    }
    if (underMenu_) {
        underMenu_->loadData();
        underMenu_->reloadArrows();
    }
    GameEvents::dispatch("reloadItems");
}

void GameScene::showIS(float) {
    InterstitialBridge::showIS(GameSettings::GameInterstitialUnitID);
}

// The new view is made before anything on screen is touched, so a back without a picture leaves
// the old view in place and usable. mainSprite_ keeps pointing to the old view until completeSwap.
void GameScene::changeMainSprite(ReplaceType type) {
    finishSwap();
    MainSprite* oldView = mainSprite_;
    MainSprite* newView = MainSprite::create(mainRect());
    if (!newView) {
        tk::log("back %d has no picture: the room view stays as it is",
                DataManager::sharedManager()->getNowBack());
        return;
    }
    if (oldView) {
        swapBlocker_ = oldView->createDisableLayer();
        if (swapBlocker_) addChild(swapBlocker_, kBlockerZOrder);
    }
    newView->setDelegate(this);

    const float width = getContentSize().width;
    const float y = newView->getPositionY();
    tk::FiniteTimeAction* animation = nullptr;
    switch (type) {
        case ReplaceType::Fade:
        case ReplaceType::SlowFade:
            newView->setOpacity(0);
            animation = tk::TargetedAction::create(
                newView, tk::FadeIn::create(type == ReplaceType::Fade ? 0.15f : 0.5f));
            break;
        case ReplaceType::SlideFromLeft:
        case ReplaceType::SlideFromRight: {
            const bool fromLeft = type == ReplaceType::SlideFromLeft;
            // Positions are centres, so half a width beyond an edge is just out of sight. At width
            // 640, from the left the new view goes from -320 to 320 while the old one goes from
            // 320 to 960; from the right, 960 to 320 and 320 to -320. Equal durations keep their
            // edges together.
            newView->setPositionX(fromLeft ? -width / 2 : width * 1.5f);
            std::vector<tk::FiniteTimeAction*> moves{tk::TargetedAction::create(
                newView, tk::MoveTo::create(kSlideDuration, tk::Vec2(width / 2, y)))};
            if (oldView) {
                const tk::Vec2 away(fromLeft ? width * 1.5f : width * -0.5f, oldView->getPositionY());
                moves.push_back(
                    tk::TargetedAction::create(oldView, tk::MoveTo::create(kSlideDuration, away)));
            }
            animation = tk::Spawn::create(moves);
            break;
        }
        // Other types have no animation; the sequence below then holds only the callback that
        // completes the swap.
        default:
            break;
    }
    addChild(newView);
    outgoing_ = oldView;
    incoming_ = newView;

    std::vector<tk::FiniteTimeAction*> steps;
    if (animation) steps.push_back(animation);
    steps.push_back(tk::CallFunc::create([this]() { completeSwap(); }));
    tk::Action* swap = tk::Sequence::create(steps);
    swap->setTag(kSwapActionTag);
    runAction(swap);
}

// incoming_ doubles as the sign that a swap is running, so a second call does nothing. The new
// view needs no reference from incoming_ afterwards, since the scene holds it as a child.
void GameScene::completeSwap() {
    if (!incoming_) return;
    if (outgoing_) removeChild(outgoing_);
    outgoing_ = nullptr;
    mainSprite_ = incoming_.get();
    incoming_ = nullptr;
    if (swapBlocker_) swapBlocker_->removeFromParent();
    swapBlocker_ = nullptr;
    mainSprite_->showPanelAd();
}

void GameScene::finishSwap() {
    if (!incoming_) return;
    // Stopped before completing, so that neither the movement nor its callback goes on after the
    // old view has been removed.
    stopActionByTag(kSwapActionTag);
    // A cut-off fade or slide may have left the new view half transparent or off centre, so both
    // are set to their final values whatever the type was.
    incoming_->setOpacity(255);
    incoming_->setPosition(mainRect().origin);
    completeSwap();
}

// Music and story wait until the fade from the title is over. A scene laid out again stops here,
// as its music and story belong to a game already under way.
void GameScene::onEnterTransitionDidFinish() {
    tk::LayerColor::onEnterTransitionDidFinish();
    if (laidOutAgain_) return;
    Common::playBGM("bgm.mp3", true, 0.3f);
    DataManager* data = DataManager::sharedManager();
    // Either kind of saved data marks a game already begun, so the story is for players with
    // neither.
    if (!data->isExistItemData() && !data->isExistFlagData()) showOpeningStory();
}

void GameScene::showOpeningStory() {
    const std::vector<Message> messages{
        cutIn(Common::localize(
                  "This is Tamarku Corporation's office. A company developing applications with 3 pigs.",
                  "ここはタマルク・コーポレーションの事務所。3匹でアプリを開発している会社。",
                  "这里是Tamarku公司的办公室，一家由三只猪开发应用的公司。",
                  "여긴 타마르쿠 회사. 세 마리 돼지들이 핸드폰 앱을 만드는 회사."),
              "ff7e79", ""),
        cutIn(Common::localize(
                  "Today the new app is due! Let's go and see how everyone in the workroom is doing!",
                  "今日は新しいアプリ完成予定日！作業部屋にいる皆の様子を見に行こっと。",
                  "今天是新应用的完成日！去工作室看看大家的情况吧！",
                  "오늘은 새 앱이 완성되는 날! 업무실에 다들 있겠지?"),
              "ff7e79", ""),
        cutIn(Common::localize("Huh! The door won't open!!", "あれっドアが開かない!!", "咦？门打不开！",
                               "어? 문이 안 열려!"),
              "ff7e79", "gatagata.mp3"),
        cutIn(
            Common::localize("Well, the app isn't finished yet...", "さてはまだできてないな？",
                             "看来应用还没有完成……", "흠, 아무래도 아직 앱이 완성되지 않은 것 같은데…"),
            "ff7e79", ""),
        cutIn(Common::localize("I can't go home until the three pigs have finished the app!!",
                               "3匹にアプリを作ってもらうまで帰れないよー!!",
                               "在三只猪完成应用之前，我不能回家！",
                               "돼지들이 앱을 완성할 때까지 집에 못 가겠어…"),
              "ff7e79", ""),
        cutIn(Common::localize("Let's look for things that will be hints inside the room.",
                               "部屋の中から、ヒントになるような物を探していこう。",
                               "在房间里找找能成为提示的东西吧。", "방 안에서 힌트가 될 만한 것을 찾아보자."),
              "000000", ""),
    };
    if (StoryLayer* story = StoryLayer::create(messages, [](tk::Node*) {})) addChild(story);
}
