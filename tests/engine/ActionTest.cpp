/*
 * Steps engine actions through fixed frame times and compares the nodes they drive with values
 * worked out by hand. Typically a test puts a node in a running scene, gives it an action and
 * calls frames(count, seconds), so time moves only by the amounts written here. Callbacks record
 * that they ran and in what order. Later tests change the running state or ownership in
 * mid-action: nodes are paused, taken out of the scene, removed by their own callbacks or
 * released.
 */
#include "engine/actions/ActionManager.h"
#include "engine/actions/Actions.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <functional>

using ActionTest = EngineFixture;

namespace {

// The axes are compared with a tolerance because a position reached in several float steps need
// not land on the exact decimal value.
void expectNear(const eng::Vec2& actual, const eng::Vec2& expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps) << "x";
    EXPECT_NEAR(actual.y, expected.y, eps) << "y";
}

} // namespace

TEST_F(ActionTest, PrimitivesReachTheirEndValues) {
    eng::Scene* scene = runScene();
    eng::Node* node = eng::Node::create();
    scene->addChild(node);
    node->setPosition(10, 10);
    node->setOpacity(200);
    node->runAction(eng::MoveTo::create(0.5f, eng::Vec2(110, 60)));
    node->runAction(eng::ScaleTo::create(0.5f, 1.1f, 0.9f));
    node->runAction(eng::RotateBy::create(0.5f, 360));
    node->runAction(eng::FadeTo::create(0.2f, 60));
    // 0.3 s of 0.5 s is 60% of the way: x = 10 + 0.6 * 100 = 70 and y = 10 + 0.6 * 50 = 40. The
    // fade lasted only 0.2 s and must hold its 60.
    frames(3, 0.1f);
    EXPECT_EQ(node->getOpacity(), 60);
    expectNear(node->getPosition(), eng::Vec2(70, 40));
    frames(3, 0.1f);
    expectNear(node->getPosition(), eng::Vec2(110, 60));
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.1f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0.9f);
    EXPECT_FLOAT_EQ(node->getRotation(), 360);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, CurvesPassTheirMiddlesAndEndOnTarget) {
    eng::Scene* scene = runScene();
    eng::Node* jumper = eng::Node::create();
    eng::Node* curve = eng::Node::create();
    eng::Node* turner = eng::Node::create();
    scene->addChild(jumper);
    scene->addChild(curve);
    scene->addChild(turner);
    jumper->runAction(eng::JumpTo::create(0.8f, eng::Vec2(400, 0), 200, 1));
    // Starting from (0, 0), t = 0.5 gives x = (3 * 0 + 3 * 100 + 100) / 8 = 50 and y = (3 * 100 +
    // 3 * 100 + 0) / 8 = 75.
    curve->runAction(eng::BezierTo::create(1.0f, {eng::Vec2(0, 100), eng::Vec2(100, 100), eng::Vec2(100, 0)}));
    turner->setRotation(350);
    // Going from 350 to 10 the short way adds 20 degrees, so the middle is 360, not 180; the end
    // must read 10, not 370.
    turner->runAction(eng::RotateTo::create(1.0f, 10));
    frames(4, 0.1f);
    expectNear(jumper->getPosition(), eng::Vec2(200, 200));  // top of the hop
    frames(1, 0.1f);
    expectNear(curve->getPosition(), eng::Vec2(50, 75));
    EXPECT_NEAR(turner->getRotation(), 360, 1e-3);  // the short way round
    frames(6, 0.1f);
    expectNear(jumper->getPosition(), eng::Vec2(400, 0));
    expectNear(curve->getPosition(), eng::Vec2(100, 0));
    EXPECT_FLOAT_EQ(turner->getRotation(), 10);
}

// A type that overrides setOpacity must see the steps of a fade, which fails if the action
// bypasses the virtual call. Two frames allow exactly two calls: half of 255 is 127.5, expected as
// 128, then 0.
TEST_F(ActionTest, FadeCallsTheOverriddenSetOpacity) {
    struct Forwarder : eng::Node {
        static Forwarder* create() { return eng::createAutoreleased<Forwarder>(); }
        void setOpacity(uint8_t opacity) override {
            eng::Node::setOpacity(opacity);
            seen.push_back(opacity);
        }
        std::vector<uint8_t> seen;
    };
    eng::Scene* scene = runScene();
    Forwarder* node = Forwarder::create();
    scene->addChild(node);
    node->runAction(eng::FadeOut::create(0.2f));
    frames(2, 0.1f);
    EXPECT_EQ(node->seen, (std::vector<uint8_t>{128, 0}));
}

