#include "support/GameFixture.h"

#include "app/ReviveDialog.h"
#include "device/ResourceCache.h"
#include "ui/BaseButton.h"
#include "ui/BaseLayer.h"
#include "ui/BaseProgressBar.h"
#include "ui/BaseSprite.h"

namespace {

/// The stage battle's side of the dialog: it notes the outcome and closes the dialog.
class Battle : public BaseLayer {
public:
    static Battle* create() { return eng::createAutoreleased<Battle>(); }
    // Detaching the dialog is the receiver's job here. The fixture's kept list still holds a
    // reference, so tests can query the dialog afterwards.
    void onRevive(eng::Node* dialog) {
        calls.push_back("revive");
        dialog->removeFromParent();
    }
    void onLost(eng::Node* dialog) {
        calls.push_back("lost");
        dialog->removeFromParent();
    }
    std::vector<std::string> calls;
};

/// The dialog opened over a quiet page of the whole game, with the stage battle's atlas.
class ReviveDialogTest : public GameFixture {
protected:
    static constexpr int kStageStyle = 98;

    void SetUp() override {
        GameFixture::SetUp();
        page = openQuietPage();
        ASSERT_NE(page, nullptr);
        // Loaded before any dialog is built, because open() creates it in the stage style, which
        // is laid out with this atlas.
        ResourceCache::loadPlist("gateBattlePage");
        battle = Battle::create();
        keepBattle = battle;
        page->addChild(battle, 100);  // over everything the page shows
    }

    ReviveDialog* open() {
        ReviveDialog* dialog = ReviveDialog::createWithBtn(kStageStyle);
        EXPECT_NE(dialog, nullptr);
        // The order of the handlers matters: the first receives a revive, the second a lost
        // battle.
        dialog->setOnSubmit(battle, clickHandler(&Battle::onRevive), clickHandler(&Battle::onLost));
        battle->addChild(dialog, 100);
        // A list rather than a single reference, since some tests open several dialogs and compare
        // them after they have left the battle.
        kept.push_back(dialog);
        frames(1);
        return dialog;
    }
    static eng::Vec2 centreOf(eng::Node* node) { return BaseNode::absCenterWorldPos(*node); }
    // A button's effect is checked only after its bounce, so the tap is followed by 0.35 seconds.
    void tapAndBounce(const eng::Vec2& at) {
        tap(at);
        undrawnSeconds(0.35f);
    }
    void storeRevives(int n) {
        UserSettings::shared().setInt("configReviveCount", n);
        // The flush writes the count out at once, so a later storedSetting check compares against
        // a known stored value. In a helper, ASSERT leaves just the helper and not the calling
        // test.
        ASSERT_TRUE(ResMgr::shared().flushUserInfo());
    }

    BaseLayer* page = nullptr;
    Battle* battle = nullptr;
    eng::RefPtr<Battle> keepBattle;
    std::vector<eng::RefPtr<ReviveDialog>> kept;
};

TEST_F(ReviveDialogTest, StageStyleLaysOutReviveBackAndTheCountdownInTheFrame) {
    ReviveDialog* d = open();
    BaseSprite* bg = d->getDialogBg();
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getContentSize(), eng::Size(640, 420));
    // The centre is at 410 and half of the 420 height is 210, which puts the lower edge at 200 and
    // the revive button at 100.
    EXPECT_EQ(bg->getPosition(), eng::Vec2(640, 410));
    // The frame's lower edge is at 200; revive halfway below it.
    EXPECT_EQ(d->getReviveBtn()->getPosition(), eng::Vec2(640, 100));
    EXPECT_EQ(d->getReviveBtn()->getLabelFrameName(), "button/continueBtnStr2.png");
    EXPECT_FLOAT_EQ(d->getBottomBackBtn()->getScale(), 0.85f);
    // The same corner rule as the scale above: half of the scaled size plus 4, which is 58.4
    // across and 62.65 up.
    EXPECT_TRUE(d->getBottomBackBtn()->getPosition().fuzzyEquals(
        eng::Vec2(128 * 0.85f / 2 + 4, 138 * 0.85f / 2 + 4), 1e-3f));
    EXPECT_EQ(d->getBottomBackBtn()->getSound(), "btnBack");
    // The close cross lives in the frame but never shows.
    ASSERT_NE(d->getBackBtn(), nullptr);
    EXPECT_EQ(d->getBackBtn()->getParent(), bg);
    EXPECT_FALSE(d->getBackBtn()->isVisible());
    // The countdown runs along the frame's bottom.
    BaseProgressBar* bar = d->getCountdown();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getParent(), bg);
    EXPECT_EQ(bar->getPosition(), eng::Vec2::ZERO);
    EXPECT_EQ(bar->getContentSize().width, 640);
    // The dialog and its mask share 110, and both buttons sit one below at 109.
    EXPECT_EQ(d->getClickPriority(), 110);
    EXPECT_EQ(d->getMask()->getClickPriority(), 110);
    EXPECT_EQ(d->getReviveBtn()->getClickPriority(), 109);
    EXPECT_EQ(d->getBottomBackBtn()->getClickPriority(), 109);
    // Both buttons must follow the dialog when it is hidden and shown again, while showing it must
    // not bring back the close cross, which stays hidden on purpose.
    d->setVisible(false);
    EXPECT_FALSE(d->getReviveBtn()->isVisible());
    EXPECT_FALSE(d->getBottomBackBtn()->isVisible());
    d->setVisible(true);
    EXPECT_TRUE(d->getReviveBtn()->isVisible());
    EXPECT_FALSE(d->getBackBtn()->isVisible());
}

