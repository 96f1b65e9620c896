/*
 * Checks scene graph nodes from the outside: child order and lookup, coordinate transforms,
 * bounding boxes, cascading opacity and colour, life-cycle callbacks, pausing and drawing order.
 * The first tests build loose nodes and read the results straight from getters. The tests on
 * NodeLifeCycle attach nodes to a running scene instead. There, probes write their callbacks into
 * a journal owned by the test, or frames are stepped and the positions or the recorded quads are
 * read. A test that installs its own renderer takes it out again before it returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "actions/Actions.h"
#include "base/Log.h"
#include "scene/Layer.h"
#include "scene/LayerColor.h"

namespace tk {
namespace {

using testing::ProbeNode;

// Turns a child list into names in list order, so that one comparison checks both membership and
// order, and a failure prints readable names.
std::vector<std::string> namesOf(const std::vector<Node*>& nodes) {
    std::vector<std::string> names;
    for (const Node* node : nodes) names.push_back(node->getName());
    return names;
}

Node* named(const std::string& name) {
    Node* node = Node::create();
    node->setName(name);
    return node;
}

// Children with equal local z keep the order they arrived in, so a stays ahead of c at 0. Changing
// a node's z counts as a new arrival at that level.
TEST(NodeChildren, OrderIsLocalZThenArrivalAndLookupsFindTheFirst) {
    RefPtr<Node> parent = Node::create();
    parent->addChild(named("a"), 0, 5);
    parent->addChild(named("b"), -1);
    parent->addChild(named("c"), 0, 5);
    // The string in last place becomes the node's name, so d is found as dee from here on.
    parent->addChild(named("d"), 1, std::string("dee"));
    EXPECT_EQ(namesOf(parent->getChildren()), (std::vector<std::string>{"b", "a", "c", "dee"}));
    EXPECT_EQ(parent->getChildByTag(5)->getName(), "a");
    EXPECT_EQ(parent->getChildByName("dee")->getLocalZOrder(), 1);
    EXPECT_EQ(parent->getChildByName("nobody"), nullptr);

    parent->getChildByName("a")->setLocalZOrder(1);  // goes behind the nodes already at 1
    EXPECT_EQ(namesOf(parent->getChildren()), (std::vector<std::string>{"b", "c", "dee", "a"}));
    // Both a and c carry tag 5. After the move c comes first in the list, so it alone is removed
    // and a stays.
    parent->removeChildByTag(5);
    parent->removeChildByName("b");
    EXPECT_EQ(namesOf(parent->getChildren()), (std::vector<std::string>{"dee", "a"}));
    AutoreleasePool::current().drain();
}

// A refused addChild changes nothing and logs one line. The steps reach the two refusals
// separately: second is turned down because child already has a parent, first because child, by
// then without a parent, is its ancestor.
TEST(NodeChildren, ANodeWithAParentOrAnAncestorIsRefused) {
    RefPtr<Node> first = Node::create();
    RefPtr<Node> second = Node::create();
    Node* child = Node::create();
    first->addChild(child);
    LogCapture log;
    second->addChild(child);
    EXPECT_EQ(child->getParent(), first.get());
    EXPECT_EQ(second->getChildrenCount(), 0u);
    child->removeFromParent();
    child->addChild(first);  // first is no longer its parent: allowed
    EXPECT_EQ(first->getParent(), child);
    first->addChild(child);  // would make a cycle
    EXPECT_EQ(first->getChildrenCount(), 0u);
    // One line for each of the two refusals; the permitted addChild in between logs nothing.
    EXPECT_EQ(log.lines().size(), 2u);
    // Breaks the link from child to first before the drain. No RefPtr holds child, so it must not
    // be used once the pool has let go of it.
    child->removeAllChildren();
    AutoreleasePool::current().drain();
}

// One row of the table: the set-up of a parent and a child, a point in the child's space and the
// same point in world space. Rotations are in degrees, clockwise when positive. Rows are filled by
// position, so a change in field order changes what they mean.
struct TransformCase {
    const char* name;
    Vec2 parentPosition, parentAnchor;
    Size parentSize;
    float parentScaleX, parentScaleY, parentRotation;
    Vec2 childPosition, childAnchor;
    float childRotation;
    Vec2 local;
    Vec2 world;
};

class NodeTransforms : public ::testing::TestWithParam<TransformCase> {};

// The parent has no parent of its own, so its position is already in world coordinates.
TEST_P(NodeTransforms, PointsMapThroughTheParentChainAndBack) {
    const TransformCase& c = GetParam();
    RefPtr<Node> parent = Node::create();
    parent->setContentSize(c.parentSize);
    parent->setAnchorPoint(c.parentAnchor);
    parent->setPosition(c.parentPosition);
    parent->setScale(c.parentScaleX, c.parentScaleY);
    parent->setRotation(c.parentRotation);
    Node* child = Node::create();
    // The child is 10 by 10 in every row, so an anchor of (0.5, 0.5) stands for the point (5, 5).
    child->setContentSize(Size(10, 10));
    child->setAnchorPoint(c.childAnchor);
    child->setPosition(c.childPosition);
    child->setRotation(c.childRotation);
    parent->addChild(child);

    const Vec2 world = child->convertToWorldSpace(c.local);
    EXPECT_NEAR(world.x, c.world.x, 1e-4);
    EXPECT_NEAR(world.y, c.world.y, 1e-4);
    // Starts from the table's world point, not from the one just computed, so that an error in the
    // forward direction can't cancel out here.
    const Vec2 back = child->convertToNodeSpace(c.world);
    EXPECT_NEAR(back.x, c.local.x, 1e-4);
    EXPECT_NEAR(back.y, c.local.y, 1e-4);
    // The AR form measures from the anchor, so zero must land where the anchor's own point in node
    // space lands.
    const Vec2 anchorInWorld = child->convertToWorldSpaceAR(Vec2::ZERO);
    const Vec2 anchorExpected = child->convertToWorldSpace(child->getAnchorPointInPoints());
    EXPECT_NEAR(anchorInWorld.x, anchorExpected.x, 1e-4);
    EXPECT_NEAR(anchorInWorld.y, anchorExpected.y, 1e-4);
    AutoreleasePool::current().drain();
}

// The child turns and places a point first; then the parent takes off its anchor, scales, turns
// and moves. In the first row (10, 0) turns to (0, -10) and lands at (5, -5) in the parent. Less
// the anchor that is (-15, -15), scaled (-30, -7.5), and added to (100, 50) it gives (70, 42.5).
// In the last row (0, 0) lies (-5, -5) from the anchor, half a turn makes that (5, 5), and the
// result is (55, 55). The names end up in the test names, so gtest needs them unique and without
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, NodeTransforms,
    ::testing::Values(
        // Parent: anchor (20, 10) at (100, 50), x doubled, y halved. Child turned a quarter clockwise
        // at (5, 5): its x axis points down its parent's y axis.
        TransformCase{"QuarterTurnInNonUniformScale",
                      {100, 50},
                      {0.5f, 0.5f},
                      {40, 20},
                      2.f,
                      0.5f,
                      0.f,
                      {5, 5},
                      {0, 0},
                      90.f,
                      {10, 0},
                      {70, 42.5f}},
        TransformCase{"QuarterTurnInNonUniformScaleOtherAxis",
                      {100, 50},
                      {0.5f, 0.5f},
                      {40, 20},
                      2.f,
                      0.5f,
                      0.f,
                      {5, 5},
                      {0, 0},
                      90.f,
                      {0, 10},
                      {90, 47.5f}},
        // The parent scales before it turns: its (1, 0) becomes (2, 0), then (0, -2) after a quarter turn.
        TransformCase{"ScaleThenTurnInTheParent",
                      {0, 0},
                      {0, 0},
                      {10, 10},
                      2.f,
                      1.f,
                      90.f,
                      {0, 0},
                      {0, 0},
                      0.f,
                      {1, 0},
                      {0, -2}},
        // A child anchored at its centre turns about it.
        TransformCase{"TurnAboutTheAnchor",
                      {0, 0},
                      {0, 0},
                      {10, 10},
                      1.f,
                      1.f,
                      0.f,
                      {50, 50},
                      {0.5f, 0.5f},
                      180.f,
                      {0, 0},
                      {55, 55}}),
    [](const ::testing::TestParamInfo<TransformCase>& info) { return std::string(info.param.name); });

TEST(NodeGeometry, BoundingBoxCoversTheTurnedAndScaledContent) {
    RefPtr<Node> node = Node::create();
    node->setContentSize(Size(40, 20));
    node->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    node->setPosition(Vec2(100, 100));
    EXPECT_EQ(node->getBoundingBox(), Rect(80, 90, 40, 20));
    // Scaling makes the content 80 by 20 and the quarter turn swaps the sides to 20 by 80. The
    // centre stays at (100, 100), so the origin is (100 - 10, 100 - 40).
    node->setScale(2.f, 1.f);
    node->setRotation(90.f);
    const Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.origin.x, 90.f, 1e-4);
    EXPECT_NEAR(box.origin.y, 60.f, 1e-4);
    EXPECT_NEAR(box.size.width, 20.f, 1e-4);
    EXPECT_NEAR(box.size.height, 80.f, 1e-4);

    // A layer's origin sits at its position; it still scales about its centre.
    RefPtr<Node> layer = Node::create();
    layer->setContentSize(Size(320, 480));
    layer->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    layer->setIgnoreAnchorPointForPosition(true);
    EXPECT_EQ(layer->getBoundingBox(), Rect(0, 0, 320, 480));
    // Half size is 160 by 240. The centre stays at (160, 240), so the origin moves to (80, 120).
    layer->setScale(0.5f);
    EXPECT_EQ(layer->getBoundingBox(), Rect(80, 120, 160, 240));
}

// A node shows its own value times its parent's displayed value over 255 if the parent cascades,
// and its own value otherwise. Changes must reach descendants at once, as no frame is run between
// a setter and its check.
TEST(NodeOpacity, DisplayedOpacityAndColourCascadeOnlyThroughCascadingParents) {
    RefPtr<Node> grand = Node::create();
    Node* parent = Node::create();
    Node* child = Node::create();
    grand->addChild(parent);
    parent->addChild(child);
    grand->setOpacity(128);
    parent->setOpacity(128);
    EXPECT_EQ(parent->getDisplayedOpacity(), 128);  // nobody cascades yet
    EXPECT_EQ(child->getDisplayedOpacity(), 255);

    grand->setCascadeOpacityEnabled(true);
    EXPECT_EQ(parent->getDisplayedOpacity(), 64);  // 128 * 128 / 255, rounded down
    EXPECT_EQ(child->getDisplayedOpacity(), 255);  // the parent itself does not cascade
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    // 200 * 64 / 255 is 50.2, shown as 50.
    child->setOpacity(200);
    EXPECT_EQ(child->getDisplayedOpacity(), 50);
    grand->setOpacity(0);
    EXPECT_EQ(child->getDisplayedOpacity(), 0);
    // The nodes' own values survive the zero above: the parent shows 128 again, and the child 200
    // * 128 / 255, rounded down to 100.
    grand->setOpacity(255);
    EXPECT_EQ(child->getDisplayedOpacity(), 100);

    // Holds the child while it has no parent, as it is added back below.
    RefPtr<Node> keep = child;
    child->removeFromParent();  // away from the cascade it shows its own opacity again
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
    parent->addChild(child);
    EXPECT_EQ(child->getDisplayedOpacity(), 100);
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 200);

    grand->setColor(Color3B(255, 128, 0));
    grand->setCascadeColorEnabled(true);
    parent->setColor(Color3B(255, 255, 255));
    EXPECT_EQ(parent->getDisplayedColor(), Color3B(255, 128, 0));
    EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);
    // Channels cascade separately: under a parent showing (255, 128, 0) the child's (128, 255,
    // 255) becomes (128, 128, 0), while getColor still returns what was set.
    parent->setCascadeColorEnabled(true);
    child->setColor(Color3B(128, 255, 255));
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 128, 0));
    EXPECT_EQ(child->getColor(), Color3B(128, 255, 255));
}

using NodeLifeCycle = testing::RunningSceneTest;

// Each phase goes through the whole subtree, parent first, before the next begins. Adding to the
// running scene enters and finishes within the one call, and removal runs its three phases the
// same way.
TEST_F(NodeLifeCycle, EnterAndExitReachTheWholeSubtreeInOrder) {
    std::vector<std::string> journal;
    ProbeNode* parent = ProbeNode::create("parent", &journal);
    parent->addChild(ProbeNode::create("child", &journal));
    EXPECT_TRUE(journal.empty());
    scene->addChild(parent);
    EXPECT_EQ(journal, (std::vector<std::string>{"parent:enter", "child:enter", "parent:didFinish",
                                                 "child:didFinish"}));
    EXPECT_TRUE(parent->isRunning());
    EXPECT_EQ(parent->getChildren()[0]->getScene(), scene);
    journal.clear();
    parent->removeFromParent();
    EXPECT_EQ(journal, (std::vector<std::string>{"parent:exitStart", "child:exitStart", "parent:exit",
                                                 "child:exit", "parent:cleanup", "child:cleanup"}));
}

// The hooks change the child list from inside a callback, while the tree is being walked. second
// leaves before its turn, so it gets cleanup but no enter; late joins during the walk and must be
// entered exactly once.
TEST_F(NodeLifeCycle, HandlersThatChangeTheTreeWhileItIsWalkedAreSafe) {
    std::vector<std::string> journal;
    ProbeNode* parent = ProbeNode::create("parent", &journal);
    ProbeNode* first = ProbeNode::create("first", &journal);
    // Keeps first alive past its own removal, so that its reference count can be read at the end.
    RefPtr<Node> keepFirst = first;
    ProbeNode* second = ProbeNode::create("second", &journal);
    parent->addChild(first);
    parent->addChild(second);
    first->onEnterHook = [&](Node* self) {
        self->getParent()->removeChild(second);
        self->getParent()->addChild(ProbeNode::create("late", &journal));
    };
    // Runs within first's exit, which is why first:cleanup comes before late:exit in the second
    // journal.
    first->onExitHook = [](Node* self) { self->removeFromParent(); };
    scene->addChild(parent);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"parent:enter", "first:enter", "second:cleanup", "late:enter",
                                        "parent:didFinish", "first:didFinish", "late:didFinish"}));
    journal.clear();
    frames(1);
    parent->removeFromParent();
    // first removes itself while it exits: it exits once and is cleaned up then, not again later.
    EXPECT_EQ(journal, (std::vector<std::string>{"parent:exitStart", "first:exitStart", "late:exitStart",
                                                 "parent:exit", "first:exit", "first:cleanup", "late:exit",
                                                 "parent:cleanup", "late:cleanup"}));
    EXPECT_EQ(first->getReferenceCount(), 1u);  // only the test's reference is left
}

// Sixty points in one second come to one point a frame in the numbers below. The child's position
// is relative to its parent, so its 20 comes from its own action alone.
TEST_F(NodeLifeCycle, PauseStopsOnlyTheNodeItselfUntilResumed) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    parent->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    child->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    frames(10);
    parent->pause();
    frames(10);
    EXPECT_NEAR(parent->getPositionX(), 10.f, 1e-3);
    EXPECT_NEAR(child->getPositionX(), 20.f, 1e-3);
    // The action goes on from where it stopped: ten more frames bring the parent to 20, and the
    // paused frames are not made up.
    parent->resume();
    frames(10);
    EXPECT_NEAR(parent->getPositionX(), 20.f, 1e-3);
}

// A negative local z draws before the parent, the others after it, which gives green, red, blue
// and then the sibling white. raised has local z 0 and would come between red and blue, but its
// global z of 1 makes it draw after all that is at global 0, even outside its parent.
TEST_F(NodeLifeCycle, DrawingFollowsLocalThenGlobalZOrder) {
    testing::RecordingRenderer renderer;
    Director::getInstance()->setRenderer(&renderer);
    const Color4B red(255, 0, 0, 255), green(0, 255, 0, 255), blue(0, 0, 255, 255), white(255, 255, 255, 255),
        yellow(255, 255, 0, 255);
    LayerColor* parent = LayerColor::create(red, 10, 10);
    LayerColor* raised = LayerColor::create(yellow, 10, 10);
    raised->setGlobalZOrder(1.f);
    parent->addChild(LayerColor::create(blue, 10, 10), 1);
    parent->addChild(raised, 0);
    parent->addChild(LayerColor::create(green, 10, 10), -1);
    scene->addChild(parent);
    scene->addChild(LayerColor::create(white, 10, 10));
    // White again, so drawing it by mistake would show as a second white in the list.
    LayerColor* hidden = LayerColor::create(white, 10, 10);
    hidden->setVisible(false);
    scene->addChild(hidden);
    frames(1);
    EXPECT_EQ(renderer.quads, (std::vector<Color4B>{green, red, blue, white, yellow}));
    // The renderer is a local variable, so the director must drop its pointer before the test
    // returns.
    Director::getInstance()->setRenderer(nullptr);
}

TEST_F(NodeLifeCycle, AColourLayerDrawsItsDisplayedColourAndOpacityOverItsArea) {
    testing::RecordingRenderer renderer;
    Director::getInstance()->setRenderer(&renderer);
    Layer* layer = Layer::create();
    layer->setCascadeOpacityEnabled(true);
    layer->setOpacity(128);
    // Created without a size, it is expected to fill 320 by 480. Its alpha of 200 under a layer at
    // 128 is drawn as 200 * 128 / 255, rounded down to 100.
    LayerColor* colour = LayerColor::create(Color4B(10, 20, 30, 200));
    layer->addChild(colour);
    scene->addChild(layer);
    EXPECT_EQ(colour->getContentSize(), Size(320, 480));
    frames(1);
    EXPECT_EQ(renderer.quads, std::vector<Color4B>{Color4B(10, 20, 30, 100)});
    // At zero opacity no quad is issued at all, rather than a fully transparent one.
    colour->setOpacity(0);
    frames(1);
    EXPECT_TRUE(renderer.quads.empty());
    Director::getInstance()->setRenderer(nullptr);
}

}  // namespace
}  // namespace tk