TEST_F(ActionTest, EasesMapZeroAndOneExactly) {
    auto delay = [] { return eng::DelayTime::create(1); };
    const std::vector<eng::ActionEase*> eases = {
        eng::EaseExponentialIn::create(delay()), eng::EaseExponentialOut::create(delay()),
        eng::EaseSineOut::create(delay()),       eng::EaseSineIn::create(delay()),
        eng::EaseIn::create(delay(), 1.4f),      eng::EaseIn::create(delay(), 1.5f),
        eng::EaseOut::create(delay(), 2.0f),
    };
    for (eng::ActionEase* ease : eases) {
        // Exact on purpose: an eased action lands on its target only if the curve itself ends at
        // 1. Near zero a small tolerance is enough.
        EXPECT_EQ(ease->ease(1.0f), 1.0f);
        EXPECT_NEAR(ease->ease(1e-7f), 0.0f, 1e-3);
        // Starting from 0 also rejects a negative first sample; after that the curve may stay
        // level but not fall.
        float previous = 0;
        for (int i = 1; i <= 100; ++i) {
            const float value = ease->ease(i / 100.0f);
            EXPECT_GE(value, previous);
            previous = value;
        }
    }
    EXPECT_NEAR(eng::EaseSineOut::create(delay())->ease(0.5f), std::sin(3.14159265f / 4), 1e-5);
}

TEST_F(ActionTest, EasedSequenceEndsAtItsTargetAndFiresItsCallbackOnce) {
    eng::Scene* scene = runScene();
    eng::Node* node = eng::Node::create();
    scene->addChild(node);
    int finished = 0;
    // The pop-up shape: from 0.8 up to 1.1 and back to 1, then a call-back.
    node->setScale(0.8f);
    node->runAction(eng::EaseExponentialOut::create(eng::Sequence::create(
        eng::ScaleTo::create(0.3f, 1.1f), eng::ScaleTo::create(0.1f, 1.0f),
        eng::CallFunc::create([&] { ++finished; }))));
    // The sequence lasts 0.4 s. These uneven steps reach 0.3 s with the fourth, pass the end in
    // the fifth and add one more, so a callback lost at the end or fired again afterwards would
    // show in the count.
    for (float dt : {1.0f / 60, 0.05f, 0.2f, 1.0f / 30, 0.5f, 0.1f}) director().mainLoop(dt);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
}

TEST_F(ActionTest, SequenceRunsEveryStepOnceEvenInOneLongFrame) {
    eng::Scene* scene = runScene();
    eng::Node* node = eng::Node::create();
    scene->addChild(node);
    std::vector<std::string> steps;
    node->runAction(eng::Sequence::create(eng::CallFunc::create([&] { steps.push_back("a"); }),
                                          eng::DelayTime::create(0.3f), eng::MoveBy::create(0.2f, eng::Vec2(10, 0)),
                                          eng::CallFunc::createWithNode([&](eng::Node* n) {
                                              steps.push_back(n == node ? "b(node)" : "b(?)");
                                          }),
                                          eng::Hide::create(), nullptr));
    // One 5 s frame covers the whole 0.5 s sequence. Steps without length must not be skipped, and
    // the move must stop at 10 although far more time was given.
    frames(1, 5.0f);
    EXPECT_EQ(steps, (std::vector<std::string>{"a", "b(node)"}));
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    EXPECT_FALSE(node->isVisible());
}

