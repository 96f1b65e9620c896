#pragma once

#include <vector>

#include "base/Ref.h"
#include "scene/MenuItem.h"
#include "scene/Node.h"

namespace tk {

class Event;
class Touch;

// Holds menu items and presses them with one finger at a time. Like a layer its origin stays at its
// position (the anchor point is ignored), and items are placed relative to that origin. A new menu
// covers the visible area with its origin at the centre of it.
//
// Touches: a one-by-one listener with scene-graph priority that swallows what it claims. A touch
// that begins on a visible, enabled item is claimed and selects it (the front-most item when items
// overlap); moving selects whichever item is under the finger; lifting on an item unselects and
// then activates it; lifting elsewhere or a cancelled touch only unselects. Touches on no item, or
// while the menu, one of its parents or the item is hidden or the menu is disabled, pass on.
class Menu : public Node {
public:
    static Menu* create();
    template <typename... More>
    static Menu* create(MenuItem* item, More*... more) {
        return createWithArray(std::vector<MenuItem*>{item, more...});
    }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    static Menu* createWithItem(MenuItem* item) { return createWithArray({item}); }

    static constexpr float kDefaultPadding = 5.f;
    // Line the items up centred on the menu's origin, in child order (left to right, top to
    // bottom), with `padding` between the edges of neighbours; the items' scale counts.
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
    void alignItemsVerticallyWithPadding(float padding);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The item under the finger of the touch being followed, or null.
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }

    void removeChild(Node* child, bool cleanup = true) override;
    void onExit() override;

    bool init() override;

protected:
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
    Menu() = default;

    bool initWithArray(const std::vector<MenuItem*>& items);

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // The front-most visible, enabled item under the touch.
    MenuItem* getItemForTouch(Touch* touch) const;

private:
    void select(MenuItem* item);

    bool enabled_ = true;
    bool tracking_ = false;
    RefPtr<MenuItem> selectedItem_;
};

}  // namespace tk
