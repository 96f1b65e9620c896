/*
 * Builds a panel over a dimmed layer from sizes that are fractions of the layer's own, then lets
 * its controls write straight to SettingDataManager and PlayerPreferences, so closing has nothing
 * to save. init takes the touches first, builds the panel and animates it last, as the animation
 * needs the finished sprite. createMain lays out the rows, leaving the middle ones to
 * addDesktopRows when a host is present. A control that cannot be made stops the building with
 * false, and create() then deletes the layer. A change of language does not update the texts in
 * place: it replaces the whole title scene.
 */
#include "bars/InfoLayer.h"

#include <algorithm>
#include <iterator>

#include "Utils/Common.h"
#include "Utils/GameSettings.h"
#include "Utils/bridges/NativeBridge.h"
#include "app/Director.h"
#include "actions/EaseActions.h"
#include "actions/FadeActions.h"
#include "actions/ScaleTo.h"
#include "bars/CustomSwitch.h"
#include "bars/MenuItemScale.h"
#include "base/Log.h"
#include "data/PlayerPreferences.h"
#include "data/SettingDataManager.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchOneByOne.h"
#include "scene/Label.h"
#include "scene/Menu.h"
#include "scene/MenuItemLabel.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scenes/TitleScene.h"

namespace {

constexpr const char* kFont = "fonts/DiruruVoded.ttf";
const tk::Color3B kPanelColor(230, 230, 230);
const tk::Color3B kOffColor(166, 166, 166);
constexpr const char* kButtonColor = "36ade0";
constexpr float kMinimumSwitchSize = 45.f;
// Rows count from 0 at the top: two switches, then the link in the last row. With a host, 2 to 5
// are the added rows and the link moves to 6.
constexpr int kRowCount = 3;
// With the desktop's rows: language, music, effects and full screen between the switches and the link.
constexpr int kDesktopRowCount = 7;

struct LanguageChoice {
    const char* code;
    const char* name;
};
constexpr LanguageChoice kLanguages[] = {{"en", "English"}, {"ja", "日本語"}, {"zh", "中文"}, {"ko", "한국어"}};

tk::Sprite* plainSprite(const tk::Size& size, const tk::Color3B& color) {
    tk::Sprite* sprite = tk::Sprite::create();
    sprite->setTextureRect(tk::Rect(tk::Vec2::ZERO, size));
    sprite->setColor(color);
    return sprite;
}

tk::Label* blackLabel(const std::string& text, float size) {
    tk::Label* label = tk::Label::createWithTTF(text, kFont, size);
    if (label) label->setTextColor(tk::Color4B::BLACK);
    return label;
}

}  // namespace

InfoLayer* InfoLayer::create() {
    auto* layer = new InfoLayer();
    if (layer->init()) return static_cast<InfoLayer*>(layer->autorelease());
    delete layer;
    return nullptr;
}

InfoLayer::~InfoLayer() {
    tk::log("Infoレイヤーを解放する。");
}

bool InfoLayer::init() {
    if (!initWithColor(tk::Color4B(0, 0, 0, 150))) return false;
    createListener();
    if (!createMain()) return false;
    showAnimation();
    return true;
}

