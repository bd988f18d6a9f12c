/*
 * Feeds touches and keys to the dispatchers and compares the journal of who was called and in what
 * order. A beginning touch is offered to the delegates in ascending priority; those that claim it
 * receive its moves and its end, and a claimer registered as swallowing hides it from the
 * delegates behind. handleTouch() dispatches at once, while queueTouch() holds the touch until a
 * frame runs. take() hands over the journal and empties it, so each comparison covers only what
 * came since the last one.
 */
#include "engine/core/KeyDelegate.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchDelegate.h"
#include "engine/core/TransitionFade.h"
#include "support/EngineFixture.h"

#include <functional>

namespace {

using Phase = eng::TouchDispatcher::Phase;

/// Claims touches inside its rectangle and journals every call.
class Target : public eng::TouchDelegate {
public:
    // With claims set to false the target still journals the beginning but declines the touch
    // wherever it lands. The journal is borrowed and must outlive the target.
    Target(std::vector<std::string>* journal, std::string name, eng::Rect area, bool claims = true)
        : m_journal(journal), m_name(std::move(name)), m_area(area), m_claims(claims) {}

    bool ccTouchBegan(const eng::Touch& touch) override {
        m_journal->push_back(m_name + " began");
        // Runs before the claim is answered, and so in the middle of a dispatch, which lets a test
        // change the registrations there.
        if (onBegan) onBegan();
        return m_claims && m_area.containsPoint(touch.getLocation());
    }
    void ccTouchMoved(const eng::Touch&) override { m_journal->push_back(m_name + " moved"); }
    void ccTouchEnded(const eng::Touch& touch) override {
        // A claimer hears of the end wherever the finger lifts, so the area decides here between a
        // click and a release outside.
        m_journal->push_back(m_name + (m_area.containsPoint(touch.getLocation()) ? " click" : " ended outside"));
    }
    void ccTouchCancelled(const eng::Touch&) override { m_journal->push_back(m_name + " cancelled"); }

    std::function<void()> onBegan;

private:
    std::vector<std::string>* m_journal;
    std::string m_name;
    eng::Rect m_area;
    bool m_claims;
};

// Contains every point the tests use, so with this area only priority, claiming and swallowing
// decide the outcome.
const eng::Rect kEverywhere(0, 0, 2000, 2000);

} // namespace

class TouchDispatcherTest : public EngineFixture {
protected:
    eng::TouchDispatcher& touches() { return director().getTouchDispatcher(); }
    // Sends both phases back to back without running a frame, so the journal is complete on
    // return.
    void tap(const eng::Vec2& at) {
        touches().handleTouch(Phase::Began, at);
        touches().handleTouch(Phase::Ended, at);
    }
};

TEST_F(TouchDispatcherTest, LowerPriorityFirstAndASwallowingClaimStopsTheRest) {
    Target widget(&journal, "widget", kEverywhere);
    Target dialog(&journal, "dialog", eng::Rect(0, 0, 100, 100));
    Target ban(&journal, "ban", kEverywhere);
    touches().addTargetedDelegate(&widget, 10000, true);
    touches().addTargetedDelegate(&dialog, 100, true);
    tap(eng::Vec2(50, 50));
    EXPECT_EQ(take(), (std::vector<std::string>{"dialog began", "dialog click"}));
    // This point is outside the dialog, which is asked first but declines. Its swallow flag has no
    // effect without a claim, and the widget gets the touch.
    tap(eng::Vec2(500, 50));
    EXPECT_EQ(take(), (std::vector<std::string>{"dialog began", "widget began", "widget click"}));
    // Priority 20 goes ahead of 100, and the claim is swallowed, so the dialog is not even asked.
    touches().addTargetedDelegate(&ban, 20, true);
    tap(eng::Vec2(50, 50));
    EXPECT_EQ(take(), (std::vector<std::string>{"ban began", "ban click"}));
    touches().removeDelegate(&ban);
    // At 20000 the dialog stands behind the widget at 10000, whose claim now stops the touch
    // before it.
    touches().setPriority(20000, &dialog);
    tap(eng::Vec2(50, 50));
    EXPECT_EQ(take(), (std::vector<std::string>{"widget began", "widget click"}));
}

