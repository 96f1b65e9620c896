/*
 * Runs the Director, a scene, a node and an action sequence together, stepping mainLoop by hand so
 * that the frame on which the sequence ends is exact.
 */
#include <gtest/gtest.h>

#include <vector>

#include "actions/Actions.h"
#include "app/Director.h"
#include "app/RenderView.h"
#include "scene/Scene.h"

namespace tk {
namespace {

TEST(SceneGraphSmoke, SceneRunsAnActionSequenceUnderFixedSteps) {
    Director* director = Director::getInstance();
    director->reset();
    director->setOpenGLView(RenderView::create("smoke", Size(320, 480)));
    Scene* scene = Scene::create();
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<int> calls;
    node->runAction(Sequence::create(MoveTo::create(0.5f, Vec2(10, 20)),
                                     CallFunc::create([&] { calls.push_back(1); }), nullptr));
    director->runWithScene(scene);
    director->mainLoop(1.f / 60.f);  // the scene enters after this frame's tick
    // The entering frame gives the action no time, so these 29 steps reach 29/60 s. The next one
    // makes 30/60 = 0.5 s, which ends the move and runs the callback.
    for (int frame = 1; frame < 30; ++frame) director->mainLoop(1.f / 60.f);
    EXPECT_TRUE(calls.empty());
    director->mainLoop(1.f / 60.f);
    EXPECT_EQ(calls, std::vector<int>{1});
    EXPECT_EQ(node->getPosition(), Vec2(10, 20));
    EXPECT_EQ(director->getRunningScene(), scene);
    director->end();
}

}  // namespace
}  // namespace tk
