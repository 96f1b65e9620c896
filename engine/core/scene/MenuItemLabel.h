#pragma once

#include <string>

#include "scene/MenuItem.h"

namespace tk {

// An item that shows a label (or any node) and grows to 1.2 times its scale while pressed. While
// disabled the label is drawn grey.
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label, const Callback& callback = nullptr);

    Node* getLabel() const { return label_; }
    void setLabel(Node* label);
    // Sets the text when the label is a Label, and takes its new size.
    void setString(const std::string& text);
    void setDisabledColor(const Color3B& color) { disabledColor_ = color; }
    const Color3B& getDisabledColor() const { return disabledColor_; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    static constexpr int kZoomActionTag = 0x7A00;

protected:
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
    MenuItemLabel() = default;

    bool initWithLabel(Node* label, const Callback& callback);

private:
    Node* label_ = nullptr;  // a child
    float restingScale_ = 1.f;
    Color3B colorBackup_;
    Color3B disabledColor_{126, 126, 126};
};

}  // namespace tk
