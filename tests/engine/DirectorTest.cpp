/*
 * Drives the director's scene stack and checks the order of scene events as well as the final
 * state. ProbeScene notes its enter, transition end, exit and destruction in a shared journal, and
 * take() hands over what was noted since the last call. Scene changes show up in the next frame,
 * so a test makes its requests, runs frames and compares the lines. The last tests cover the loop
 * itself, fades interrupted midway and shutdown.
 */
#include "engine/actions/Actions.h"
#include "engine/core/KeyDelegate.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/core/TransitionFade.h"
#include "support/EngineFixture.h"

namespace {

class ProbeScene : public eng::Scene {
public:
    // The journal is set before a scene can be shown, because note() relies on it. The result is
    // autoreleased, so a caller that needs it for longer holds a RefPtr.
    static ProbeScene* create(std::vector<std::string>* journal, std::string name) {
        auto* scene = new ProbeScene();
        scene->init();
        scene->m_journal = journal;
        scene->m_label = std::move(name);
        scene->autorelease();
        return scene;
    }
    void onEnter() override {
        eng::Scene::onEnter();
        note("enter");
    }
    void onEnterTransitionDidFinish() override {
        eng::Scene::onEnterTransitionDidFinish();
        note("didFinish");
    }
    void onExit() override {
        eng::Scene::onExit();
        note("exit");
    }

protected:
    // Written while the scene dies, so the journal has to outlive it; this line is how the tests
    // see when the last reference goes.
    ~ProbeScene() override { note("destroyed"); }

private:
    void note(const std::string& what) { m_journal->push_back(m_label + " " + what); }

    std::vector<std::string>* m_journal = nullptr;
    std::string m_label;
};

} // namespace

class DirectorTest : public EngineFixture {
protected:
    ProbeScene* scene(const std::string& name) { return ProbeScene::create(&journal, name); }
};

TEST_F(DirectorTest, PushAndPopShowTheTopAndKeepTheCoveredScene) {
    director().runWithScene(scene("main"));
    EXPECT_EQ(director().getRunningScene(), nullptr);  // shown from the next frame on
    frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"main enter", "main didFinish"}));
    director().pushScene(scene("battle"));
    frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"main exit", "battle enter", "battle didFinish"}));
    director().popScene();
    frames(1);
    // Main comes back as the same object it was when covered; battle is freed only after main has
    // entered.
    EXPECT_EQ(take(), (std::vector<std::string>{"battle exit", "main enter", "main didFinish", "battle destroyed"}));
    EXPECT_EQ(director().getSceneStackSize(), 1u);
    // Popping the only scene ends the director at once, but the scene's exit and destruction wait
    // for the next frame.
    director().popScene();
    EXPECT_TRUE(director().isEnded());
    frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"main exit", "main destroyed"}));
}

TEST_F(DirectorTest, ReplacedSceneIsDestroyedAfterTheNewOneWasBuiltAndEntered) {
    director().runWithScene(scene("loading"));
    frames(1);
    take();
    director().replaceScene(scene("title"));
    frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"loading exit", "title enter", "title didFinish", "loading destroyed"}));
    director().replaceScene(scene("menu"));
    frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"title exit", "menu enter", "menu didFinish", "title destroyed"}));
}

TEST_F(DirectorTest, FadeEntersTheNewSceneAtStartAndRetiresTheOldAtTheEnd) {
    director().runWithScene(scene("main"));
    frames(1);
    take();
    director().pushScene(eng::TransitionFade::create(0.4f, scene("prop")));
    frames(1, 0.1f);
    EXPECT_EQ(take(), std::vector<std::string>{"prop enter"});
    auto* fade = static_cast<eng::TransitionFade*>(director().getTransition());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getFadeColor(), eng::Color3B::BLACK);
    // The frame that starts the fade adds no progress: two more of 0.1 s make 0.2 / 0.4 = 0.5,
    // where the overlay is fully opaque.
    frames(2, 0.1f);
    EXPECT_NEAR(fade->getProgress(), 0.5f, 1e-4);
    EXPECT_EQ(fade->getOverlayOpacity(), 255);
    frames(2, 0.1f);
    // Main leaves only now, and is not destroyed because the push keeps it in the stack.
    EXPECT_EQ(take(), (std::vector<std::string>{"main exit", "prop didFinish"}));
    EXPECT_EQ(director().getTransition(), nullptr);
    EXPECT_EQ(director().getSceneStackSize(), 2u);
}

