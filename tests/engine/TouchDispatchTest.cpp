/*
 * Sends simulated fingers through the headless runner to the director's event dispatcher and
 * compares the calls that listeners receive with an expected log. A listener that returns true
 * when a touch begins has claimed it and gets the later phases; one that also swallows keeps the
 * touch from listeners further back. The fixture runs a scene, area() and makeListener() build
 * nodes and listeners that write into the shared call log, and press() plays a whole touch. Tests
 * that send more than one touch clear the log in between or expect the calls to add up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Director.h"
#include "base/Log.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchOneByOne.h"
#include "events/Touch.h"
#include "headless/HeadlessRunner.h"
#include "scene/Scene.h"
#include "scene/TransitionFade.h"

namespace tk {
namespace {

using Calls = std::vector<std::string>;

// What a logging listener answers when a touch begins. Only Inside looks at where the touch is.
enum class Claim { Never, Inside, Always };

class TouchDispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // Lets the scene start before the first touch, as nodes of a scene that does not run get
        // none.
        runner.step();
    }

    EventDispatcher& dispatcher() { return *Director::getInstance()->getEventDispatcher(); }

    // A node of `size` at `position` in its parent, with a listener that writes "label:phase" into
    // the call log and claims touches as told ("Inside": inside the node's own rectangle).
    Node* area(Node* parent, const std::string& label, const Vec2& position, const Size& size, int z = 0,
               Claim claim = Claim::Inside, bool swallow = true) {
        Node* node = Node::create();
        node->setPosition(position);
        node->setContentSize(size);
        parent->addChild(node, z);
        listen(node, label, claim, swallow);
        return node;
    }

    // Tied to the node: its place in the scene graph decides when the listener is asked, and the
    // listener goes when the node is cleaned up.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& label, Claim claim, bool swallow) {
        auto* listener = makeListener(label, claim, swallow, node);
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // Builds the listener without registering it, so a test can replace a callback first or choose
    // a fixed priority. The node is used just for Claim::Inside; listeners with another claim may
    // be given any node.
    EventListenerTouchOneByOne* makeListener(const std::string& label, Claim claim, bool swallow,
                                             Node* node) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        listener->onTouchBegan = [this, label, claim, node](Touch* touch, Event*) {
            calls.push_back(label + ":began");
            if (claim == Claim::Always) return true;
            if (claim == Claim::Never) return false;
            // Compares in the node's own space: a touch at (250, 50) on a node at (200, 0) becomes
            // (50, 50), inside a 100 x 100 node.
            const Vec2 local = node->convertToNodeSpace(touch->getLocation());
            return Rect(Vec2::ZERO, node->getContentSize()).containsPoint(local);
        };
        listener->onTouchMoved = [this, label](Touch*, Event*) { calls.push_back(label + ":moved"); };
        listener->onTouchEnded = [this, label](Touch*, Event*) { calls.push_back(label + ":ended"); };
        listener->onTouchCancelled = [this, label](Touch*, Event*) { calls.push_back(label + ":cancelled"); };
        return listener;
    }

    // Down, move, up at one point.
    void press(const Vec2& point) {
        runner.touchDownAt(point);
        runner.touchMoveAt(point + Vec2(1, 1));
        runner.touchUpAt(point + Vec2(1, 1));
    }

    // Reduces the log to the order in which listeners were asked: "A1:began" becomes "A1", the six
    // characters of the suffix cut off.
    Calls began() const {
        Calls result;
        for (const auto& call : calls) {
            if (call.ends_with(":began")) result.push_back(call.substr(0, call.size() - 6));
        }
        return result;
    }

    HeadlessRunner runner{Size(320, 480)};
    Scene* scene = nullptr;
    Calls calls;
};

TEST_F(TouchDispatchTest, FrontMostNodeFirst) {
    const Vec2 origin;
    const Size big(320, 480);
    // Fixed priorities below zero come before the whole scene graph and those above zero after it.
    auto* before = makeListener("fixed-1", Claim::Never, false, scene);
    dispatcher().addEventListenerWithFixedPriority(before, -1);
    auto* after = makeListener("fixed+1", Claim::Never, false, scene);
    dispatcher().addEventListenerWithFixedPriority(after, 1);

    Node* a = area(scene, "A", origin, big, 0, Claim::Never, false);
    area(a, "A1", origin, big, 1, Claim::Never, false);
    // A child with a negative z is drawn before its parent, so it is asked after it.
    area(a, "A2", origin, big, -1, Claim::Never, false);
    area(a, "A3", origin, big, 1, Claim::Never, false);
    area(scene, "B", origin, big, 0, Claim::Never, false);
    area(scene, "C", origin, big, -5, Claim::Never, false);
    Node* d = area(scene, "D", origin, big, -3, Claim::Never, false);
    // The global z is not passed on to children: D comes first of all nodes, while D1 stays at the
    // place its parent's local z of -3 gives it.
    d->setGlobalZOrder(10.f);
    area(d, "D1", origin, big, 0, Claim::Never, false);
    Node* e = area(a, "E", origin, big, 5, Claim::Never, false);
    // The highest local z among its siblings does not help: a global z of -1 puts E behind all
    // nodes at 0.
    e->setGlobalZOrder(-1.f);
    // Two listeners on one node are asked in the order they were added.
    listen(a, "A again", Claim::Never, false);

    press(Vec2(10, 10));
    EXPECT_EQ(began(),
              (Calls{"fixed-1", "D", "B", "A3", "A1", "A", "A again", "A2", "D1", "C", "E", "fixed+1"}))
        << "global z first, then reverse drawing order: children above their parent, later siblings first";

    calls.clear();
    // The whole subtree of A moves behind C, with its inner order unchanged, while E keeps its
    // place by global z.
    a->setLocalZOrder(-10);
    press(Vec2(10, 10));
    EXPECT_EQ(began(),
              (Calls{"fixed-1", "D", "B", "D1", "C", "A3", "A1", "A", "A again", "A2", "E", "fixed+1"}))
        << "the order follows changes of the scene graph";
}

TEST_F(TouchDispatchTest, ClaimingAndSwallowingThroughOverlappingNodes) {
    struct Case {
        const char* what;
        Claim topClaims;
        bool topSwallows;
        Calls expected;
    };
    // Swallowing works only together with a claim: in the last case the front node would swallow
    // but refuses, and the touch goes on to the one behind.
    const std::vector<Case> cases = {
        {"top claims and swallows", Claim::Always, true, {"top:began", "top:moved", "top:ended"}},
        {"top claims without swallowing",
         Claim::Always,
         false,
         {"top:began", "bottom:began", "top:moved", "bottom:moved", "top:ended", "bottom:ended"}},
        {"swallowing top does not claim",
         Claim::Never,
         true,
         {"top:began", "bottom:began", "bottom:moved", "bottom:ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* bottom = area(scene, "bottom", Vec2(0, 0), Size(200, 200), 0, Claim::Always, true);
        Node* top = area(scene, "top", Vec2(50, 50), Size(200, 200), 1, c.topClaims, c.topSwallows);
        calls.clear();
        press(Vec2(100, 100));
        EXPECT_EQ(calls, c.expected);
        // Removing both nodes takes their listeners along, so the next case starts with its own
        // two.
        bottom->removeFromParent();
        top->removeFromParent();
    }
}

TEST_F(TouchDispatchTest, UnclaimedTouchGetsNoMoreCalls) {
    area(scene, "left", Vec2(0, 0), Size(100, 100));
    area(scene, "right", Vec2(200, 0), Size(100, 100));
    // Added later at the same z, so it lies in front and is asked first.
    press(Vec2(150, 50));
    // The point lies between the two nodes, which end at 100 and start at 200. Both refuse, so the
    // move and the release reach nobody.
    EXPECT_EQ(calls, (Calls{"right:began", "left:began"}));

    calls.clear();
    press(Vec2(50, 50));
    EXPECT_EQ(calls, (Calls{"right:began", "left:began", "left:moved", "left:ended"}));
}

TEST_F(TouchDispatchTest, TouchKeepsItsLocationsAndFingersAreApart) {
    std::vector<Vec2> seen;
    Node* node = Node::create();
    scene->addChild(node);
    auto* listener = EventListenerTouchOneByOne::create();
    // Claims the finger with ID 1 alone, so the moves of finger 2 must not reach the callback
    // below.
    listener->onTouchBegan = [](Touch* touch, Event*) { return touch->getID() == 1; };
    listener->onTouchMoved = [&](Touch* touch, Event*) {
        seen = {touch->getLocation(), touch->getPreviousLocation(), touch->getStartLocation(),
                touch->getDelta()};
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);

    runner.touchDownAt(Vec2(10, 20), 1);
    runner.touchDownAt(Vec2(300, 300), 2);
    runner.touchMoveAt(Vec2(15, 30), 1);
    runner.touchMoveAt(Vec2(18, 26), 1);
    // The previous location is that of the last move, not of the start, and the delta is taken
    // from it: (18, 26) - (15, 30) = (3, -4).
    EXPECT_EQ(seen, (std::vector<Vec2>{Vec2(18, 26), Vec2(15, 30), Vec2(10, 20), Vec2(3, -4)}));
    seen.clear();
    runner.touchMoveAt(Vec2(200, 200), 2);
    EXPECT_TRUE(seen.empty()) << "finger 2 was not claimed";
}

TEST_F(TouchDispatchTest, ListenerGoesWithItsNode) {
    Node* node = area(scene, "gone", Vec2(0, 0), Size(320, 480));
    node->removeFromParent();
    press(Vec2(10, 10));
    EXPECT_TRUE(calls.empty());
    // The listener is gone right after the removal, without a step in between.
    EXPECT_EQ(dispatcher().getListenerCount(), 0u);

    // A node that dies without ever being added takes its listener along.
    Node* loose = Node::create();
    listen(loose, "loose", Claim::Always, true);
    EXPECT_EQ(dispatcher().getListenerCount(), 1u);
    // The step empties the pool, which held the last reference to the node.
    runner.step();
    EXPECT_EQ(dispatcher().getListenerCount(), 0u);
}

TEST_F(TouchDispatchTest, NodeDestroyedInTheMiddleOfATouch) {
    Node* below = area(scene, "below", Vec2(0, 0), Size(320, 480), 0, Claim::Always, false);
    Node* doomed = area(scene, "doomed", Vec2(0, 0), Size(320, 480), 1, Claim::Always, false);
    runner.touchDownAt(Vec2(10, 10));
    doomed->removeFromParent();
    runner.step();  // the pool lets go; nothing else holds the node
    runner.touchMoveAt(Vec2(12, 12));
    runner.touchUpAt(Vec2(12, 12));
    // Both had claimed the touch. The destroyed node gets neither an end nor a cancel, and the
    // other one's touch goes on undisturbed.
    EXPECT_EQ(calls, (Calls{"doomed:began", "below:began", "below:moved", "below:ended"}));
    EXPECT_EQ(below->getParent(), scene);
}

TEST_F(TouchDispatchTest, HandlersThatRemoveNodesDuringTheTouch) {
    // The front node removes itself when its touch begins; what it claimed is still swallowed.
    Node* back = area(scene, "back", Vec2(0, 0), Size(320, 480), 0, Claim::Always, true);
    Node* front = Node::create();
    scene->addChild(front, 1);
    auto* listener = makeListener("front", Claim::Always, true, front);
    // Replaced before registration. The node leaves the scene inside its own callback, and the
    // value returned afterwards still counts: the touch is swallowed, yet no later phase is
    // delivered.
    listener->onTouchBegan = [this, front](Touch*, Event*) {
        calls.push_back("front:began");
        front->removeFromParent();
        return true;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, front);
    press(Vec2(10, 10));
    EXPECT_EQ(calls, (Calls{"front:began"}));

    // A handler that removes a node later in the order: that node is not called.
    calls.clear();
    Node* last = area(scene, "last", Vec2(0, 0), Size(320, 480), -1, Claim::Always, true);
    back->removeFromParent();
    Node* first = area(scene, "first", Vec2(0, 0), Size(320, 480), 2, Claim::Never, false);
    auto* firstListener = makeListener("first", Claim::Never, false, first);
    // The handler runs again in the last part of this test, when the node has long left the scene;
    // the RefPtr it holds keeps the node alive until then.
    firstListener->onTouchBegan = [this, last = RefPtr<Node>(last)](Touch*, Event*) {
        calls.push_back("first:began");
        last->removeFromParent();
        return false;
    };
    // Drops the listener that area() registered, so that only the special one answers for this
    // node.
    dispatcher().removeEventListenersForTarget(first);
    dispatcher().addEventListenerWithSceneGraphPriority(firstListener, first);
    press(Vec2(10, 10));
    EXPECT_EQ(calls, (Calls{"first:began"}));

    // A node that removes itself when its touch ends.
    calls.clear();
    Node* closer = area(scene, "closer", Vec2(0, 0), Size(320, 480), 3, Claim::Always, true);
    auto* closerListener = makeListener("closer", Claim::Always, true, closer);
    closerListener->onTouchEnded = [this, closer](Touch*, Event*) {
        calls.push_back("closer:ended");
        closer->removeFromParent();
    };
    dispatcher().removeEventListenersForTarget(closer);
    dispatcher().addEventListenerWithSceneGraphPriority(closerListener, closer);
    press(Vec2(10, 10));
    runner.step();
    press(Vec2(10, 10));
    // The first press is swallowed by the front node. That node is gone by the second press, which
    // therefore reaches the one behind it.
    EXPECT_EQ(calls, (Calls{"closer:began", "closer:moved", "closer:ended", "first:began"}));
}

TEST_F(TouchDispatchTest, OnlyRunningUnpausedNodesGetTouches) {
    Node* paused = area(scene, "paused", Vec2(0, 0), Size(320, 480), 1, Claim::Always, false);
    paused->pause();
    Scene* elsewhere = Scene::create();
    // The listener is registered with the same dispatcher, but its scene never runs, so it stays
    // silent.
    area(elsewhere, "not running", Vec2(0, 0), Size(320, 480), 0, Claim::Always, false);
    Node* hidden = area(scene, "invisible", Vec2(0, 0), Size(320, 480), 0, Claim::Always, false);
    hidden->setVisible(false);
    press(Vec2(10, 10));
    EXPECT_EQ(calls, (Calls{"invisible:began", "invisible:moved", "invisible:ended"}))
        << "visibility plays no part; pause and a scene that does not run do";

    calls.clear();
    paused->resume();
    runner.touchDownAt(Vec2(10, 10));
    paused->pause();
    runner.touchUpAt(Vec2(10, 10));
    // The claim does not help a paused node: it gets no end and no cancel, while the other
    // listener gets its end as usual.
    EXPECT_EQ(calls, (Calls{"paused:began", "invisible:began", "invisible:ended"}))
        << "a node paused after claiming gets nothing more";
}

TEST_F(TouchDispatchTest, NodeMovedWithoutCleanupKeepsItsListener) {
    Node* holder = Node::create();
    scene->addChild(holder);
    Node* moving = area(holder, "moving", Vec2(0, 0), Size(320, 480));
    // This reference keeps the node alive between leaving its old parent and joining the scene; it
    // is given back once the scene holds the node.
    moving->retain();
    // Leaving without cleanup pauses the listener instead of removing it, so adding the node to
    // the running scene wakes it again.
    moving->removeFromParentAndCleanup(false);
    press(Vec2(10, 10));
    EXPECT_TRUE(calls.empty()) << "off the scene: paused";
    scene->addChild(moving);
    moving->release();
    press(Vec2(10, 10));
    EXPECT_EQ(calls, (Calls{"moving:began", "moving:moved", "moving:ended"}));
}

TEST_F(TouchDispatchTest, ListenerAddedDuringTouchBeganWaitsForTheNextTouch) {
    Node* late = Node::create();
    scene->addChild(late, -1);
    Node* node = area(scene, "first", Vec2(0, 0), Size(320, 480), 0, Claim::Never, false);
    auto* listener = makeListener("first", Claim::Never, false, node);
    bool added = false;
    listener->onTouchBegan = [&](Touch*, Event*) {
        calls.push_back("first:began");
        // Added once only. Its node lies behind this one and this listener refuses the touch, so
        // the current press would reach it if new listeners joined at once.
        if (!added) listen(late, "late", Claim::Never, false);
        added = true;
        return false;
    };
    dispatcher().removeEventListenersForTarget(node);
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    press(Vec2(10, 10));
    EXPECT_EQ(calls, (Calls{"first:began"}));
    press(Vec2(10, 10));
    // The log was not cleared: the first entry is from the earlier press, the other two from this
    // one.
    EXPECT_EQ(calls, (Calls{"first:began", "first:began", "late:began"}));
}

TEST_F(TouchDispatchTest, FixedPrioritySwallowerBlocksTheSceneGraph) {
    area(scene, "node", Vec2(0, 0), Size(320, 480), 0, Claim::Always, true);
    auto* blocker = makeListener("blocker", Claim::Always, true, scene);
    // Any priority below zero comes before the nodes, so a claim that swallows here leaves the
    // scene graph unasked.
    dispatcher().addEventListenerWithFixedPriority(blocker, -5);
    press(Vec2(10, 10));
    EXPECT_EQ(calls, (Calls{"blocker:began", "blocker:moved", "blocker:ended"}));
}

TEST_F(TouchDispatchTest, TouchBeganAgainCancelsTheEarlierOne) {
    area(scene, "node", Vec2(0, 0), Size(320, 480));
    LogCapture log;
    runner.touchDownAt(Vec2(10, 10));
    // The same finger goes down twice without a release. The earlier touch is cancelled before the
    // new one begins, so the listener sees each beginning closed.
    runner.touchDownAt(Vec2(20, 20));
    runner.touchUpAt(Vec2(20, 20));
    // A release without a touch, and a move of a finger that never went down, bring no calls.
    runner.touchUpAt(Vec2(20, 20));
    runner.touchMoveAt(Vec2(20, 20), 7);
    EXPECT_EQ(calls, (Calls{"node:began", "node:cancelled", "node:began", "node:ended"}));
    EXPECT_TRUE(log.contains("began again"));
}

TEST_F(TouchDispatchTest, TouchesWaitForTheTransitionToEnd) {
    area(scene, "old", Vec2(0, 0), Size(320, 480));
    Scene* next = Scene::create();
    area(next, "new", Vec2(0, 0), Size(320, 480));

    runner.touchDownAt(Vec2(10, 10), 1);
    Director::getInstance()->replaceScene(TransitionFade::create(0.5f, next));
    // Ignored from the moment the scene is replaced, even before a step has begun the transition.
    runner.touchDownAt(Vec2(10, 10), 2);
    runner.step();
    ASSERT_TRUE(Director::getInstance()->isInTransition());
    runner.touchMoveAt(Vec2(12, 12), 1);
    // The claimed touch still gets its closing call, but as a cancel; its move during the
    // transition was not delivered.
    runner.touchUpAt(Vec2(12, 12), 1);
    runner.touchUpAt(Vec2(12, 12), 2);
    press(Vec2(10, 10));
    EXPECT_EQ(calls, (Calls{"old:began", "old:cancelled"}))
        << "a touch that ends during the transition is cancelled; new ones are ignored";

    calls.clear();
    // Outlasts the fade of half a second, after which the new scene takes touches.
    runner.advance(1.0);
    ASSERT_FALSE(Director::getInstance()->isInTransition());
    press(Vec2(10, 10));
    EXPECT_EQ(calls, (Calls{"new:began", "new:moved", "new:ended"}));
}

}  // namespace
}  // namespace tk
