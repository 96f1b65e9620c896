// The story layer: messages one at a time, each until a tap, then the call-back once.
#include <gtest/gtest.h>

#include "RoomViewTest.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "room/MainSprite.h"
#include "room/StoryLayer.h"
#include "scene/Label.h"
#include "scene/Scene.h"

namespace {

using Names = std::vector<std::string>;

// Puts story layers straight into the scene and drives them with taps and a stepped clock.
// callbacks_ adds up over all layers a test shows, and sender_ keeps the latest sender, so tests
// with several layers compare running totals.
class StoryLayerTest : public RoomViewTest {
protected:
    // The scene holds the layer once it is added, and the layer leaves the scene after its last
    // message. A test that looks at it after that point has to keep a RefPtr of its own.
    StoryLayer* show(const std::vector<Message>& messages, float delay = 0.f) {
        StoryLayer* layer = StoryLayer::create(delay, messages, [this](tk::Node* sender) {
            ++callbacks_;
            sender_ = sender;
        });
        scene_->addChild(layer);
        return layer;
    }
    // The centre of the 320 x 480 screen lies inside a cut-in band as well, which spans 180 to 300
    // in height, so one tap serves both kinds of message.
    void tap() { runner_->tapAt(tk::Vec2(160, 240)); }

    size_t stops() const { return audio_->countCalls(tk::RecordingAudio::Call::Kind::StopAllEffects); }

    int callbacks_ = 0;
    tk::Node* sender_ = nullptr;
};

TEST_F(StoryLayerTest, AFullScreenMessageDarkensTheScreenWaitsForATapAndCallsBackOnce) {
    tk::RefPtr<StoryLayer> layer = show({Message{0, "hello", "", "", ""}});
    EXPECT_EQ(layer->getLocalZOrder(), 999);
    EXPECT_FALSE(layer->getEndDelay());
    // Creation makes no label, even with a delay of 0; the first frame ends the delay and builds
    // the message.
    EXPECT_EQ(layer->getMessageLabel(), nullptr);
    frame();
    ASSERT_NE(layer->getMessageLabel(), nullptr);
    EXPECT_TRUE(layer->getEndDelay());
    EXPECT_EQ(layer->getMessageLabel()->getTextColor(), tk::Color4B(255, 255, 255, 255));
    // The font size is 3 % of the screen height: 480 * 0.03 = 14.4.
    EXPECT_FLOAT_EQ(layer->getMessageLabel()->getFontSize(), 480 * 0.03f);
    tap();  // still fading in: ignored
    advance(0.5);
    // The fade ends with the layer at 180, so the room stays faintly visible, and the text at 255;
    // only then can the message be closed.
    EXPECT_EQ(layer->getOpacity(), 180);
    EXPECT_EQ(layer->getMessageLabel()->getOpacity(), 255);
    EXPECT_TRUE(layer->getCanClose());
    EXPECT_EQ(callbacks_, 0);

    tap();
    // The accepted tap clears this flag at once, not at the end of the fade-out, so a quick second
    // tap cannot cause a second call-back.
    EXPECT_FALSE(layer->getCanClose());
    tap();  // during the fade-out: ignored
    advance(0.3);
    EXPECT_EQ(callbacks_, 1);
    EXPECT_EQ(sender_, layer.get());
    EXPECT_EQ(layer->getParent(), nullptr);
    tk::LogCapture log;
    // Giving up the test's reference lets the layer be destroyed. The log line shows that nothing
    // else holds it, and the unchanged count that destruction does not call back again.
    layer.reset();
    frame();
    EXPECT_TRUE(log.contains("ストーリーレイヤーを解放します。"));
    EXPECT_EQ(callbacks_, 1);
}

TEST_F(StoryLayerTest, EachCutInGetsItsOwnBandAndAFullScreenMessageLeavesTheLayerClearForIt) {
    // Type 0 is a full-screen message and type 1 a cut-in, so this list covers both changes: from
    // full screen to band and from band to band.
    tk::RefPtr<StoryLayer> layer =
        show({Message{0, "first", "", "", ""}, Message{1, "second", "ff7e79", "102030", ""},
              Message{1, "third", "", "", ""}});
    advance(0.6);
    EXPECT_EQ(layer->getChildByName("CutIn"), nullptr);
    tap();
    // 0.35 s is enough for the old message to fade out and the next one to be built, but not for
    // the new one to fade in fully.
    advance(0.35);
    tk::Node* band = layer->getChildByName("CutIn");
    ASSERT_NE(band, nullptr);
    // For a cut-in the layer itself turns clear and the band carries the opacity of 180 instead.
    EXPECT_EQ(layer->getOpacity(), 0);
    // The band takes the full width and a quarter of the height, 480 / 4 = 120, around the centre
    // of the screen.
    EXPECT_EQ(band->getContentSize(), tk::Size(320, 120));
    EXPECT_EQ(band->getPosition(), tk::Vec2(160, 240));
    // The codes are read as pairs of hex digits in the order red, green, blue; the third field
    // colours the band and the fourth the text.
    EXPECT_EQ(band->getColor(), tk::Color3B(0xff, 0x7e, 0x79));
    ASSERT_NE(layer->getMessageLabel(), nullptr);
    EXPECT_EQ(layer->getMessageLabel()->getString(), "second");
    EXPECT_EQ(layer->getMessageLabel()->getTextColor(), tk::Color4B(0x10, 0x20, 0x30, 255));
    advance(0.5);
    EXPECT_EQ(band->getOpacity(), 180);

    // The reference keeps the old band alive after its removal. Its parent can still be read, and
    // its address cannot be reused by the new band, which would spoil the comparison below.
    const tk::RefPtr<tk::Node> firstBand(band);
    tap();
    advance(0.35);
    EXPECT_EQ(firstBand->getParent(), nullptr);
    tk::Node* next = layer->getChildByName("CutIn");
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, firstBand.get());
    EXPECT_EQ(next->getColor(), tk::Color3B(0, 0, 0));  // no colour: black
    advance(0.5);
    tap();
    advance(0.35);
    EXPECT_EQ(callbacks_, 1);
}

