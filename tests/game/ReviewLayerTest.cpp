/*
 * Checks the panel shown after an escape: its variant, texts, button layout, links and the scenes
 * it leads to. The start flag in DataManager decides the variant when the layer is created:
 * without it the panel releases the minigame, with it the panel asks for a review. Opening the
 * panel also clears the progress in memory, so flags must be set or loaded before each open. The
 * tests tap buttons through the runner and read the results from recorded audio, ads, dialogs and
 * opened addresses.
 */
#include <string>
#include <vector>

#include "DialogTest.h"
#include "Utils/GameSettings.h"
#include "Utils/ads/InterstitialBridge.h"
#include "Utils/bridges/AlertBridge.h"
#include "Utils/desktop/DesktopAds.h"
#include "Utils/desktop/DesktopDialogs.h"
#include "app/Director.h"
#include "data/DataManager.h"
#include "dialogs/PromotionSettings.h"
#include "dialogs/ReviewLayer.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchOneByOne.h"
#include "platform/Device.h"
#include "scene/Label.h"
#include "scene/LayerColor.h"
#include "scene/Menu.h"
#include "scene/Sprite.h"
#include "scene/TransitionFade.h"
#include "scenes/SceneMaker.h"

namespace {

using Kind = tk::RecordingAudio::Call::Kind;
constexpr int kStartFlag = 100;  // "startFlagID" of the fixture minigame.plist
// Layout values are computed in floats, so positions and sizes are compared with this tolerance.
constexpr float kEps = 0.01f;
const tk::Color3B kBlue(0x36, 0xad, 0xe0);
const tk::Color3B kOrange(255, 127, 0);

class ReviewLayerTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // Empty scenes that carry just a name stand in for the real ones, so a test can tell by
        // the name where a button led.
        SceneMaker::setGameSceneMaker([] { return named("game"); });
        SceneMaker::setTitleSceneMaker([] { return named("title"); });
    }

    static tk::Scene* named(const char* name) {
        tk::Scene* next = tk::Scene::create();
        next->setName(name);
        return next;
    }

    // Runs one frame after adding the layer, so that it is on stage before a test taps it. Gives
    // null if creation fails, which the callers assert on.
    ReviewLayer* open() {
        ReviewLayer* layer = ReviewLayer::create();
        if (!layer) return nullptr;
        scene->addChild(layer);
        runner->step();
        return layer;
    }

    // Collects the rows in the order of kRowNames, lowest on screen first. Rows that a variant
    // lacks are skipped, so an index counts the rows present.
    static std::vector<tk::Menu*> rows(ReviewLayer* layer) {
        std::vector<tk::Menu*> menus;
        for (const char* name : ReviewLayer::kRowNames) {
            if (auto* menu = dynamic_cast<tk::Menu*>(layer->getChildByName(name))) menus.push_back(menu);
        }
        return menus;
    }

    // A row that does not exist throws from at(); a tag that the row lacks gives null.
    static tk::MenuItemSprite* button(ReviewLayer* layer, int row, int tag) {
        return dynamic_cast<tk::MenuItemSprite*>(rows(layer).at(row)->getChildByTag(tag));
    }

    // The text is a label on the item's normal image, not on the item itself. An image without a
    // label gives an empty string.
    static std::string textOf(tk::MenuItemSprite* item) {
        for (tk::Node* child : item->getNormalImage()->getChildren()) {
            if (auto* label = dynamic_cast<tk::Label*>(child)) return label->getString();
        }
        return "";
    }

    // The texts of the layer's own labels: title, then message.
    static std::vector<std::string> labels(ReviewLayer* layer) {
        std::vector<std::string> texts;
        for (tk::Node* child : layer->getChildren()) {
            if (auto* label = dynamic_cast<tk::Label*>(child)) texts.push_back(label->getString());
        }
        return texts;
    }

    // While a fade runs, the running scene is the transition, so the target's name appears only
    // after it ends.
    std::string runningSceneName() const { return tk::Director::getInstance()->getRunningScene()->getName(); }
};