TEST_F(TouchDispatcherTest, EqualPrioritiesGoInRegistrationOrder) {
    Target a(&journal, "a", kEverywhere, false);
    Target b(&journal, "b", kEverywhere, false);
    Target c(&journal, "c", kEverywhere, false);
    // The delegate b is registered before a, so the order expected at priority 500 cannot come
    // from the names. The delegate c comes last but has the lower number. None of them claims, so
    // all three are asked and no end follows.
    touches().addTargetedDelegate(&b, 500, true);
    touches().addTargetedDelegate(&a, 500, true);
    touches().addTargetedDelegate(&c, 499, true);
    tap(eng::Vec2(1, 1));
    EXPECT_EQ(take(), (std::vector<std::string>{"c began", "b began", "a began"}));
}

TEST_F(TouchDispatcherTest, NonClaimingAndNonSwallowingDelegatesLetTheTouchThrough) {
    Target block1(&journal, "block1", kEverywhere, false);
    Target block2(&journal, "block2", kEverywhere, false);
    Target table(&journal, "table", kEverywhere);
    Target button(&journal, "button", kEverywhere);
    touches().addTargetedDelegate(&block1, 601, true);
    touches().addTargetedDelegate(&block2, 602, true);
    // With false the table claims without swallowing, so the button behind it is asked too and
    // both follow the touch to its end.
    touches().addTargetedDelegate(&table, 1004, false);
    touches().addTargetedDelegate(&button, 1005, true);
    touches().handleTouch(Phase::Began, eng::Vec2(5, 5));
    touches().handleTouch(Phase::Moved, eng::Vec2(6, 6));
    touches().handleTouch(Phase::Ended, eng::Vec2(6, 6));
    // The blocks were registered as swallowing but declined, so they hear nothing after the
    // beginning.
    EXPECT_EQ(take(), (std::vector<std::string>{"block1 began", "block2 began", "table began", "button began",
                                                "table moved", "button moved", "table click", "button click"}));
}

TEST_F(TouchDispatcherTest, ClaimerGetsTheEndEvenOutsideItsArea) {
    Target button(&journal, "button", eng::Rect(0, 0, 10, 10));
    touches().addTargetedDelegate(&button, 10000, true);
    touches().handleTouch(Phase::Began, eng::Vec2(5, 5));
    // The point (50, 5) is outside the button, yet the claim made at the beginning still binds the
    // touch to it.
    touches().handleTouch(Phase::Moved, eng::Vec2(50, 5));
    touches().handleTouch(Phase::Ended, eng::Vec2(50, 5));
    EXPECT_EQ(take(), (std::vector<std::string>{"button began", "button moved", "button ended outside"}));
    // A second finger during a touch is ignored.
    touches().handleTouch(Phase::Began, eng::Vec2(5, 5), 1);
    // Finger 1 is still down, so finger 2 is not offered to the button, and its lift does not end
    // the first touch. One beginning and one click remain.
    touches().handleTouch(Phase::Began, eng::Vec2(5, 5), 2);
    touches().handleTouch(Phase::Ended, eng::Vec2(5, 5), 2);
    touches().handleTouch(Phase::Ended, eng::Vec2(5, 5), 1);
    EXPECT_EQ(take(), (std::vector<std::string>{"button began", "button click"}));
}

TEST_F(TouchDispatcherTest, ChangesDuringADispatchTakeEffectAfterIt) {
    Target button(&journal, "button", kEverywhere);
    Target mask(&journal, "mask", kEverywhere);
    Target dialog(&journal, "dialog", kEverywhere, false);
    Target later(&journal, "later", kEverywhere, false);
    touches().addTargetedDelegate(&dialog, 100, true);
    touches().addTargetedDelegate(&later, 200, true);
    touches().addTargetedDelegate(&button, 10000, true);
    // The dialog closes itself and a press adds a mask at 20, both in the middle of a dispatch.
    dialog.onBegan = [&] {
        touches().removeDelegate(&dialog);
        // At priority 200 this delegate has not been asked yet when it is removed, and the
        // dispatch under way then passes it over.
        touches().removeDelegate(&later);
        // The new mask takes no part in the tap under way, neither at its beginning nor at its
        // end, although 20 is ahead of every other priority.
        touches().addTargetedDelegate(&mask, 20, true);
    };
    tap(eng::Vec2(1, 1));
    EXPECT_EQ(take(), (std::vector<std::string>{"dialog began", "button began", "button click"}));
    EXPECT_TRUE(touches().isRegistered(&mask));
    EXPECT_FALSE(touches().isRegistered(&dialog));
    // Now the mask is first and swallows the touch, so the button, still registered, hears
    // nothing.
    tap(eng::Vec2(1, 1));
    EXPECT_EQ(take(), (std::vector<std::string>{"mask began", "mask click"}));
}