TEST_F(ReviveDialogTest, LeftAloneTheBattleIsLostTenAndAHalfSecondsAfterItOpened) {
    open();
    // The two waits bracket the limit: at 10.4 seconds nothing has been reported, at 10.6 the loss
    // has. The further two seconds prove that it is not reported again.
    undrawnSeconds(10.4f);
    EXPECT_TRUE(battle->calls.empty());
    undrawnSeconds(0.2f);
    EXPECT_EQ(battle->calls, std::vector<std::string>{"lost"});
    undrawnSeconds(2);
    EXPECT_EQ(battle->calls.size(), 1u);
}

TEST_F(ReviveDialogTest, TheStoredReviveIsSpentOnceAndTheNextLossOffersNone) {
    // A new player holds one revive.
    UserSettings::shared().resetForTest();
    UserSettings::shared().initDefault();
    // The fallback of -1 differs from every valid count, so a missing key cannot pass for a stored
    // 1.
    ASSERT_EQ(UserSettings::shared().getInt("configReviveCount", -1), 1);
    ReviveDialog* first = open();
    tapAndBounce(centreOf(first->getReviveBtn()));
    EXPECT_EQ(battle->calls, std::vector<std::string>{"revive"});
    EXPECT_FALSE(first->getCountdown()->isVisible());
    EXPECT_EQ(storedSetting("configReviveCount"), "0");
    // Longer than the full 10.5 seconds, so a countdown that was still running after the revive
    // would show up as a second call.
    undrawnSeconds(12);
    EXPECT_EQ(battle->calls.size(), 1u) << "a revived battle must not be lost by the countdown";

    // With the count at 0 the press must do nothing: no call, the bar still visible and the dialog
    // still attached. The countdown goes on, and 0.35 + 10.5 = 10.85 seconds is past its end.
    ReviveDialog* second = open();
    tapAndBounce(centreOf(second->getReviveBtn()));
    EXPECT_EQ(battle->calls.size(), 1u);
    EXPECT_TRUE(second->getCountdown()->isVisible());
    EXPECT_EQ(second->getParent(), battle);
    undrawnSeconds(10.5f);
    EXPECT_EQ(battle->calls, (std::vector<std::string>{"revive", "lost"}));
    EXPECT_EQ(storedSetting("configReviveCount"), "0");
}

TEST_F(ReviveDialogTest, WithoutTheKeyTheFreeReviveIsStillThere) {
    // Without initDefault the key stays absent. The dialog must then act as if one revive were
    // left, and store 0 once it is used.
    UserSettings::shared().resetForTest();
    ReviveDialog* d = open();
    tapAndBounce(centreOf(d->getReviveBtn()));
    EXPECT_EQ(battle->calls, std::vector<std::string>{"revive"});
    EXPECT_EQ(storedSetting("configReviveCount"), "0");
}

