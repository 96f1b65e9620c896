/*
 * Cycles through a list of menu items with at most one of them attached as a child. subItems_
 * holds a reference to each item, so those off the tree live on; selectedIndex_ names the current
 * one and shownItem_ the attached one. showSelectedItem() brings the child in line with the index
 * and hands it the toggle's enabled and pressed state.
 */
#include "scene/MenuItemToggle.h"

#include "base/Log.h"

namespace tk {

MenuItemToggle* MenuItemToggle::createWithCallback(const Callback& callback,
                                                   const std::vector<MenuItem*>& items) {
    auto* toggle = new MenuItemToggle();
    if (toggle->initWithCallback(callback, items)) return static_cast<MenuItemToggle*>(toggle->autorelease());
    delete toggle;
    return nullptr;
}

bool MenuItemToggle::initWithCallback(const Callback& callback, const std::vector<MenuItem*>& items) {
    if (!MenuItem::initWithCallback(callback)) return false;
    for (MenuItem* item : items) {
        if (item) subItems_.emplace_back(item);
    }
    showSelectedItem();
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    subItems_.emplace_back(item);
    // Index 0 is current from the start, so the first item of an empty toggle has to be shown
    // here.
    if (subItems_.size() == 1) showSelectedItem();
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return selectedIndex_ < subItems_.size() ? subItems_[selectedIndex_].get() : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index >= subItems_.size()) {
        log("toggle item index %u is past its %zu items", index, subItems_.size());
        return;
    }
    if (index == selectedIndex_ && shownItem_) return;
    selectedIndex_ = index;
    showSelectedItem();
}

void MenuItemToggle::showSelectedItem() {
    MenuItem* item = getSelectedItem();
    if (shownItem_ && shownItem_ != item) {
        shownItem_->unselected();
        // Without cleanup, the item keeps its actions and schedules for its next turn.
        removeChild(shownItem_, false);
    }
    shownItem_ = item;
    if (!item) return;
    if (item->getParent() != this) addChild(item);
    const Size& size = item->getContentSize();
    setContentSize(size);
    // An 80 by 40 item is positioned at (40, 20), the middle of the toggle.
    item->setPosition(Vec2(size.width / 2.f, size.height / 2.f));
    item->setEnabled(isEnabled());
    if (isSelected()) item->selected();
}

void MenuItemToggle::activate() {
    if (!isEnabled()) return;
    // With three items, index 2 goes to (2 + 1) % 3 = 0. The empty check prevents a modulo by
    // zero.
    if (!subItems_.empty()) setSelectedIndex((selectedIndex_ + 1) % static_cast<unsigned>(subItems_.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (const RefPtr<MenuItem>& item : subItems_) item->setEnabled(enabled);
}

}  // namespace tk
