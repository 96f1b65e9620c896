/*
 * Lays out the bar from one box size, reading items, selection and minigame state from DataManager
 * and writing taps back to it. The boxes are not edited for a new set of items: the "reloadItems"
 * event throws their menu away and builds it again, while "foundMystery" refreshes the counter's
 * text. A second tap on a selected box hands over to the "willShowPopup" event. The hint button
 * takes one of three ways: the hint site, an offer or an apology. An accepted offer makes the bar
 * the reward's delegate, and a successful close schedules the hint layer.
 */
#include "bars/TopMenuSprite.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Utils/Common.h"
#include "Utils/GameSettings.h"
#include "Utils/ads/AdfurikunNativeManager.h"
#include "Utils/ads/RewardMovieManager.h"
#include "Utils/alerts/ConfirmAlertLayer.h"
#include "Utils/bridges/FireBaseBridge.h"
#include "Utils/bridges/NativeBridge.h"
#include "app/Director.h"
#include "bars/HintLayer.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "data/GameEvents.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerCustom.h"
#include "scene/Label.h"
#include "scene/Menu.h"
#include "scene/MenuItemSprite.h"
#include "scene/MenuItemToggle.h"
#include "scene/Scene.h"

namespace {

constexpr const char* kHintLayerKey = "createHintLayer";
constexpr const char* kButtonColor = "36ade0";  // the alerts' buttons
constexpr int kUnselectedBoxOpacity = 200;

// A flat white square of the given size.
tk::Sprite* plainSprite(const tk::Size& size) {
    tk::Sprite* sprite = tk::Sprite::create();
    sprite->setTextureRect(tk::Rect(tk::Vec2::ZERO, size));
    return sprite;
}

// The picture of an item on its white square, as one box image.
tk::Sprite* itemBoxImage(const std::string& frameName, float fallbackSide) {
    tk::Sprite* picture = tk::Sprite::createWithSpriteFrameName(frameName);
    tk::Size size(fallbackSide, fallbackSide);
    if (picture) {
        size = picture->getContentSize();
    } else {
        tk::warn("item picture %s is missing; its box stays blank", frameName.c_str());
    }
    tk::Sprite* square = plainSprite(size);
    // Lets the opacity later set on the square fade the picture on it too.
    square->setCascadeOpacityEnabled(true);
    if (picture) {
        picture->setPosition(size.width / 2, size.height / 2);
        square->addChild(picture);
    }
    return square;
}

// Takes the result of a create() as it comes: a null node, or no running scene, means that nothing
// is shown.
void addToRunningScene(tk::Node* node) {
    tk::Scene* scene = tk::Director::getInstance()->getRunningScene();
    if (scene && node) scene->addChild(node);
}

}  // namespace

TopMenuSprite* TopMenuSprite::create(const tk::Rect& rect) {
    TopMenuSprite* bar = new TopMenuSprite();
    if (bar->initWithRect(rect)) {
        bar->autorelease();
        return bar;
    }
    delete bar;
    return nullptr;
}

TopMenuSprite::~TopMenuSprite() {
    tk::log("Top解放");
    // A video still playing must not call back into a bar that is gone.
    if (RewardMovieManager::getDelegate() == this) RewardMovieManager::setDelegate(nullptr);
}

bool TopMenuSprite::initWithRect(const tk::Rect& rect) {
    if (!tk::Sprite::init()) return false;
    setTextureRect(tk::Rect(tk::Vec2::ZERO, rect.size));
    setPosition(rect.origin);
    setColor(tk::Color3B::BLACK);
    enable_ = true;

    const float width = rect.size.width;
    const float height = rect.size.height;
    margin_ = static_cast<float>(Common::getDensity()) * 5.f;
    // Seven boxes, the hint and six items, with a margin for each: a width of 750 and a margin of
    // 10 give 97.1. A lower bar sets the size instead, so a height of 80 makes boxes of 80.
    boxSize_ = (width - margin_ * 7) / 7;
    if (boxSize_ > height) boxSize_ = height;
    hintSize_ = boxSize_;

    createHintButton();
    createItemBoxes();
    if (DataManager::sharedManager()->isPlayingMinigame()) createMiniGameLabel();
    addNotification();
    return true;
}

