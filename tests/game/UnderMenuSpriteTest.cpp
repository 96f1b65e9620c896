// The bottom bar: which arrows show, where each leads, with which transition, sound and flags.
#include <string>
#include <vector>

#include "GameDataTest.h"
#include "SceneTest.h"
#include "bars/UnderMenuSprite.h"
#include "data/DataManager.h"
#include "scene/MenuItemSprite.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

namespace {

using Kind = tk::RecordingAudio::Call::Kind;
constexpr float kBarHeight = 200.f;

class UnderMenuSpriteTest : public SceneTest {
protected:
    // The back is set before the bar is created because create already takes in the record of the
    // current back: the tests tap arrows right away without calling loadData. One frame is stepped
    // so that the scene is running by then.
    UnderMenuSprite* makeBar(int back) {
        DataManager::sharedManager()->setNowBack(back, ReplaceType::None);
        tk::Scene* scene = runBareScene();
        UnderMenuSprite* bar = UnderMenuSprite::create(tk::Rect(W / 2, 300, W, kBarHeight));
        scene->addChild(bar);
        frame();
        return bar;
    }
    // The index runs from left to right: 0 is the left arrow, 1 the centre one and 2 the right
    // one. The pointer is borrowed from the bar's list.
    static tk::MenuItemSprite* arrow(UnderMenuSprite* bar, size_t index) {
        return bar->getArrows()[index].get();
    }
};

TEST_F(UnderMenuSpriteTest, ThreeArrowsSpanTheBlackBar) {
    UnderMenuSprite* bar = makeBar(4);
    EXPECT_EQ(bar->getColor(), tk::Color3B::BLACK);
    EXPECT_EQ(bar->getContentSize(), tk::Size(W, kBarHeight));
    EXPECT_EQ(bar->getPosition(), tk::Vec2(W / 2, 300));
    ASSERT_EQ(bar->getArrows().size(), 3u);
    const char* names[] = {"arrow_left", "arrow_center", "arrow_right"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(arrow(bar, i)->getName(), names[i]);
        // The bounding box includes the scale, so each arrow must stand 200 * 0.8 = 160 high on
        // the bar, whatever the size of its picture.
        EXPECT_FLOAT_EQ(arrow(bar, i)->getBoundingBox().size.height, kBarHeight * 0.8f);
        EXPECT_NE(dynamic_cast<tk::Sprite*>(arrow(bar, i)->getNormalImage())->getSpriteFrame(), nullptr);
    }
    // Square pictures: the left arrow touches the bar's left end and the right one its right end.
    EXPECT_NEAR(arrow(bar, 0)->convertToWorldSpace(tk::Vec2::ZERO).x, 0.f, 0.01f);
    const tk::MenuItemSprite* right = arrow(bar, 2);
    // The content width is the arrow's right edge in its own unscaled units, and the conversion
    // applies scale and position before the comparison with W.
    EXPECT_NEAR(right->convertToWorldSpace(tk::Vec2(right->getContentSize().width, 0)).x, W, 0.01f);
    EXPECT_NEAR(centreOf(arrow(bar, 1)).x, W / 2, 0.01f);
}

TEST_F(UnderMenuSpriteTest, ArrowsShowOnlyWhenTheBackNamesThem) {
    UnderMenuSprite* bar = makeBar(9);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(arrow(bar, i)->getOpacity(), 0) << i;
        // The opacity set on the item has to reach its picture too, since the picture is what is
        // drawn.
        EXPECT_EQ(arrow(bar, i)->getNormalImage()->getDisplayedOpacity(), 0) << i;
        EXPECT_FALSE(arrow(bar, i)->isEnabled()) << i;
    }
    EventRecorder events;
    tapNode(arrow(bar, 0));
    EXPECT_EQ(events.count("willChangeBack"), 0);

