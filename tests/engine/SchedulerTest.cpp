/*
 * Checks a scheduler whose time moves only when update is called, so the tests step it by hand and
 * record what ran and when. The table covers interval, repeat and delay; the single tests cover
 * long ticks, changes made inside callbacks, restarting, pausing and priorities. Entries are found
 * by key and target address, so the plain int targets serve only as identities. The last two tests
 * use nodes in a running scene, where being attached decides whether a node's timers run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "app/Scheduler.h"

namespace tk {
namespace {

constexpr float kFrame = 1.f / 60.f;

struct TimerCase {
    const char* name;
    float interval;
    // Calls after the first one, so 2 means three calls in all.
    unsigned repeat;
    // When above zero, it takes the place of the first interval: delay 0.5 with interval 0.25
    // calls at frames 30, 45 and 60.
    float delay;
    std::vector<int> expectedFrames;  // frame of each call, in order (a frame twice: two calls in it)
};

class SchedulerCounts : public ::testing::TestWithParam<TimerCase> {};

TEST_P(SchedulerCounts, CallsLandOnTheFramesThatReachTheirTimes) {
    const TimerCase& c = GetParam();
    Scheduler scheduler;
    int target = 0;
    int frame = 0;
    std::vector<int> calls;
    // The callback reads frame by reference, so the loop below must use this same variable for the
    // recorded numbers to be right.
    scheduler.schedule([&](float) { calls.push_back(frame); }, &target, c.interval, c.repeat, c.delay, "t");
    // 100 frames are about 1.67 s, so a half-second timer fires at 30, 60 and 90 but does not
    // reach 120.
    for (frame = 1; frame <= 100; ++frame) scheduler.update(kFrame);
    EXPECT_EQ(calls, c.expectedFrames);
    // A timer with a finite count is gone after its last call; only an endless one is still
    // scheduled.
    EXPECT_EQ(scheduler.isScheduled("t", &target), c.repeat == Scheduler::REPEAT_FOREVER);
}

const unsigned kForever = Scheduler::REPEAT_FOREVER;

INSTANTIATE_TEST_SUITE_P(
    Table, SchedulerCounts,
    ::testing::Values(TimerCase{"OnceAfterHalfASecond", 0.f, 0, 0.5f, {30}},
                      TimerCase{"NextFrameOnce", 0.f, 0, 0.f, {1}},
                      TimerCase{"EveryHalfSecond", 0.5f, kForever, 0.f, {30, 60, 90}},
                      TimerCase{"RepeatTwoMeansThreeCalls", 0.25f, 2, 0.f, {15, 30, 45}},
                      TimerCase{"DelayThenInterval", 0.25f, 2, 0.5f, {30, 45, 60}},
                      // Interval 0 also runs in the frame the delay ends: two calls in frame 30.
                      TimerCase{"EveryFrameAfterDelayRunsTwiceAtOnce", 0.f, 1, 0.5f, {30, 30}},
                      TimerCase{"EveryFrameThreeCalls", 0.f, 2, 0.f, {1, 2, 3}}),
    [](const ::testing::TestParamInfo<TimerCase>& info) { return std::string(info.param.name); });

TEST(Scheduler, ALongTickRunsTheIntervalAsOftenAsItFitsAndPassesTheInterval) {
    Scheduler scheduler;
    int target = 0;
    std::vector<float> dts;
    scheduler.schedule([&](float dt) { dts.push_back(dt); }, &target, 0.1f, "t");
    // 0.25 s holds two intervals of 0.1 s and leaves 0.05 s. The next tick starts from that rest:
    // 0.30 s holds three more, five in all.
    scheduler.update(0.25f);
    EXPECT_EQ(dts.size(), 2u);
    scheduler.update(0.25f);
    EXPECT_EQ(dts.size(), 5u);
    // Each catch-up call is given the interval, not the 0.25 s of the whole tick.
    EXPECT_FLOAT_EQ(dts.front(), 0.1f);
}

TEST(Scheduler, ACallThatUnschedulesItselfIsNotCalledAgain) {
    Scheduler scheduler;
    int target = 0;
    int calls = 0;
    scheduler.schedule(
        [&](float) {
            // Removes the entry while the scheduler is still running it, so update must cope with
            // its current timer vanishing.
            if (++calls == 2) scheduler.unschedule("self", &target);
        },
        &target, 0.f, "self");
    // Catch-up runs would call it more than twice in one long tick if the removal were not seen.
    scheduler.update(kFrame);
    scheduler.update(kFrame);
    scheduler.update(kFrame);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(scheduler.isScheduled("self", &target));

    int intervalCalls = 0;
    scheduler.schedule(
        [&](float) {
            ++intervalCalls;
            scheduler.unscheduleAllForTarget(&target);
        },
        &target, 0.1f, "catchUp");
    // One second holds about ten intervals of 0.1 s. The first call removes the timer, so the
    // remaining catch-up calls must be dropped.
    scheduler.update(1.f);
    EXPECT_EQ(intervalCalls, 1);
}

TEST(Scheduler, WhatIsScheduledDuringATickStartsOnTheNextTick) {
    Scheduler scheduler;
    int target = 0;
    std::vector<std::string> calls;
    scheduler.schedule(
        [&](float) {
            calls.push_back("outer");
            // Adds to the same target whose timers are being run, so the list grows in the middle
            // of a tick.
            scheduler.schedule([&](float) { calls.push_back("inner"); }, &target, 0.f, 0, 0.f, "inner");
            scheduler.scheduleUpdate(&target, 0, [&](float) { calls.push_back("update"); });
        },
        &target, 0.f, 0, 0.f, "outer");
    EXPECT_TRUE(scheduler.isScheduled("outer", &target));
    scheduler.update(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer"}));
    EXPECT_TRUE(scheduler.isScheduled("inner", &target));
    scheduler.update(kFrame);
    // "outer" was a single call and does not come back. "update" precedes "inner" although it was
    // scheduled later, because update callbacks run before timed ones.
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "update", "inner"}));
}

TEST(Scheduler, SchedulingAKeyAgainRestartsItsCount) {
    Scheduler scheduler;
    int target = 0;
    int frame = 0;
    std::vector<int> calls;
    auto record = [&](float) { calls.push_back(frame); };
    scheduler.schedule(record, &target, 0.f, 0, 0.5f, "k");
    for (frame = 1; frame <= 20; ++frame) scheduler.update(kFrame);
    // The 20 frames already waited are thrown away: the call comes at frame 20 + 30 = 50, not at
    // 30, and the old entry does not fire as well.
    scheduler.schedule(record, &target, 0.f, 0, 0.5f, "k");
    for (; frame <= 60; ++frame) scheduler.update(kFrame);
    EXPECT_EQ(calls, std::vector<int>{50});
}

TEST(Scheduler, APausedTargetsTimeStandsStill) {
    Scheduler scheduler;
    int target = 0;
    int other = 0;
    int calls = 0;
    int otherCalls = 0;
    scheduler.schedule([&](float) { ++calls; }, &target, 0.f, 0, 0.5f, "k");
    scheduler.scheduleUpdate(&other, 0, [&](float) { ++otherCalls; });
    for (int i = 0; i < 20; ++i) scheduler.update(kFrame);
    scheduler.pauseTarget(&target);
    // These 100 frames must not count for the paused target. It stands at 20, and the 9 frames
    // after resuming make 29, one short of the 30 that 0.5 s needs.
    for (int i = 0; i < 100; ++i) scheduler.update(kFrame);
    EXPECT_EQ(calls, 0);
    scheduler.resumeTarget(&target);
    for (int i = 0; i < 9; ++i) scheduler.update(kFrame);
    EXPECT_EQ(calls, 0);
    scheduler.update(kFrame);
    EXPECT_EQ(calls, 1);
    // Pausing one target leaves the others running: 20 + 100 + 9 + 1 = 130.
    EXPECT_EQ(otherCalls, 130);
}

TEST(Scheduler, UpdatesRunByPriorityBeforeTimedCallsAndUnscheduleAllKeepsTheSystemOnes) {
    Scheduler scheduler;
    int a = 0, b = 0, c = 0, d = 0;
    std::vector<std::string> order;
    // Scheduled out of the expected order on purpose, so that the result can only come from the
    // priorities: lower numbers run first, and timed calls follow all updates.
    scheduler.schedule([&](float) { order.push_back("timer"); }, &d, 0.f, "t");
    scheduler.scheduleUpdate(&a, 1, [&](float) { order.push_back("late"); });
    scheduler.scheduleUpdate(&b, 0, [&](float) { order.push_back("normal"); });
    scheduler.scheduleUpdate(&c, Scheduler::PRIORITY_SYSTEM, [&](float) { order.push_back("system"); });
    scheduler.update(kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"system", "normal", "late", "timer"}));
    order.clear();
    scheduler.unscheduleAll();
    scheduler.update(kFrame);
    EXPECT_EQ(order, std::vector<std::string>{"system"});
}

using NodeScheduling = testing::RunningSceneTest;

TEST_F(NodeScheduling, ANodeOutsideTheRunningSceneWaitsAndItsRemovalUnschedules) {
    int calls = 0;
    RefPtr<Node> node = Node::create();  // outlives the frames' pool drains
    node->schedule([&](float) { ++calls; }, "tick");
    frames(5);
    EXPECT_EQ(calls, 0);
    scene->addChild(node);
    frames(5);
    EXPECT_EQ(calls, 5);
    // Without cleanup the timer stays registered but gets no calls. Adding the node again resumes
    // it, whereas the plain removeFromParent below drops it.
    node->removeFromParentAndCleanup(false);
    frames(5);
    EXPECT_EQ(calls, 5);
    EXPECT_TRUE(node->isScheduled("tick"));
    scene->addChild(node);
    frames(1);
    EXPECT_EQ(calls, 6);
    node->removeFromParent();
    EXPECT_FALSE(node->isScheduled("tick"));
}

TEST_F(NodeScheduling, ANodeMayRemoveItselfAndItsSiblingInItsOwnCallBack) {
    int deaths = 0;
    Node* self = testing::ProbeNode::create("self", nullptr, &deaths);
    Node* sibling = testing::ProbeNode::create("sibling", nullptr, &deaths);
    int siblingCalls = 0;
    scene->addChild(self);
    scene->addChild(sibling);
    // The raw captures rely on the scene keeping both nodes alive until the callback runs. 0.1 s
    // is reached in frame 6, where this timer runs ahead of the sibling's.
    self->scheduleOnce(
        [self, sibling](float) {
            sibling->removeFromParent();
            self->removeFromParent();
            EXPECT_EQ(self->getParent(), nullptr);  // still alive here
        },
        0.1f, "bye");
    sibling->schedule([&](float) { ++siblingCalls; }, "tick");
    frames(10);
    // Both nodes are destroyed once the frames have run, so the scheduler holds nothing that keeps
    // a removed node alive.
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(siblingCalls, 5);  // frames 1 to 5; the sibling was gone before its call in frame 6
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace tk