TEST_F(ActionTest, SpawnRunsTracksSideBySide) {
    eng::Scene* scene = runScene();
    eng::Node* node = eng::Node::create();
    scene->addChild(node);
    int data = 7;
    std::vector<std::string> steps;
    // The tracks end at 0.15, 0.35 and 0.2 s, and the spawn lasts as long as its longest one.
    auto* spawn = eng::Spawn::create(
        eng::Sequence::create(eng::DelayTime::create(0.15f), eng::CallFunc::create([&] { steps.push_back("a"); })),
        eng::Sequence::create(eng::DelayTime::create(0.35f), eng::CallFunc::createWithData(
                                                                 [&](eng::Node*, void* d) {
                                                                     steps.push_back("b" + std::to_string(*static_cast<int*>(d)));
                                                                 },
                                                                 &data)),
        eng::MoveBy::create(0.2f, eng::Vec2(0, 20)));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.35f);
    node->runAction(spawn);
    // At 0.2 s only the first callback is due. By 0.4 s the second has run too, reading 7 through
    // the untyped pointer, so data has to outlive the action.
    frames(2, 0.1f);
    EXPECT_EQ(steps, std::vector<std::string>{"a"});
    frames(2, 0.1f);
    EXPECT_EQ(steps, (std::vector<std::string>{"a", "b7"}));
    EXPECT_FLOAT_EQ(node->getPositionY(), 20);
}

TEST_F(ActionTest, RepeatsCountRoundsAndCarryLeftoverTime) {
    eng::Scene* scene = runScene();
    eng::Node* node = eng::Node::create();
    scene->addChild(node);
    int rounds = 0;
    node->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::DelayTime::create(0.25f), eng::CallFunc::create([&] { ++rounds; }))));
    int counted = 0;
    node->runAction(eng::Repeat::create(eng::Sequence::create(eng::DelayTime::create(0.1f),
                                                              eng::CallFunc::create([&] { ++counted; })),
                                        3));
    // Rounds fall due at 0.25, 0.5, 0.75 and 1 s. If a round dropped its leftover time, it would
    // take three whole frames, 0.3 s, and only three rounds would fit.
    frames(10, 0.1f);  // 1 s
    EXPECT_EQ(rounds, 4);
    EXPECT_EQ(counted, 3);
    frames(1, 1.0f);
    EXPECT_EQ(rounds, 8);
}

TEST_F(ActionTest, ActionsOnANodeOutsideARunningSceneWaitAndPauseIsPerNode) {
    eng::Scene* scene = runScene();
    // Held by a reference because no scene owns it during the first frames, and the autorelease
    // pool would otherwise let it go.
    eng::RefPtr<eng::Node> parent = eng::Node::create();  // built before it is shown
    eng::Node* child = eng::Node::create();
    parent->addChild(child);
    parent->runAction(eng::MoveBy::create(1, eng::Vec2(100, 0)));
    child->runAction(eng::MoveBy::create(1, eng::Vec2(100, 0)));
    frames(5, 0.1f);
    EXPECT_EQ(parent->getPositionX(), 0);
    scene->addChild(parent.get());
    // Only these 0.2 s count, giving 20; the 0.5 s before the node entered are not made up.
    frames(2, 0.1f);
    EXPECT_NEAR(parent->getPositionX(), 20, 1e-3);
    // Pausing the parent does not reach the child, whose own move goes on from 20 to 40.
    parent->pause();
    frames(2, 0.1f);
    EXPECT_NEAR(parent->getPositionX(), 20, 1e-3);
    EXPECT_NEAR(child->getPositionX(), 40, 1e-3);
    // The second resume must change nothing: the next 0.1 s adds 10 once, giving 30.
    parent->resume();
    parent->resume();
    frames(1, 0.1f);
    EXPECT_NEAR(parent->getPositionX(), 30, 1e-3);
}

TEST_F(ActionTest, ActionStartedByAnotherNodesCallbackTakesItsFirstStepNextFrame) {
    // The two passes swap which node gets its first action earlier, so the result must not depend
    // on that order.
    for (bool startedFirst : {true, false}) {
        director().reset();
        eng::Scene* scene = runScene();
        eng::Node* starter = eng::Node::create();
        eng::Node* mover = eng::Node::create();
        scene->addChild(starter);
        scene->addChild(mover);
        if (startedFirst) mover->runAction(eng::DelayTime::create(10));
        starter->runAction(eng::CallFunc::create([&] { mover->runAction(eng::MoveBy::create(1, eng::Vec2(60, 0))); }));
        if (!startedFirst) mover->runAction(eng::DelayTime::create(10));
        frames(1, 0.25f);
        EXPECT_FLOAT_EQ(mover->getPositionX(), 0) << startedFirst;
        // The new move took no time from the frame that started it, so it now has 0.25 s: 60 *
        // 0.25 = 15.
        frames(1, 0.25f);
        EXPECT_FLOAT_EQ(mover->getPositionX(), 15) << startedFirst;
    }
}