    DataManager::sharedManager()->setNowBack(5, ReplaceType::None);
    // A bar does not follow setNowBack by itself. loadData takes in the record of back 5 first,
    // and reloadArrows then shows and enables the arrows that this record names.
    bar->loadData();
    bar->reloadArrows();
    EXPECT_FALSE(arrow(bar, 0)->isEnabled());
    EXPECT_FALSE(arrow(bar, 1)->isEnabled());
    EXPECT_TRUE(arrow(bar, 2)->isEnabled());
    EXPECT_EQ(arrow(bar, 2)->getNormalImage()->getDisplayedOpacity(), 255);
}

struct ArrowCase {
    size_t arrow;
    int warp;
    ReplaceType type;
    const char* sound;
};

TEST_F(UnderMenuSpriteTest, EachArrowMovesWithItsTransitionAndSound) {
    // Back 4: left to 5 by default, right to 6 with its own sound, centre to 7 with "animate" 4.
    const ArrowCase cases[] = {
        {0, 5, ReplaceType::SlideFromLeft, "cha.mp3"},
        {1, 7, ReplaceType::SlowFade, "cha.mp3"},
        {2, 6, ReplaceType::SlideFromRight, "door.mp3"},
    };
    for (const ArrowCase& c : cases) {
        // Each case gets a new bar on back 4, because the tap of the case before has already moved
        // the game to another back.
        UnderMenuSprite* bar = makeBar(4);
        audio_->clearCalls();
        EventRecorder events;
        tapNode(arrow(bar, c.arrow));
        ASSERT_EQ(events.replaceTypes().size(), 1u) << c.arrow;
        EXPECT_EQ(events.replaceTypes()[0], static_cast<int>(c.type)) << c.arrow;
        EXPECT_EQ(DataManager::sharedManager()->getNowBack(), c.warp) << c.arrow;
        ASSERT_EQ(countAudio(Kind::PlayEffect), 1u) << c.arrow;
        // Only the end of the path matters here, so the sound is searched for in it and a folder
        // in front does no harm.
        EXPECT_EQ(audio_->getCalls().back().path.find(c.sound) != std::string::npos, true) << c.arrow;
    }
}

TEST_F(UnderMenuSpriteTest, TemporaryFlagsAreSetInOrderBeforeTheMove) {
    UnderMenuSprite* bar = makeBar(4);
    EventRecorder events;
    int doorAtMove = -1;
    // The flag is read inside the event, at the moment of the move. Reading it after the tap would
    // also pass if the flags were set too late.
    events.onEvent([&doorAtMove](const std::string& name) {
        if (name == "willChangeBack")
            doorAtMove = DataManager::sharedManager()->getTemporaryFlag("door").asInt();
    });
    tapNode(arrow(bar, 2));
    EXPECT_EQ(doorAtMove, 2) << "the later entry with the same key wins, and both come before the move";
}

TEST_F(UnderMenuSpriteTest, ABarThatIsNotEnabledIgnoresTaps) {
    UnderMenuSprite* bar = makeBar(4);
    // This switches off the bar as a whole; back 4's left arrow would otherwise lead to 5.
    bar->setEnable(false);
    EventRecorder events;
    tapNode(arrow(bar, 0));
    EXPECT_EQ(events.count("willChangeBack"), 0);
    EXPECT_EQ(DataManager::sharedManager()->getNowBack(), 4);
}

TEST_F(UnderMenuSpriteTest, TheArrowReadsTheRecordOfTheLastLoad) {
    UnderMenuSprite* bar = makeBar(4);
    // The bar still holds the record of back 4, so code that changes the back must also call
    // loadData, or the arrows lead on from the old place.
    DataManager::sharedManager()->setNowBack(6, ReplaceType::None);  // no loadData afterwards
    EventRecorder events;
    tapNode(arrow(bar, 0));
    EXPECT_EQ(DataManager::sharedManager()->getNowBack(), 5) << "back 4's left arrow, from the copy";
}

}  // namespace
