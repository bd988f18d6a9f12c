// The frame loop keeps and reuses its buffers and timer records between
// frames; none of that may show: what a callback captured is let go when the
// timer goes, and a reused record starts from nothing.

#include "engine/actions/ActionManager.h"
#include "engine/actions/Actions.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "support/EngineFixture.h"

#include <memory>

using FrameLoopReuseTest = EngineFixture;

TEST_F(FrameLoopReuseTest, ARemovedTimerLetsGoOfItsCallbackWhenItGoes) {
    eng::Scene* scene = runScene();
    eng::Node* node = eng::Node::create();
    scene->addChild(node);
    auto token = std::make_shared<int>(0);

    // Unscheduled between frames: let go at once.
    node->schedule("dropped", [token](float) {}, 0.1f);
    EXPECT_EQ(token.use_count(), 2);
    node->unschedule("dropped");
    EXPECT_EQ(token.use_count(), 1);

    // A one-shot: kept through its own call, let go by the end of that frame.
    long duringCall = 0;
    node->scheduleOnce("once", [token, &duringCall](float) { duringCall = token.use_count(); }, 0.1f);
    frames(2, 0.1f);
    EXPECT_GE(duringCall, 2);
    EXPECT_EQ(token.use_count(), 1);

    // Replaced from inside its own call: the old one goes after the call, the new one stays.
    auto second = std::make_shared<int>(0);
    node->schedule("swap", [token, second, node](float) {
        node->schedule("swap", [second](float) {}, 1.0f);
    }, 0.1f);
    frames(2, 0.1f);
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(second.use_count(), 2);
    EXPECT_TRUE(node->isScheduled("swap"));

    // Unscheduled from inside: kept through the call, let go by the end of the frame.
    node->schedule("self", [token, node](float) { node->unschedule("self"); }, 0.1f);
    frames(2, 0.1f);
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_FALSE(node->isScheduled("self"));
}

TEST_F(FrameLoopReuseTest, AReusedTimerStartsFromNothing) {
    eng::Scene* scene = runScene();
    eng::Node* first = eng::Node::create();
    eng::Node* second = eng::Node::create();
    scene->addChild(first);
    scene->addChild(second);
    const float dt = 0.125f;  // exact in binary, so the counts below are exact
    int a = 0;
    first->schedule("a", [&](float) { ++a; }, dt, 2);
    frames(5, dt);
    EXPECT_EQ(a, 3);
    EXPECT_FALSE(first->isScheduled("a"));

    // Its record now serves another target, key and rhythm.
    int b = 0;
    float waited = 0;
    second->schedule("b", [&](float sinceLast) {
        ++b;
        waited = sinceLast;
    }, 2 * dt, eng::Scheduler::REPEAT_FOREVER, 4 * dt);
    EXPECT_FALSE(first->isScheduled("a"));
    EXPECT_FALSE(second->isScheduled("a"));
    frames(3, dt);
    EXPECT_EQ(b, 0);
    frames(1, dt);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(waited, 4 * dt);
    frames(2, dt);
    EXPECT_EQ(b, 2);
    frames(8, dt);
    EXPECT_EQ(b, 6);
}

TEST_F(FrameLoopReuseTest, ATargetWhoseActionsEndedLeavesNothingToTheNextTarget) {
    eng::Scene* scene = runScene();
    eng::ActionManager& actions = director().getActionManager();
    const float dt = 0.125f;
    eng::Node* done = eng::Node::create();
    scene->addChild(done);
    done->runAction(eng::MoveBy::create(2 * dt, eng::Vec2(10, 0)));
    done->runAction(eng::ScaleTo::create(dt, 2.0f));
    frames(3, dt);
    EXPECT_EQ(done->getPosition(), eng::Vec2(10, 0));
    EXPECT_EQ(done->getScaleX(), 2.0f);
    EXPECT_EQ(actions.getNumberOfRunningActionsInTarget(done), 0u);

    // Outside a running scene: paused, whatever the ended target was.
    eng::RefPtr<eng::Node> waiting = eng::Node::create();
    waiting->runAction(eng::MoveBy::create(dt, eng::Vec2(5, 0)));
    eng::Node* running = eng::Node::create();
    scene->addChild(running);
    running->runAction(eng::MoveBy::create(dt, eng::Vec2(0, 5)));
    EXPECT_EQ(actions.getNumberOfRunningActionsInTarget(running), 1u);
    EXPECT_TRUE(actions.isTargetPaused(waiting.get()));
    EXPECT_FALSE(actions.isTargetPaused(running));
    frames(2, dt);
    EXPECT_EQ(waiting->getPosition(), eng::Vec2(0, 0));
    EXPECT_EQ(running->getPosition(), eng::Vec2(0, 5));
    EXPECT_EQ(done->getPosition(), eng::Vec2(10, 0));
    scene->addChild(waiting.get());
    frames(1, dt);
    EXPECT_EQ(waiting->getPosition(), eng::Vec2(5, 0));
}

namespace {

/// Autoreleases another object from its destructor.
class Chained final : public eng::Ref {
public:
    explicit Chained(eng::Ref* next) : m_next(next) {}
    ~Chained() override {
        if (m_next) m_next->autorelease();
    }

private:
    eng::Ref* m_next;
};

} // namespace

TEST_F(FrameLoopReuseTest, ObjectsAutoreleasedWhileDrainingWaitForTheNextDrain) {
    eng::AutoreleasePool& pool = eng::AutoreleasePool::shared();
    pool.clear();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        auto* last = new Chained(nullptr);
        auto* first = new Chained(last);
        first->autorelease();
        for (int k = 0; k < 50; ++k) (new Chained(nullptr))->autorelease();
        EXPECT_EQ(pool.size(), 51u);
        pool.clear();
        EXPECT_EQ(pool.size(), 1u);
        EXPECT_TRUE(pool.contains(last));
        pool.clear();
        EXPECT_EQ(pool.size(), 0u);
    }
}