TEST_F(DirectorTest, PopToRootThenReplaceAtOnceFadesFromTheVisibleScene) {
    director().runWithScene(scene("main"));
    director().pushScene(scene("prop"));
    ProbeScene* battle = scene("battle");
    director().pushScene(battle);
    frames(1);
    take();
    // Both requests fall before one frame. The fade must start from battle, the scene on screen,
    // not from main, which is on top only between the two calls.
    director().popToRootScene();
    director().replaceScene(eng::TransitionFade::create(0.4f, scene("gameOver")));
    frames(1, 0.1f);
    EXPECT_EQ(director().getSceneStackSize(), 1u);
    auto* fade = director().getTransition();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getOutScene(), battle);
    std::vector<std::string> start = take();
    EXPECT_EQ(start.front(), "gameOver enter");
    // main and prop were dropped without being shown again.
    EXPECT_NE(std::find(start.begin(), start.end(), "main destroyed"), start.end());
    frames(5, 0.1f);
    EXPECT_EQ(take(), (std::vector<std::string>{"battle exit", "gameOver didFinish", "battle destroyed"}));
}

TEST_F(DirectorTest, PopToRootThenReplaceTheRootWithItself) {
    eng::RefPtr<ProbeScene> main = scene("main");
    director().runWithScene(main.get());
    director().pushScene(scene("battle"));
    frames(1);
    take();
    director().popToRootScene();
    // The same scene is replaced and comes in again, so it must be entered once and not destroyed.
    // This is its first enter, since battle covered it before any frame ran.
    director().replaceScene(eng::TransitionFade::create(0.4f, main.get()));
    frames(6, 0.1f);
    EXPECT_EQ(take(), (std::vector<std::string>{"main enter", "battle exit", "main didFinish", "battle destroyed"}));
    EXPECT_EQ(director().getRunningScene(), main.get());
    EXPECT_EQ(director().getSceneStackSize(), 1u);
}

TEST_F(DirectorTest, ReplacingTheTopWithASceneLowerInTheStackIsSafe) {
    eng::RefPtr<ProbeScene> battle = scene("battle");
    director().runWithScene(scene("main"));
    director().pushScene(battle.get());
    director().pushScene(scene("exchange"));
    frames(1);
    take();
    // The stack goes from main, battle, exchange to main, battle, battle.
    director().replaceScene(battle.get());
    frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"exchange exit", "battle enter", "battle didFinish",
                                                "exchange destroyed"}));
    // The scene sits in the stack twice; popping one of them leaves it shown and alive.
    director().popScene();
    frames(1);
    // The top is the same scene before and after the pop, so it gets neither exit nor enter.
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(director().getRunningScene(), battle.get());
    EXPECT_TRUE(battle->isRunning());
}

TEST_F(DirectorTest, ActionsOfAPushedPageWaitUntilItIsShown) {
    director().runWithScene(scene("main"));
    frames(1);
    ProbeScene* battle = scene("battle");
    eng::Node* countdown = eng::Node::create();
    battle->addChild(countdown);
    int fired = 0;
    countdown->runAction(eng::Sequence::create(eng::DelayTime::create(0.3f), eng::CallFunc::create([&] { ++fired; })));
    director().pushScene(eng::TransitionFade::create(0.4f, battle));
    frames(1, 0.2f);  // the fade starts at the end of this frame: the scene enters
    // The 0.3 s delay counts from entering: 0.2 s is too early, 0.4 s is enough. Counting the
    // frame before would fire it here already, and waiting for the fade to finish would fire it
    // later than expected.
    frames(1, 0.2f);
    EXPECT_EQ(fired, 0);
    frames(1, 0.2f);
    EXPECT_EQ(fired, 1);
}