void TopMenuSprite::createHintButton() {
    const tk::Size square(hintSize_, hintSize_);
    // The face of the game's other buttons: their blue, with white letters.
    tk::Sprite* normal = plainSprite(square);
    tk::Sprite* pressed = plainSprite(square);
    normal->setColor(Common::getColorFromHex(kButtonColor));
    pressed->setColor(Common::getColorFromHex(kButtonColor));
    pressed->setOpacity(125);

    tk::MenuItemSprite* button =
        tk::MenuItemSprite::create(normal, pressed, [this](tk::Ref*) { onHintButton(); });
    // One label over both squares: it is a child of the button, drawn above whichever square shows.
    if (tk::Label* label = tk::Label::createWithSystemFont("HINT", "Arial", hintSize_ / 5)) {
        label->setFontSize(hintSize_ / 3);
        label->setTextColor(tk::Color4B::WHITE);
        label->setDimensions(hintSize_, hintSize_);
        label->setAlignment(tk::TextHAlignment::CENTER, tk::TextVAlignment::CENTER);
        label->setPosition(hintSize_ / 2, hintSize_ / 2);
        button->addChild(label);
    }
    tk::Menu* menu = tk::Menu::createWithItem(button);
    // The button sits at the menu's origin, so this is its centre: its left edge is one margin
    // from the bar's.
    menu->setPosition(hintSize_ / 2 + margin_, getContentSize().height / 2);
    addChild(menu);
}

void TopMenuSprite::createItemBoxes() {
    DataManager* data = DataManager::sharedManager();
    const std::vector<int> items = data->getItems();
    const int selected = data->getSelectedItemID();

    // Boxes only for the items that fit in the bar: those beyond its right edge could never be
    // tapped, and a box for each of 100,000 items cost a second a frame.
    const size_t shown = std::min(items.size(), visibleBoxCount());
    std::vector<tk::MenuItem*> boxes;
    for (size_t i = 0; i < shown; ++i) {
        const int itemID = items[i];
        const std::string frameName = data->getItemData(itemID)["name"].asString();
        tk::Sprite* off = itemBoxImage(frameName, boxSize_);
        // Unselected boxes stay clearly white beside the selected one, not grey.
        off->setOpacity(kUnselectedBoxOpacity);
        tk::Sprite* on = itemBoxImage(frameName, boxSize_);

        tk::MenuItemToggle* box = tk::MenuItemToggle::createWithCallback(
            [this](tk::Ref* sender) { onItemBox(static_cast<tk::MenuItemToggle*>(sender)); },
            tk::MenuItemSprite::create(off, off), tk::MenuItemSprite::create(on, on));
        const float imageWidth = off->getContentSize().width;
        // Pictures of different sizes end up one box wide: one of 200 in a box of 80 is scaled by
        // 0.4. The test keeps a width of 0 from being divided by.
        if (imageWidth > 0) box->setScale(boxSize_ / imageWidth);
        box->setTag(itemID);
        box->setSelectedIndex(itemID == selected ? 1 : 0);
        boxes.push_back(box);
    }

    itemMenu_ = tk::Menu::createWithArray(boxes);
    itemMenu_->alignItemsHorizontallyWithPadding(margin_);
    const double n = static_cast<double>(shown);
    // The menu centres its boxes on its position, so this is the middle of the row. With a margin
    // of 10, boxes of 80 and 3 items the row runs from 100 to 360, and 20 + 80 * 2.5 + 10 gives
    // 230.
    const double x = static_cast<double>(margin_) * 2 + static_cast<double>(boxSize_) * (n * 0.5 + 1) +
                     static_cast<double>(margin_) * (n - 1) * 0.5;
    itemMenu_->setPosition(static_cast<float>(x), getContentSize().height / 2);
    addChild(itemMenu_);
}

