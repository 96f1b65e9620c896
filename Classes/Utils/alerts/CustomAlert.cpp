/*
 * Builds a modal panel out of engine nodes and takes it down again after one tap. create runs
 * init, which derives the sizes from the layer's own size, checks the button count, installs the
 * touch listener and lets createMain build the nodes and arrange place them. showAlert then
 * attaches the finished alert to a parent and restarts the opening animation. A tap travels from a
 * menu item's lambda to onButtonTapped, which stores the number, calls the call-back and detaches
 * the alert.
 */
#include "Utils/alerts/CustomAlert.h"

#include <algorithm>

#include "Utils/Common.h"
#include "actions/Action.h"
#include "actions/EaseActions.h"
#include "actions/FadeActions.h"
#include "actions/ScaleTo.h"
#include "bars/MenuItemScale.h"
#include "base/Log.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchOneByOne.h"
#include "scene/Label.h"
#include "scene/Menu.h"
#include "scene/Sprite.h"

namespace {

constexpr const char* kFont = "fonts/DiruruVoded.ttf";
const tk::Color3B kPanelColor(230, 230, 230);
constexpr const char* kButtonColor = "36ade0";
// The two tags let showAnimation stop its own earlier actions on the panel and on the layer
// without disturbing others.
constexpr int kPanelScaleTag = 0x5C43;
constexpr int kFadeTag = 0x5C44;

}  // namespace

CustomAlert* CustomAlert::create(const std::string& title, const std::string& message,
                                 const std::vector<std::string>& buttonTitles, const Callback& callback) {
    auto* alert = new CustomAlert();
    if (alert->init(title, message, buttonTitles, callback)) {
        return static_cast<CustomAlert*>(alert->autorelease());
    }
    // A failed init has not reached autorelease, so the object is deleted directly.
    delete alert;
    return nullptr;
}

CustomAlert::~CustomAlert() {
    tk::log("カスタムレイヤーを解放する。");
}

