/*
 * Exercises the node tree: the order of children, lookup by tag, the rule of a single parent,
 * enter and exit callbacks, lifetime and drawing order. Nodes are created autoreleased, so one
 * that nothing else retains lives only until the pool drains, and the lifetime tests drain it
 * directly or by running frames. The probe nodes append what happens to them to a list, and the
 * assertions read that list.
 */
#include "engine/actions/Actions.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

namespace {

// Reads the children in their stored order, so a comparison checks the sorting as well as the
// membership.
std::vector<int> tagsOf(const eng::Node* parent) {
    std::vector<int> tags;
    for (const eng::Node* child : parent->getChildren()) tags.push_back(child->getTag());
    return tags;
}

eng::Node* tagged(int tag) {
    eng::Node* node = eng::Node::create();
    node->setTag(tag);
    return node;
}

} // namespace

using NodeTreeTest = EngineFixture;

TEST_F(NodeTreeTest, ChildrenAreOrderedByZThenInsertion) {
    eng::Node* parent = eng::Node::create();
    parent->addChild(tagged(1), 10);
    parent->addChild(tagged(2), 1);
    parent->addChild(tagged(3), 10);
    parent->addChild(tagged(4), -1);
    parent->addChild(tagged(5), 1);
    // Tag 4 has z -1, tags 2 and 5 have z 1, and tags 1 and 3 have z 10; within an equal z the
    // earlier added child comes first.
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{4, 2, 5, 1, 3}));
    // Re-ordering puts the child last among its new equals.
    parent->getChildByTag(2)->setLocalZOrder(10);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{4, 5, 1, 3, 2}));
}

TEST_F(NodeTreeTest, TagsFindAndRemoveChildren) {
    eng::Node* parent = eng::Node::create();
    parent->addChild(eng::Node::create(), 100, 2100);
    parent->addChild(eng::Node::create(), 0, 1999);
    ASSERT_NE(parent->getChildByTag(2100), nullptr);
    parent->removeChildByTag(2100);
    EXPECT_EQ(parent->getChildByTag(2100), nullptr);
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
    // The capture starts after the lookups, so the single line counted below belongs to the
    // removal of an unknown tag.
    eng::LogCapture log;
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(NodeTreeTest, AddingAChildThatHasAParentIsRefused) {
    eng::Node* a = eng::Node::create();
    eng::Node* b = eng::Node::create();
    eng::Node* child = eng::Node::create();
    a->addChild(child);
    eng::LogCapture log;
    // The refused call must leave both parents as they were and log one line; the child is not
    // moved over silently.
    b->addChild(child);
    EXPECT_EQ(child->getParent(), a);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(NodeTreeTest, ReparentingKeepsTheNodeAliveAndItsActionsWithoutCleanup) {
    eng::Scene* scene = runScene();
    eng::Node* from = eng::Node::create();
    eng::Node* to = eng::Node::create();
    scene->addChild(from);
    scene->addChild(to);
    ProbeNode* moved = ProbeNode::create(&journal, "block");
    from->addChild(moved);
    moved->runAction(eng::MoveBy::create(1, eng::Vec2(60, 0)));
    // Drops the pool's own reference first, so that the pool cannot be what keeps the node alive
    // through the move.
    eng::AutoreleasePool::shared().clear();

    // Passing false keeps the running action attached while the node has no parent, so it carries
    // on under the new one.
    moved->removeFromParentAndCleanup(false);
    to->addChild(moved, 7);
    frames(30, 1.0f / 60);
    EXPECT_EQ(moved->getParent(), to);
    // Thirty frames of 1/60 s are half of the one-second move: 60 * 0.5 = 30.
    EXPECT_NEAR(moved->getPositionX(), 30, 0.01);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "block destroyed"), 0);

    // With cleanup the actions stop.
    moved->removeFromParent();
    from->addChild(moved);
    // The move still had half its way to go, so an unchanged x shows that the action was dropped
    // and not that it had finished.
    const float x = moved->getPositionX();
    frames(10);
    EXPECT_EQ(moved->getPositionX(), x);
}

TEST_F(NodeTreeTest, RemovedNodeIsDestroyedAtTheEndOfTheFrame) {
    eng::Scene* scene = runScene();
    ProbeNode* node = ProbeNode::create(&journal, "n");
    scene->addChild(node);
    frames(1);
    node->removeFromParent();
    // Removal runs the exit callback at once, but the object still exists until the next frame has
    // run.
    EXPECT_EQ(journal.back(), "n exit");
    frames(1);
    EXPECT_EQ(journal.back(), "n destroyed");
}

TEST_F(NodeTreeTest, EnterAndExitReachTheSubtreeOnceAndChildrenAddedLaterEnterToo) {
    eng::Scene* scene = runScene();
    ProbeNode* parent = ProbeNode::create(&journal, "parent");
    parent->addChild(ProbeNode::create(&journal, "child"));
    scene->addChild(parent);
    // Enter goes through the whole subtree, parent before child, and only then does didFinish make
    // a pass of its own.
    EXPECT_EQ(journal, (std::vector<std::string>{"parent enter", "child enter", "parent didFinish", "child didFinish"}));
    journal.clear();
    parent->addChild(ProbeNode::create(&journal, "late"));
    EXPECT_EQ(journal, (std::vector<std::string>{"late enter", "late didFinish"}));
    journal.clear();
    parent->removeFromParent();
    EXPECT_EQ(journal, (std::vector<std::string>{"parent exit", "child exit", "late exit"}));
    EXPECT_FALSE(parent->isRunning());
}

namespace {

/// Records the order in which nodes draw; the renderer itself is never touched.
class DrawProbe : public eng::Node {
public:
    // The node is handed out autoreleased. The list is only borrowed and must outlive every visit.
    static DrawProbe* create(std::vector<int>* order, int id) {
        auto* node = new DrawProbe();
        node->m_order = order;
        node->m_id = id;
        node->autorelease();
        return node;
    }
    void draw(eng::Renderer&, const eng::AffineTransform&) override { m_order->push_back(m_id); }

private:
    std::vector<int>* m_order = nullptr;
    int m_id = 0;
};

} // namespace

TEST_F(NodeTreeTest, VisitDrawsNegativeZFirstThenSelfThenTheRestAndSkipsInvisibleSubtrees) {
    std::vector<int> order;
    DrawProbe* root = DrawProbe::create(&order, 0);
    root->addChild(DrawProbe::create(&order, 1), 1);
    root->addChild(DrawProbe::create(&order, 2), -1);
    root->addChild(DrawProbe::create(&order, 3), 1);
    DrawProbe* hidden = DrawProbe::create(&order, 4);
    hidden->addChild(DrawProbe::create(&order, 5));
    hidden->setVisible(false);
    root->addChild(hidden, 0);
    root->addChild(DrawProbe::create(&order, 6), 0);
    alignas(std::max_align_t) unsigned char storage[64] = {};
    root->visit(*reinterpret_cast<eng::Renderer*>(storage), eng::AffineTransform::IDENTITY);
    // Child 2 at z -1 comes before the root, 0. After it come 6 at z 0, then 1 and 3 at z 1 in the
    // order they were added. The hidden node 4 is left out together with 5, which is itself
    // visible.
    EXPECT_EQ(order, (std::vector<int>{2, 0, 6, 1, 3}));
}
