/*
 * Exercises the alert dialogs from layout to release: where panel, labels and buttons sit, how a
 * tap reaches the callback, and what happens to touches that miss the buttons. Most tests build an
 * alert through show(), wait out its opening animation, then measure nodes or tap at their
 * centres. ConfirmAlertLayer is checked as a ready-made alert with a fixed title and buttons
 * chosen by type.
 */
#include <string>
#include <vector>

#include "DialogTest.h"
#include "Utils/Common.h"
#include "Utils/alerts/ConfirmAlertLayer.h"
#include "Utils/alerts/CustomAlert.h"
#include "app/Director.h"
#include "bars/MenuItemScale.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchOneByOne.h"
#include "scene/Label.h"
#include "scene/LayerColor.h"
#include "scene/Menu.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

namespace {

constexpr float kEps = 0.01f;
// The layout fractions are written out here instead of being read from the alert, so a change in
// its proportions fails these tests.
constexpr float kMargin = DialogTest::H * 0.04f;
constexpr float kMainWidth = DialogTest::W * 0.8f;
constexpr float kBaseHeight = DialogTest::H * 0.3f;

class AlertTest : public DialogTest {
protected:
    // An alert shown on the scene, with its opening animation over.
    CustomAlert* show(const std::vector<std::string>& buttons, const std::string& message = "Message",
                      CustomAlert::Callback callback = nullptr) {
        CustomAlert* alert = CustomAlert::create("Title", message, buttons, std::move(callback));
        // create() gives null for a refused button list, so callers assert on the result before
        // using it.
        if (!alert) return nullptr;
        alert->showAlert(scene);
        // The opening has reached full scale after 0.2 s, so 0.3 s leaves a little to spare.
        // Positions measured earlier would still be those of a shrunken panel.
        advance(0.3);
        return alert;
    }
};

TEST_F(AlertTest, ButtonsShareOneRowAlongTheBottomWithTheirSpacing) {
    struct Case {
        std::vector<std::string> titles;
        float spacing;
    };
    // One or two buttons get wide gaps of 0.75 margin; three get 0.2 margin.
    const Case cases[] = {
        {{"CLOSE"}, kMargin * 0.75f},
        {{"CLOSE", "OK"}, kMargin * 0.75f},
        {{"A", "B", "C"}, kMargin * 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.titles.size());
        CustomAlert* alert = show(c.titles);
        ASSERT_NE(alert, nullptr);
        EXPECT_NEAR(alert->getSpacing(), c.spacing, kEps);
        EXPECT_NEAR(alert->getMargin(), kMargin, kEps);
        EXPECT_NEAR(alert->getMainSprite()->getContentSize().width, kMainWidth, kEps);
        EXPECT_NEAR(alert->getMainSprite()->getContentSize().height, kBaseHeight, kEps);

        const std::vector<MenuItemScale*>& buttons = alert->getButtons();
        ASSERT_EQ(buttons.size(), c.titles.size());
        const float n = static_cast<float>(buttons.size());
        // A row of n buttons has n + 1 gaps, counting both ends. A panel 100 wide with two buttons
        // and gaps of 5 would leave (100 - 15) / 2 = 42.5 for each.
        const float buttonWidth = (kMainWidth - c.spacing * (n + 1)) / n;
        // Starting at the panel's left edge lets the first gap be checked like those between
        // buttons; the check after the loop covers the last one.
        float previousRight = 0.f;
        for (size_t i = 0; i < buttons.size(); ++i) {
            // Button boxes in the panel's space (the menu sits at the panel's origin).
            const tk::Rect box = buttons[i]->getBoundingBox();
            EXPECT_EQ(buttons[i]->getTag(), static_cast<int>(i));
            EXPECT_NEAR(box.size.width, buttonWidth, kEps);
            EXPECT_NEAR(box.size.height, H * 0.048f, kEps);
            EXPECT_NEAR(box.getMidY(), kMargin, kEps);
            EXPECT_NEAR(box.getMinX() - previousRight, c.spacing, kEps);
            previousRight = box.getMaxX();
        }
        EXPECT_NEAR(kMainWidth - previousRight, c.spacing, kEps);
        // The scene is emptied so that the next case's alert stands alone in it.
        scene->removeAllChildren();
    }
}

TEST_F(AlertTest, ALongMessageMakesThePanelTallerAndKeepsTheEdgesInPlace) {
    std::string longMessage;
    // Forty copies of 41 characters make 1640, enough to wrap over many lines.
    for (int i = 0; i < 40; ++i) longMessage += "The clock on the wall has stopped again. ";
    for (const std::string& message : {std::string("Short"), longMessage}) {
        SCOPED_TRACE(message.size());
        CustomAlert* alert = show({"CLOSE"}, message);
        ASSERT_NE(alert, nullptr);
        const float labelHeight = alert->getMessageLabel()->getContentSize().height;
        // The label must be as tall as the text helper measures for the same font, size and
        // wrapping width, which is 80% of the panel's width.
        EXPECT_NEAR(labelHeight,
                    Common::getTextHeightWithFontPath(kMainWidth * 0.8f,
                                                      Common::getUsableFontPath("fonts/DiruruVoded.ttf"),
                                                      H * 0.032f * 0.7f, message),
                    kEps);
        const float panelHeight = alert->getMainSprite()->getContentSize().height;
        // The panel grows once the label and four margins no longer fit. Four margins are 0.16 H
        // and the base height is 0.3 H, so a label of up to 0.14 H leaves the panel as it is.
        const bool grows = labelHeight + 4 * kMargin > kBaseHeight;
        // Makes sure the two messages really cover both cases, so that the height check below is
        // not the same one twice.
        EXPECT_EQ(grows, message == longMessage);
        EXPECT_NEAR(panelHeight, grows ? labelHeight + 4 * kMargin : kBaseHeight, kEps);
        // The title keeps one margin from the top edge and the buttons one from the bottom, while
        // the message sits a quarter margin above the middle, whatever the height.
        EXPECT_NEAR(alert->getTitleLabel()->getPositionY(), panelHeight - kMargin, kEps);
        EXPECT_NEAR(alert->getMessageLabel()->getPositionY(), panelHeight / 2 + kMargin / 4, kEps);
        EXPECT_NEAR(alert->getButtons()[0]->getPositionY(), kMargin, kEps);
        // The panel stays centred on the screen.
        EXPECT_NEAR(centreOf(alert->getMainSprite()).y, H / 2, kEps);
        scene->removeAllChildren();
    }
}

TEST_F(AlertTest, ATapCallsBackOnceWithItsNumberBeforeTheAlertGoes) {
    int calls = 0;
    int selected = -1;
    bool attachedDuringCallback = false;
    CustomAlert* alert = show({"CLOSE", "OK"}, "Sure?", [&](CustomAlert* sender) {
        // The state is noted inside the callback because the alert has left the scene by the time
        // the tap returns.
        ++calls;
        selected = sender->getSelectedButtonNum();
        attachedDuringCallback = sender->getParent() == scene;
    });
    ASSERT_NE(alert, nullptr);
    // -1 means that no button has been tapped yet; the buttons count from 0.
    EXPECT_EQ(alert->getSelectedButtonNum(), -1);
    // The spot is worked out before the tap, as the button is gone afterwards and the same spot is
    // tapped again below.
    const tk::Vec2 ok = centreOf(alert->getButtons()[1]);
    tk::LogCapture log;
    runner->tapAt(ok);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(attachedDuringCallback);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // The alert leaves the scene within the tap itself, but its release is looked for only after
    // one more frame.
    runner->step();
    EXPECT_EQ(countLines(log, "カスタムレイヤーを解放する。"), 1);

    // A second tap on the same spot must find no button left to call back.
    runner->tapAt(ok);
    runner->step();
    EXPECT_EQ(calls, 1);
}

TEST_F(AlertTest, ACallBackMayTakeTheAlertAwayItself) {
    int calls = 0;
    CustomAlert* alert = show({"CLOSE"}, "Bye", [&](CustomAlert*) {
        ++calls;
        // The alert loses its parent while its own button is still being handled, so whatever runs
        // after the callback has to cope with an alert already removed.
        scene->removeAllChildren();
    });
    ASSERT_NE(alert, nullptr);
    tapNode(alert->getButtons()[0]);
    runner->step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(AlertTest, AnAlertWithoutCallBackStillCloses) {
    CustomAlert* alert = show({"CLOSE"});
    ASSERT_NE(alert, nullptr);
    tapNode(alert->getButtons()[0]);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(AlertTest, TouchesOutsideThePanelDoNothingAndReachNothingBelow) {
    int below = 0;
    tk::LayerColor* under = tk::LayerColor::create(tk::Color4B(0, 0, 0, 0));
    auto* listener = tk::EventListenerTouchOneByOne::create();
    // Returning true claims any touch that gets this far, so a count of zero shows that the alert
    // let none through.
    listener->onTouchBegan = [&](tk::Touch*, tk::Event*) {
        ++below;
        return true;
    };
    tk::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                              under);
    // Added before the alert, so it lies beneath it in the scene's order.
    scene->addChild(under);

    int calls = 0;
    CustomAlert* alert = show({"CLOSE"}, "Message", [&](CustomAlert*) { ++calls; });
    ASSERT_NE(alert, nullptr);
    // Two points lie near opposite corners. The third is the middle of the panel, well above the
    // button row, so a touch on the panel itself must neither close the alert nor pass through.
    for (const tk::Vec2& point :
         {tk::Vec2(10, 10), tk::Vec2(W - 10, H - 10), centreOf(alert->getMainSprite())}) {
        runner->tapAt(point);
    }
    runner->step();
    EXPECT_EQ(below, 0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(alert->getParent(), scene);
}

TEST_F(AlertTest, MoreThanThreeButtonsOrNoneAreRefused) {
    struct Case {
        std::vector<std::string> titles;
        const char* line;
    };
    const Case cases[] = {
        {{"1", "2", "3", "4"}, "アラートのボタンを4個以上作成することはできません。他のUIを検討し給へ。"},
        {{}, "an alert needs at least one button: \"Title\" is not shown"},
    };
    for (const Case& c : cases) {
        tk::LogCapture log;
        // A refusal shows in two ways, a null result and a log line that gives the reason.
        EXPECT_EQ(CustomAlert::create("Title", "Message", c.titles, nullptr), nullptr);
        EXPECT_TRUE(log.contains(c.line)) << c.line;
    }
    runner->step();
}

TEST_F(AlertTest, OpensByGrowingThePanelWhileTheScreenDimsLess) {
    CustomAlert* alert = CustomAlert::create("Title", "Message", {"CLOSE"}, nullptr);
    ASSERT_NE(alert, nullptr);
    alert->showAlert(scene);
    // These are the starting values, read before any time has passed.
    EXPECT_FLOAT_EQ(alert->getMainSprite()->getScale(), 0.9f);
    EXPECT_EQ(alert->getOpacity(), 150);
    EXPECT_EQ(alert->getColor(), tk::Color3B::BLACK);
    // Halfway through, the scale only has to lie between its two ends, so the test does not depend
    // on the curve of the animation.
    advance(0.1);
    EXPECT_GT(alert->getMainSprite()->getScale(), 0.9f);
    EXPECT_LT(alert->getMainSprite()->getScale(), 1.f);
    advance(0.1);
    EXPECT_FLOAT_EQ(alert->getMainSprite()->getScale(), 1.f);
    // The dimming layer falls from 150 to 127 in the same 0.2 s as the panel grows.
    EXPECT_EQ(alert->getOpacity(), 127);
}

TEST_F(AlertTest, ConfirmationButtonsByType) {
    struct Case {
        ConfirmAlertType type;
        std::vector<std::string> titles;
    };
    const Case cases[] = {
        {ConfirmAlertType::Close, {"CLOSE"}},
        {ConfirmAlertType::CloseAndOk, {"CLOSE", "OK"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        std::vector<int> tapped;
        ConfirmAlertLayer* alert = ConfirmAlertLayer::create(
            c.type, "Erase your progress?",
            [&](CustomAlert* sender) { tapped.push_back(sender->getSelectedButtonNum()); });
        ASSERT_NE(alert, nullptr);
        // This alert goes into the scene by addChild() instead of showAlert().
        scene->addChild(alert);
        advance(0.3);
        EXPECT_EQ(alert->getTitleLabel()->getString(), "INFORMATION");
        EXPECT_EQ(alert->getMessageLabel()->getString(), "Erase your progress?");
        ASSERT_EQ(alert->getButtonTitles(), c.titles);
        tk::LogCapture log;
        tapNode(alert->getButtons().back());
        runner->step();
        // Comparing the whole list checks the number and the count of calls together: tapping the
        // last button must leave {0} for CLOSE alone and {1} for CLOSE and OK.
        EXPECT_EQ(tapped, std::vector<int>{static_cast<int>(c.titles.size()) - 1});
        // The second text is the one expected from a plain CustomAlert. Here both must appear,
        // each exactly once.
        EXPECT_EQ(countLines(log, "Customレイヤーを解放する。"), 1);
        EXPECT_EQ(countLines(log, "カスタムレイヤーを解放する。"), 1);
    }
}

}  // namespace
