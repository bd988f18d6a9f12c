/*
 * Drives the scheduler through frames of a chosen length and counts how often callbacks run. It
 * covers interval timers, per-frame updates, priorities and pausing, with nodes and with plain
 * objects as targets. A node's callbacks advance only while it is in a running scene, so the node
 * has to be added to one before frames count for it. Frame counts are often chosen to stop just
 * before or just after a due time, which pins down the moment of the call.
 */
#include "engine/core/RefPtr.h"
#include "engine/core/Scheduler.h"
#include "support/EngineFixture.h"

namespace {

class Ticker : public eng::Node {
public:
    static Ticker* create() { return eng::createAutoreleased<Ticker>(); }
    void tick(float) { ++ticks; }
    void update(float dt) override {
        ++updates;
        lastDt = dt;
    }
    int ticks = 0;
    int updates = 0;
    float lastDt = -1;
};

} // namespace

using SchedulerTest = EngineFixture;

TEST_F(SchedulerTest, IntervalCallbackFirstFiresOneIntervalAfterScheduling) {
    eng::Scene* scene = runScene();
    Ticker* ticker = Ticker::create();
    scene->addChild(ticker);
    ticker->schedule(&Ticker::tick, 2.5f);
    frames(149, 1.0f / 60);  // 2.483 s
    EXPECT_EQ(ticker->ticks, 0);
    // The interval ends at frame 150. Going on to 151 leaves room for the rounding of many added
    // steps of 1/60.
    frames(2, 1.0f / 60);
    EXPECT_EQ(ticker->ticks, 1);
    // The second call is due at 5 s, which is frame 300; this brings the total to 301.
    frames(150, 1.0f / 60);
    EXPECT_EQ(ticker->ticks, 2);
}

TEST_F(SchedulerTest, RepeatAndDelayCountCalls) {
    struct Case {
        float interval;
        // Counts the calls after the first, so 0 means a single call.
        unsigned repeat;
        // Seconds until the first call, taking the place of the first interval: with 0.5 and 3.0
        // the call comes by 3.1 s, not at 3.5 s.
        float delay;
        int frames;  // of 0.1 s
        int expected;
    };
    const Case cases[] = {
        {0.5f, 0, 3.0f, 29, 0},  // one-shot after 3 s: not yet
        {0.5f, 0, 3.0f, 31, 1},  // fired once
        {0.5f, 0, 3.0f, 80, 1},  // and only once
        {0.5f, 2, 0, 100, 3},    // repeat 2 = three calls
        {0, eng::Scheduler::REPEAT_FOREVER, 0, 7, 7},  // every frame
    };
    for (const Case& c : cases) {
        // Starts each case from a reset director, so nothing scheduled by the case before is still
        // running.
        director().reset();
        eng::Scene* scene = runScene();
        Ticker* ticker = Ticker::create();
        scene->addChild(ticker);
        ticker->schedule(&Ticker::tick, c.interval, c.repeat, c.delay);
        frames(c.frames, 0.1f);
        EXPECT_EQ(ticker->ticks, c.expected) << c.interval << " " << c.repeat << " " << c.delay << " " << c.frames;
    }
}

TEST_F(SchedulerTest, CallbackMayUnscheduleOrRescheduleItself) {
    eng::Scene* scene = runScene();
    eng::Node* node = eng::Node::create();
    scene->addChild(node);
    int once = 0;
    node->schedule("once", [&](float) {
        ++once;
        // The timer is due on every one of these frames, so a count of 1 shows that no call
        // follows this one.
        node->unschedule("once");
    }, 0.1f);
    int restarted = 0;
    // Repeat 0 ends this timer with its first call. The timer set under the same key during that
    // call must survive that ending.
    node->schedule("restart", [&](float) {
        ++restarted;
        // Restarting from inside keeps it alive with the new interval.
        node->schedule("restart", [&](float) { restarted += 100; }, 1.0f);
    }, 0.1f, 0);
    frames(5, 0.1f);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(node->isScheduled("once"));
    EXPECT_EQ(restarted, 1);
    // The new timer was set at 0.1 s and is due 1 s later. Five frames and six more make 1.1 s, so
    // it has added its 100 once.
    frames(6, 0.1f);
    EXPECT_EQ(restarted, 101);
}

TEST_F(SchedulerTest, TimerArmedByAnotherTargetsCallbackWaitsForTheNextFrame) {
    // Whether the armed target comes before or after the arming one in the
    // scheduler's order, its first call is on the next frame.
    for (bool armedFirst : {true, false}) {
        director().reset();
        eng::Scene* scene = runScene();
        eng::Node* arming = eng::Node::create();
        eng::Node* armed = eng::Node::create();
        scene->addChild(arming);
        scene->addChild(armed);
        // The idle timer only gives its target a place in the scheduler's order, ahead of the
        // arming node here or behind it below. Its 100 s never pass in this test.
        if (armedFirst) armed->schedule("idle", [](float) {}, 100);
        int calls = 0;
        // An interval of 0 is due on every frame, so only the rule about newly armed timers can
        // hold back the first call.
        arming->scheduleOnce("arm", [&](float) { armed->schedule("every", [&](float) { ++calls; }, 0); }, 0);
        if (!armedFirst) armed->schedule("idle", [](float) {}, 100);
        frames(1);
        EXPECT_EQ(calls, 0) << armedFirst;
        frames(1);
        EXPECT_EQ(calls, 1) << armedFirst;
    }
}

