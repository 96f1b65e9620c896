#pragma once

#include <vector>

#include "scene/MenuItem.h"

namespace tk {

// An item that steps through a list of items, showing one at a time. Activating it first moves to
// the next item (after the last comes the first) and then calls the call-back, which so reads the
// new index. setSelectedIndex changes the shown item without calling back.
class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* createWithCallback(const Callback& callback, const std::vector<MenuItem*>& items);
    template <typename... More>
    static MenuItemToggle* createWithCallback(const Callback& callback, MenuItem* first, More*... more) {
        return createWithCallback(callback, std::vector<MenuItem*>{first, more...});
    }

    void addSubItem(MenuItem* item);
    const std::vector<RefPtr<MenuItem>>& getSubItems() const { return subItems_; }
    // An index past the items is logged and ignored.
    void setSelectedIndex(unsigned index);
    unsigned getSelectedIndex() const { return selectedIndex_; }
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
    MenuItemToggle() = default;

    bool initWithCallback(const Callback& callback, const std::vector<MenuItem*>& items);

private:
    void showSelectedItem();

    std::vector<RefPtr<MenuItem>> subItems_;
    unsigned selectedIndex_ = 0;
    MenuItem* shownItem_ = nullptr;  // the child on show
};

}  // namespace tk
