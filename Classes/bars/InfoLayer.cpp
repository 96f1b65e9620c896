#include "bars/InfoLayer.h"

#include <algorithm>

#include "Utils/Common.h"
#include "Utils/GameSettings.h"
#include "Utils/bridges/NativeBridge.h"
#include "actions/EaseActions.h"
#include "actions/FadeActions.h"
#include "actions/ScaleTo.h"
#include "bars/CustomSwitch.h"
#include "bars/MenuItemScale.h"
#include "base/Log.h"
#include "data/SettingDataManager.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchOneByOne.h"
#include "scene/Label.h"
#include "scene/Menu.h"
#include "scene/MenuItemLabel.h"
#include "scene/Sprite.h"

namespace {

constexpr const char* kFont = "fonts/DiruruVoded.ttf";
const tk::Color3B kPanelColor(230, 230, 230);
const tk::Color3B kOffColor(166, 166, 166);
constexpr const char* kButtonColor = "36ade0";
constexpr float kMinimumSwitchSize = 45.f;
constexpr int kRowCount = 3;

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
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](tk::Touch*, tk::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

bool InfoLayer::createMain() {
    const tk::Size size = getContentSize();
    const float panelWidth = size.width * 0.8f;
    const float panelHeight = size.height * 0.4f;

    mainSprite_ = plainSprite(tk::Size(panelWidth, panelHeight), kPanelColor);
    mainSprite_->setPosition(size.width / 2.f, size.height / 2.f);
    addChild(mainSprite_);

    tk::Label* title = blackLabel("INFORMATION", panelHeight * 0.1f);
    if (!title) return false;
    title->setHeight(panelHeight * 0.12f);
    title->setVerticalAlignment(tk::TextVAlignment::CENTER);
    title->setPosition(panelWidth / 2.f, panelHeight * 0.9f);
    mainSprite_->addChild(title);

    const tk::Size innerSize(panelWidth * 0.55f, panelHeight * 0.55f);
    tk::Sprite* inner = plainSprite(innerSize, tk::Color3B::WHITE);
    inner->setOpacity(0);
    inner->setName(kInnerName);
    inner->setPosition(panelWidth / 2.f, panelHeight / 2.f);
    mainSprite_->addChild(inner);

    const float fontSize = innerSize.height / (kRowCount + 3);
    const char* const rowTexts[kRowCount] = {"SOUND", "TAP IMAGE", "Other Our Escape Games"};
    const auto rowTop = [&](int row) { return innerSize.height * (kRowCount - row) / kRowCount; };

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
    auto* linkItem = tk::MenuItemLabel::create(linkLabel, [](tk::Ref*) {
        const std::string url = Common::localizeURL(GameSettings::MoreGamesURL);
        NativeBridge::openUrl(url.c_str());
    });
    linkItem->setPosition(innerSize.width / 2.f, rowTop(2) - linkItem->getContentSize().height / 2.f);
    tk::Menu* linkMenu = tk::Menu::create(linkItem);
    linkMenu->setName(kLinkMenuName);
    linkMenu->setPosition(tk::Vec2::ZERO);
    inner->addChild(linkMenu);

    const tk::Size buttonSize(panelWidth * 0.4f, panelHeight * 0.15f);
    tk::Sprite* button = plainSprite(buttonSize, Common::getColorFromHex(kButtonColor));
    tk::Label* closeLabel = tk::Label::createWithTTF("CLOSE", kFont, buttonSize.height * 0.6f);
    if (!closeLabel) return false;
    closeLabel->setPosition(buttonSize.width / 2.f, buttonSize.height / 2.f);
    button->addChild(closeLabel);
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

void InfoLayer::showAnimation() {
    mainSprite_->setScale(0.9f);
    mainSprite_->runAction(tk::EaseOut::create(tk::ScaleTo::create(0.2f, 1.f), 2.f));
    runAction(tk::FadeTo::create(0.2f, 127));
}
