/*
 * Checks reference counting around the autorelease pool. A created object starts with one
 * reference that the pool will drop, a RefPtr adds its own, and the object is destroyed when the
 * last one goes. ProbeNode journals its destruction, which shows the moment it happens.
 */
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "support/EngineFixture.h"

namespace {

class FailingNode : public eng::Node {
public:
    static FailingNode* create() { return eng::createAutoreleased<FailingNode>(); }
    bool init() override { return false; }
};

} // namespace

using RefTest = EngineFixture;

TEST_F(RefTest, CreatedObjectsLiveUntilThePoolDrainsUnlessRetained) {
    eng::RefPtr<ProbeNode> kept = ProbeNode::create(&journal, "kept");
    ProbeNode::create(&journal, "loose");
    EXPECT_EQ(kept->getReferenceCount(), 2u);
    eng::AutoreleasePool::shared().clear();
    EXPECT_EQ(journal, std::vector<std::string>{"loose destroyed"});
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept.reset();
    EXPECT_EQ(journal.back(), "kept destroyed");
}

TEST_F(RefTest, FailedInitAnswersNullAndLeavesNothingInThePool) {
    // The pool need not be empty at this point, so only the change in its size is checked.
    const std::size_t before = eng::AutoreleasePool::shared().size();
    EXPECT_EQ(FailingNode::create(), nullptr);
    EXPECT_EQ(eng::AutoreleasePool::shared().size(), before);
}

TEST_F(RefTest, FreeStandingNodeRetainedByAHolderSurvivesFrames) {
    runScene();
    eng::RefPtr<ProbeNode> held = ProbeNode::create(&journal, "hatch");
    frames(3);
    EXPECT_TRUE(journal.empty());
    // Running frames has drained the pool's reference, which leaves the holder's own.
    EXPECT_EQ(held->getReferenceCount(), 1u);
}
