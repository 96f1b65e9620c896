/*
 * Builds the start screen from top to bottom and leads from it to the game. The name is placed
 * first and stores its lower edge, the picture then fits itself between that edge and the menu,
 * and the menu's callbacks end in replaceToGameScene, which lets only one departure through. Two
 * flags outlive the scene object: one marks the first title of the process, the other holds back a
 * single house ad, and both are used up when the entry transition finishes.
 */
#include "scenes/TitleScene.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "Utils/Common.h"
#include "Utils/GameSettings.h"
#include "Utils/ads/AdfurikunNativeManager.h"
#include "Utils/ads/InterstitialBridge.h"
#include "Utils/alerts/ConfirmAlertLayer.h"
#include "Utils/bridges/NativeBridge.h"
#include "app/Director.h"
#include "bars/InfoLayer.h"
#include "bars/MenuItemScale.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "dialogs/HouseAd.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerCustom.h"
#include "scene/Label.h"
#include "scene/Menu.h"
#include "scene/MenuItemLabel.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/TransitionFade.h"
#include "scenes/GameScene.h"

namespace {

constexpr const char* kFont = "fonts/DiruruVoded.ttf";
constexpr std::array<const char*, 3> kMenuTexts{"START", "CONTINUE", "MORE GAMES"};
constexpr const char* kShowISKey = "showIS";

bool firstTitle = true;
bool skipHouseAd = false;

// Items or flags alone are enough to count as progress, the same test by which the game scene
// decides on its opening story.
bool hasSavedProgress() {
    DataManager* data = DataManager::sharedManager();
    return data->isExistItemData() || data->isExistFlagData();
}

}  // namespace

tk::Scene* TitleScene::createScene() {
    tk::Scene* scene = tk::Scene::create();
    if (TitleScene* layer = create()) scene->addChild(layer);
    return scene;
}

TitleScene* TitleScene::create() {
    return tk::createAutoreleased<TitleScene>();
}

TitleScene::~TitleScene() {
    tk::log("タイトルシーンを解放します。");
}

bool TitleScene::isFirstTitle() {
    return firstTitle;
}

void TitleScene::resetFirstTitle() {
    firstTitle = true;
    skipHouseAd = false;
}

void TitleScene::skipNextHouseAd() {
    skipHouseAd = true;
}

// createTitleName must run before createObject, which reads titleBottom_. createObject in turn
// comes before the menu exists and asks menuTop for the menu's place.
bool TitleScene::init() {
    if (!initWithColor(tk::Color4B(255, 255, 255, 255))) return false;
    transitionStarted_ = false;
    createUpperMenu();
    createTitleName();
    createObject();
    createMenu();
    addNotification();
    return true;
}

void TitleScene::createUpperMenu() {
    const tk::Size size = getContentSize();
    MenuItemScale* info = MenuItemScale::create("info.png", "info.png", [this](tk::Ref*) {
        if (InfoLayer* layer = InfoLayer::create()) addChild(layer);
    });
    if (!info) return;
    info->setName(kInfoButtonName);
    // Scaled to a tenth of the screen's width, and skipped for a width of 0 to avoid the division.
    // The box is read after scaling: on a screen 640 wide it is 64 wide, which also becomes the x
    // position.
    if (info->getContentSize().width > 0) info->setScale(size.width * 0.1f / info->getContentSize().width);
    const tk::Rect box = info->getBoundingBox();
    info->setPosition(box.size.width, size.height - box.size.height - Common::returnBannerSizeWithFit());
    tk::Menu* menu = tk::Menu::createWithItem(info);
    menu->setPosition(tk::Vec2::ZERO);
    addChild(menu);
}