TEST_F(SchedulerTest, SchedulingAgainReplacesTheIntervalAndRestartsTheWait) {
    eng::Scene* scene = runScene();
    Ticker* ticker = Ticker::create();
    scene->addChild(ticker);
    ticker->schedule(&Ticker::tick, 1.0f);
    frames(9, 0.1f);
    ticker->schedule(&Ticker::tick, 2.0f);
    // That is 1.9 s after the replacement. Had the old interval, or the 0.9 s already waited, been
    // kept, a call would have come by now.
    frames(19, 0.1f);
    EXPECT_EQ(ticker->ticks, 0);
    frames(2, 0.1f);
    EXPECT_EQ(ticker->ticks, 1);
}

TEST_F(SchedulerTest, PauseIsAFlagAndNotRecursive) {
    eng::Scene* scene = runScene();
    Ticker* parent = Ticker::create();
    Ticker* child = Ticker::create();
    scene->addChild(parent);
    parent->addChild(child);
    parent->scheduleUpdate();
    child->scheduleUpdate();
    parent->pause();
    // Pausing a second time adds nothing: the single resume() below is enough to undo both.
    parent->pause();
    frames(3);
    EXPECT_EQ(parent->updates, 0);
    EXPECT_EQ(child->updates, 3);
    parent->resume();
    frames(1);
    EXPECT_EQ(parent->updates, 1);
}

TEST_F(SchedulerTest, SchedulesOnANodeOutsideARunningSceneWaitForItToEnter) {
    eng::Scene* scene = runScene();
    // A page built before its scene runs.
    eng::RefPtr<eng::Node> page = eng::Node::create();
    Ticker* ticker = Ticker::create();
    page->addChild(ticker);
    ticker->scheduleUpdate();
    ticker->schedule(&Ticker::tick, 0.1f);
    // The RefPtr keeps the page alive here; these frames drain the pool while no parent holds it
    // yet.
    frames(5, 0.1f);
    EXPECT_EQ(ticker->updates, 0);
    EXPECT_EQ(ticker->ticks, 0);
    scene->addChild(page.get());
    frames(2, 0.1f);
    EXPECT_EQ(ticker->updates, 2);
    EXPECT_EQ(ticker->ticks, 2);
    // Leaving the scene pauses them again.
    page->removeFromParentAndCleanup(false);
    frames(2, 0.1f);
    EXPECT_EQ(ticker->updates, 2);
}

TEST_F(SchedulerTest, PlainObjectTargetCanStartPausedAndBeResumed) {
    struct Timer {
        int ticks = 0;
    } hp;
    eng::Scheduler& scheduler = director().getScheduler();
    // The object's address identifies the target, and true starts it paused, so nothing is called
    // before resumeTarget().
    scheduler.scheduleUpdate(&hp, 0, true, [&](float) { ++hp.ticks; });
    frames(3);
    EXPECT_EQ(hp.ticks, 0);
    scheduler.resumeTarget(&hp);
    frames(3);
    EXPECT_EQ(hp.ticks, 3);
    scheduler.pauseTarget(&hp);
    frames(1);
    EXPECT_EQ(hp.ticks, 3);
    // The callback refers to a local object, so it has to be gone before the test returns.
    scheduler.unscheduleAllForTarget(&hp);
}

TEST_F(SchedulerTest, UpdatesRunInPriorityOrderAndADestroyedNodeIsForgotten) {
    eng::Scene* scene = runScene();
    std::vector<int> order;
    eng::Scheduler& scheduler = director().getScheduler();
    int a = 0, b = 0, c = 0;
    scheduler.scheduleUpdate(&a, 5, false, [&](float) { order.push_back(5); });
    scheduler.scheduleUpdate(&b, -1, false, [&](float) { order.push_back(-1); });
    scheduler.scheduleUpdate(&c, 5, false, [&](float) { order.push_back(6); });
    frames(1);
    // Lower numbers run first. The values 5 and 6 both come from priority 5 and show that equals
    // keep the order in which they were scheduled.
    EXPECT_EQ(order, (std::vector<int>{-1, 5, 6}));
    // Clears the three updates so that the address of a can serve as a new target below.
    scheduler.unscheduleAll();

    // The holder keeps the node's memory valid after its removal, so its counter can still be read
    // at the end.
    eng::RefPtr<Ticker> doomed = Ticker::create();
    scene->addChild(doomed.get());
    doomed->scheduleUpdate();
    // An earlier callback removes the node with cleanup: its update is not called any more.
    scheduler.scheduleUpdate(&a, -5, false, [&](float) {
        doomed->removeFromParent();
        // Takes itself out during its own call, so the removal above happens only once in the
        // three frames.
        scheduler.unscheduleUpdate(&a);
    });
    frames(3);
    EXPECT_EQ(doomed->updates, 0);
    EXPECT_EQ(doomed->getParent(), nullptr);
}
