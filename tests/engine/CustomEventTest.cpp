/*
 * Checks custom event delivery by letting each listener append its label to a shared call log and
 * comparing that log with the expected sequence. Most tests build on Recorder, which pairs a
 * dispatcher of its own with the log; the last one uses the director's dispatcher and a running
 * scene instead. Listeners are created autoreleased, so draining the pool leaves the dispatcher as
 * their owner, which is what makes the lifetime checks meaningful. Dispatch is expected to be
 * synchronous: the tests read the log right after each call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Director.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "events/EventCustom.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerCustom.h"
#include "events/EventListenerTouchOneByOne.h"
#include "headless/HeadlessRunner.h"
#include "scene/Scene.h"

namespace {

using tk::EventCustom;
using tk::EventListenerCustom;

// A dispatcher with listeners that write their labels into one call log.
struct Recorder {
    // Registers a listener for `name` that writes `label` into the call log and then runs `also`.
    EventListenerCustom* listen(const std::string& name, const std::string& label, int priority = 1,
                                std::function<void(EventCustom*)> also = {}) {
        // The callback captures `this`, so a Recorder must stay in place while its dispatcher can
        // still call the listener. The label is logged before `also` runs, so whatever `also`
        // logs, nested dispatches included, follows the label.
        auto* listener = EventListenerCustom::create(name, [this, label, also](EventCustom* event) {
            calls.push_back(label);
            // An empty std::function tests false here; calling it would throw
            // std::bad_function_call.
            if (also) also(event);
        });
        // The returned pointer carries no ownership. Once the pool is drained it stays valid only
        // while the dispatcher, or a RefPtr in the test, holds the listener.
        dispatcher.addEventListenerWithFixedPriority(listener, priority);
        return listener;
    }

    tk::EventDispatcher dispatcher;
    std::vector<std::string> calls;
};

// Only the dispatcher keeps listeners alive from here on, as after a frame.
void endFrame() {
    tk::AutoreleasePool::current().drain();
}

class CustomEventTest : public ::testing::Test, protected Recorder {
protected:
    // Runs before the fixture's members are destroyed, so listeners still waiting in the pool are
    // let go while the dispatcher and the call log exist.
    void TearDown() override { endFrame(); }
};

TEST_F(CustomEventTest, FixedPrioritiesLowestFirstAndEqualOnesInRegistrationOrder) {
    listen("reloadItems", "p5", 5);
    listen("reloadItems", "p-3", -3);
    // p1a and p1b share priority 1 with another registration between them, so their order in the
    // result can only come from the order of registration. The listener for another name also has
    // priority 1 and must not show up.
    listen("reloadItems", "p1a", 1);
    listen("reloadItems", "p-10", -10);
    listen("reloadItems", "p1b", 1);
    listen("foundMystery", "other", 1);
    dispatcher.dispatchCustomEvent("reloadItems");
    EXPECT_EQ(calls, (std::vector<std::string>{"p-10", "p-3", "p1a", "p1b", "p5"}));
}

TEST_F(CustomEventTest, UserDataAndNameReachTheListener) {
    int replaceType = 3;
    void* seen = nullptr;
    std::string name;
    // The callback writes to locals by reference, which works because both dispatches below happen
    // before the test returns.
    dispatcher.addCustomEventListener("willChangeBack", [&](EventCustom* event) {
        seen = event->getUserData();
        name = event->getEventName();
    });
    dispatcher.dispatchCustomEvent("willChangeBack", &replaceType);
    EXPECT_EQ(seen, &replaceType);
    EXPECT_EQ(name, "willChangeBack");

    // `seen` still holds the address from the first dispatch, so it becomes null only if the
    // listener runs again and is given no user data.
    dispatcher.dispatchCustomEvent("willChangeBack");
    EXPECT_EQ(seen, nullptr);
}

// Listeners A, B and C listen in that order; B changes the registrations while the event is being
// dispatched. Each row gives the calls of that dispatch and of the next one.
TEST_F(CustomEventTest, ListenersChangedDuringDispatch) {
    // `duringB` receives the row's own Recorder and the listeners A and C, so one driver loop can
    // run every kind of change. A row ignores the arguments it does not need.
    struct Case {
        const char* what;
        std::function<void(Recorder&, EventListenerCustom* a, EventListenerCustom* c)> duringB;
        std::vector<std::string> first;
        std::vector<std::string> second;
    };
    // Additions wait for the next dispatch, while removing or disabling acts at once on listeners
    // not yet reached. For example, when B removes A, A has already run, so the first log is still
    // A, B, C and only the second one shrinks to B, C.
    const std::vector<Case> cases = {
        {"nothing changes", [](Recorder&, auto*, auto*) {}, {"A", "B", "C"}, {"A", "B", "C"}},
        {"B adds D",
         [](Recorder& t, auto*, auto*) { t.listen("ev", "D"); },
         {"A", "B", "C"},
         {"A", "B", "C", "D"}},
        {"B adds D before everyone",
         [](Recorder& t, auto*, auto*) { t.listen("ev", "D", -1); },
         {"A", "B", "C"},
         {"D", "A", "B", "C"}},
        {"B removes C",
         [](Recorder& t, auto*, auto* c) { t.dispatcher.removeEventListener(c); },
         {"A", "B"},
         {"A", "B"}},
        {"B removes A",
         [](Recorder& t, auto* a, auto*) { t.dispatcher.removeEventListener(a); },
         {"A", "B", "C"},
         {"B", "C"}},
        {"B disables C", [](Recorder&, auto*, auto* c) { c->setEnabled(false); }, {"A", "B"}, {"A", "B"}},
        {"B removes all of the name",
         [](Recorder& t, auto*, auto*) { t.dispatcher.removeCustomEventListeners("ev"); },
         {"A", "B"},
         {}},
        {"B removes every listener",
         [](Recorder& t, auto*, auto*) { t.dispatcher.removeAllEventListeners(); },
         {"A", "B"},
         {}},
        {"B removes C and registers it again",
         [](Recorder& t, auto*, auto* c) {
             // Registering again counts as a new registration, even in the same dispatch: C misses
             // this round and is back in the next. Between the two calls the dispatcher may give
             // up its reference, so the caller has to hold one.
             t.dispatcher.removeEventListener(c);
             t.dispatcher.addEventListenerWithFixedPriority(c, 1);
         },
         {"A", "B"},
         {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh dispatcher and log for each row keep the changes of one row out of the next.
        Recorder r;
        // Lets B act only in the first dispatch. If it acted again, the row that registers C anew
        // would lose C from the second log too, and the removal rows would pass on a pointer whose
        // listener may already be released.
        bool changed = false;
        EventListenerCustom* a = r.listen("ev", "A");
        // B's callback captures this variable by reference. C has to be registered after B to come
        // third among equal priorities, so the pointer is filled in below, before the first
        // dispatch reads it.
        EventListenerCustom* cListener = nullptr;
        r.listen("ev", "B", 1, [&](EventCustom*) {
            if (!changed) c.duringB(r, a, cListener);
            changed = true;
        });
        cListener = r.listen("ev", "C");
        tk::RefPtr<EventListenerCustom> keepC(cListener);  // C is registered again in one row
        // Without this the pool would still hold A, B and C, and a removal during the dispatch
        // would never drop a last reference.
        endFrame();

        r.dispatcher.dispatchCustomEvent("ev");
        EXPECT_EQ(r.calls, c.first);
        r.calls.clear();
        r.dispatcher.dispatchCustomEvent("ev");
        EXPECT_EQ(r.calls, c.second);
    }
}

TEST_F(CustomEventTest, ARemovedListenerLivesUntilTheDispatchIsOver) {
    // The callbacks hold copies of this pointer, so `watch` reports when the last callback owning
    // one has been destroyed.
    auto token = std::make_shared<int>(7);
    std::weak_ptr<int> watch = token;
    EventListenerCustom* later = nullptr;
    listen("ev", "first", 1, [&](EventCustom*) {
        // `later` has priority 2 and this listener has priority 1, so the removal happens while
        // `later` is still waiting for its turn. Its callback fails the test if it runs anyway.
        dispatcher.removeEventListener(later);
        EXPECT_FALSE(watch.expired()) << "released while the dispatch still needs it";
    });
    later =
        EventListenerCustom::create("ev", [token](EventCustom*) { ADD_FAILURE() << "called after removal"; });
    dispatcher.addEventListenerWithFixedPriority(later, 2);
    // A listener that removes itself and then still uses what its callback holds.
    EventListenerCustom* self = nullptr;
    // `token` is captured by value and `self` by reference. Reading *token after the removal works
    // only if the dispatcher keeps the running callback alive until it returns.
    self = listen("ev", "self", 3, [&, token](EventCustom*) {
        dispatcher.removeEventListener(self);
        calls.push_back("after removal " + std::to_string(*token));
    });
    // Drops the test's own share; from here on only the callbacks keep the integer alive.
    token.reset();
    // The pool's references must go as well, or `watch` could not expire right after the dispatch.
    endFrame();

    dispatcher.dispatchCustomEvent("ev");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "self", "after removal 7"}));
    EXPECT_TRUE(watch.expired()) << "the removed listeners are released after the dispatch";
    // Of the three listeners only "first" is left, as the other two were removed.
    EXPECT_EQ(dispatcher.getListenerCount(), 1u);
}

TEST_F(CustomEventTest, NestedDispatchSeesListenersAddedByTheOuterOne) {
    int depth = 0;
    listen("outer", "outer", 1, [&](EventCustom*) {
        // The first call sees depth 0 and goes on; the nested one sees 1 and returns. Without this
        // stop the dispatch of "outer" from inside its own listener would never end.
        if (depth++ > 0) return;
        // Default priority 1 puts "added" behind "last", which is registered before the event is
        // sent.
        listen("outer", "added");
        // A local can serve as user data because the nested dispatch finishes before this callback
        // goes on.
        int inner = 42;
        dispatcher.dispatchCustomEvent("inner", &inner);
        dispatcher.dispatchCustomEvent("outer");
        calls.push_back("outer done");
    });
    listen("inner", "inner", 1, [&](EventCustom* event) {
        calls.push_back(std::to_string(*static_cast<int*>(event->getUserData())));
    });
    listen("outer", "last");
    endFrame();

    dispatcher.dispatchCustomEvent("outer");
    // The outer listener logs "outer", then the event "inner" gives "inner" and "42". The nested
    // "outer" runs the full list: "outer", "last", "added". After "outer done" the first dispatch
    // continues with its own list, which holds only "last".
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner", "42", "outer", "last", "added", "outer done",
                                               "last"}))
        << "the nested dispatch of \"outer\" reaches the listener added before it; the outer one does not";
}

TEST_F(CustomEventTest, RemovingOneNameLeavesTheOthers) {
    listen("reloadItems", "items a");
    listen("reloadItems", "items b");
    listen("foundMystery", "mystery");
    dispatcher.removeCustomEventListeners("reloadItems");
    // Removing a name without listeners must be harmless and must not touch the names that have
    // some.
    dispatcher.removeCustomEventListeners("neverRegistered");
    EXPECT_FALSE(dispatcher.hasCustomEventListeners("reloadItems"));
    EXPECT_TRUE(dispatcher.hasCustomEventListeners("foundMystery"));
    dispatcher.dispatchCustomEvent("reloadItems");
    dispatcher.dispatchCustomEvent("foundMystery");
    EXPECT_EQ(calls, (std::vector<std::string>{"mystery"}));
}

TEST_F(CustomEventTest, RefusedRegistrationsSaySoAndChangeNothing) {
    tk::LogCapture log;
    // An empty callback gives no listener at all, so callers have to expect null from this call.
    EXPECT_EQ(dispatcher.addCustomEventListener("ev", {}), nullptr);
    EXPECT_TRUE(log.contains("without a callback"));

    dispatcher.addEventListenerWithFixedPriority(nullptr, 1);
    EXPECT_TRUE(log.contains("null listener"));

    // Never registered, so only the pool owns it, and it goes away when TearDown drains the pool.
    auto* zero = EventListenerCustom::create("ev", [this](EventCustom*) { calls.push_back("zero"); });
    // A fixed priority of 0 is refused; negative and positive values are the usable ones.
    dispatcher.addEventListenerWithFixedPriority(zero, 0);
    EXPECT_FALSE(zero->isRegistered());
    EXPECT_TRUE(log.contains("priority 0"));

    auto* twice = listen("ev", "twice");
    dispatcher.addEventListenerWithFixedPriority(twice, 5);
    EXPECT_TRUE(log.contains("already registered"));
    // The second registration asked for 5, yet the listener keeps the 1 it got first: a refused
    // call does not change the priority either.
    EXPECT_EQ(twice->getFixedPriority(), 1);

    // Listeners of other kinds pass through the same check: a touch listener that lacks its
    // onTouchBegan callback is not accepted.
    auto* touch = tk::EventListenerTouchOneByOne::create();
    dispatcher.addEventListenerWithFixedPriority(touch, 1);
    EXPECT_FALSE(touch->isRegistered());
    EXPECT_TRUE(log.contains("without onTouchBegan"));

    dispatcher.dispatchCustomEvent("ev");
    EXPECT_EQ(calls, (std::vector<std::string>{"twice"}));
    // One listener remains from the five attempts above plus the one good registration.
    EXPECT_EQ(dispatcher.getListenerCount(), 1u);
}

TEST_F(CustomEventTest, DisabledDispatcherDeliversNothing) {
    listen("ev", "A");
    dispatcher.setEnabled(false);
    dispatcher.dispatchCustomEvent("ev");
    EXPECT_TRUE(calls.empty());
    dispatcher.setEnabled(true);
    // The event sent while the dispatcher was disabled is dropped, not queued, so after enabling
    // it again the log holds a single "A".
    dispatcher.dispatchCustomEvent("ev");
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
}

TEST_F(CustomEventTest, ListenerKeptByTheGameOutlivesTheDispatcher) {
    tk::RefPtr<EventListenerCustom> kept;
    {
        tk::EventDispatcher shortLived;
        // The RefPtr adds a reference of its own next to those of the dispatcher and the pool.
        kept = shortLived.addCustomEventListener("ev", [](EventCustom*) {});
        EXPECT_TRUE(kept->isRegistered());
    }
    // Takes away the pool's reference. The dispatcher is gone by now, so the count of 1 below is
    // the RefPtr alone.
    endFrame();
    EXPECT_FALSE(kept->isRegistered());
    EXPECT_EQ(kept->getReferenceCount(), 1u);
}

// The game scene listens with scene-graph priority so that its listeners end with the scene.
TEST(SceneGraphCustomListener, FollowsItsNode) {
    tk::HeadlessRunner runner(tk::Size(320, 480));
    // Uses the director's dispatcher because scene-graph listeners depend on whether their node is
    // running, which the director decides.
    tk::EventDispatcher* dispatcher = tk::Director::getInstance()->getEventDispatcher();
    tk::Scene* scene = tk::Scene::create();
    tk::Node* child = tk::Node::create();
    scene->addChild(child);
    std::vector<std::string> calls;
    dispatcher->addEventListenerWithSceneGraphPriority(
        EventListenerCustom::create("willChangeBack", [&](EventCustom*) { calls.push_back("scene"); }),
        scene);
    dispatcher->addEventListenerWithSceneGraphPriority(
        EventListenerCustom::create("willChangeBack",
                                    [&](EventCustom* event) {
                                        // For a scene-graph listener the current target is the
                                        // node it was registered with, not the scene above it.
                                        EXPECT_EQ(event->getCurrentTarget(), child);
                                        calls.push_back("child");
                                    }),
        child);

    dispatcher->dispatchCustomEvent("willChangeBack");
    EXPECT_TRUE(calls.empty()) << "the scene does not run yet";

    tk::Director::getInstance()->runWithScene(scene);
    // runWithScene only asks for the change; the scene enters during this frame, and from then on
    // its listeners are served.
    runner.step();
    dispatcher->dispatchCustomEvent("willChangeBack");
    // The child comes before its parent although the scene's listener was registered first, so
    // scene-graph order wins over registration order.
    EXPECT_EQ(calls, (std::vector<std::string>{"child", "scene"}));

    calls.clear();
    child->removeFromParent();
    // No frame is stepped after the removal: a node that leaves the tree stops receiving events at
    // once.
    dispatcher->dispatchCustomEvent("willChangeBack");
    EXPECT_EQ(calls, (std::vector<std::string>{"scene"}));

    tk::Director::getInstance()->replaceScene(tk::Scene::create());
    runner.step();
    EXPECT_FALSE(dispatcher->hasCustomEventListeners("willChangeBack")) << "gone with the replaced scene";
}

}  // namespace