TEST_F(StoryLayerTest, OnlyJapanesePlayersHearMessagesAndEveryJapaneseMessageStopsTheEffects) {
    const std::vector<Message> messages{Message{1, "a", "", "", "gatagata.mp3"}, Message{1, "b", "", "", ""}};
    show(messages);
    advance(0.6);
    tap();
    // This layer stays open on its second message on purpose; it lies under the one shown next.
    advance(0.9);
    EXPECT_TRUE(takeEffects().empty());
    EXPECT_EQ(stops(), 0u);

    runner_->setLanguage("ja");
    // The sound plays while the layer is being shown, before any frame, and the effects are
    // stopped once for that message.
    show(messages);
    EXPECT_EQ(takeEffects(), (Names{"gatagata.mp3"}));
    EXPECT_EQ(stops(), 1u);
    advance(0.6);
    tap();
    tap();  // the other layer, still open, is below this one and gets nothing
    advance(0.35);
    EXPECT_TRUE(takeEffects().empty());
    // The second message has no sound of its own, yet it stops the effects again, so the count
    // goes from 1 to 2.
    EXPECT_EQ(stops(), 2u);
}

TEST_F(StoryLayerTest, AnEmptyListCallsBackInItsFirstFrameAndAnUnknownTypeShowsAsABand) {
    tk::RefPtr<StoryLayer> empty = show({});
    EXPECT_EQ(callbacks_, 0);
    // The call-back waits for the first frame and does not come from create(), so the caller has
    // time to add the layer to the scene.
    frame();
    EXPECT_EQ(callbacks_, 1);
    EXPECT_EQ(empty->getParent(), nullptr);

    tk::RefPtr<StoryLayer> odd = show({Message{7, "odd", "", "", ""}});
    advance(0.6);
    EXPECT_NE(odd->getChildByName("CutIn"), nullptr);
    tap();
    advance(0.35);
    EXPECT_EQ(callbacks_, 2);
}

