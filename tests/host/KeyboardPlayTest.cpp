// Keyboard play through the host's input path: SDL key events turned into keys
// by the event translator and queued as the window loop queues them.

#include "../../host/EventTranslator.h"

#include "app/FocusRing.h"
#include "app/KeyboardPlay.h"
#include "app/PageIds.h"
#include "battle/BattleBlock.h"
#include "battle/BattleMode.h"
#include "battle/BattleModeFactory.h"
#include "battle/BattleTip.h"
#include "board/BoardGeometry.h"
#include "engine/core/Scene.h"
#include "support/GameFixture.h"
#include "ui/BaseButton.h"

#include <set>

namespace {

class ClickRecorder final : public eng::Node {
public:
    void clicked(eng::Node* sender) { senders.push_back(sender); }
    std::vector<eng::Node*> senders;
};

} // namespace

class KeyboardPlayTest : public GameFixture {
protected:
    /// One key down, as the window loop hands it on, then one frame.
    void press(SDL_Keycode k, Uint16 mod = KMOD_NONE)
    {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        e.key.keysym.mod = mod;
        eng::Director& director = eng::Director::shared();
        const auto event = m_events.translate(e, director.getWinSize(), director.getWinSize());
        ASSERT_TRUE(event && event->kind == host::HostEvent::Kind::Key) << "key " << k;
        director.getKeyDispatcher().queueKey(event->key);
        frames(1);
    }
    static BaseButton* focused() { return KeyboardPlay::shared().getFocusedButton(); }
    static eng::Vec2 centre(const eng::Node& n)
    {
        const eng::Rect box = FocusRing::worldBox(n);
        return eng::Vec2(box.getMidX(), box.getMidY());
    }

    host::EventTranslator m_events;
};

TEST_F(KeyboardPlayTest, TabAndArrowsWalkTheButtonsAndEnterPressesTheOneInTheRing)
{
    PageOpener::Request request;
    request.pageId = MainPage;
    request.guidesSeen = true;
    startGame(1280, 720, request);
    seconds(1);
    // The day's mission covers the main page first: the ring finds its one
    // button, and Enter dismisses it as a click would.
    press(SDLK_TAB);
    ASSERT_NE(focused(), nullptr);
    press(SDLK_RETURN);
    seconds(1.5f);
    const std::vector<BaseButton*> buttons = KeyboardPlay::reachableButtons();
    ASSERT_GE(buttons.size(), 3u);
    // The first key shows the ring on the first button; Tab then visits every
    // button once and comes round again; Shift+Tab goes back.
    press(SDLK_TAB);
    EXPECT_EQ(focused(), buttons.front());
    std::set<BaseButton*> seen{focused()};
    for (size_t i = 1; i < buttons.size(); ++i) {
        press(SDLK_TAB);
        seen.insert(focused());
    }
    EXPECT_EQ(seen.size(), buttons.size());
    press(SDLK_TAB);
    EXPECT_EQ(focused(), buttons.front());
    press(SDLK_TAB, KMOD_LSHIFT);
    EXPECT_EQ(focused(), buttons.back());
    // An arrow moves the ring to a button that lies that way.
    for (SDL_Keycode k : {SDLK_LEFT, SDLK_UP, SDLK_RIGHT, SDLK_DOWN}) {
        const eng::Vec2 from = centre(*focused());
        press(k);
        const eng::Vec2 to = centre(*focused());
        if (to.x == from.x && to.y == from.y)
            continue; // nothing further that way
        const float along = k == SDLK_LEFT ? from.x - to.x : k == SDLK_RIGHT ? to.x - from.x
                          : k == SDLK_UP   ? to.y - from.y : from.y - to.y;
        EXPECT_GT(along, 0) << "key " << k;
    }
    // Enter taps the button in the ring: its own click handler runs, with it.
    eng::RefPtr<ClickRecorder> recorder(new ClickRecorder());
    recorder->release();
    BaseButton* target = focused();
    target->setOnClicked(recorder.get(), clickHandler(&ClickRecorder::clicked));
    press(SDLK_RETURN);
    seconds(1);
    ASSERT_EQ(recorder->senders.size(), 1u);
    EXPECT_EQ(recorder->senders[0], target);
    EXPECT_TRUE(missingAssets().empty());
}

TEST_F(KeyboardPlayTest, InABattleTheCursorPicksAPairAndPauseOpensThePanel)
{
    openPage(MainThunderBattlePage);
    seconds(5); // the count-down
    BattleMode* mode = BattleModeFactory::shared().getBattleMode();
    ASSERT_TRUE(mode);
    ASSERT_EQ(mode->getGameStatus(), 1);
    // The cursor moves within the playing field and stops at its edge.
    press(SDLK_LEFT);
    const int start = KeyboardPlay::shared().getCursorIndex();
    for (int i = 0; i < 12; ++i)
        press(SDLK_LEFT);
    EXPECT_EQ(board::columnOf(KeyboardPlay::shared().getCursorIndex()), 1);
    EXPECT_EQ(board::rowOf(KeyboardPlay::shared().getCursorIndex()), board::rowOf(start));
    // H puts the cursor on the hint; Space picks that block.
    press(SDLK_h);
    BattleTip* tip = mode->getBattleTip();
    const int first = tip->getTipIndex1(), second = tip->getTipIndex2();
    ASSERT_NE(first, second);
    EXPECT_EQ(KeyboardPlay::shared().getCursorIndex(), first);
    press(SDLK_SPACE);
    frames(2);
    EXPECT_EQ(mode->getSelectedBlock(), mode->getBlockByIndex(first));
    // The arrows walk to the other block of the pair; Enter makes the link.
    const int elims = mode->getTotalElim();
    const int dRow = board::rowOf(second) - board::rowOf(first);
    const int dColumn = board::columnOf(second) - board::columnOf(first);
    for (int i = 0; i < std::abs(dRow); ++i)
        press(dRow > 0 ? SDLK_UP : SDLK_DOWN);
    for (int i = 0; i < std::abs(dColumn); ++i)
        press(dColumn > 0 ? SDLK_RIGHT : SDLK_LEFT);
    EXPECT_EQ(KeyboardPlay::shared().getCursorIndex(), second);
    press(SDLK_KP_ENTER);
    frames(2);
    EXPECT_EQ(mode->getTotalElim(), elims + 2);
    // P presses the pause button: the battle pauses and the keys move to the panel's buttons.
    seconds(1);
    press(SDLK_p);
    seconds(1);
    EXPECT_EQ(mode->getGameStatus(), 2);
    press(SDLK_TAB);
    ASSERT_NE(focused(), nullptr);
    EXPECT_LT(focused()->getClickPriority(), BaseTouchDelegate::kDefaultClickPriority);
    EXPECT_TRUE(missingAssets().empty());
}

TEST_F(KeyboardPlayTest, ButtonsUnderADialogAreOutOfReach)
{
    PageOpener::Request request;
    request.pageId = MainPage;
    request.guidesSeen = true; // the day's mission still covers the page
    startGame(1280, 720, request);
    seconds(1);
    const std::vector<BaseButton*> buttons = KeyboardPlay::reachableButtons();
    ASSERT_FALSE(buttons.empty());
    for (BaseButton* b : buttons)
        EXPECT_LT(b->getClickPriority(), BaseTouchDelegate::kDefaultClickPriority);
    press(SDLK_DOWN);
    EXPECT_EQ(focused(), buttons.front());
}
