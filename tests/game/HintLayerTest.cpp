/*
 * Tests the hint popup as a player meets it, from the content file through to the screen and the
 * analytics. The fixture writes a small flag file, then each test sets flags or the language on
 * shared objects and opens the layer in the test scene. That state has to be in place before
 * opening, because the expected text follows from the flags and language at that moment.
 */
#include <string>
#include <vector>

#include "DialogTest.h"
#include "bars/HintLayer.h"
#include "data/DataManager.h"
#include "platform/Device.h"
#include "scene/Label.h"
#include "scene/Sprite.h"

namespace {

// Record 1 has both languages, record 2 has an empty English text and record 3 has a normal one,
// so setting flags 1 and 2 in turn moves the hint from normal to empty to normal.
class HintLayerTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        writeContent(
            "flag.plist",
            plistText("<dict>"
                      "<key>1</key><dict><key>hint_en</key><string>Look under the rug.</string>"
                      "<key>hint_ja</key><string>絨毯の下を見てみよう。</string></dict>"
                      "<key>2</key><dict><key>hint_en</key><string></string></dict>"
                      "<key>3</key><dict><key>hint_en</key><string>Turn the clock hands.</string></dict>"
                      "</dict>"));
    }

    // Returns null when the layer can't be created, so callers assert on it before use. The 0.3
    // seconds run with the layer already in the scene.
    HintLayer* open() {
        HintLayer* layer = HintLayer::create();
        if (!layer) return nullptr;
        scene->addChild(layer);
        advance(0.3);
        return layer;
    }
};

TEST_F(HintLayerTest, ShowsTheHintOfTheFirstFlagNotSetAndReportsEachOpening) {
    DataManager::sharedManager()->setEnableFlag(1);
    DataManager::sharedManager()->setEnableFlag(2);
    tk::LogCapture log;
    for (int opening = 0; opening < 2; ++opening) {
        HintLayer* layer = open();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getTitleLabel()->getString(), "HINT");
        EXPECT_EQ(layer->getMessageLabel()->getString(), "Turn the clock hands.");
        EXPECT_EQ(layer->getButtonTitles(), std::vector<std::string>{"CLOSE"});
        tapNode(layer->getButtons()[0]);
        // CLOSE has to take the layer out of the scene, or the second round would open on top of
        // the first.
        EXPECT_EQ(scene->getChildrenCount(), 0u);
    }
    runner->step();
    EXPECT_EQ(analyticsEvents(),
              (std::vector<std::string>{"HintMovie3", "TotalHintMovie", "HintMovie3", "TotalHintMovie"}));
    // The line is expected once for each of the two openings.
    EXPECT_EQ(countLines(log, "Hintレイヤーを解放する。"), 2);
}

TEST_F(HintLayerTest, TheHintIsInThePlayersLanguage) {
    tk::Device::setLanguageCode("ja");
    HintLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getMessageLabel()->getString(), "絨毯の下を見てみよう。");
}

TEST_F(HintLayerTest, AnEmptyHintStillOpensAndIsReported) {
    DataManager::sharedManager()->setEnableFlag(1);
    tk::LogCapture log;
    HintLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getMessageLabel()->getString(), "");
    EXPECT_EQ(analyticsEvents(), (std::vector<std::string>{"HintMovie2", "TotalHintMovie"}));
}

TEST_F(HintLayerTest, ReplacingTheTextLaysTheAlertOutAgain) {
    HintLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    const float before = layer->getMainSprite()->getContentSize().height;
    std::string text;
    // Thirty copies of a 48-character sentence give 1440 characters, far more than the first hint,
    // so the alert has to grow.
    for (int i = 0; i < 30; ++i) text += "Count the books on the shelf, then the candles. ";
    tk::LogCapture log;
    layer->setHintText(text);
    EXPECT_EQ(layer->getMessageLabel()->getString(), text);
    const float labelHeight = layer->getMessageLabel()->getContentSize().height;
    EXPECT_TRUE(log.contains("ヒントラベルのサイズは" + std::to_string(labelHeight)));
    EXPECT_GT(layer->getMainSprite()->getContentSize().height, before);
    // The alert's height is the label's height plus four margins.
    EXPECT_NEAR(layer->getMainSprite()->getContentSize().height, labelHeight + 4 * layer->getMargin(), 0.01f);
}

}  // namespace
