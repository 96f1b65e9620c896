#pragma once

#include <functional>

#include "base/Ref.h"
#include "scene/Node.h"

namespace tk {

// Something a Menu can press. The menu calls selected() when a finger comes onto the item,
// unselected() when it leaves or lifts, and activate() when it lifts on the item. Menus do not
// press disabled items, and activate() does nothing while the item is disabled.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create();
    static MenuItem* create(const Callback& callback);

    // Calls the call-back with this item, while enabled.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setCallback(const Callback& callback) { callback_ = callback; }

    // Whether the point, in world coordinates, lies on the item's content box.
    bool containsWorldPoint(const Vec2& worldPoint) const;

    bool init() override;

protected:
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
    MenuItem() = default;

    bool initWithCallback(const Callback& callback);

private:
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

}  // namespace tk
