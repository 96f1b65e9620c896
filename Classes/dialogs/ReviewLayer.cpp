/*
 * Builds the panel shown after an escape and reacts to its buttons. init() first settles from a
 * stored flag whether this is the first escape, and the texts and button rows then follow from
 * that answer. The buttons open pages, change the scene or raise a native alert, whose answer
 * comes back to this layer through alertDismissed(). Leaving for the game needs the saved progress
 * loaded again, because init() has reset it in memory.
 */
#include "dialogs/ReviewLayer.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Utils/Common.h"
#include "Utils/GameSettings.h"
#include "Utils/ads/InterstitialBridge.h"
#include "Utils/bridges/AlertBridge.h"
#include "Utils/bridges/FireBaseBridge.h"
#include "Utils/bridges/NativeBridge.h"
#include "app/Director.h"
#include "bars/MenuItemScale.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "dialogs/PromotionSettings.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchOneByOne.h"
#include "platform/Device.h"
#include "scene/Label.h"
#include "scene/Menu.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/TransitionFade.h"
#include "scenes/SceneMaker.h"

namespace {

constexpr const char* kFont = "fonts/DiruruVoded.ttf";
constexpr const char* kGameTitle = "脱出ゲーム-タマルク・コーポレーション";
constexpr const char* kBlue = "36ade0";
constexpr const char* kGreen = "1dcd00";
const tk::Color3B kOrange(255, 127, 0);
constexpr float kButtonPadding = 50.f;
// In button heights: rows 1.25 apart leave a quarter of a button's height free between them.
constexpr float kRowStep = 1.25f;

}  // namespace

// A layer that fails init() is deleted here and null is returned. A good one is autoreleased, so
// the caller has to add it to a parent or retain it to keep it.
ReviewLayer* ReviewLayer::create() {
    auto* layer = new ReviewLayer();
    if (layer->init()) return static_cast<ReviewLayer*>(layer->autorelease());
    delete layer;
    return nullptr;
}

bool ReviewLayer::init() {
    if (!initWithColor(tk::Color4B(0, 0, 0, 200))) return false;

    DataManager* data = DataManager::sharedManager();
    // An ID of 0 or less is only warned about; the panel is still built.
    const int startFlagID = data->getMiniGameData()["startFlagID"].asInt();
    if (startFlagID <= 0) tk::warn("minigame.plist names no startFlagID: the minigame cannot be released");
    // The minigame's start flag doubles as the record of an earlier escape. It has to be read
    // before the other branch sets it, or a first escape would pass for a later one.
    if (data->getEnableFlagWithFlagID(startFlagID)) {
        clearType_ = ClearType::MinigameReleased;
        FireBaseBridge::analyticsWithName("ShowReviewLayer_MiniGame");
    } else {
        clearType_ = ClearType::FirstEscape;
        data->setEnableFlag(startFlagID);
        FireBaseBridge::analyticsWithName("ShowReviewLayer");
    }
    // The game's progress is dropped from memory once the clear type is settled; playGame()
    // fetches it back with loadAllData().
    data->resetAllData(false);

    // The texts and rows built from here on depend on clearType_, so they have to come after the
    // decision above.
    createListener();
    createLabel();
    createMenu();
    return true;
}

