#pragma once

#include <functional>
#include <string>
#include <vector>

#include "scene/LayerColor.h"

namespace tk {
class Label;
class Menu;
class Sprite;
}  // namespace tk

class MenuItemScale;

// The game's own modal dialog: a light panel with a title, a message and one to three buttons over
// a dimmed screen that takes every touch. Tapping a button records its number, calls the call-back
// once with the alert and removes the alert; there is no other way to close it.
class CustomAlert : public tk::LayerColor {
public:
    using Callback = std::function<void(CustomAlert* alert)>;
    static constexpr size_t kMaxButtons = 3;

    // Null when the alert cannot be built: no button, more than three buttons, or no font.
    static CustomAlert* create(const std::string& title, const std::string& message,
                               const std::vector<std::string>& buttonTitles, const Callback& callback);

    using tk::LayerColor::init;
    virtual bool init(const std::string& title, const std::string& message,
                      const std::vector<std::string>& buttonTitles, const Callback& callback);
    // The number (0-based, in the order of the button titles) of the button tapped; -1 before.
    virtual int getSelectedButtonNum() const;
    virtual void setSelectedButtonNum(int number);

    // Adds the alert to the parent and runs the opening animation from its start.
    void showAlert(tk::Node* parent);

    // Sizes the panel around the message and puts the title, the message and the buttons in place.
    void arrange();

    tk::Sprite* getMainSprite() const { return mainSprite_; }
    tk::Label* getTitleLabel() const { return titleLabel_; }
    tk::Label* getMessageLabel() const { return messageLabel_; }
    const std::vector<MenuItemScale*>& getButtons() const { return buttons_; }
    const std::string& getTitle() const { return title_; }
    const std::string& getMessage() const { return message_; }
    const std::vector<std::string>& getButtonTitles() const { return buttonTitles_; }
    // The panel's width and its base height.
    const tk::Size& getMainSize() const { return mainSize_; }
    float getMargin() const { return margin_; }
    float getSpacing() const { return spacing_; }
    tk::Size getButtonSize() const;

protected:
    CustomAlert() = default;
    ~CustomAlert() override;

    virtual bool createMain();
    void showAnimation();
    void onButtonTapped(int number);
    // The font file of every label of the alert.
    const std::string& getFontPath() const { return fontPath_; }

private:
    std::string title_;
    std::string message_;
    std::vector<std::string> buttonTitles_;
    Callback callback_;
    int selectedButtonNum_ = -1;
    bool closed_ = false;

    tk::Size mainSize_;
    float margin_ = 0.f;
    float spacing_ = 0.f;
    std::string fontPath_;

    // Children of the alert's own tree: their parents hold them.
    tk::Sprite* mainSprite_ = nullptr;
    tk::Label* titleLabel_ = nullptr;
    tk::Label* messageLabel_ = nullptr;
    tk::Menu* buttonMenu_ = nullptr;
    std::vector<MenuItemScale*> buttons_;
};
