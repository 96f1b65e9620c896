#pragma once

#include <functional>
#include <string>
#include <vector>

#include "plist/PlistValue.h"
#include "scene/Sprite.h"

namespace tk {
class LayerColor;
class Menu;
}  // namespace tk
class CountUpLabel;

// The close-up of the shown item: it dims the room view and shows the item's picture in a light
// square with a close button. The player turns the item to its other angles, taps areas on the
// picture, uses the selected item on it and steps its count-up labels. The room view adds it as
// its child named "popup"; it removes itself when closed.
class PopUpSprite : public tk::Sprite {
public:
    using Callback = std::function<void(tk::Node* sender)>;

    static PopUpSprite* create(const tk::Rect& rect);
    ~PopUpSprite() override;

    virtual int getAngle() const { return angle_; }
    virtual void setAngle(int angle) { angle_ = angle; }

    // Copies the shown item's record; once the picture exists, also re-creates the labels.
    void loadData();
    // The light square, the item's picture and the close button.
    void showItemImage();
    // The count-up labels of the item's "labelSupplements", on the item's picture.
    void addSupplements();
    void addEventListner();
    // Whether a tap's "change" conditions hold: the selected item and the current angle.
    bool checkTouchEnable(const tk::PlistValue& change);
    // Shows the next angle; the angles do not wrap around.
    void changeAngle();
    // The tap's label step and answer check. Calls back only for an empty key or a solved puzzle.
    void manageCustomAction(const tk::PlistMap& touch, const Callback& callback);
    void showAnimateLayer(const tk::PlistValue& animation, const Callback& callback);
    void showMessageLayer(const tk::PlistValue& message, const Callback& callback);
    // Applies the tap's "change" to the progress and the close-up.
    void manageDataByTouch(const tk::PlistMap& touch);
    // A fully transparent layer that takes every touch.
    tk::LayerColor* createDisableLayer();

    tk::Sprite* getFrame() const { return frame_; }
    tk::Sprite* getItemImage() const { return itemImage_; }
    tk::Menu* getCloseMenu() const { return closeMenu_; }
    const tk::PlistMap& getItemData() const { return itemData_; }
    const std::vector<tk::RefPtr<CountUpLabel>>& getLabels() const { return labels_; }
    const std::vector<int>& getPendingFlagIDs() const { return pendingFlagIDs_; }

private:
    // The base's other forms of init, hidden on purpose by the one below: they stay private.
    using tk::Sprite::init;

public:
    bool init(const tk::Rect& rect);

protected:
    template <typename T, typename... Args>
    friend T* tk::createAutoreleased(Args&&... args);
    PopUpSprite() = default;

private:
    // A key of the item record; a null value when it is missing.
    const tk::PlistValue& itemValue(const std::string& key) const;
    bool onTouchBegan(const tk::Vec2& location);
    // `index`: the record's place in the item's "touches".
    void runEffectChain(const tk::PlistMap& touch, size_t index);
    void removeLabels();
    void close();

    tk::Sprite* frame_ = nullptr;      // child of the close-up
    tk::Sprite* itemImage_ = nullptr;  // child of the frame
    tk::Menu* closeMenu_ = nullptr;    // child of the frame
    tk::PlistMap itemData_;
    std::vector<tk::RefPtr<CountUpLabel>> labels_;
    std::vector<int> pendingFlagIDs_;
    int angle_ = 0;
};
