/*
 * Drives menus with simulated touches and checks which items light up, which call-backs run and
 * which touches reach what lies below. The fixture puts a menu with two items into a running
 * scene, with a listener on the scene that counts what the menu does not claim. Touches go
 * straight to the dispatcher in design points, and call-backs append to a shared list of
 * activations. The Director is a singleton, so it is reset before each test and ended after it,
 * and one frame runs before the first touch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Director.h"
#include "app/RenderView.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchOneByOne.h"
#include "scene/Label.h"
#include "scene/Menu.h"
#include "scene/MenuItemLabel.h"
#include "scene/MenuItemSprite.h"
#include "scene/MenuItemToggle.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

using tk::Menu;
using tk::MenuItem;
using tk::MenuItemSprite;
using tk::Rect;
using tk::Vec2;

namespace {

constexpr float kStep = 1.f / 60.f;

tk::Sprite* square(float side) {
    tk::Sprite* sprite = tk::Sprite::create();
    // The sprite has no image: the rectangle alone gives it the size that hit tests and layout
    // need.
    sprite->setTextureRect(Rect(0, 0, side, side));
    return sprite;
}

// A 320 x 480 scene with a menu at its centre holding items A at (-50, 0) and B at (50, 0), 40 wide.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An earlier test may have left a scene or view in the singleton, so it is reset before
        // the new view is set.
        director->reset();
        director->setOpenGLView(tk::RenderView::create("menus", tk::Size(320, 480)));
        scene = tk::Scene::create();
        itemA =
            MenuItemSprite::create(square(40), square(40), [this](tk::Ref* sender) { record("A", sender); });
        itemB =
            MenuItemSprite::create(square(40), square(40), [this](tk::Ref* sender) { record("B", sender); });
        itemA->setPosition(-50, 0);
        itemB->setPosition(50, 0);
        menu = Menu::create(itemA, itemB);
        scene->addChild(menu);
        // Below the menu: counts the touches the menu lets through.
        auto* below = tk::EventListenerTouchOneByOne::create();
        below->onTouchBegan = [this](tk::Touch*, tk::Event*) {
            ++passedThrough;
            // Returning false leaves the touch unclaimed, so the listener counts beginnings and
            // takes no part in the rest.
            return false;
        };
        // The scene is behind its child, the menu, so the menu is asked first and this listener
        // gets what is left.
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(below, scene);
        director->runWithScene(scene);
        // The scene enters during this frame; touches sent earlier would not find its listeners
        // running.
        director->mainLoop(kStep);
    }
    void TearDown() override { director->end(); }

    void record(const std::string& name, tk::Ref* sender) {
        auto* item = dynamic_cast<MenuItem*>(sender);
        // The suffix shows an item that is still selected while its call-back runs, so a plain "B"
        // also proves the order of the two.
        activations.push_back(name + (item && item->isSelected() ? " selected" : ""));
    }
    // The three helpers use the same touch id, so the dispatcher sees one finger from beginning to
    // end.
    void began(Vec2 p) { director->getEventDispatcher()->handleTouchBegan(1, p); }
    void moved(Vec2 p) { director->getEventDispatcher()->handleTouchMoved(1, p); }
    void ended(Vec2 p) { director->getEventDispatcher()->handleTouchEnded(1, p); }
    void tap(Vec2 p) {
        began(p);
        ended(p);
    }

    // The menu's centre (160, 240) plus A's offset of -50. A covers x from 90 to 130 and B from
    // 190 to 230, so the two points cannot hit the same item.
    const Vec2 onA{110, 240};
    const Vec2 onB{210, 240};
    const Vec2 nowhere{10, 10};
    tk::Director* director = tk::Director::getInstance();
    tk::Scene* scene = nullptr;
    Menu* menu = nullptr;
    MenuItemSprite* itemA = nullptr;
    MenuItemSprite* itemB = nullptr;
    std::vector<std::string> activations;
    int passedThrough = 0;
};

TEST_F(MenuTest, ReleaseOnTheItemUnderTheFingerActivatesIt) {
    began(onA);
    EXPECT_TRUE(itemA->isSelected());
    EXPECT_EQ(menu->getSelectedItem(), itemA);
    EXPECT_EQ(passedThrough, 0);  // claimed and swallowed
    // Sliding off takes the selection away, but the menu keeps the touch and would select again
    // over another item.
    moved(nowhere);
    EXPECT_FALSE(itemA->isSelected());
    ended(nowhere);
    EXPECT_TRUE(activations.empty());

    began(onA);
    moved(onB);
    EXPECT_FALSE(itemA->isSelected());
    EXPECT_TRUE(itemB->isSelected());
    ended(onB);
    // Unselected before the call-back runs.
    EXPECT_EQ(activations, std::vector<std::string>{"B"});
    EXPECT_FALSE(itemB->isSelected());

    began(onA);
    director->getEventDispatcher()->handleTouchCancelled(1, onA);
    EXPECT_FALSE(itemA->isSelected());
    // The count is still the one from B: a cancelled touch unselects the item without activating
    // it.
    EXPECT_EQ(activations.size(), 1u);
}

TEST_F(MenuTest, DisabledOrHiddenItemsAndMenusLetTouchesThrough) {
    itemA->setEnabled(false);
    tap(onA);
    // The count grows by one for each tap let through: a disabled item, a hidden item, a disabled
    // menu, then a tap beside the items.
    EXPECT_EQ(passedThrough, 1);
    itemA->setEnabled(true);
    itemA->setVisible(false);
    tap(onA);
    EXPECT_EQ(passedThrough, 2);
    itemA->setVisible(true);
    menu->setEnabled(false);
    tap(onA);
    EXPECT_EQ(passedThrough, 3);
    menu->setEnabled(true);
    tap(nowhere);
    EXPECT_EQ(passedThrough, 4);
    EXPECT_TRUE(activations.empty());
    tap(onA);
    EXPECT_EQ(activations, std::vector<std::string>{"A"});
    // The count stays at 4 because the enabled item claims its touch again.
    EXPECT_EQ(passedThrough, 4);

    // A finger that ends on an item that was disabled meanwhile does not activate it.
    began(onB);
    itemB->setEnabled(false);
    ended(onB);
    // The one activation is A's from before: whether an item is enabled is looked at again on
    // release.
    EXPECT_EQ(activations.size(), 1u);
}

TEST_F(MenuTest, ItemImagesFollowTheState) {
    tk::Sprite* normal = square(30);
    tk::Sprite* pressed = square(30);
    tk::Sprite* disabled = square(30);
    auto* item = MenuItemSprite::create(normal, pressed, disabled, nullptr);
    EXPECT_EQ(item->getContentSize(), tk::Size(30, 30));
    // One digit for each image in the order normal, pressed, disabled, so "010" means that just
    // the pressed one shows.
    auto shown = [&] {
        std::string s;
        for (tk::Node* image : {static_cast<tk::Node*>(normal), static_cast<tk::Node*>(pressed),
                                static_cast<tk::Node*>(disabled)}) {
            s += image->isVisible() ? "1" : "0";
        }
        return s;
    };
    EXPECT_EQ(shown(), "100");
    item->selected();
    EXPECT_EQ(shown(), "010");
    item->unselected();
    item->setEnabled(false);
    EXPECT_EQ(shown(), "001");

    // One node as both images is one child, visible in both states.
    tk::Sprite* both = square(30);
    auto* shared = MenuItemSprite::create(both, both);
    // A node can have one parent and be added once, so the item must notice that both images are
    // the same.
    EXPECT_EQ(shared->getChildrenCount(), 1u);
    shared->selected();
    EXPECT_TRUE(both->isVisible());
}

TEST_F(MenuTest, ToggleSwitchesToTheNextItemBeforeCallingBack) {
    std::vector<unsigned> seen;
    auto* off = MenuItemSprite::create(square(40), square(40));
    auto* on = MenuItemSprite::create(square(40), square(40));
    auto* toggle = tk::MenuItemToggle::createWithCallback(
        [&](tk::Ref* sender) {
            // The index is read inside the call-back, so the list 1, 0 proves that the switch
            // comes first.
            seen.push_back(static_cast<tk::MenuItemToggle*>(sender)->getSelectedIndex());
        },
        off, on);
    toggle->setPosition(0, 100);
    menu->addChild(toggle);
    // The menu's centre (160, 240) plus the toggle's offset (0, 100).
    const Vec2 onToggle(160, 340);
    EXPECT_EQ(toggle->getSelectedItem(), off);
    tap(onToggle);
    EXPECT_EQ(toggle->getSelectedItem(), on);
    EXPECT_EQ(on->getParent(), toggle);
    // The item not shown is taken out of the tree, not hidden, so the toggle itself has to keep it
    // alive until its next turn.
    EXPECT_EQ(off->getParent(), nullptr);
    tap(onToggle);
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 0}));

    toggle->setSelectedIndex(1);
    // Setting the index from code does not run the call-back; a tap does.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(toggle->getChildrenCount(), 1u);
    toggle->setSelectedIndex(7);
    // With two items the index 7 is out of range, and the selection stays as it was.
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    toggle->setEnabled(false);
    tap(onToggle);
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    // Disabling the toggle reaches the item it shows, which can then take its disabled look.
    EXPECT_FALSE(on->isEnabled());
}

TEST_F(MenuTest, LabelItemGrowsWhilePressed) {
    tk::Label* text = tk::Label::createWithSystemFont("START", "", 20);
    bool activated = false;
    auto* item = tk::MenuItemLabel::create(text, [&](tk::Ref*) { activated = true; });
    item->setPosition(0, -100);
    menu->addChild(item);
    EXPECT_EQ(item->getContentSize(), text->getContentSize());
    const Vec2 onItem(160, 140);
    began(onItem);
    // The growth is animated, so frames have to pass: ten of them, a sixth of a second, are enough
    // to reach the full 1.2.
    for (int i = 0; i < 10; ++i) director->mainLoop(kStep);
    EXPECT_FLOAT_EQ(item->getScale(), 1.2f);
    ended(onItem);
    EXPECT_TRUE(activated);
    // No frame ran since the release, so the scale goes back at once and not by an animation.
    EXPECT_FLOAT_EQ(item->getScale(), 1.f);
    item->setString("CONTINUE");
    // The item takes its size from the label again after a new text, which keeps the touch area on
    // the words.
    EXPECT_EQ(item->getContentSize(), text->getContentSize());
}

TEST_F(MenuTest, AlignmentLinesItemsUpWithPaddingAndScale) {
    itemB->setScale(2.f);  // 80 wide on screen
    menu->alignItemsHorizontallyWithPadding(10);
    // 40 + 10 + 80 = 130 wide, centred on the menu's origin.
    EXPECT_EQ(itemA->getPosition(), Vec2(-45, 0));
    // The row starts at -130 / 2 = -65: A's centre is at -65 + 20 = -45, and B's at -65 + 40 + 10
    // + 40 = 25.
    EXPECT_EQ(itemB->getPosition(), Vec2(25, 0));
    menu->alignItemsVerticallyWithPadding(10);
    // The column starts at the top, 65, and goes down: 65 - 20 = 45 for A, then 65 - 40 - 10 - 40
    // = -25 for B.
    EXPECT_EQ(itemA->getPosition(), Vec2(0, 45));
    EXPECT_EQ(itemB->getPosition(), Vec2(0, -25));
}

TEST_F(MenuTest, CallBackMayRemoveTheMenu) {
    itemA->setCallback([this](tk::Ref*) {
        // This takes the menu out of the scene while it is still handling the touch, so menu and
        // item have to stay alive until the call-back has returned.
        menu->removeFromParent();
        activations.push_back("removed");
    });
    tap(onA);
    EXPECT_EQ(activations, std::vector<std::string>{"removed"});
    director->mainLoop(kStep);
    tap(onA);
    // The first tap was swallowed and the second reached the scene: a removed menu takes no more
    // touches.
    EXPECT_EQ(passedThrough, 1);
}

}  // namespace
