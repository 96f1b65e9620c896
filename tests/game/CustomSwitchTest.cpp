/*
 * Puts a CustomSwitch in a scene, changes its state by code or by tap, and checks the thumb's
 * place, the track's tint, the log and the call-backs. The two ways differ: setOn changes the
 * state without a call-back, while a tap reports the new state at once and then lets the thumb
 * slide. Each call-back appends to a list shared with the test body, so the list shows both how
 * many there were and their order.
 */
#include <vector>

#include "DialogTest.h"
#include "bars/CustomSwitch.h"
#include "scene/MenuItemSprite.h"
#include "scene/Sprite.h"

namespace {

constexpr float kEps = 1e-3f;
const tk::Color3B kBlue(0x36, 0xad, 0xe0);

// switchBack.png is 100 x 50 and thumb.png 40 x 40, so in the item's own units the ends are at
// x = 25 (off) and x = 75 (on).
class CustomSwitchTest : public DialogTest {
protected:
    CustomSwitch* addSwitch(float size = 60.f) {
        CustomSwitch* customSwitch =
            CustomSwitch::create(size, [this](CustomSwitch* sender) { states.push_back(sender->isOn()); });
        if (!customSwitch) return nullptr;
        customSwitch->setPosition(W / 2, H / 2);
        scene->addChild(customSwitch);
        // One frame runs before the switch is handed out, so a test meets it already in the
        // running scene.
        runner->step();
        return customSwitch;
    }

    static std::vector<tk::Color3B> trackColors(CustomSwitch* customSwitch) {
        std::vector<tk::Color3B> colors;
        for (tk::Node* child : customSwitch->getSwitchItem()->getChildren()) {
            // The item's children include more than the track, so the parts are picked by name.
            // There are two of them, and both must carry the same tint.
            if (child->getName() == "backSprite") colors.push_back(child->getColor());
        }
        return colors;
    }

    std::vector<bool> states;
};

TEST_F(CustomSwitchTest, IsSizeHighWithTheThumbAtTheOffEnd) {
    tk::LogCapture log;
    CustomSwitch* customSwitch = addSwitch(60.f);
    ASSERT_NE(customSwitch, nullptr);
    EXPECT_TRUE(log.contains("カスタムスイッチの意にっと"));
    EXPECT_FALSE(customSwitch->isOn());
    EXPECT_NEAR(customSwitch->getSwitchSize().height, 60.f, kEps);
    // The 100 x 50 track is scaled by 60 / 50 = 1.2 to reach the height, which makes it 120 wide.
    EXPECT_NEAR(customSwitch->getSwitchSize().width, 120.f, kEps);
    EXPECT_EQ(customSwitch->getOnPosition(), tk::Vec2(75, 25));
    EXPECT_EQ(customSwitch->getOffPosition(), tk::Vec2(25, 25));
    EXPECT_EQ(customSwitch->getThumb()->getPosition(), tk::Vec2(25, 25));
    // Still 40, not 48: the scale is not on the thumb, so its box within the item keeps the
    // picture's size.
    EXPECT_NEAR(customSwitch->getThumb()->getBoundingBox().size.height, 40.f, kEps);
    EXPECT_EQ(customSwitch->getOnColor(), tk::Color3B(0, 255, 0));
    EXPECT_EQ(customSwitch->getOffColor(), tk::Color3B(166, 166, 166));
    // Untinted until a state change or a colour of the current state is set.
    EXPECT_EQ(trackColors(customSwitch), std::vector<tk::Color3B>(2, tk::Color3B::WHITE));
    customSwitch->setOffColor(tk::Color3B(10, 20, 30));
    customSwitch->setOnColor(kBlue);
    // The switch is off, so the off colour tints the track at once, while the on colour set after
    // it is only kept for later.
    EXPECT_EQ(trackColors(customSwitch), std::vector<tk::Color3B>(2, tk::Color3B(10, 20, 30)));
}

TEST_F(CustomSwitchTest, SettingTheStateMovesAtOnceAndNeverCallsBack) {
    CustomSwitch* customSwitch = addSwitch();
    ASSERT_NE(customSwitch, nullptr);
    customSwitch->setOnColor(kBlue);
    customSwitch->setOn(true);
    EXPECT_TRUE(customSwitch->isOn());
    EXPECT_EQ(customSwitch->getThumb()->getPosition(), tk::Vec2(75, 25));
    EXPECT_EQ(trackColors(customSwitch), std::vector<tk::Color3B>(2, kBlue));

    tk::LogCapture log;
    // The switch is already on, so even an animated call starts no slide and logs no destination.
    customSwitch->setOn(true, true);
    advance(0.3);
    EXPECT_FALSE(log.contains("目的地"));
    EXPECT_TRUE(states.empty());
}

TEST_F(CustomSwitchTest, ATapSlidesTheThumbInAFifthOfASecondAndCallsBack) {
    CustomSwitch* customSwitch = addSwitch();
    ASSERT_NE(customSwitch, nullptr);
    tk::LogCapture log;
    tapNode(customSwitch->getSwitchItem());
    // The call-back comes with the tap, while the thumb still has 0.2 s to travel.
    EXPECT_EQ(states, std::vector<bool>{true});
    EXPECT_TRUE(log.contains("目的地{75.000000,25.000000}"));
    advance(0.1);
    const float midway = customSwitch->getThumb()->getPositionX();
    EXPECT_GT(midway, 25.f);
    EXPECT_LT(midway, 75.f);
    EXPECT_FALSE(log.contains("アニメーション終了"));
    advance(0.1);
    EXPECT_EQ(customSwitch->getThumb()->getPosition(), tk::Vec2(75, 25));
    EXPECT_TRUE(log.contains("アニメーション終了{75.000000,25.000000}"));
    EXPECT_EQ(trackColors(customSwitch), std::vector<tk::Color3B>(2, tk::Color3B(0, 255, 0)));
}

TEST_F(CustomSwitchTest, ASecondQuickTapSendsTheThumbBackFromWhereItIs) {
    CustomSwitch* customSwitch = addSwitch();
    ASSERT_NE(customSwitch, nullptr);
    tapNode(customSwitch->getSwitchItem());
    advance(0.1);
    tapNode(customSwitch->getSwitchItem());
    // The second tap flips the state, not the thumb's place: the switch was already on although
    // the thumb was only part of the way.
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    const float turnedAt = customSwitch->getThumb()->getPositionX();
    ASSERT_GT(turnedAt, 25.f);
    ASSERT_LT(turnedAt, 75.f);
    advance(0.05);
    const float afterTurn = customSwitch->getThumb()->getPositionX();
    EXPECT_LT(afterTurn, turnedAt);
    EXPECT_GT(afterTurn, 25.f);
    // With the 0.05 s before it, this makes 0.25 s since the turn, more than a whole slide takes.
    advance(0.2);
    EXPECT_EQ(customSwitch->getThumb()->getPosition(), tk::Vec2(25, 25));
    EXPECT_EQ(trackColors(customSwitch), std::vector<tk::Color3B>(2, tk::Color3B(166, 166, 166)));
}

TEST_F(CustomSwitchTest, IsLoggedWhenReleased) {
    ASSERT_NE(addSwitch(), nullptr);
    // Opened after the switch is made, so the message can come only from its release.
    tk::LogCapture log;
    scene->removeAllChildren();
    // Removing the child is followed by a frame, so that a release deferred to its end has
    // happened before the check.
    runner->step();
    EXPECT_TRUE(log.contains("カスタムスイッチが解放されました。"));
}

}  // namespace