bool CustomAlert::init(const std::string& title, const std::string& message,
                       const std::vector<std::string>& buttonTitles, const Callback& callback) {
    if (!initWithColor(tk::Color4B(0, 0, 0, 150))) return false;

    title_ = title;
    message_ = message;
    buttonTitles_ = buttonTitles;
    callback_ = callback;
    const tk::Size size = getContentSize();
    mainSize_ = tk::Size(size.width * 0.8f, size.height * 0.3f);
    margin_ = size.height * 0.04f;
    // Three buttons get tighter gaps to leave room for their faces: on a layer 1000 high the
    // margin is 40 and the gap 8, against 30 for one or two buttons.
    spacing_ = buttonTitles_.size() == 3 ? margin_ * 0.2f : margin_ * 0.75f;

    if (buttonTitles_.size() > kMaxButtons) {
        tk::log("アラートのボタンを4個以上作成することはできません。他のUIを検討し給へ。");
        return false;
    }
    // Without a button nothing could ever close the alert, and it takes every touch.
    if (buttonTitles_.empty()) {
        tk::log("an alert needs at least one button: \"%s\" is not shown", title_.c_str());
        return false;
    }

    auto* listener = tk::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch, and swallowing then keeps it from the nodes beneath the
    // alert.
    listener->onTouchBegan = [](tk::Touch*, tk::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    // createMain reads the texts, sizes and spacing set above, so it has to come after them.
    if (!createMain()) return false;
    showAnimation();
    return true;
}

int CustomAlert::getSelectedButtonNum() const {
    return selectedButtonNum_;
}

void CustomAlert::setSelectedButtonNum(int number) {
    selectedButtonNum_ = number;
}

tk::Size CustomAlert::getButtonSize() const {
    // n buttons share the panel with n + 1 gaps: a panel 640 wide with two buttons and gaps of 30
    // gives (640 - 90) / 2 = 275 each. The floor of 1 avoids a division by zero.
    const float n = static_cast<float>(std::max<size_t>(buttonTitles_.size(), 1));
    return tk::Size((mainSize_.width - spacing_ * (n + 1.f)) / n, getContentSize().height * 0.048f);
}

bool CustomAlert::createMain() {
    const tk::Size size = getContentSize();
    const float fontSize = size.height * 0.032f;
    fontPath_ = Common::getUsableFontPath(kFont);

    mainSprite_ = tk::Sprite::create();
    mainSprite_->setColor(kPanelColor);
    mainSprite_->setPosition(size.width / 2.f, size.height / 2.f);
    addChild(mainSprite_);

    titleLabel_ = tk::Label::createWithTTF(title_, fontPath_, fontSize, tk::Size(0.f, size.height * 0.048f),
                                           tk::TextHAlignment::CENTER, tk::TextVAlignment::CENTER);
    // The height of 0 leaves the wrapped message free to grow; arrange reads the resulting height
    // to size the panel.
    messageLabel_ =
        tk::Label::createWithTTF(message_, fontPath_, fontSize * 0.7f, tk::Size(mainSize_.width * 0.8f, 0.f));
    if (!titleLabel_ || !messageLabel_) return false;
    titleLabel_->setTextColor(tk::Color4B::BLACK);
    messageLabel_->setTextColor(tk::Color4B::BLACK);
    mainSprite_->addChild(titleLabel_);
    mainSprite_->addChild(messageLabel_);

    const tk::Size buttonSize = getButtonSize();
    std::vector<tk::MenuItem*> items;
    for (size_t i = 0; i < buttonTitles_.size(); ++i) {
        tk::Sprite* face = tk::Sprite::create();
        face->setTextureRect(tk::Rect(tk::Vec2::ZERO, buttonSize));
        face->setColor(Common::getColorFromHex(kButtonColor));
        tk::Label* label = tk::Label::createWithTTF(buttonTitles_[i], fontPath_, buttonSize.height * 0.6f,
                                                    tk::Size::ZERO, tk::TextHAlignment::CENTER);
        if (!label) return false;
        label->setPosition(buttonSize.width / 2.f, buttonSize.height / 2.f);
        // A long title in a narrow button is shrunk to stay inside it.
        const float textWidth = label->getContentSize().width;
        // With a button 275 wide the limit is 253, so a text 506 wide is scaled to 0.5.
        if (textWidth > buttonSize.width * 0.92f) label->setScale(buttonSize.width * 0.92f / textWidth);
        face->addChild(label);
        // Captured by value, so each button reports its own index rather than the loop's last one.
        const int number = static_cast<int>(i);
        MenuItemScale* button =
            MenuItemScale::create(face, face, [this, number](tk::Ref*) { onButtonTapped(number); });
        if (!button) return false;
        button->setTag(number);
        buttons_.push_back(button);
        items.push_back(button);
    }
    buttonMenu_ = tk::Menu::createWithArray(items);
    // With the menu at the panel's origin, arrange can give button positions in panel coordinates.
    buttonMenu_->setPosition(tk::Vec2::ZERO);
    mainSprite_->addChild(buttonMenu_);

    arrange();
    return true;
}

void CustomAlert::arrange() {
    const float width = mainSize_.width;
    // The panel grows with a long message but never shrinks below its base: with a margin of 40, a
    // message 200 high needs 200 + 160 = 360, which beats a base of 300.
    const float height = std::max(mainSize_.height, messageLabel_->getContentSize().height + 4.f * margin_);
    mainSprite_->setTextureRect(tk::Rect(0.f, 0.f, width, height));
    titleLabel_->setPosition(width / 2.f, height - margin_);
    messageLabel_->setPosition(width / 2.f, height / 2.f + margin_ / 4.f);

    const tk::Size buttonSize = getButtonSize();
    const float step = buttonSize.width + spacing_;
    const float n = static_cast<float>(buttons_.size());
    for (size_t i = 0; i < buttons_.size(); ++i) {
        // Centres the row on the panel: width 640, buttons of 275 and gaps of 30 make a step of
        // 305 and centres at 167.5 and 472.5, leaving 30 at both ends.
        buttons_[i]->setPosition(width / 2.f - step / 2.f * (n - 1.f) + step * static_cast<float>(i),
                                 margin_);
    }
    tk::log("各パーツを配置します。");
}

void CustomAlert::showAnimation() {
    // init has already started this animation once and showAlert starts it again, so the earlier
    // actions are stopped first; otherwise two would drive the same scale and opacity.
    mainSprite_->stopAllActionsByTag(kPanelScaleTag);
    stopAllActionsByTag(kFadeTag);
    mainSprite_->setScale(0.9f);
    tk::Action* grow = tk::EaseOut::create(tk::ScaleTo::create(0.2f, 1.f), 2.f);
    grow->setTag(kPanelScaleTag);
    mainSprite_->runAction(grow);
    tk::Action* fade = tk::FadeTo::create(0.2f, 127);
    fade->setTag(kFadeTag);
    runAction(fade);
}

void CustomAlert::showAlert(tk::Node* parent) {
    if (!parent) return;
    parent->addChild(this);
    showAnimation();
}

void CustomAlert::onButtonTapped(int number) {
    if (closed_) return;
    // Set before the call-back runs, so a further tap arriving meanwhile is ignored.
    closed_ = true;
    // Holds a reference until the function ends, because the call-back or removeFromParent may
    // drop the last other one while members are still in use.
    tk::RefPtr<CustomAlert> keep(this);
    setSelectedButtonNum(number);
    if (callback_) {
        // Calling a local copy keeps the function and its captures alive for the whole call.
        Callback callback = callback_;
        callback(this);
    }
    removeFromParent();
}