TEST_F(ReviveDialogTest, OneOutcomeOnly) {
    struct Case {
        const char* name;
        bool backFirst;  // else the countdown runs out first
        const char* expected;
    };
    for (const Case c : {Case{"back, then revive", true, "lost"}, Case{"time-out, then revive", false, "lost"}}) {
        SCOPED_TRACE(c.name);
        // The battle and the settings outlive a pass of the loop, so the record is emptied and the
        // count put back to 1 for each case.
        battle->calls.clear();
        storeRevives(1);
        ReviveDialog* d = open();
        eng::RefPtr<ReviveDialog> keep(d);
        if (c.backFirst) {
            tap(centreOf(d->getBottomBackBtn()));
            undrawnSeconds(0.35f);
        } else {
            // Falls between the end of the bar and the loss at 10.5 seconds. The revive tap that
            // follows adds 0.35, reaching about 10.45, so it is pressed while the loss is still
            // pending; the final second then takes it past the limit.
            undrawnSeconds(10.1f);  // run out, give-up still pending
            EXPECT_TRUE(battle->calls.empty());
        }
        // Whatever is pressed now changes nothing.
        if (d->getParent()) tapAndBounce(centreOf(d->getReviveBtn()));
        // Direct calls reach the handlers even when the dialog has been detached and there is no
        // button left to tap. Neither may add a second outcome.
        d->onReviveClicked(nullptr);
        d->onBackClicked(nullptr);
        undrawnSeconds(1);
        EXPECT_EQ(battle->calls, std::vector<std::string>{c.expected});
        EXPECT_EQ(storedSetting("configReviveCount"), "1") << "no revive spent on a lost battle";
    }
}

TEST_F(ReviveDialogTest, TheCountdownBarEmptiesFromTheRight) {
    ReviveDialog* d = open();
    BaseProgressBar* bar = d->getCountdown();
    // Converted to world space, because the bar's own position is relative to the frame while the
    // sample areas refer to the whole screenshot.
    const eng::Vec2 origin = bar->convertToWorldSpace(eng::Vec2::ZERO);
    const float h = bar->getContentSize().height;
    // Right end of the bar, beside the message picture's start.
    const eng::Rect rightEnd(origin.x + 560, origin.y + h / 2 - 4, 60, 8);
    // Each sample is 60 by 8, or 480 pixels. After five seconds more than 200 must differ on the
    // right but fewer than 40 on the left, which fixes the direction as well as the progress.
    const eng::Rect leftEnd(origin.x + 20, origin.y + h / 2 - 4, 60, 8);
    const eng::Image start = shot();
    save(start, "revive-dialog.png");
    undrawnSeconds(5);
    const eng::Image half = shot();
    EXPECT_GT(differingPixels(start, half, rightEnd), 200) << "the right end still full after half the time";
    EXPECT_LT(differingPixels(start, half, leftEnd), 40) << "the left end emptied first";
    // The frame and the revive button are drawn over the dark backdrop.
    const Rgb revive = averageColour(start, eng::Rect(centreOf(d->getReviveBtn()) - eng::Vec2(100, 40), eng::Size(30, 20)));
    EXPECT_GT(revive.r, 180);
    EXPECT_GT(revive.g, 150);
    EXPECT_EQ(loggedFaults(), std::vector<std::string>{});
}

} // namespace

namespace {

// Adds no setup of its own, because the test below starts a new game for each screen size.
class ReviveDialogScreensTest : public GameFixture {};

TEST_F(ReviveDialogScreensTest, TheDialogFitsEveryScreenClass) {
    for (const eng::Size size : {eng::Size(1280, 720), eng::Size(960, 640), eng::Size(1024, 768)}) {
        const std::string name = std::to_string(static_cast<int>(size.width)) + "x" +
                                 std::to_string(static_cast<int>(size.height));
        SCOPED_TRACE(name);
        openPage(MainPage, static_cast<int>(size.width), static_cast<int>(size.height));
        seconds(0.6f);
        // Repeated in each pass, since the previous game, with what it had loaded, was stopped.
        ResourceCache::loadPlist("gateBattlePage");  // the stage battle's atlas, where the dialog opens
        ReviveDialog* dialog = ReviveDialog::createWithBtn(98);
        ASSERT_NE(dialog, nullptr);
        SceneMgr::shared().getCurrentPage()->addChild(dialog, 100);
        frames(1);
        const eng::Rect window(eng::Vec2::ZERO, eng::Director::shared().getWinSize());
        const eng::Rect frame = dialog->getDialogBg()->getBoundingBox();
        EXPECT_TRUE(window.containsPoint(frame.origin) &&
                    window.containsPoint(eng::Vec2(frame.getMaxX(), frame.getMaxY())));
        // The revive button must stay clear of the frame above it and of the back button in the
        // corner, which are closest together on the smaller windows.
        EXPECT_FALSE(frame.intersectsRect(dialog->getReviveBtn()->getBoundingBox()));
        EXPECT_FALSE(dialog->getReviveBtn()->getBoundingBox().intersectsRect(
            dialog->getBottomBackBtn()->getBoundingBox()));
        save(shot(), "revive-" + name + ".png");
        EXPECT_EQ(missingAssets(), std::vector<std::string>{});
        stopGame();
    }
}

} // namespace