// Solves the span's right edge for the last i that stays inside the width, then adds 1, as i
// starts at 0. Width 750, margin 10 and box 80 give 570 / 90 = 6.3, so 7 boxes; a box limited by
// the width instead gives exactly 5, so 6.
size_t TopMenuSprite::visibleBoxCount() const {
    // The row starts after the hint button; box i spans [2m + b + i (b + m), 2m + 2b + i (b + m)].
    const double room = static_cast<double>(getContentSize().width) - 2.0 * margin_ - 2.0 * boxSize_;
    if (room < 0 || boxSize_ <= 0) return 0;
    // A hair of slack: the bar is sized to hold exactly six, and floats round.
    return static_cast<size_t>(room / (static_cast<double>(boxSize_) + margin_) + 1e-3) + 1;
}

// The toggle has already changed over when this runs: index 1 means that the box was just
// selected, 0 that a selected one was tapped again.
void TopMenuSprite::onItemBox(tk::MenuItemToggle* box) {
    DataManager* data = DataManager::sharedManager();
    const int itemID = box->getTag();
    if (box->getSelectedIndex() == 1) {
        // An item whose close-up is open cannot be selected as well, so the box is put back and
        // the stored selection stays.
        if (data->getShowingItemID() == itemID) {
            tk::log("表示中のアイテムですよ");
            box->setSelectedIndex(0);
            return;
        }
        Common::playSE("cha.mp3");
        data->setSelectedItemID(itemID);
        // The toggles are independent of one another; putting the rest back keeps one item
        // selected at a time.
        for (tk::Node* child : itemMenu_->getChildren()) {
            auto* other = dynamic_cast<tk::MenuItemToggle*>(child);
            if (other && other->getTag() != itemID) other->setSelectedIndex(0);
        }
        return;
    }

    // 0 stands for no selection. It is cleared even when a close-up is already open and no new one
    // is shown.
    data->setSelectedItemID(0);
    if (data->getShowingItemID() < 1) {
        // Set before the event, so that whoever builds the close-up can ask which item it is for.
        data->setShowingItemID(itemID);
        GameEvents::dispatch("willShowPopup");
    } else {
        tk::log("すでにポップアップ表示中");
    }
}

void TopMenuSprite::createMiniGameLabel() {
    miniGameLabel_ = tk::Label::createWithTTF("", "fonts/DiruruVoded.ttf", boxSize_ * 0.8f);
    if (!miniGameLabel_) return;
    addChild(miniGameLabel_);
    reloadMinigameLabel();
}

void TopMenuSprite::reloadMinigameLabel() {
    if (!miniGameLabel_) return;
    DataManager* data = DataManager::sharedManager();
    char text[64];
    std::snprintf(text, sizeof text, "%d / %d", data->getFoundMysteryCount(),
                  data->getMiniGameData()["mysteryCount"].asInt());
    miniGameLabel_->setString(text);
    // Placed once, from the width of the first text, with its right edge a margin from the bar's.
    // Later texts keep that centre, so a longer one grows to both sides.
    if (!miniGameLabelPlaced_) {
        miniGameLabelPlaced_ = true;
        miniGameLabel_->setPosition(
            getContentSize().width - miniGameLabel_->getContentSize().width / 2 - margin_,
            getContentSize().height / 2);
    }
}

void TopMenuSprite::addNotification() {
    // Registered on the bar, so they end with it and leave everyone else's listeners alone.
    tk::EventDispatcher* dispatcher = getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(
        tk::EventListenerCustom::create("reloadItems",
                                        [this](tk::EventCustom*) {
                                            // The old menu has to leave first, or its boxes would
                                            // stay on the bar under the new ones.
                                            if (itemMenu_) itemMenu_->removeFromParent();
                                            itemMenu_ = nullptr;
                                            createItemBoxes();
                                        }),
        this);
    dispatcher->addEventListenerWithSceneGraphPriority(
        tk::EventListenerCustom::create("foundMystery", [this](tk::EventCustom*) { reloadMinigameLabel(); }),
        this);
}