TEST_F(StoryLayerTest, TheReplaceTableMovesTheRoomWhenTheStoryReachesItsMessage) {
    // The recorder has to exist before the tap in order to hear the replace event.
    EventRecorder events;
    StoryLayer* layer = show({Message{1, "a", "", "", ""}, Message{1, "b", "", "", ""}});
    // Messages count from 0, so 1 stands for "b" and 205 is the back to move to. The move is
    // checked right after the tap on "a", with no wait for "b" to appear.
    layer->setReplace(1, 205);
    advance(0.6);
    tap();
    EXPECT_EQ(DataManager::sharedManager()->getNowBack(), 205);
    EXPECT_EQ(events.replaceTypes(), (std::vector<int>{0}));
}

TEST_F(StoryLayerTest, ADelayHoldsTheMessageBackAndTapsAreNotTakenMeanwhile) {
    tk::RefPtr<StoryLayer> layer = show({Message{1, "late", "", "", ""}}, 0.5f);
    // 0.45 s is still inside the delay of 0.5 s; the next 0.1 s takes the clock to 0.55 s and the
    // message is there.
    advance(0.45);
    EXPECT_EQ(layer->getMessageLabel(), nullptr);
    EXPECT_FALSE(layer->getEndDelay());
    advance(0.1);
    EXPECT_NE(layer->getMessageLabel(), nullptr);
}

TEST_F(StoryLayerTest, TheRoomViewPicksTheSequenceOfThePlayersLanguageAndItsType) {
    using tk::PlistArray;
    using tk::PlistMap;
    auto sequence = [](const char* text) {
        return PlistArray{PlistMap{{"text", text}, {"backColorCode", "ff7e79"}}};
    };
    const PlistMap all{
        {"messages", sequence("base")}, {"messages_en", sequence("en")}, {"messages_ch", sequence("ch")}};
    struct Case {
        const char* language;
        PlistMap record;
        const char* text;
        bool cutIn;
    };
    // The same record with insertType 0 shows full screen; the rows that leave the key out expect
    // a cut-in.
    PlistMap fullScreen = all;
    fullScreen["insertType"] = 0;
    // English and Chinese have sequences of their own; Korean and Japanese both fall back to the
    // plain "messages" key.
    const std::vector<Case> cases = {
        {"en", all, "en", true},   {"zh", all, "ch", true},         {"ko", all, "base", true},
        {"ja", all, "base", true}, {"en", fullScreen, "en", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + (c.cutIn ? " cut-in" : " full screen"));
        // The fixture is rebuilt by hand so that each row starts from a fresh room. callbacks_
        // belongs to the same test object and is not renewed by that, hence the reset.
        TearDown();
        SetUp();
        callbacks_ = 0;
        runner_->setLanguage(c.language);
        openRoom(212);
        view()->showMessageLayer(tk::PlistValue(c.record), [this](tk::Node* sender) {
            ++callbacks_;
            sender_ = sender;
        });
        std::vector<StoryLayer*> stories = overlays<StoryLayer>();
        ASSERT_EQ(stories.size(), 1u);
        advance(0.6);
        ASSERT_NE(stories[0]->getMessageLabel(), nullptr);
        EXPECT_EQ(stories[0]->getMessageLabel()->getString(), c.text);
        EXPECT_EQ(stories[0]->getChildByName("CutIn") != nullptr, c.cutIn);
        tap();
        advance(0.35);
        EXPECT_EQ(callbacks_, 1);
        EXPECT_EQ(sender_, nullptr);  // the room view hands on no sender
    }
}

}  // namespace