void InfoLayer::createListener() {
    auto* listener = tk::EventListenerTouchOneByOne::create();
    // Claiming the touch in onTouchBegan and swallowing it keeps it from the title's controls
    // underneath; both are needed. The panel's own menus and switches lie above the layer in the
    // scene graph and are asked first.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](tk::Touch*, tk::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

bool InfoLayer::createMain() {
    const tk::Size size = getContentSize();
    const bool desktop = PlayerPreferences::hasHost();
    const int rowCount = desktop ? kDesktopRowCount : kRowCount;
    const float panelWidth = size.width * 0.8f;
    const float panelHeight = size.height * (desktop ? 0.6f : 0.4f);

    mainSprite_ = plainSprite(tk::Size(panelWidth, panelHeight), kPanelColor);
    mainSprite_->setPosition(size.width / 2.f, size.height / 2.f);
    addChild(mainSprite_);

    tk::Label* title = blackLabel("INFORMATION", panelHeight * 0.1f);
    if (!title) return false;
    title->setHeight(panelHeight * 0.12f);
    title->setVerticalAlignment(tk::TextVAlignment::CENTER);
    title->setPosition(panelWidth / 2.f, panelHeight * 0.9f);
    mainSprite_->addChild(title);

    const tk::Size innerSize(panelWidth * 0.55f, panelHeight * (desktop ? 0.62f : 0.55f));
    tk::Sprite* inner = plainSprite(innerSize, tk::Color3B::WHITE);
    inner->setOpacity(0);
    inner->setName(kInnerName);
    inner->setPosition(panelWidth / 2.f, panelHeight / 2.f);
    mainSprite_->addChild(inner);

    // Three more parts than rows leave a gap between lines: a box 220 high with 3 rows has rows of
    // 73 and letters of 36.7; one 372 high with 7 rows has 53 and 37.2.
    const float fontSize = innerSize.height / (rowCount + 3);
    const char* const rowTexts[kRowCount] = {"SOUND", "TAP IMAGE", "Other Our Escape Games"};
    const auto rowTop = [&](int row) { return innerSize.height * (rowCount - row) / rowCount; };

    // One switch governs both effects and music. The settings hold "stop" flags, so on is stored
    // as false, and the initial state below is negated likewise.
    const CustomSwitch::Callback rowCallbacks[2] = {
        [](CustomSwitch* sender) {
            SettingDataManager::sharedManager()->setStopSe(!sender->isOn());
            SettingDataManager::sharedManager()->setStopBgm(!sender->isOn());
        },
        [](CustomSwitch* sender) { SettingDataManager::sharedManager()->setShowTapImage(sender->isOn()); },
    };
    const char* const switchNames[2] = {kSoundSwitchName, kTapImageSwitchName};
    const bool initialStates[2] = {!SettingDataManager::sharedManager()->getStopSe(),
                                   SettingDataManager::sharedManager()->getShowTapImage()};

    for (int row = 0; row < 2; ++row) {
        tk::Label* label = blackLabel(rowTexts[row], fontSize);
        if (!label) return false;
        const float y = rowTop(row) - label->getContentSize().height / 2.f;
        label->setPosition(0.f, y);
        inner->addChild(label);

        CustomSwitch* rowSwitch =
            CustomSwitch::create(std::max(fontSize, kMinimumSwitchSize), rowCallbacks[row]);
        if (!rowSwitch) return false;
        rowSwitch->setName(switchNames[row]);
        rowSwitch->setOnColor(Common::getColorFromHex(kButtonColor));
        rowSwitch->setOffColor(kOffColor);
        rowSwitch->setPosition(innerSize.width, y);
        rowSwitch->setOn(initialStates[row]);
        inner->addChild(rowSwitch);
        tk::log("スイッチの高さ%f,,,%f", rowSwitch->getSwitchSize().height, fontSize);
    }

    tk::Label* linkLabel = blackLabel(rowTexts[2], fontSize);
    if (!linkLabel) return false;
    // A link wider than the panel is shrunk to stay inside it.
    if (linkLabel->getContentSize().width > panelWidth * 0.9f)
        linkLabel->setScale(panelWidth * 0.9f / linkLabel->getContentSize().width);
    auto* linkItem = tk::MenuItemLabel::create(linkLabel, [](tk::Ref*) {
        const std::string url = Common::localizeURL(GameSettings::MoreGamesURL);
        NativeBridge::openUrl(url.c_str());
    });
    // Taking the row from rowCount keeps the link last in both layouts: its top lies one row's
    // height above the bottom of the box.
    linkItem->setPosition(innerSize.width / 2.f,
                          rowTop(rowCount - 1) - linkItem->getContentSize().height / 2.f);
    tk::Menu* linkMenu = tk::Menu::create(linkItem);
    linkMenu->setName(kLinkMenuName);
    linkMenu->setPosition(tk::Vec2::ZERO);
    inner->addChild(linkMenu);

    // rowTop refers to locals of this method, so addDesktopRows may call it while it runs but must
    // not keep it.
    if (desktop && !addDesktopRows(inner, fontSize, [&](int row) { return rowTop(row); })) return false;

    const tk::Size buttonSize(panelWidth * 0.4f, panelHeight * (desktop ? 0.1f : 0.15f));
    tk::Sprite* button = plainSprite(buttonSize, Common::getColorFromHex(kButtonColor));
    tk::Label* closeLabel = tk::Label::createWithTTF("CLOSE", kFont, buttonSize.height * 0.6f);
    if (!closeLabel) return false;
    closeLabel->setPosition(buttonSize.width / 2.f, buttonSize.height / 2.f);
    button->addChild(closeLabel);
    // The same sprite is both images, since MenuItemScale shows the press by growing. Removal from
    // the parent may destroy the layer, so nothing of it may be used after that call.
    MenuItemScale* closeItem =
        MenuItemScale::create(button, button, [this](tk::Ref*) { removeFromParent(); });
    if (!closeItem) return false;
    closeItem->setPosition(panelWidth / 2.f, panelHeight * 0.1f);
    tk::Menu* closeMenu = tk::Menu::create(closeItem);
    closeMenu->setName(kCloseMenuName);
    closeMenu->setPosition(tk::Vec2::ZERO);
    mainSprite_->addChild(closeMenu);
    return true;
}

bool InfoLayer::addDesktopRows(tk::Node* inner, float fontSize, const std::function<float(int)>& rowTop) {
    const float width = inner->getContentSize().width;
    // Returns the y of the label's centre for the control on the same line, or -1 on failure. No
    // real row is mistaken for that: in a box 372 high even row 5 starts at 106.
    const auto rowLabel = [&](const char* text, int row) -> float {
        tk::Label* label = blackLabel(text, fontSize);
        if (!label) return -1.f;
        const float y = rowTop(row) - label->getContentSize().height / 2.f;
        label->setPosition(0.f, y);
        inner->addChild(label);
        return y;
    };
    const auto textItem = [&](const std::string& text, const tk::MenuItem::Callback& callback) {
        // The Korean name needs the face that has Hangul; the others are in the game's own.
        const std::string font = text == "한국어" ? "fonts/NotoSansCJKkr-DemiLight.otf" : kFont;
        tk::Label* label = tk::Label::createWithTTF(text, font, fontSize);
        if (!label) return static_cast<tk::MenuItemLabel*>(nullptr);
        const tk::Color3B blue = Common::getColorFromHex(kButtonColor);
        label->setTextColor(tk::Color4B(blue.r, blue.g, blue.b, 255));
        return tk::MenuItemLabel::create(label, callback);
    };

    // The language: each tap the next one; the title is built again in it.
    const float languageY = rowLabel("LANGUAGE", 2);
    if (languageY < 0) return false;
    // With no language stored, localize is given the codes in place of texts, so it answers with
    // the code of the language the game is shown in.
    std::string current = PlayerPreferences::getLanguage();
    if (current.empty()) current = Common::localize("en", "ja", "zh", "ko");
    // A code that is not in the table leaves 0, so English is shown and the next tap picks
    // Japanese.
    size_t index = 0;
    for (size_t i = 0; i < std::size(kLanguages); ++i)
        if (current == kLanguages[i].code) index = i;
    // The item shows the present language, and the tap stores the one after it: from index 3, (3 +
    // 1) % 4 is 0, Korean back to English. The captured index needs no update, because the panel
    // is built anew.
    tk::MenuItemLabel* language = textItem(kLanguages[index].name, [index](tk::Ref*) {
        PlayerPreferences::setLanguage(kLanguages[(index + 1) % std::size(kLanguages)].code);
        rebuildTitleInNewLanguage();
    });
    if (!language) return false;
    language->setPosition(width, languageY);
    tk::Menu* languageMenu = tk::Menu::create(language);
    languageMenu->setName(kLanguageMenuName);
    languageMenu->setPosition(tk::Vec2::ZERO);
    inner->addChild(languageMenu);

    // Music and effects: "-", the level, "+".
    struct LevelRow {
        const char* text;
        const char* menuName;
        int (*get)();
        void (*set)(int);
    };
    const LevelRow levels[2] = {{"MUSIC", kMusicMenuName, &PlayerPreferences::getMusicLevel,
                                 &PlayerPreferences::setMusicLevel},
                                {"EFFECTS", kEffectsMenuName, &PlayerPreferences::getEffectsLevel,
                                 &PlayerPreferences::setEffectsLevel}};
    for (int i = 0; i < 2; ++i) {
        // Copied, because the callbacks made below run long after this loop has ended; they take
        // the row by value for the same reason. The value label they point to is a child of the
        // same box as their items.
        const LevelRow row = levels[i];
        const float y = rowLabel(row.text, 3 + i);
        if (y < 0) return false;
        tk::Label* value = blackLabel(std::to_string(row.get()), fontSize);
        if (!value) return false;
        value->setPosition(width * 0.85f, y);
        inner->addChild(value);
        const auto step = [row, value](int by) {
            return [row, value, by](tk::Ref*) {
                // The level is read back after the write, so the label shows what the preferences
                // hold, even if the setter did not take the sum as it was.
                row.set(row.get() + by);
                value->setString(std::to_string(row.get()));
            };
        };
        tk::MenuItemLabel* down = textItem("-", step(-1));
        tk::MenuItemLabel* up = textItem("+", step(+1));
        if (!down || !up) return false;
        down->setName("down");
        up->setName("up");
        // The two items and the number between them stand a quarter of the width apart. The "+"
        // lies past the box's edge but within the panel: 1.1 of 55% plus the 22.5% margin is 83%
        // of its width.
        down->setPosition(width * 0.6f, y);
        up->setPosition(width * 1.1f, y);
        tk::Menu* menu = tk::Menu::create(down);
        menu->addChild(up);
        menu->setName(row.menuName);
        menu->setPosition(tk::Vec2::ZERO);
        inner->addChild(menu);
    }

    const float fullScreenY = rowLabel("FULL SCREEN", 5);
    if (fullScreenY < 0) return false;
    CustomSwitch* fullScreen = CustomSwitch::create(
        std::max(fontSize, kMinimumSwitchSize),
        [](CustomSwitch* sender) { PlayerPreferences::setFullScreen(sender->isOn()); });
    if (!fullScreen) return false;
    fullScreen->setName(kFullScreenSwitchName);
    fullScreen->setOnColor(Common::getColorFromHex(kButtonColor));
    fullScreen->setOffColor(kOffColor);
    fullScreen->setPosition(width, fullScreenY);
    fullScreen->setOn(PlayerPreferences::getFullScreen());
    inner->addChild(fullScreen);
    return true;
}

// Static, as it works on a new scene and layer and needs nothing from the panel that was tapped,
// which goes with the old scene.
void InfoLayer::rebuildTitleInNewLanguage() {
    // The title's texts are chosen when it is built: a new one, without its house ad, with this
    // layer open again on it.
    TitleScene::skipNextHouseAd();
    tk::Scene* scene = TitleScene::createScene();
    if (!scene) return;
    if (!scene->getChildren().empty()) {
        if (InfoLayer* layer = InfoLayer::create()) scene->getChildren().front()->addChild(layer);
    }
    tk::Director::getInstance()->replaceScene(scene);
}

// init gave the layer an opacity of 150; it settles at 127 while the panel grows from nine tenths
// to full size, both in 0.2 seconds.
void InfoLayer::showAnimation() {
    mainSprite_->setScale(0.9f);
    mainSprite_->runAction(tk::EaseOut::create(tk::ScaleTo::create(0.2f, 1.f), 2.f));
    runAction(tk::FadeTo::create(0.2f, 127));
}