void TitleScene::createTitleName() {
    const tk::Size size = getContentSize();
    const std::string font = Common::getUsableFontPath(kFont);
    const float size1 = size.height * 0.04f;
    const float size2 = size.height * 0.08f;

    // At height 1000 the lines are 40 and 80 high in font size; the first sits at 875 - 20 = 855
    // and the second at 855 - 20 - 48 = 787.
    float firstLineY = size.height * 0.875f - size1 / 2;
    if (tk::Label* first = tk::Label::createWithTTF(
            Common::localize("Escape Game", "脱出ゲーム", "逃脱游戏", "방탈출"), font, size1)) {
        first->setTextColor(tk::Color4B(0, 0, 0, 255));
        first->setPosition(size.width / 2, firstLineY);
        addChild(first);
    }
    if (tk::Label* second = tk::Label::createWithTTF(
            Common::localize("Tamarku", "TAMARKU", "Tamarku", "Tamarku"), font, size2)) {
        second->setTextColor(tk::Color4B(0, 0, 0, 255));
        second->setPosition(size.width / 2, firstLineY - size1 / 2 - size2 * 0.6f);
        addChild(second);
        // Stays 0 if this label cannot be made, and createObject then takes three quarters of the
        // screen's height as its upper limit.
        titleBottom_ = second->getBoundingBox().getMinY();
    }
}

void TitleScene::createObject() {
    const tk::Size size = getContentSize();
    tk::Sprite* picture = tk::Sprite::createWithSpriteFrameName("room_image.png");
    if (!picture) return;
    const tk::Size own = picture->getContentSize();
    if (own.width <= 0 || own.height <= 0) return;
    // The picture takes the space the name above and the menu below leave it, so that neither is
    // ever covered, whatever the window's shape: at most W x 0.75 wide, centred in that space.
    const float gap = size.height * 0.02f;
    const float top = titleBottom_ > 0 ? titleBottom_ - gap : size.height * 0.75f;
    const float bottom = menuTop() + gap;
    // On a very low window top may fall below bottom; the floor of 5 % of the height keeps the
    // scale positive, so the picture is not turned over or lost.
    const float room = std::max(top - bottom, size.height * 0.05f);
    // The tighter limit wins and the proportions stay. On 640 x 1000 with a room of 352, a picture
    // of 600 x 400 gets min(480 / 600, 352 / 400) = 0.8.
    picture->setScale(std::min(size.width * 0.75f / own.width, room / own.height));
    picture->setPosition(size.width / 2, (top + bottom) / 2);
    addChild(picture);
}

// Measures a label made only for this purpose. The factors 0.35 and 0.04 are repeated in
// createMenu and must be changed in both places, or the picture could run into "START".
float TitleScene::menuTop() const {
    // The top edge of "START", as createMenu places it.
    const tk::Size size = getContentSize();
    const float fontSize = size.height * 0.04f;
    if (tk::Label* label = tk::Label::createWithTTF(kMenuTexts[0], kFont, fontSize))
        return size.height * 0.35f + label->getBoundingBox().size.height / 2;
    // Without a label the text is taken to be 1.4 times the font size high, half of which is 0.7:
    // at height 1000 that gives 350 + 28 = 378.
    return size.height * 0.35f + fontSize * 0.7f;
}

void TitleScene::createMenu() {
    const tk::Size size = getContentSize();
    const float gap = size.height * 0.02f;
    std::vector<tk::MenuItem*> items;
    for (size_t i = 0; i < kMenuTexts.size(); ++i) {
        tk::Label* label = tk::Label::createWithTTF(kMenuTexts[i], kFont, size.height * 0.04f);
        if (!label) continue;
        label->setTextColor(tk::Color4B(0, 0, 0, 255));
        // The index is both the tag that onMenuItem switches on and the row number, so the order
        // of kMenuTexts must match its cases. A label that fails leaves its row empty and the
        // others keep their meaning.
        const int tag = static_cast<int>(i);
        tk::MenuItemLabel* item =
            tk::MenuItemLabel::create(label, [this, tag](tk::Ref*) { onMenuItem(tag); });
        item->setTag(tag);
        const float labelHeight = label->getBoundingBox().size.height;
        // Rows go downwards from 0.35 of the height. With height 1000 and labels 56 high, the step
        // is 56 + 20 and the rows lie at 350, 274 and 198.
        item->setPosition(size.width / 2, size.height * 0.35f - static_cast<float>(i) * (labelHeight + gap));
        items.push_back(item);
    }
    tk::Menu* menu = tk::Menu::createWithArray(items);
    menu->setPosition(tk::Vec2::ZERO);
    addChild(menu);
}

