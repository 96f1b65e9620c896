/*
 * Builds labels from the plist entries of the current back, steps them and checks the text shown,
 * the temporary flag stored and the sound played. The tests share the DataManager singleton, so
 * order matters: the back, the item shown and the flags are set first, and only then is a label
 * made, because it picks its texts and its remembered index at creation. To see the effect of a
 * changed flag, a test makes a new label.
 */
#include <string>
#include <vector>

#include "WidgetTest.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "puzzles/CountUpLabel.h"

namespace {

class CountUpLabelTest : public WidgetTest {
protected:
    // The current back's label entries, all of them (the room view's flag filter is not applied).
    CountUpLabel* makeLabel(size_t n, CountLabelType type = CountLabelType::Back) {
        // The entries come from the current back, so goToBack has to run before this. The index n
        // both picks the entry and is handed to the label.
        DataManager* data = DataManager::sharedManager();
        const tk::PlistMap group = data->getLabelSupplementsMap();
        CountUpLabel* label = CountUpLabel::create(entryOf(group, n, "labels"), data->getLabelsAnswer(),
                                                   room_->getContentSize(), type, static_cast<int>(n));
        // A failed create gives null, which is passed on for the caller to assert.
        if (label) room_->addChild(label);
        return label;
    }

    static std::vector<std::string> stepTexts(CountUpLabel* label, int steps) {
        // The text before the first step is included, so 11 steps give 12 texts.
        std::vector<std::string> texts{label->getString()};
        for (int i = 0; i < steps; ++i) {
            label->countUp();
            texts.push_back(label->getString());
        }
        return texts;
    }
};

TEST_F(CountUpLabelTest, ADigitLabelCountsFromZeroToNineAndWraps) {
    goToBack(140);
    CountUpLabel* digit = makeLabel(1);
    ASSERT_NE(digit, nullptr);
    EXPECT_EQ(stepTexts(digit, 11),
              (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "1"}));
    EXPECT_EQ(temporaryFlag(digit->getTemporaryKey()), -1) << "without memory nothing is stored";
    EXPECT_EQ(digit->getTextColor(), tk::Color4B::WHITE);
    EXPECT_EQ(makeLabel(0)->getTextColor(), tk::Color4B::BLACK);

    digit->setPlaySE("tick.mp3");
    // The eleven steps above ran with no sound set, so exactly one effect is expected here.
    digit->countUp();
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"tick.mp3"});
}

TEST_F(CountUpLabelTest, PositionAndSizeAreFractionsOfTheParentsWidth) {
    goToBack(140);
    CountUpLabel* label = makeLabel(0);
    // With a width of 1000, x = 100 is the fraction 0.1 and the font size 50 below is 0.05.
    EXPECT_EQ(label->getPosition(), tk::Vec2(100.f, 500.f))
        << "y 0.5 of a 1000-wide parent, not of its height";
    EXPECT_FLOAT_EQ(label->getFontSize(), 50.f);
}

TEST_F(CountUpLabelTest, ListsAFlagListAndATextOutsideTheList) {
    goToBack(140);
    CountUpLabel* colours = makeLabel(2);
    EXPECT_EQ(stepTexts(colours, 2), (std::vector<std::string>{"1", "7", "1"}));
    colours->setString("5");
    // The list is "1", "7". The foreign text "5" counts as index 2, the step makes it 3, and 3 mod
    // 2 = 1 gives "7".
    colours->countUp();
    EXPECT_EQ(colours->getString(), "7") << "a text outside the list counts as one past its end";

    DataManager::sharedManager()->setEnableFlag(43);
    EXPECT_EQ(stepTexts(makeLabel(2), 2), (std::vector<std::string>{"X", "Y", "X"}));
}

TEST_F(CountUpLabelTest, MemoryKeepsTheTextPerBackAndPerCloseUpItem) {
    goToBack(140);
    CountUpLabel* remembered = makeLabel(0);
    EXPECT_EQ(remembered->getTemporaryKey(), "label_0_140_0");
    remembered->countUp();
    remembered->countUp();
    // The flag holds the index in the list, not the text: two steps from 0 store 2.
    EXPECT_EQ(temporaryFlag("label_0_140_0"), 2);
    room_->removeAllChildren();
    // The first label went with the room's children, so "2" can come only from the stored flag.
    EXPECT_EQ(makeLabel(0)->getString(), "2");
    EXPECT_EQ(makeLabel(1)->getString(), "0") << "a label without memory starts from its first text";

    DataManager::sharedManager()->setShowingItemID(3);
    // A pop-up label's key carries the shown item's ID, 3, where a back label's carries 140. The 2
    // remembered for the back therefore does not leak into it.
    EXPECT_EQ(makeLabel(0, CountLabelType::PopUp)->getTemporaryKey(), "label_1_3_0");
    EXPECT_EQ(makeLabel(0, CountLabelType::PopUp)->getString(), "0");
}

TEST_F(CountUpLabelTest, ARememberedIndexPastTheListIsIgnored) {
    // The list holds the ten digits: index 10, one past its end, is the edge that matters.
    const struct {
        int index;
        const char* shown;
        bool ignored;
    } cases[] = {{9, "9", false}, {10, "0", true}, {12, "0", true}, {-1, "0", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        goToBack(140);
        DataManager::sharedManager()->setTemporaryFlag("label_0_140_0", c.index);
        // A new capture for each case, opened after the flag is stored, keeps one case's message
        // from satisfying the next.
        tk::LogCapture log;
        EXPECT_EQ(makeLabel(0)->getString(), c.shown);
        EXPECT_EQ(log.contains("remembered index " + std::to_string(c.index)), c.ignored);
    }
}

TEST_F(CountUpLabelTest, SolvedLabelsShowTheirFixedTextsAndDoNotStep) {
    goToBack(141);
    DataManager* data = DataManager::sharedManager();
    EXPECT_EQ(makeLabel(2)->getString(), "0");
    data->setEnableFlag(44);
    CountUpLabel* fixed = makeLabel(2);
    EXPECT_EQ(fixed->getString(), "Z");
    // A fixed text leaves the label with no list, so countUp has nothing to step through and stays
    // silent even with a sound set.
    EXPECT_TRUE(fixed->getStrings().empty());
    fixed->setPlaySE("tick.mp3");
    fixed->countUp();
    EXPECT_EQ(fixed->getString(), "Z");
    EXPECT_TRUE(takeEffects().empty());

    data->setEnableFlag(46);
    // With flag 46 set, a label takes the answer's character at its own index: label 0 shows "9",
    // label 1 shows "3", and label 4 lies past the end and stays empty.
    EXPECT_EQ(makeLabel(0)->getString(), "9");
    EXPECT_EQ(makeLabel(1)->getString(), "3");
    EXPECT_EQ(makeLabel(2)->getString(), "Z") << "its own fixed text comes first";
    EXPECT_EQ(makeLabel(4)->getString(), "") << "the answer has no fifth character";
}

}  // namespace