TEST_F(ActionTest, StoppingAFinishedOrForeignHandleIsHarmless) {
    eng::Scene* scene = runScene();
    eng::Node* node = eng::Node::create();
    eng::Node* other = eng::Node::create();
    scene->addChild(node);
    scene->addChild(other);
    // The references keep both handles valid after the actions end, so the later stops pass live
    // objects.
    eng::RefPtr<eng::Action> fade = node->runAction(eng::FadeTo::create(0.2f, 60));
    eng::RefPtr<eng::Action> move = other->runAction(eng::MoveBy::create(1, eng::Vec2(10, 0)));
    frames(3, 0.1f);
    EXPECT_EQ(node->getOpacity(), 60);
    node->stopAction(fade.get());
    node->stopAction(fade.get());
    node->stopAction(move.get());  // belongs to another node
    frames(1, 0.1f);
    EXPECT_EQ(other->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(fade->getTarget(), nullptr);
}

TEST_F(ActionTest, NodeMayRemoveItselfFromItsOwnCallback) {
    eng::Scene* scene = runScene();
    eng::Node* notice = eng::Node::create();
    scene->addChild(notice);
    int after = 0;
    // The callback removes the node while its own sequence, wrapped in an ease, is still stepping.
    // The steps behind it must then be dropped, so after stays 0.
    notice->runAction(eng::EaseExponentialOut::create(eng::Sequence::create(
        eng::DelayTime::create(0.1f), eng::CallFunc::createWithNode([](eng::Node* n) { n->removeFromParent(); }),
        eng::CallFunc::create([&] { ++after; }), eng::MoveBy::create(0.1f, eng::Vec2(5, 5)))));
    eng::Node* line = eng::Node::create();
    scene->addChild(line);
    line->runAction(eng::Sequence::create(eng::DelayTime::create(0.1f), eng::RemoveSelf::create(),
                                          eng::CallFunc::create([&] { ++after; })));
    frames(5, 0.1f);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionTest, TaggedActionsAreFoundAndStopped) {
    eng::Scene* scene = runScene();
    eng::Node* node = eng::Node::create();
    scene->addChild(node);
    // This action does not end by itself, so the stop by tag is what takes it off the node.
    eng::Action* pulse = eng::RepeatForever::create(eng::ScaleBy::create(0.15f, 1.3f));
    pulse->setTag(42);
    node->runAction(pulse);
    EXPECT_EQ(node->getActionByTag(42), pulse);
    node->stopActionByTag(42);
    EXPECT_EQ(node->getActionByTag(42), nullptr);
}

TEST_F(ActionTest, PausedNodeKeepsNewActionsWaitingAndEnteringResumesIt) {
    eng::Scene* scene = runScene();
    eng::RefPtr<eng::Node> board = eng::Node::create();
    scene->addChild(board.get());
    board->pause();
    // Added after the pause, the action must still wait: the paused state belongs to the node, not
    // to the actions present when it was set.
    board->runAction(eng::MoveBy::create(1, eng::Vec2(10, 0)));
    frames(3, 0.1f);
    EXPECT_EQ(board->getPositionX(), 0);
    // Leaving and entering again resumes it: a board that must stay paused re-pauses in onEnter.
    board->removeFromParentAndCleanup(false);
    scene->addChild(board.get());
    frames(5, 0.1f);
    EXPECT_NEAR(board->getPositionX(), 5, 1e-3);
}

TEST_F(ActionTest, CallbackThatReleasesTheLastReferenceEndsTheSequence) {
    runScene();
    eng::RefPtr<eng::Node> owner = eng::Node::create();  // held only here, never added
    // Empties the pool so that owner is the only reference; otherwise reset() in the callback
    // would not destroy the node there.
    eng::AutoreleasePool::shared().clear();
    owner->resume();  // run although not in a scene
    int after = 0;
    // The first step destroys the node its sequence runs on, so the second callback and the move
    // must not be reached.
    owner->runAction(eng::Sequence::create(eng::CallFunc::create([&] { owner.reset(); }),
                                           eng::CallFunc::create([&] { ++after; }),
                                           eng::MoveBy::create(0.1f, eng::Vec2(1, 1))));
    frames(3, 0.1f);
    EXPECT_EQ(after, 0);
}
