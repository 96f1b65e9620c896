/*
 * Checks a menu item that grows while pressed, returns to its resting scale and calls back on a
 * tap. addItem() builds one centred item whose callback records the number of calls and the scale
 * at that moment, and the tests then send touches and advance time to look at the scale in
 * between. Further tests cover the images made from files and the logged sound number.
 */
#include "DialogTest.h"
#include "bars/MenuItemScale.h"
#include "scene/Menu.h"
#include "scene/Sprite.h"

namespace {

constexpr float kEps = 1e-4f;

class MenuItemScaleTest : public DialogTest {
protected:
    // A 100 x 40 item at the centre of the screen, scaled 0.5 by its owner.
    MenuItemScale* addItem() {
        tk::Sprite* face = tk::Sprite::create();
        face->setTextureRect(tk::Rect(0, 0, 100, 40));
        // The scale is read inside the callback, since afterwards it could no longer be told
        // whether it was reset before or after the call.
        MenuItemScale* item = MenuItemScale::create(face, face, [this](tk::Ref* sender) {
            ++calls;
            scaleInCallback = static_cast<MenuItemScale*>(sender)->getScale();
        });
        item->setScale(0.5f);
        tk::Menu* menu = tk::Menu::create(item);
        menu->setPosition(W / 2, H / 2);
        // Zero is relative to the menu, which itself stands at the centre of the screen.
        item->setPosition(tk::Vec2::ZERO);
        scene->addChild(menu);
        runner->step();
        return item;
    }

    int calls = 0;
    float scaleInCallback = 0.f;
};

TEST_F(MenuItemScaleTest, GrowsWhilePressedAndShrinksBackWhenDraggedOffWithoutCallingBack) {
    MenuItemScale* item = addItem();
    runner->touchDownAt(centreOf(item));
    advance(0.1);
    // Pressing grows the item by a tenth of its own scale: 0.5 × 1.1 = 0.55.
    EXPECT_NEAR(item->getScale(), 0.55f, kEps);
    runner->touchMoveAt(tk::Vec2(5, 5));
    advance(0.1);
    EXPECT_NEAR(item->getScale(), 0.5f, kEps);
    runner->touchUpAt(tk::Vec2(5, 5));
    runner->step();
    EXPECT_EQ(calls, 0);
}

TEST_F(MenuItemScaleTest, ATapCallsBackOnceAtTheRestingScale) {
    MenuItemScale* item = addItem();
    const tk::Vec2 centre = centreOf(item);
    runner->touchDownAt(centre);
    // Released before the 0.1 seconds that the other tests allow for growing, so the resting scale
    // must be restored even from a half-finished growth.
    advance(0.05);
    runner->touchUpAt(centre);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(scaleInCallback, 0.5f, kEps);
    advance(0.2);
    EXPECT_NEAR(item->getScale(), 0.5f, kEps);
}

TEST_F(MenuItemScaleTest, APressWhileShrinkingBackKeepsTheFirstRestingScale) {
    MenuItemScale* item = addItem();
    const tk::Vec2 centre = centreOf(item);
    runner->touchDownAt(centre);
    advance(0.1);
    runner->touchMoveAt(tk::Vec2(5, 5));
    advance(0.05);
    runner->touchUpAt(tk::Vec2(5, 5));
    // Makes sure that the second press really lands while the item is still shrinking.
    ASSERT_GT(item->getScale(), 0.5f + kEps);
    runner->touchDownAt(centre);
    advance(0.1);
    // Taking the current scale as the resting one would overshoot: from 0.52, for example, it
    // would grow to 0.572.
    EXPECT_NEAR(item->getScale(), 0.55f, kEps);
    EXPECT_NEAR(item->getRestingScale(), 0.5f, kEps);
}

TEST_F(MenuItemScaleTest, WithoutASecondFileThePressedImageIsTheFirstTintedDarker) {
    MenuItemScale* one = MenuItemScale::create("button.png", nullptr, nullptr);
    ASSERT_NE(one, nullptr);
    // The two must be separate nodes, or the tint would darken the normal image as well.
    EXPECT_NE(one->getSelectedImage(), one->getNormalImage());
    EXPECT_EQ(one->getSelectedImage()->getColor(), tk::Color3B(105, 105, 105));
    EXPECT_EQ(one->getNormalImage()->getColor(), tk::Color3B::WHITE);
    MenuItemScale* two = MenuItemScale::create("button.png", "thumb.png", nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->getSelectedImage()->getColor(), tk::Color3B::WHITE);
    EXPECT_EQ(two->getSelectedImage()->getContentSize(), tk::Size(40, 40));
    // A missing first image gives null instead of an item without a picture.
    EXPECT_EQ(MenuItemScale::create("missing.png", nullptr, nullptr), nullptr);
}

TEST_F(MenuItemScaleTest, ASoundNumberIsLoggedOnTap) {
    MenuItemScale* item = addItem();
    tk::LogCapture silent;
    tapNode(item);
    EXPECT_FALSE(silent.contains("サウンドは"));
    item->setSeNo(3);
    tk::LogCapture log;
    tapNode(item);
    EXPECT_TRUE(log.contains("サウンドは3"));
    // Both taps called back, with and without a sound number.
    EXPECT_EQ(calls, 2);
}

}  // namespace