void TitleScene::addNotification() {
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        tk::EventListenerCustom::create("willenterforeground",
                                        [this](tk::EventCustom*) {
                                            schedule([this](float dt) { showIS(dt); }, 0.f, 1, 0.5f,
                                                     kShowISKey);
                                            tk::log("タイトルシーンにおけるバックグラウンドでの通知");
                                        }),
        this);
}

void TitleScene::onMenuItem(int tag) {
    Common::playSE("cha.mp3");
    switch (tag) {
        case 0:
            // Starting anew over saved progress needs the player's consent; with none saved there
            // is nothing to lose and the game opens directly.
            if (hasSavedProgress()) {
                confirmNewGame();
            } else {
                replaceToGameScene();
            }
            break;
        case 1:
            // Loaded before replaceToGameScene, because that call already builds the game scene
            // from the data. With nothing saved, this choice still opens the game, and the opening
            // story plays.
            DataManager::sharedManager()->loadAllData();
            replaceToGameScene();
            break;
        case 2:
            NativeBridge::openUrl(Common::localizeURL(GameSettings::MoreGamesURL).c_str());
            break;
        default:
            break;
    }
}

void TitleScene::confirmNewGame() {
    ConfirmAlertLayer* alert = ConfirmAlertLayer::create(
        ConfirmAlertType::CloseAndOk,
        Common::localize(
            "There is a game in progress. If you start from the beginning, your progress so far will be lost. Is that all right?",
            "プレイ中のデータがあります。"
            "初めからにするとこれまでのデータが失われますがよろしいですか？",
            "有正在进行的游戏。如果从头开始，目前为止的进度将会丢失。确定吗？",
            "진행 중인 게임 데이터가 있습니다. 처음부터 시작하시면 지금까지의 데이터가 없어집니다. 괜찮습니까?"),
        [this](CustomAlert* confirm) {
            // Button 0 leaves title and progress as they are. Any other answer erases the data
            // first, so that the new scene is built from the reset state.
            if (confirm->getSelectedButtonNum() == 0) return;
            DataManager::sharedManager()->resetAllData(true);
            replaceToGameScene();
        });
    if (alert) addChild(alert);
}

void TitleScene::replaceToGameScene() {
    // The title can still receive a call while the 0.5 s fade runs; without this test a second one
    // would build another game scene and start another transition. The flag is not cleared on
    // leaving.
    if (transitionStarted_) return;
    transitionStarted_ = true;
    tk::Director::getInstance()->replaceScene(
        tk::TransitionFade::create(0.5f, GameScene::createScene(), tk::Color3B::BLACK));
}

void TitleScene::showIS(float) {
    InterstitialBridge::showIS(GameSettings::GameInterstitialUnitID);
}

void TitleScene::onEnterTransitionDidFinish() {
    tk::LayerColor::onEnterTransitionDidFinish();
    tk::log("タイトルシーンが表示されました。");
    AdfurikunNativeManager::getInstance()->loadingNativeAd();
    // The request to skip covers one showing only, so it is cleared here and the next title has
    // its house ad again.
    if (skipHouseAd) {
        skipHouseAd = false;
    } else {
        HouseAd::showHouseAlert(this);
    }
    // Cleared at the first completed entry, with or without an ad, so the title interstitial has
    // one chance per process and goes only to players with saved progress.
    if (firstTitle) {
        firstTitle = false;
        if (hasSavedProgress()) InterstitialBridge::showIS(GameSettings::TitleInterstitialUnitID);
    }
}