TEST_F(TouchDispatcherTest, DelegateDestroyedDuringADispatchIsNotCalled) {
    Target closer(&journal, "closer", kEverywhere, false);
    // Lives on the heap so that it can be destroyed in the middle of a dispatch, after the closer
    // and before its own turn.
    auto* doomed = new Target(&journal, "doomed", kEverywhere, false);
    Target after(&journal, "after", kEverywhere);
    touches().addTargetedDelegate(&closer, 1, true);
    touches().addTargetedDelegate(doomed, 2, true);
    touches().addTargetedDelegate(&after, 3, true);
    closer.onBegan = [&] {
        delete doomed;  // harmless the second time: null
        doomed = nullptr;
    };
    tap(eng::Vec2(1, 1));
    tap(eng::Vec2(1, 1));
    // The destroyed target is missing from both taps although the test never unregisters it, and
    // the delegate behind it is still reached each time.
    EXPECT_EQ(take(), (std::vector<std::string>{"closer began", "after began", "after click", "closer began",
                                                "after began", "after click"}));
}

TEST_F(TouchDispatcherTest, QueuedTouchesWaitForTheFrameAndAreDroppedDuringATransition) {
    runScene();
    Target button(&journal, "button", kEverywhere);
    touches().addTargetedDelegate(&button, 10000, true);
    touches().queueTouch(Phase::Began, eng::Vec2(1, 1));
    EXPECT_TRUE(journal.empty());
    frames(1);
    EXPECT_EQ(take(), std::vector<std::string>{"button began"});
    // The button has claimed a touch that is still down when the transition starts, so that touch
    // needs an ending of its own.
    director().replaceScene(eng::TransitionFade::create(0.4f, eng::Scene::create()));
    frames(1, 0.1f);
    touches().queueTouch(Phase::Ended, eng::Vec2(1, 1));
    touches().queueTouch(Phase::Began, eng::Vec2(1, 1));
    frames(1, 0.1f);
    // The open touch is cancelled once. Neither queued phase arrives, though the button would have
    // accepted both.
    EXPECT_EQ(take(), std::vector<std::string>{"button cancelled"});
    // With the two frames before, this makes 0.5 s, past the 0.4 s fade, so touches are delivered
    // again.
    frames(3, 0.1f);
    touches().queueTouch(Phase::Began, eng::Vec2(1, 1));
    frames(1);
    EXPECT_EQ(take(), std::vector<std::string>{"button began"});
}

TEST_F(TouchDispatcherTest, KeysReachEveryDelegateInOrder) {
    struct Keys : eng::KeyDelegate {
        Keys(std::vector<std::string>* j, std::string n) : journal(j), name(std::move(n)) {}
        void keyBackClicked() override { journal->push_back(name + " back"); }
        void keyMenuClicked() override { journal->push_back(name + " menu"); }
        std::vector<std::string>* journal;
        std::string name;
    };
    Keys first(&journal, "keypad");
    // Lives on the heap so that it can be deleted between the two keys, with no call to unregister
    // it.
    auto* second = new Keys(&journal, "other");
    director().getKeyDispatcher().addDelegate(&first);
    director().getKeyDispatcher().addDelegate(second);
    director().getKeyDispatcher().dispatchKey(eng::KeyDispatcher::Key::Back);
    delete second;
    // The deleted delegate has left the dispatcher, so this key reaches only the first one.
    director().getKeyDispatcher().dispatchKey(eng::KeyDispatcher::Key::Menu);
    EXPECT_EQ(take(), (std::vector<std::string>{"keypad back", "other back", "keypad menu"}));
}
