#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/Types.h"
#include "room/Message.h"
#include "scene/LayerColor.h"

namespace tk {
class Label;
}

// Shows a sequence of messages over the game, one at a time, each until the player taps: full
// screen (the screen darkens behind the text) or as a coloured band across the middle. When the
// last message has faded out it calls back once and removes itself.
class StoryLayer : public tk::LayerColor {
public:
    using Callback = std::function<void(tk::Node* sender)>;

    static StoryLayer* create(const std::vector<Message>& messages, const Callback& callback);
    // Waits `delay` seconds before each message.
    static StoryLayer* create(float delay, const std::vector<Message>& messages, const Callback& callback);
    ~StoryLayer() override;

private:
    // The base's other forms of init, hidden on purpose by the one below: they stay private.
    using tk::LayerColor::init;

public:
    virtual bool init(float delay, const std::vector<Message>& messages, const Callback& callback);
    virtual bool getCanClose() const { return canClose_; }
    virtual void setCanClose(bool canClose) { canClose_ = canClose; }
    virtual bool getEndDelay() const { return endDelay_; }
    virtual void setEndDelay(bool endDelay) { endDelay_ = endDelay; }

    // When the player's tap moves the story on to message `index`, the room view jumps to the back
    // in place.
    void setReplace(int index, int backID);

    void show();
    void showFullScreen();
    void showCutIn();
    void createMessageLabel();
    void removeAnimation();

    int getIndex() const { return index_; }
    tk::Label* getMessageLabel() const { return messageLabel_; }

protected:
    template <typename T, typename... Args>
    friend T* tk::createAutoreleased(Args&&... args);
    StoryLayer() = default;

private:
    void addTouchListener();
    void finish();

    std::vector<Message> messages_;
    int index_ = 0;
    float delay_ = 0.f;
    Callback callback_;
    int currentType_ = 1;
    std::string currentText_;
    tk::Color3B backColor_;
    tk::Color4B textColor_;
    tk::Label* messageLabel_ = nullptr;  // a child while a message is shown
    bool canClose_ = false;
    bool endDelay_ = false;
    std::map<int, int> replaceBacks_;
};