// Makes the panel modal: onTouchBegan claims each touch and swallowing keeps it from the nodes
// below. The buttons still work, since as children of this layer they are asked first under scene
// graph priority.
void ReviewLayer::createListener() {
    auto* listener = tk::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](tk::Touch*, tk::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void ReviewLayer::createLabel() {
    const tk::Size size = getContentSize();
    std::string title;
    std::string message;
    if (clearType_ == ClearType::FirstEscape) {
        title = Common::localize("Congratulations!", "おめでとう！", "恭喜！", "축하합니다!");
        message = Common::localize(
            "A new game mode is open!\nThere are still mysteries hidden in this room.\nLook for the strange "
            "places in the room!",
            "ミニゲームが解放されました！\nこの部屋にはまだ謎が隠されているよ。\n部屋のおかしなところを全て探"
            "してみよう！",
            "新的游戏模式已开放！\n这个房间里还藏着谜团。\n找找房间里奇怪的地方吧！",
            "새 게임 모드가 열렸습니다!\n이 방에는 아직 수수께끼가 숨어 있습니다.\n방 안의 이상한 곳을 "
            "찾아보자!");
    } else {
        title = Common::localize("A request from the developers", "開発者からのお願い", "来自开发者的请求", "개발자의 부탁");
        message = Common::localize(
            "Did you enjoy this game? If you did, please leave a review. Your opinion helps us make our "
            "next games better.",
            std::string("「") + kGameTitle +
                "」はいかがでしたか？楽しんでいただけたら、是非レビューにご協力ください。皆様のご意見は今後の"
                "開発に役立てて参ります。",
            "你喜欢这款游戏吗？如果喜欢，请给我们评价。您的意见将帮助我们今后的开发。",
            "이 게임은 재미있었습니까? 마음에 드시면 평가해 주세요. 더 좋은 게임을 만들기 위해 참고하겠습니다.");
    }

    // The letters grow with the layer, down to a floor: at a height of 1920 the title is 57.6
    // high, and below 1250 the floor of 37.5 holds. The message reaches its own floor of 25 at the
    // same height.
    if (tk::Label* titleLabel =
            tk::Label::createWithTTF(title, Common::getUsableFontPath(kFont), std::max(size.height * 0.03f, 37.5f))) {
        titleLabel->setTextColor(tk::Color4B::WHITE);
        titleLabel->setPosition(size.width / 2.f, size.height * 0.65f);
        addChild(titleLabel);
    }
    // The width of 70 % makes the message wrap; a height of 0 leaves the number of lines open.
    if (tk::Label* messageLabel = tk::Label::createWithTTF(
            message, Common::getUsableFontPath(kFont), std::max(size.height * 0.02f, 25.f), tk::Size(size.width * 0.7f, 0.f))) {
        messageLabel->setTextColor(tk::Color4B::WHITE);
        messageLabel->setPosition(size.width / 2.f, size.height / 2.f);
        addChild(messageLabel);
    }
}

// Stacks the rows upward from the banner, so that the ad does not cover them. With a width of 1000
// and a banner of 100, a button is 300 by 100: the single row of a first escape sits at 300, the
// rows of later ones at 200, 325 and 450.
void ReviewLayer::createMenu() {
    const tk::Size size = getContentSize();
    const float bannerHeight = Common::returnBannerSizeWithFit();
    const tk::Size buttonSize(size.width * 0.3f, size.width * 0.1f);

    // Makes a button from a plain coloured sprite, used for both the normal and the pressed face.
    // The letter size comes from the common button height, not from faceSize, so the wide sticker
    // button has the same letters as the others.
    const auto button = [&](const std::string& text, const tk::Color3B& color, const tk::Size& faceSize,
                            int tag, std::function<void()> tap) -> tk::MenuItem* {
        tk::Sprite* face = tk::Sprite::create();
        face->setTextureRect(tk::Rect(tk::Vec2::ZERO, faceSize));
        face->setColor(color);
        if (tk::Label* label = tk::Label::createWithTTF(text, Common::getUsableFontPath(kFont), buttonSize.height * 0.4f, tk::Size::ZERO,
                                                        tk::TextHAlignment::CENTER)) {
            label->setPosition(faceSize.width / 2.f, faceSize.height / 2.f);
            face->addChild(label);
        }
        // The action is copied into the item's callback, as it has to outlast createMenu().
        MenuItemScale* item = MenuItemScale::create(face, face, [tap](tk::Ref*) { tap(); });
        if (item) item->setTag(tag);
        return item;
    };
    const auto addRow = [&](int row, float y, const std::vector<tk::MenuItem*>& items) {
        tk::Menu* menu = tk::Menu::createWithArray(items);
        menu->alignItemsHorizontallyWithPadding(kButtonPadding);
        menu->setPosition(size.width / 2.f, y);
        menu->setName(kRowNames[row]);
        addChild(menu);
    };
    const auto openStore = [] { tk::Device::openURL(GameSettings::AndroidStoreShareURL); };

    if (clearType_ == ClearType::FirstEscape) {
        addRow(0, bannerHeight + 2.f * buttonSize.height,
               {button(Common::localize("Review", "レビューする", "评价", "평가하기"),
                       Common::getColorFromHex(kBlue), buttonSize, kReviewTag, openStore),
                button(Common::localize("Play Game", "PLAY GAME"), kOrange, buttonSize, kPlayGameTag,
                       [this] { playGame(); })});
        // A first escape gets this one row; what follows is for later escapes.
        return;
    }

    const float y1 = bannerHeight + buttonSize.height;
    // The title button has tag 1, like the play button of a first escape. The return above keeps
    // the two out of the same panel, so the tag stays unambiguous.
    addRow(0, y1,
           {button(Common::localize("Review", "レビューする"), Common::getColorFromHex(kBlue), buttonSize,
                   kReviewTag, openStore),
            button(Common::localize("Title", "タイトルへ"), Common::getColorFromHex(kBlue), buttonSize,
                   kTitleTag, [this] { backToTitle(); })});

    const float y2 = y1 + buttonSize.height * kRowStep;
    addRow(
        1, y2,
        {button(Common::localize("More escape games", "新作をチェック", "查看新作", "새 작품 확인"), kOrange,
                buttonSize, kOtherEscapeTag,
                [] {
                    // The text is held in a local, so the pointer passed on stays valid during the
                    // call.
                    const std::string url = Common::localizeURL(GameSettings::MoreGamesURL);
                    NativeBridge::openUrl(url.c_str());
                }),
         button("???", kOrange, buttonSize, kOfferTag, [this] {
             const std::string title = Common::localize("A new room is waiting", "新しい部屋が待っています",
                                                        "新的房间在等着你", "새로운 방이 기다리고 있습니다");
             const std::string message = Common::localize(
                 "Would you like to try another of our escape games?", "ほかの脱出ゲームも遊んでみませんか？",
                 "要不要试试我们的另一款密室逃脱游戏？", "다른 탈출 게임도 해 보시겠습니까?");
             const std::string open = Common::localize("Open store", "ストアを開く");
             // This layer is the alert's delegate and gets the answer in alertDismissed(), where
             // button 0 is the "Open store" given here.
             native_plugin::AlertBridge::showAlert(this, kOfferAlertTag, title.c_str(), message.c_str(),
                                                   open.c_str(), "NO");
         })});

    // Serves as a language test: the comparison holds when localize() picks its second text, the
    // Japanese one, so the sticker row appears just for Japanese players.
    if (Common::localize("", "ja") == "ja") {
        addRow(2, y2 + buttonSize.height * kRowStep,
               {button(Common::localize("Stickers", "スタンプを見る"), Common::getColorFromHex(kGreen),
                       tk::Size(buttonSize.width * 2.f, buttonSize.height), kStickerTag,
                       [] { NativeBridge::openUrl(PromotionSettings::StickerShopURL); })});
    }
}

// Both the tag and the button have to match: "NO" or the answer to another alert opens nothing.
void ReviewLayer::alertDismissed(int tag, int buttonIndex) {
    if (tag == kOfferAlertTag && buttonIndex == 0)
        NativeBridge::openUrl(PromotionSettings::OfferedGameStoreURL);
}

// The saved data has to be loaded before the game scene is created, because init() reset the
// progress in memory. If no scene can be made, the panel stays.
void ReviewLayer::playGame() {
    Common::stopBgm();
    DataManager::sharedManager()->loadAllData();
    if (tk::Scene* scene = SceneMaker::createGameScene()) {
        tk::Director::getInstance()->replaceScene(tk::TransitionFade::create(1.f, scene, tk::Color3B::WHITE));
    }
}

void ReviewLayer::backToTitle() {
    Common::stopBgm();
    if (tk::Scene* scene = SceneMaker::createTitleScene()) {
        tk::Director::getInstance()->replaceScene(
            tk::TransitionFade::create(0.5f, scene, tk::Color3B::BLACK));
    }
    // Requested after the scene change, and also when no title scene could be created.
    InterstitialBridge::showIS(GameSettings::GameInterstitialUnitID);
}