void TopMenuSprite::onHintButton() {
    AdfurikunNativeManager::hideNativeAd();

    // This flag comes before the video: while it is set, the button leads to the hint site and no
    // reward is offered.
    if (FireBaseBridge::getBoolKey("HiddenHint")) {
        addToRunningScene(ConfirmAlertLayer::create(
            ConfirmAlertType::CloseAndOk,
            Common::localize("If a puzzle has you stuck, our hints-and-tips site can help. "
                             "Open it?",
                             "もし、謎解きに苦戦しているようでしたら、攻略サイトをご案内します。"
                             "攻略サイトにジャンプしますか？"),
            [](CustomAlert* alert) {
                if (alert->getSelectedButtonNum() == 1) NativeBridge::openUrl(GameSettings::HintSiteURL);
            }));
        return;
    }

    if (RewardMovieManager::isPrepared()) {
        // Where the host grants the reward at once, there is no video to offer.
        const std::string offer =
            RewardMovieManager::grantsAtOnce()
                ? Common::localize("A hint for where you are now is shown at once, without a video. "
                                   "Show it?",
                                   "動画なしで、今の状況のヒントをすぐに表示することができます。"
                                   "表示してよろしいですか？",
                                   "无需观看视频，即可立即显示当前的提示。要显示吗？",
                                   "동영상 없이 지금 상황의 힌트를 바로 볼 수 있습니다. 보시겠습니까?")
                : Common::localize("Watch a video of 15 to 30 seconds to see a hint. "
                                   "Play it?",
                                   "15秒から30秒の動画を閲覧いただくことで、ヒントを表示することができます。"
                                   "再生してよろしいですか？",
                                   "观看15至30秒的视频即可显示提示。要播放吗？",
                                   "15초에서 30초 동영상을 보시면 힌트를 얻을 수 있습니다. 보시겠습니까?");
        addToRunningScene(ConfirmAlertLayer::create(
            ConfirmAlertType::CloseAndOk, offer,
            [this](CustomAlert* alert) {
                // Button 1 is the OK; CLOSE starts nothing. The delegate is set before play() so
                // that a close reported during that call still reaches the bar.
                if (alert->getSelectedButtonNum() != 1) return;
                RewardMovieManager::setDelegate(this);
                RewardMovieManager::play();
            }));
        return;
    }

    addToRunningScene(ConfirmAlertLayer::create(
        ConfirmAlertType::Close,
        Common::localize(
            "No video can be shown right now. "
            "Sorry for the trouble; please try again with a network connection.",
            "表示可能な動画がございません。"
            "在庫が切れているか、通信状態が悪い場合はネットにつながる環境で再度お試しください。",
            "目前没有可以显示的视频。抱歉，请在联网的环境中重试。",
            "표시 가능한 동영상이 없습니다. 죄송하지만 인터넷에 연결된 환경에서 다시 시도해 주십시오."),
        nullptr));
}

void TopMenuSprite::didCloseRewardMovie(bool success) {
    tk::log("動画の表示が終了しました。");
    // Given up after each video; the next accepted offer sets it again.
    RewardMovieManager::setDelegate(nullptr);
    if (success) {
        // Opened from the scheduler and not inside the video's call-back. The timer belongs to the
        // bar, so it is not run for a bar that is gone.
        scheduleOnce([this](float dt) { createHintLayer(dt); }, 0.f, kHintLayerKey);
    } else {
        tk::log("失敗");
    }
}

// Creating the layer is also what reports the hint to analytics, so an extra call would be counted
// as another hint.
void TopMenuSprite::createHintLayer(float) {
    addToRunningScene(HintLayer::create());
}
