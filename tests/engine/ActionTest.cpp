/*
 * Runs actions on a node of a running scene frame by frame, and checks in which frame call-backs
 * fire and which values the node ends with. The fixture's call-backs and its frame loop share a
 * counter and a journal, so one comparison covers order, timing and call-backs that must not fire.
 * Two tables hold the timing and easing cases; the single tests after them cover tags, removal
 * during a step, pausing, copies and null parts. Most expected frames follow from steps of a
 * sixtieth of a second: 0.1 s is over in frame 6.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "actions/ActionManager.h"
#include "actions/Actions.h"
#include "base/Log.h"

namespace tk {
namespace {

using testing::ProbeNode;

class Actions : public testing::RunningSceneTest {
public:
    // The base class goes first, because the scene must exist before the node can be added to it.
    void SetUp() override {
        RunningSceneTest::SetUp();
        node = Node::create();
        scene->addChild(node);
    }

    // A call-back that writes "label@frame" into the journal.
    CallFunc* mark(const std::string& label) {
        // The frame is read when the call-back fires, not when the action is built. The label is
        // captured by value because the action outlives this call.
        return CallFunc::create([this, label] { journal.push_back(label + "@" + std::to_string(frame)); });
    }
    // The counter goes up before the step, so the first frame is 1. It is never reset within a
    // test: frames of several calls add up.
    void runFrames(int count, float dt = HeadlessRunner::FRAME) {
        for (int i = 0; i < count; ++i) {
            ++frame;
            runner->step(dt);
        }
    }

    // A plain pointer that keeps nothing alive; the node stays because it is in the scene.
    Node* node = nullptr;
    int frame = 0;
    std::vector<std::string> journal;
};

// One row of the timing table. The action is built inside the running test, not with the table,
// because its call-backs write into that test's journal and the table is made before any fixture
// exists.
struct TimingCase {
    const char* name;
    std::function<Action*(Actions&)> build;
    float dt;
    std::vector<std::string> expected;
};

class ActionTimingTable : public Actions, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(ActionTimingTable, CallBacksFireOnTheFramesThatReachTheirTimes) {
    const TimingCase& c = GetParam();
    node->runAction(c.build(*this));
    // Covers about 2.5 s: with 0.4 s frames 6.25 is cut to 6, and the 1 added makes 7. A new row
    // has to fit in this time, and an endless action must list each call-back up to then.
    runFrames(static_cast<int>(2.5f / c.dt) + 1, c.dt);
    EXPECT_EQ(journal, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ActionTimingTable,
    ::testing::Values(
        TimingCase{"HalfSecondThenCall",
                   [](Actions& t) { return Sequence::create(DelayTime::create(0.5f), t.mark("a"), nullptr); },
                   1.f / 60.f,
                   {"a@30"}},
        TimingCase{"InstantsAfterAStepFireInItsLastFrameInOrder",
                   [](Actions& t) {
                       // The move takes 15 frames. Instant actions take no time, so both fire in
                       // the frame that ends the move, and the delay after them ends in frame 30.
                       return Sequence::create(MoveTo::create(0.25f, Vec2(5, 5)), t.mark("a"), t.mark("b"),
                                               DelayTime::create(0.25f), t.mark("c"), nullptr);
                   },
                   1.f / 60.f,
                   {"a@15", "b@15", "c@30"}},
        TimingCase{"OnlyInstantsAllFireInTheFirstFrame",
                   [](Actions& t) {
                       return Sequence::create({t.mark("a"), t.mark("b"), t.mark("c")});
                   },
                   1.f / 60.f,
                   {"a@1", "b@1", "c@1"}},
        // 0.4 s frames: a at 0.8 s; b is due at 1.0 s, so it fires in the 1.2 s frame, not 0.8 + 0.5.
        TimingCase{"TimeCarriesOverBetweenSteps",
                   [](Actions& t) {
                       return Sequence::create(DelayTime::create(0.5f), t.mark("a"), DelayTime::create(0.5f),
                                               t.mark("b"), nullptr);
                   },
                   0.4f,
                   {"a@2", "b@3"}},
        TimingCase{"RepeatRunsTimesRounds",
                   [](Actions& t) {
                       // A round is 6 frames long with the call-back at its end, hence 6, 12 and
                       // 18. The journal would show a fourth round, as the test runs far beyond
                       // frame 18.
                       return Repeat::create(Sequence::create(DelayTime::create(0.1f), t.mark("r"), nullptr),
                                             3);
                   },
                   1.f / 60.f,
                   {"r@6", "r@12", "r@18"}},
        TimingCase{"RepeatForeverKeepsTheBeat",
                   [](Actions& t) {
                       // The third beat would be due in frame 180, after the test's last frame, so
                       // two are expected.
                       return RepeatForever::create(
                           Sequence::create(DelayTime::create(1.f), t.mark("r"), nullptr));
                   },
                   1.f / 60.f,
                   {"r@60", "r@120"}},
        TimingCase{"SpawnEndsWithItsLongestPart",
                   [](Actions& t) {
                       // The parts start together and the spawn is as long as its longest part,
                       // 0.5 s. The step after it therefore waits for frame 30, and comes behind
                       // the long part's own call-back in that frame.
                       return Sequence::create(
                           Spawn::create(DelayTime::create(0.2f),
                                         Sequence::create(DelayTime::create(0.5f), t.mark("long"), nullptr),
                                         t.mark("instant"), nullptr),
                           t.mark("after"), nullptr);
                   },
                   1.f / 60.f,
                   {"instant@1", "long@30", "after@30"}},
        TimingCase{"EasedSequenceStillFinishesEveryStep",
                   [](Actions& t) {
                       // The easing bends the time in between but maps half to half and the end to
                       // the end, so the call-backs stay on frames 30 and 60.
                       return EaseInOut::create(
                           Sequence::create(DelayTime::create(0.5f), t.mark("a"), DelayTime::create(0.5f),
                                            t.mark("b"), nullptr),
                           2.f);
                   },
                   1.f / 60.f,
                   {"a@30", "b@60"}}),
    [](const ::testing::TestParamInfo<TimingCase>& info) { return std::string(info.param.name); });

// Each delay of a third of a second is 20 frames, so 30 of them end in frame 600 and 60 in frame
// 1200. Neither 1/3 nor 1/60 is exact as a float; rounding errors that added up over the steps
// could move a call-back to a neighbouring frame.
TEST_F(Actions, LongSequencesMeetTheirBoundariesWithoutDrift) {
    std::vector<FiniteTimeAction*> steps;
    for (int i = 1; i <= 60; ++i) {
        steps.push_back(DelayTime::create(1.f / 3.f));
        if (i % 30 == 0) steps.push_back(mark("s"));
    }
    node->runAction(Sequence::create(steps));
    runFrames(1300);
    EXPECT_EQ(journal, (std::vector<std::string>{"s@600", "s@1200"}));
}

// One row of the easing table: ease wraps the move it is given, and halfWayProgress is the part of
// the way covered when half the time is over.
struct EndValueCase {
    const char* name;
    std::function<ActionInterval*(ActionInterval*)> ease;
    float halfWayProgress;
};

class EaseEndValues : public Actions, public ::testing::WithParamInterface<EndValueCase> {};

TEST_P(EaseEndValues, HalfWayFollowsTheCurveAndTheEndIsExact) {
    const EndValueCase& c = GetParam();
    const Vec2 start(0.3f, -11.1f);
    const Vec2 end(123.456f, 7.89f);
    node->setPosition(start);
    node->runAction(c.ease(MoveTo::create(1.f, end)));
    // The move lasts 60 frames, so this stops it half way. A small tolerance is allowed there, but
    // the end below is compared exactly: the uneven coordinates would show an end computed as
    // start plus difference with a rounding error.
    runFrames(30);
    const Vec2 expected = start + (end - start) * c.halfWayProgress;
    EXPECT_NEAR(node->getPositionX(), expected.x, 1e-3);
    EXPECT_NEAR(node->getPositionY(), expected.y, 1e-3);
    runFrames(30);
    EXPECT_EQ(node->getPosition(), end);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The half-way values follow from the rate: easing in gives 0.5^2 = 0.25 and 0.5^1.25 = 0.42045,
// easing out gives 0.5^(1/2) = 0.70711, and easing in and out is symmetric, so it gives 0.5 at any
// rate.
INSTANTIATE_TEST_SUITE_P(
    Table, EaseEndValues,
    ::testing::Values(
        EndValueCase{"Linear", [](ActionInterval* a) { return a; }, 0.5f},
        EndValueCase{"EaseInRate2", [](ActionInterval* a) { return EaseIn::create(a, 2.f); }, 0.25f},
        EndValueCase{"EaseOutRate2", [](ActionInterval* a) { return EaseOut::create(a, 2.f); }, 0.70710678f},
        EndValueCase{"EaseInOutRate3", [](ActionInterval* a) { return EaseInOut::create(a, 3.f); }, 0.5f},
        EndValueCase{"EaseInRate1_25", [](ActionInterval* a) { return EaseIn::create(a, 1.25f); },
                     0.42044820f}),
    [](const ::testing::TestParamInfo<EndValueCase>& info) { return std::string(info.param.name); });

TEST_F(Actions, EveryPropertyActionEndsExactlyOnItsValue) {
    node->setRotation(10.f);
    node->setOpacity(200);
    node->setColor(Color3B(10, 20, 30));
    node->runAction(Spawn::create({EaseOut::create(ScaleTo::create(0.3f, 0.7f, 1.9f), 3.f),
                                   EaseIn::create(RotateBy::create(0.3f, 2916.f), 2.f),
                                   FadeTo::create(0.3f, 7), TintTo::create(0.3f, 255, 128, 1)}));
    // 0.3 s is 18 frames. After 9 the fade from 200 to 7 must still be under way, which shows that
    // the values are not simply set at the start.
    runFrames(9);
    EXPECT_GT(node->getOpacity(), 7);
    runFrames(9);
    EXPECT_EQ(node->getScaleX(), 0.7f);
    EXPECT_EQ(node->getScaleY(), 1.9f);
    EXPECT_EQ(node->getRotation(), 10.f + 2916.f);
    EXPECT_EQ(node->getOpacity(), 7);
    EXPECT_EQ(node->getColor(), Color3B(255, 128, 1));

    node->runAction(
        Sequence::create(FadeOut::create(0.1f), Place::create(Vec2(4, 2)), Hide::create(), nullptr));
    // Six frames are enough for the whole sequence, since the instant steps run in the frame that
    // ends the fade.
    runFrames(6);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getPosition(), Vec2(4, 2));
    EXPECT_FALSE(node->isVisible());
    // The node is hidden at this point. Show makes it visible and the toggle hides it again, so
    // the last check fails if either of the two is skipped.
    node->runAction(
        Sequence::create(Show::create(), FadeIn::create(0.1f), ToggleVisibility::create(), nullptr));
    runFrames(6);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_FALSE(node->isVisible());
}

TEST_F(Actions, RotateToTakesTheShortWayAndMoveBysRunningTogetherAddUp) {
    node->setRotation(350.f);
    node->runAction(RotateTo::create(0.2f, 10.f));
    runFrames(6);
    // From 350 to 10 degrees the short way is 20 forward, not 340 back, so half way is 360. The
    // end stays at 370 and is not brought back to 10.
    EXPECT_NEAR(node->getRotation(), 360.f, 1e-3);
    runFrames(6);
    EXPECT_EQ(node->getRotation(), 370.f);

    node->setPosition(Vec2(1, 1));
    // Each move has to add its own share to the current position: 1 + 10 = 11 and 1 + 20 = 21. If
    // each set the position from its own start, the later one would wipe out the other's part.
    node->runAction(
        Spawn::create(MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(0, 20)), nullptr));
    runFrames(30);
    EXPECT_EQ(node->getPosition(), Vec2(11, 21));
}

TEST_F(Actions, TagsFindAndStopActions) {
    Action* a = node->runAction(DelayTime::create(1.f));
    a->setTag(7);
    Action* b = node->runAction(DelayTime::create(1.f));
    b->setTag(7);
    node->runAction(DelayTime::create(1.f))->setTag(8);
    // With two actions under one tag, the one added first is found. Stopping by tag then ends that
    // one alone, which leaves b and the action tagged 8.
    EXPECT_EQ(node->getActionByTag(7), a);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), b);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->runAction(DelayTime::create(1.f))->setTag(7);
    // Ends both b and the action just added, while tag 8 is untouched.
    node->stopAllActionsByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_NE(node->getActionByTag(8), nullptr);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The removal cleans up the node and with it the running sequence. So "after" does not fire,
// although it is an instant step due in the same frame 6. The death counter shows that the node
// was really destroyed, so doomed must not be used once the frames have run.
TEST_F(Actions, RemoveSelfInTheMiddleEndsTheSequenceAndTheNodeDiesAfterTheFrame) {
    int deaths = 0;
    ProbeNode* doomed = ProbeNode::create("doomed", nullptr, &deaths);
    node->addChild(doomed);
    doomed->runAction(Sequence::create(DelayTime::create(0.1f), mark("before"), RemoveSelf::create(),
                                       mark("after"), DelayTime::create(0.1f), mark("later"), nullptr));
    runFrames(20);
    EXPECT_EQ(journal, std::vector<std::string>{"before@6"});
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(node->getChildrenCount(), 0u);
}

TEST_F(Actions, ATargetedRemoveSelfLetsTheOwnersSequenceGoOn) {
    int deaths = 0;
    ProbeNode* picture = ProbeNode::create("picture", nullptr, &deaths);
    node->addChild(picture);
    // The sequence runs on the owner and only its first two steps act on the picture. Removing the
    // picture therefore does not stop it, and "done" follows in frame 6.
    node->runAction(Sequence::create(TargetedAction::create(picture, FadeOut::create(0.1f)),
                                     TargetedAction::create(picture, RemoveSelf::create()), mark("done"),
                                     nullptr));
    runFrames(6);
    EXPECT_EQ(journal, std::vector<std::string>{"done@6"});
    EXPECT_EQ(deaths, 1);  // the removed picture went with the finished sequence
}

TEST_F(Actions, ACallBackThatStopsItsOwnSequenceRunsNoLaterStep) {
    // Stopping from inside the call-back must hold at once: "b" is an instant step that would
    // otherwise follow in the same frame.
    node->runAction(Sequence::create(mark("a"), CallFunc::create([this] { node->stopAllActions(); }),
                                     mark("b"), nullptr));
    Node* other = Node::create();
    scene->addChild(other);
    // The opposite case: this call-back removes a different node, so its own sequence goes on to
    // "c". The sender has to be the node that runs the action, not the one it removes.
    other->runAction(Sequence::create(CallFuncN::create([this](Node* sender) {
                                          journal.push_back(sender == node ? "wrong" : "sender");
                                          node->removeFromParent();
                                      }),
                                      mark("c"), nullptr));
    runFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a@1", "sender", "c@1"}));
}

TEST_F(Actions, AnActionAddedDuringTheActionStepStartsOnTheNextFrame) {
    // The new action is added while the actions are being stepped. If it ran in the same frame, an
    // action that starts itself again from its call-back could keep that step from ending.
    node->runAction(CallFunc::create([this] { node->runAction(mark("added")); }));
    runFrames(1);
    EXPECT_TRUE(journal.empty());
    runFrames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"added@2"});
}

TEST_F(Actions, ActionsWaitWhileTheNodeIsOutOfTheSceneAndStopWithItsCleanup) {
    // The RefPtr keeps the node alive while it has no parent.
    RefPtr<Node> loose = Node::create();
    loose->runAction(Sequence::create(DelayTime::create(0.1f), mark("ran"), nullptr));
    runFrames(20);
    EXPECT_TRUE(journal.empty());
    scene->addChild(loose);
    runFrames(3);
    // Without cleanup the action is kept and only pauses. Its 6 frames are made up of 3 before and
    // 3 after the break, so it fires in frame 20 + 3 + 20 + 3 = 46.
    loose->removeFromParentAndCleanup(false);
    runFrames(20);
    EXPECT_TRUE(journal.empty());
    scene->addChild(loose);
    runFrames(3);
    EXPECT_EQ(journal, std::vector<std::string>{"ran@46"});

    loose->runAction(Sequence::create(DelayTime::create(0.1f), mark("never"), nullptr));
    // The plain removal does clean up: the sequence is dropped, and adding the node again does not
    // bring it back.
    loose->removeFromParent();
    EXPECT_EQ(loose->getNumberOfRunningActions(), 0u);
    scene->addChild(loose);
    runFrames(20);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(Actions, ARunningActionRunOnASecondNodeRunsAsACopy) {
    Node* second = Node::create();
    scene->addChild(second);
    MoveBy* move = MoveBy::create(0.5f, Vec2(10, 0));
    node->runAction(move);
    LogCapture log;
    // The action is already moving the first node, so the second one gets a copy with its own
    // progress, and a warning is logged. Both nodes then travel the full 10.
    Action* copy = second->runAction(move);
    EXPECT_NE(copy, move);
    EXPECT_TRUE(log.contains("already running"));
    runFrames(30);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
    EXPECT_EQ(second->getPosition(), Vec2(10, 0));
}

TEST_F(Actions, NullPartsAreRefusedWithoutACrash) {
    LogCapture log;
    EXPECT_EQ(node->runAction(nullptr), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(EaseIn::create(nullptr, 2.f), nullptr);
    EXPECT_EQ(TargetedAction::create(nullptr, DelayTime::create(1.f)), nullptr);
    // A null between two steps is left out with a warning and does not end the list, so "b" still
    // runs. Only the last null closes it.
    Sequence* sequence = Sequence::create(mark("a"), nullptr, mark("b"), nullptr);
    EXPECT_TRUE(log.contains("left out"));
    node->runAction(sequence);
    // A sequence without steps is allowed and has to be over after the first frame, or the count
    // of running actions below would not be 0.
    node->runAction(Sequence::create(std::vector<FiniteTimeAction*>{}));
    runFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a@1", "b@1"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace tk