TEST_F(ReviewLayerTest, FirstEscapeReleasesTheMinigameSavingItBeforeTheProgressIsForgotten) {
    DataManager* data = DataManager::sharedManager();
    // Sample progress that has to vanish from memory when the panel opens and return from disk
    // with the minigame.
    data->setEnableFlag(7);
    data->addNewItem(3);
    ReviewLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getClearType(), ClearType::FirstEscape);
    EXPECT_EQ(analyticsEvents(), std::vector<std::string>{"ShowReviewLayer"});
    // The start flag is in the file but not in memory below. That fixes the order: set and save
    // the flag first, clear the memory afterwards. The other way round the saved progress would
    // lack it.
    EXPECT_NE(readSave("flagData.plist").find("<key>" + std::to_string(kStartFlag) + "</key>"),
              std::string::npos);
    EXPECT_FALSE(data->getEnableFlagWithFlagID(kStartFlag));
    EXPECT_FALSE(data->getEnableFlagWithFlagID(7));
    EXPECT_TRUE(data->getItems().empty());
    EXPECT_EQ(layer->getColor(), tk::Color3B::BLACK);
    EXPECT_EQ(layer->getOpacity(), 200);

    ASSERT_EQ(rows(layer).size(), 1u);
    tk::MenuItemSprite* play = button(layer, 0, ReviewLayer::kPlayGameTag);
    EXPECT_EQ(textOf(play), "Play Game");
    // Forgets earlier audio calls, so that the first one recorded is the reaction to the tap.
    audio->clearCalls();
    tapNode(play);
    ASSERT_FALSE(audio->getCalls().empty());
    EXPECT_EQ(audio->getCalls().front().kind, Kind::StopMusic);
    // The button loads the saved progress again, which is why flag 7 and item 3 are back.
    EXPECT_TRUE(data->isPlayingMinigame());
    EXPECT_TRUE(data->getEnableFlagWithFlagID(7));
    EXPECT_TRUE(data->findItemWithItemID(3));

    // The scene change takes effect with the next frame, so the fade can be looked at only after
    // this step.
    runner->step();
    auto* fade = dynamic_cast<tk::TransitionFade*>(tk::Director::getInstance()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getFadeColor(), tk::Color3B::WHITE);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.f);
    advance(1.0);
    EXPECT_EQ(runningSceneName(), "game");
}

TEST_F(ReviewLayerTest, LaterEscapesAskForAReviewAndLeadBackToTheTitle) {
    DataManager* data = DataManager::sharedManager();
    // Stands for a player whose minigame was released by an earlier escape.
    data->setEnableFlag(kStartFlag);
    // Loaded ahead, so that the Title button has an ad to show.
    InterstitialBridge::loadingIS(GameSettings::GameInterstitialUnitID);
    ReviewLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getClearType(), ClearType::MinigameReleased);
    EXPECT_EQ(analyticsEvents(), std::vector<std::string>{"ShowReviewLayer_MiniGame"});
    EXPECT_FALSE(data->getEnableFlagWithFlagID(kStartFlag));
    EXPECT_EQ(labels(layer).at(0), "A request from the developers");

    tk::MenuItemSprite* title = button(layer, 0, ReviewLayer::kTitleTag);
    EXPECT_EQ(textOf(title), "Title");
    audio->clearCalls();
    tapNode(title);
    EXPECT_EQ(audio->getCalls().at(0).kind, Kind::StopMusic);
    EXPECT_EQ(DesktopAds::getInstance().getShownInterstitial(), GameSettings::GameInterstitialUnitID);
    runner->step();
    auto* fade = dynamic_cast<tk::TransitionFade*>(tk::Director::getInstance()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getFadeColor(), tk::Color3B::BLACK);
    // The way back to the title is black and takes half a second, against one second of white on
    // the way into the minigame.
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
    advance(0.5);
    EXPECT_EQ(runningSceneName(), "title");
}