TEST_F(DirectorTest, FirstDeltaAfterRestartIsZeroAndStoppedLoopRunsNothing) {
    eng::Scene* s = runScene();
    float lastDt = -1;
    int calls = 0;
    s->schedule("tick", [&](float dt) {
        lastDt = dt;
        ++calls;
    });
    frames(1, 0.016f);
    EXPECT_FLOAT_EQ(lastDt, 0.016f);
    director().stopAnimation();
    frames(3, 0.016f);
    EXPECT_EQ(calls, 1);
    director().startAnimation();
    // These 120 s must not reach the scheduler: the callback runs with 0, and normal steps follow.
    frames(1, 120.0f);  // the host measured the whole absence
    EXPECT_EQ(lastDt, 0.0f);
    frames(1, 0.016f);
    EXPECT_FLOAT_EQ(lastDt, 0.016f);
}

TEST_F(DirectorTest, MainLoopOrderIsInputSchedulerActionsScenesPool) {
    eng::Scene* first = runScene();
    std::vector<std::string> order;
    struct Delegate : eng::KeyDelegate {
        std::vector<std::string>* order;
        void keyBackClicked() override { order->push_back("key"); }
    } keys;
    keys.order = &order;
    director().getKeyDispatcher().addDelegate(&keys);
    first->schedule("s", [&](float) { order.push_back("scheduler"); });
    first->runAction(eng::CallFunc::create([&] {
        order.push_back("action");
        director().replaceScene(eng::Scene::create());
    }));
    // The key is queued rather than delivered, so it is handled inside the next frame, where its
    // place in the order can be seen.
    director().getKeyDispatcher().queueKey(eng::KeyDispatcher::Key::Back);
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"key", "scheduler", "action"}));
    EXPECT_NE(director().getRunningScene(), first);  // changed in the same frame, after the actions
}

TEST_F(DirectorTest, ChangeDuringAFadeCompletesTheFadeFirst) {
    eng::RefPtr<ProbeScene> main = scene("main");
    director().runWithScene(main.get());
    frames(1);
    director().pushScene(eng::TransitionFade::create(0.4f, scene("prop")));
    // One frame starts the fade and one moves it to 0.1 of 0.4 s, so main has not left yet when
    // the pop arrives.
    frames(2, 0.1f);
    take();
    // Back out half-way: the fade completes at once, then the prop page leaves.
    director().popScene();
    frames(1, 0.1f);
    EXPECT_EQ(take(), (std::vector<std::string>{"main exit", "prop didFinish", "prop exit", "main enter",
                                                "main didFinish", "prop destroyed"}));
    EXPECT_EQ(director().getTransition(), nullptr);
    EXPECT_EQ(director().getRunningScene(), main.get());
}

TEST_F(DirectorTest, EndDuringAFadeExitsEverythingAndSecondRunIsRefused) {
    director().runWithScene(scene("main"));
    eng::LogCapture log;
    // Main is already set, though not yet shown, so this second run is refused with one log line.
    director().runWithScene(scene("other"));
    EXPECT_EQ(log.lines().size(), 1u);
    frames(1);
    director().replaceScene(eng::TransitionFade::create(0.4f, scene("battle")));
    frames(1, 0.1f);
    take();
    // Both scenes are entered during the fade, so both need an exit and both must be released.
    director().end();
    frames(1, 0.1f);
    const std::vector<std::string> last = take();
    // Only the presence of these lines is checked, not their order.
    for (const char* line : {"main exit", "battle exit", "main destroyed", "battle destroyed"}) {
        EXPECT_NE(std::find(last.begin(), last.end(), line), last.end()) << line;
    }
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(director().getSceneStackSize(), 0u);
}