TEST_F(ReviewLayerTest, TextsAndRowsByLanguage) {
    struct Case {
        const char* language;
        std::string firstTitle;
        std::string laterTitle;
        size_t laterRows;
        std::string review;
    };
    // Japanese alone has a third row in the later panel. Chinese and Korean have their own titles
    // but share the English text of the review button.
    const Case cases[] = {
        {"en", "Congratulations!", "A request from the developers", 2, "Review"},
        {"ja", "おめでとう！", "開発者からのお願い", 3, "レビューする"},
        {"zh", "恭喜！", "来自开发者的请求", 2, "Review"},
        {"ko", "축하합니다!", "개발자의 부탁", 2, "Review"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        tk::Device::setLanguageCode(c.language);
        // Leaves no start flag in memory, so the first panel of each language is that of a first
        // escape again.
        restart();
        ReviewLayer* first = open();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(labels(first).at(0), c.firstTitle);
        EXPECT_EQ(rows(first).size(), 1u);
        scene->removeAllChildren();
        // As "Play Game" does before the minigame's escape.
        DataManager::sharedManager()->loadAllData();

        ReviewLayer* later = open();
        ASSERT_NE(later, nullptr);
        EXPECT_EQ(later->getClearType(), ClearType::MinigameReleased);
        EXPECT_EQ(labels(later).at(0), c.laterTitle);
        EXPECT_EQ(rows(later).size(), c.laterRows);
        // The review button sits in the lowest row, index 0, in each of these languages.
        EXPECT_EQ(textOf(button(later, 0, ReviewLayer::kReviewTag)), c.review);
        scene->removeAllChildren();
    }
    tk::Device::setLanguageCode("ja");
    // The last panel of the loop cleared the memory, so the start flag has to be loaded from the
    // save again.
    DataManager::sharedManager()->loadAllData();
    ReviewLayer* later = open();
    ASSERT_NE(later, nullptr);
    // Index 1 is the message below the title; only a part of it is compared.
    EXPECT_NE(labels(later).at(1).find("「脱出ゲーム-タマルク・コーポレーション」はいかがでしたか？"),
              std::string::npos);
}

TEST_F(ReviewLayerTest, RowsAreCentredAboveTheBanner) {
    const float banner = 50.f;  // the desktop host's banner
    const float buttonWidth = W * 0.3f;
    const float buttonHeight = W * 0.1f;
    // What is expected of one row: its height on screen, the colours from left to right and the
    // width of a single button.
    struct Row {
        float y;
        std::vector<tk::Color3B> colors;
        float width;
    };
    struct Case {
        bool released;
        std::vector<Row> rows;
    };
    tk::Device::setLanguageCode("ja");
    const float y1 = banner + buttonHeight;
    // Rows are 1.25 button heights apart. With a button height of h, the three rows lie at 50 + h,
    // 50 + 2.25h and 50 + 3.5h, while the single row of a first escape lies at 50 + 2h.
    const float y2 = y1 + buttonHeight * 1.25f;
    // Rows are listed from the bottom up, like the result of rows(). The top row of the later
    // panel has one button of double width.
    const Case cases[] = {
        {false, {{banner + 2 * buttonHeight, {kBlue, kOrange}, buttonWidth}}},
        {true,
         {{y1, {kBlue, kBlue}, buttonWidth},
          {y2, {kOrange, kOrange}, buttonWidth},
          {y2 + buttonHeight * 1.25f, {tk::Color3B(0x1d, 0xcd, 0x00)}, buttonWidth * 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.released);
        restart();
        // The layer picks its variant on creation, so the flag must be set before open().
        if (c.released) DataManager::sharedManager()->setEnableFlag(kStartFlag);
        ReviewLayer* layer = open();
        ASSERT_NE(layer, nullptr);
        const std::vector<tk::Menu*> menus = rows(layer);
        ASSERT_EQ(menus.size(), c.rows.size());
        for (size_t r = 0; r < menus.size(); ++r) {
            SCOPED_TRACE(r);
            EXPECT_NEAR(menus[r]->getPositionY(), c.rows[r].y, kEps);
            const std::vector<tk::Node*>& items = menus[r]->getChildren();
            ASSERT_EQ(items.size(), c.rows[r].colors.size());
            // The middle between the outer edges of the first and last button must be the middle
            // of the screen. This holds for a row of one button as well as for two.
            const tk::Rect first = items.front()->getBoundingBox();
            const tk::Rect last = items.back()->getBoundingBox();
            EXPECT_NEAR(menus[r]->getPositionX() + (first.getMinX() + last.getMaxX()) / 2, W / 2, kEps);
            for (size_t i = 0; i < items.size(); ++i) {
                auto* item = static_cast<tk::MenuItemSprite*>(items[i]);
                EXPECT_EQ(item->getNormalImage()->getColor(), c.rows[r].colors[i]);
                EXPECT_NEAR(item->getContentSize().width, c.rows[r].width, kEps);
                EXPECT_NEAR(item->getContentSize().height, buttonHeight, kEps);
                // From the second button on, the gap to the right edge of its neighbour must be 50
                // points.
                if (i > 0) {
                    EXPECT_NEAR(item->getBoundingBox().getMinX() - items[i - 1]->getBoundingBox().getMaxX(),
                                50, kEps);
                }
            }
        }
        scene->removeAllChildren();
    }
}

TEST_F(ReviewLayerTest, LinkButtonsLeaveThePanelInPlace) {
    // The sticker button needs the third row, which only the Japanese panel has.
    tk::Device::setLanguageCode("ja");
    DataManager::sharedManager()->setEnableFlag(kStartFlag);
    ReviewLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    tapNode(button(layer, 0, ReviewLayer::kReviewTag));
    tapNode(button(layer, 1, ReviewLayer::kOtherEscapeTag));
    tapNode(button(layer, 2, ReviewLayer::kStickerTag));
    runner->step();
    // Listed in the order of the taps, one address per button.
    EXPECT_EQ(openedURLs,
              (std::vector<std::string>{GameSettings::AndroidStoreShareURL, GameSettings::MoreGamesURL,
                                        PromotionSettings::StickerShopURL}));
    // Opening a link must neither remove the panel nor change the scene.
    EXPECT_EQ(layer->getParent(), scene);
    EXPECT_EQ(tk::Director::getInstance()->getRunningScene(), scene);
}

TEST_F(ReviewLayerTest, TheOfferOpensItsStorePageOnlyForItsFirstButton) {
    DataManager::sharedManager()->setEnableFlag(kStartFlag);
    ReviewLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    DesktopDialogs& dialogs = DesktopDialogs::getInstance();
    // Opens the offer and checks that the layer is registered for its answer. A failed assertion
    // leaves only this lambda, not the test around it.
    const auto offer = [&] {
        tapNode(button(layer, 1, ReviewLayer::kOfferTag));
        ASSERT_NE(dialogs.getTopDialog(), nullptr);
        EXPECT_EQ(dialogs.getTopDialog()->buttons, (std::vector<std::string>{"Open store", "NO"}));
        EXPECT_EQ(native_plugin::AlertBridge::getDelegate(), layer);
    };
    offer();
    // Answers count from 0, so 1 is the NO button and must open nothing.
    dialogs.answer(1);
    // A direct call with these arguments must not open the store page either.
    native_plugin::AlertBridge::alertClosed(2, 0);
    EXPECT_TRUE(openedURLs.empty());
    offer();
    dialogs.answer(0);
    EXPECT_EQ(openedURLs, std::vector<std::string>{PromotionSettings::OfferedGameStoreURL});

    // The layer goes with its scene while the offer is open: the late answer reaches nobody.
    offer();
    scene->removeAllChildren();
    runner->step();
    // The first button would open the page a second time if the answer still reached the layer;
    // the count stays at one.
    dialogs.answer(0);
    EXPECT_EQ(openedURLs.size(), 1u);
}

TEST_F(ReviewLayerTest, NothingBelowIsTouched) {
    int below = 0;
    // Added to the scene before the panel, so it lies below it and gets a touch only if the panel
    // lets it pass.
    tk::LayerColor* under = tk::LayerColor::create(tk::Color4B(0, 0, 0, 0));
    auto* listener = tk::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](tk::Touch*, tk::Event*) {
        ++below;
        return true;
    };
    tk::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                              under);
    scene->addChild(under);
    ReviewLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    // Two points close to the edges, away from the buttons: the panel has to take touches over the
    // whole screen, not just where it shows something.
    runner->tapAt(tk::Vec2(W / 2, H - 5));
    runner->tapAt(tk::Vec2(5, 5));
    EXPECT_EQ(below, 0);
}

}  // namespace
