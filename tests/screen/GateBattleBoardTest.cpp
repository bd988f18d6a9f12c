// The stage board in the whole game: its labels and targets before play, the
// first-time guides, the low-time warning, the revive offer, and the end of a
// stage (stars, first-pass awards, the result page) happening once.

#include "app/ReviveDialog.h"
#include "battle/BattleBlocksArea.h"
#include "battle/BoardMetrics.h"
#include "battle/screen/AnimCatcherPanel.h"
#include "battle/screen/BattleCountDown.h"
#include "battle/screen/GateTargetPanel.h"
#include "data/DBMgr.h"
#include "data/ResMgr.h"
#include "data/UserSettings.h"
#include "engine/render/Scale9Sprite.h"
#include "meta/AwardDialog.h"
#include "props/PropItemTypes.h"
#include "screen/GateBoardFixture.h"
#include "stage/StageMgr.h"
#include "ui/BaseButton.h"
#include "ui/BaseLabel.h"
#include "ui/BaseLabelBMFont.h"

#include <cmath>
#include <string>

namespace {

/// Pixels that differ clearly between two shots inside a rectangle (top-left origin).
int changedPixels(const eng::Image& a, const eng::Image& b, int x0, int y0, int x1, int y1)
{
    // The rectangle is half open and is not clipped, so it must lie inside both images.
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = a.pixel(x, y);
            const uint8_t* q = b.pixel(x, y);
            // Adds up the differences of the three colours. Changes of 20, 20 and 20 make 60 and
            // do not count, 21, 20 and 20 do, so slight shading differences pass as equal.
            n += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60 ? 1 : 0;
        }
    }
    return n;
}

/// Light pixels (a label's face) inside a rectangle.
int lightPixels(const eng::Image& image, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = image.pixel(x, y);
            // All three channels must be above 220, which leaves out bright but coloured parts of
            // the picture.
            n += p[0] > 220 && p[1] > 220 && p[2] > 220 ? 1 : 0;
        }
    }
    return n;
}

} // namespace

// The tests ask board() again at each use instead of keeping the pointer, because it can be null
// once the result page has taken over.
class GateBattleBoardTest : public GateBoardFixture {};

// Follows one two-round stage from the target panel to its second round. The state checks and the
// pictures back each other up: a label may hold the right text and still not be drawn.
TEST_F(GateBattleBoardTest, TheTargetsShowFirstWhileTheBattleWaitsAndTheRoundLabelAdvances)
{
    // Stage 5 (from 0: 4) has two rounds.
    openStage(4);
    ASSERT_NE(board()->getTargetPanel(), nullptr);
    EXPECT_EQ(board()->getTargetPanel()->getTargetMsg(), LangUtils::shared().getText("gateTargetMsg1"));
    EXPECT_NE(board()->getTargetPanel()->getTargetTip(), nullptr);
    // Three seconds is longer than the count-down alone, so a battle that did not wait for the
    // targets would be running by now.
    run(3.0f);
    EXPECT_EQ(mode()->getGameStatus(), BattleMode::StatusFrozen) << "nothing is played while the targets show";
    const eng::Image targets = shot();
    save(targets, "gate-board-targets.png");
    EXPECT_FALSE(gateClock()->isCountingDown());

    ASSERT_TRUE(runUntilPlaying());
    EXPECT_EQ(board()->getTargetPanel(), nullptr) << "the panel has moved out and left";
    EXPECT_TRUE(board()->getRoundsLabel()->isVisible());
    EXPECT_EQ(board()->getRoundsLabel()->getString(), LangUtils::shared().getText("gateRound") + "1/2");
    EXPECT_EQ(board()->getStageLabel()->getString(), LangUtils::shared().getText("stage") + " 5");
    const eng::Image first = shot();
    save(first, "gate-board-round1.png");
    EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
    // The two labels stand in the top-left corner.
    EXPECT_GT(lightPixels(first, 10, 15, 200, 45), 30);
    EXPECT_GT(lightPixels(first, 10, 45, 200, 75), 30);

    // Plays hints until the first round is cleared, with 80 as a stop so that a stuck board fails
    // instead of hanging. A hint may find nothing to play only if the round has just moved on.
    for (int i = 0; i < 80 && mode()->getRounds() == 0; ++i) {
        ASSERT_TRUE(playHint() || mode()->getRounds() > 0);
        run(0.3f);
    }
    // Rounds count from 0 here and from 1 in the label, so round 1 must read "2/2".
    ASSERT_EQ(mode()->getRounds(), 1);
    run(1.0f);
    EXPECT_EQ(board()->getRoundsLabel()->getString(), LangUtils::shared().getText("gateRound") + "2/2");
    const eng::Image second = shot();
    save(second, "gate-board-round2.png");
    EXPECT_GT(changedPixels(first, second, 10, 45, 200, 75), 20) << "the round label is drawn anew";
    // No pixel may differ clearly in the stage label's strip. This also shows that the change
    // counted above comes from the round label and not from the whole corner being redrawn
    // differently.
    EXPECT_EQ(changedPixels(first, second, 10, 12, 200, 42), 0) << "the stage label stays";
}

TEST_F(GateBattleBoardTest, AOneRoundStageHidesItsRoundLabel)
{
    // Stages are numbered from 0, so this is the one shown to the player as stage 2.
    openStage(1);
    EXPECT_FALSE(board()->getRoundsLabel()->isVisible());
}

// Walks through the combinations of stage and guides already seen. Each case checks which guide
// appears, that the count-down waits for it, and whether the count-down that follows is silent.
TEST_F(GateBattleBoardTest, FirstTimeGuidesComeOnceAndLeaveTheCountDownSilentOnlyWhileAPropGuideIsDue)
{
    const struct {
        int stage;
        bool welcomeSeen;
        bool iceSeen;
        const char* guide; ///< the text of the guide shown, or null
        bool silent;       ///< the count-down after it
    } cases[] = {
        {0, false, false, "guideGateWel2", false},
        {0, true, false, nullptr, true}, // the props' guides are due on stage 0
        {3, true, false, "guideGateIce", false},
        {3, true, true, nullptr, false},
        {2, true, false, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        openStage(c.stage, false);
        // The flags are set after opening the stage and before time runs on, because the choice of
        // guide is made from them once the targets have gone.
        ResMgr::shared().setGuideGateWel(c.welcomeSeen);
        ResMgr::shared().setGuideGateIce(c.iceSeen);
        // The guide is made in drawn frames: its mask is a picture drawn by the renderer.
        run(4.2f);
        seconds(1.3f);
        ASSERT_EQ(board()->getTargetPanel(), nullptr);
        const auto guides = childrenOf<RoleGuide>(board());
        if (c.guide) {
            ASSERT_EQ(guides.size(), 1u);
            EXPECT_EQ(guides[0]->getMsgLabel()->getString(), LangUtils::shared().getText(c.guide));
            EXPECT_EQ(board()->getCountDown(), nullptr) << "the count-down waits for the guide";
            // The guide does not leave by itself: after two more seconds the battle is still
            // frozen, and only the tap in the middle closes it.
            run(2.0f);
            EXPECT_EQ(mode()->getGameStatus(), BattleMode::StatusFrozen);
            EXPECT_TRUE(guides[0]->isLoaded());
            tap(eng::Vec2(640, 360));
            run(0.1f);
            EXPECT_TRUE(childrenOf<RoleGuide>(board()).empty());
        } else {
            EXPECT_TRUE(guides.empty());
        }
        // With or without a guide the count-down must exist at this point; in the guided cases it
        // was still null before the tap.
        ASSERT_NE(board()->getCountDown(), nullptr);
        EXPECT_EQ(board()->getCountDown()->isSilentMode(), c.silent);
        EXPECT_TRUE(runUntilPlaying(3.0f));
        // Holds for each case, also for the first, which began with the flag off: showing the
        // guide has to record it, or it would come again.
        EXPECT_TRUE(ResMgr::shared().getGuideGateWel());
        if (c.stage == 3) {
            EXPECT_TRUE(ResMgr::shared().getGuideGateIce());
        }
        // Each case needs a game of its own, so this one is ended before the next openStage().
        stopGame();
    }
}

TEST_F(GateBattleBoardTest, TheWarningShowsFromTheSecondStarBandAndLeavesWhenTimeLiftsTheBar)
{
    openStage(1);
    ASSERT_TRUE(runUntilPlaying());
    // The limit belongs to the stage's own settings and is compared with the percentage of time
    // left.
    const float star2 = StageMgr::shared().getPlayingHardInfo().getStar2();
    // Steps down in tenths of a second while the bar is more than one point above the limit. The
    // margin keeps the null check out of the step in which the bar crosses and the warning may
    // rightly appear; 400 steps bound the loop to 40 s.
    for (int i = 0; i < 400 && gateClock()->getRemainPercentage() > star2 + 1; ++i) {
        EXPECT_EQ(board()->getWarningOverlay(), nullptr);
        run(0.1f);
    }
    run(0.3f);
    // Makes sure the bar has really crossed, so that the overlay check is about the warning and
    // not about the timing of the loop.
    ASSERT_LE(gateClock()->getRemainPercentage(), star2);
    ASSERT_NE(board()->getWarningOverlay(), nullptr);
    // Time given back must lift the bar over the limit again; the warning follows the bar's
    // present value and is not a one-way switch.
    gateClock()->addDelayTime(10);
    run(0.3f);
    EXPECT_GT(gateClock()->getRemainPercentage(), star2);
    EXPECT_EQ(board()->getWarningOverlay(), nullptr);
}

TEST_F(GateBattleBoardTest, ARevivePutsExactlyTwentyOneSecondsAndOneTipOnAndTheOfferComesAgain)
{
    openStage(1);
    ASSERT_TRUE(runUntilPlaying());
    const int coins = ResMgr::shared().getCoinTotalNum();
    // Nothing is played, so the stage's whole time runs out, with one second over for the offer to
    // appear.
    run(static_cast<float>(StageMgr::shared().getPlayingHardInfo().getTotalTime()) + 1);
    ReviveDialog* offer = board()->getReviveDialog();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(board()->getRevives(), 0);
    EXPECT_EQ(mode()->getGameStatus(), BattleMode::StatusFrozen);
    EXPECT_EQ(board()->getWarningOverlay(), nullptr);
    const eng::Image shown = shot();
    save(shown, "gate-board-revive.png");
    EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
    run(1.0f);
    // A little more waiting changes nothing: the bar stays empty and the offer is the one.
    EXPECT_EQ(board()->getReviveDialog(), offer);
    EXPECT_EQ(childrenOf<ReviveDialog>(board()).size(), 1u);

    tapNode(offer->getReviveBtn());
    EXPECT_EQ(board()->getReviveDialog(), nullptr);
    EXPECT_EQ(board()->getRevives(), 1);
    EXPECT_TRUE(running());
    // The tap itself lets a little time pass, hence the tolerance of one second around the time
    // granted.
    EXPECT_NEAR(gateClock()->getRemainTime(), GateBattleBoard::kReviveTime, 1.0f);
    EXPECT_EQ(storedProps(GateTip), 1);
    // The tip's button must have gained a child node as well, so the new tip shows on the button
    // and not only in the stored count.
    EXPECT_EQ(mode()->getPropBtns().at(GateTip)->getButtonNode()->getChildrenCount() > 0, true);
    // The default asked for is 1, so reading 0 proves that the used revive was written to the
    // settings and is not simply absent.
    EXPECT_EQ(UserSettings::shared().getInt("configReviveCount", 1), 0);
    EXPECT_EQ(ResMgr::shared().getUserAchieveInfo().getAchieveRevive(), 1);
    // The revive came out of the revive count; the coins must not be charged too.
    EXPECT_EQ(ResMgr::shared().getCoinTotalNum(), coins);

    // With no revive left, the offer comes again; its button does nothing and giving up loses.
    run(GateBattleBoard::kReviveTime + 1.0f);
    offer = board()->getReviveDialog();
    ASSERT_NE(offer, nullptr);
    tapNode(offer->getReviveBtn());
    // Refused without closing: the same dialog stays and the tip count is still 1, so nothing was
    // granted.
    EXPECT_EQ(board()->getReviveDialog(), offer);
    EXPECT_EQ(storedProps(GateTip), 1);
    // Giving up is what settles the stage as lost. Until then the offer holds the board unsettled.
    tapNode(offer->getBottomBackBtn());
    EXPECT_TRUE(board()->isSettled());
    EXPECT_FALSE(board()->isStagePassed());
    run(1.0f);
    ASSERT_EQ(SceneMgr::shared().getCurrentPageId(), GateGameOverPage);
    EXPECT_FALSE(SceneMgr::shared().getGateGameOverPage()->getPassed());
}

TEST_F(GateBattleBoardTest, APassWithTheClockInNoBandStillEarnsOneStar)
{
    openStage(1);
    ASSERT_TRUE(runUntilPlaying());
    // Forces the clock out of the star bands and settles with no frame run in between, so that the
    // clock's own update does not choose a band again first.
    gateClock()->setBarStars(GateBattleBarClock::NoStar);
    mode()->settleStage(true);
    EXPECT_NE(board()->getFireworks(), nullptr);
    // Leaves time for the fireworks of a pass before the result page is expected.
    run(5.0f);
    ASSERT_EQ(SceneMgr::shared().getCurrentPageId(), GateGameOverPage);
    EXPECT_TRUE(SceneMgr::shared().getGateGameOverPage()->getPassed());
    EXPECT_EQ(SceneMgr::shared().getGateGameOverPage()->getBarStars(), 1);
}

TEST_F(GateBattleBoardTest, FirstPassAwardsComeOnlyOnTheirStagesFirstPassAndPayOnce)
{
    // Stages count from 0, so 4 is the fifth and 9 the tenth. Cases two and three differ only in
    // the stars earned before, which isolates the first-pass rule.
    const struct {
        int stage;
        int oldStars;
        bool dialog;
    } cases[] = {
        {4, 0, false}, // stages 2 to 5 (from 1) never show them
        {9, 0, true},
        {9, 2, false}, // passed before
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        openStage(c.stage);
        if (c.oldStars > 0) {
            // Gives stars to the stage under test and to all stages before it, so the records look
            // like those of a player who has come this far.
            for (int k = 0; k <= c.stage; ++k) {
                StageRecord record;
                record.setStageNum(k);
                record.setStars(c.oldStars);
                StageMgr::shared().updateGateRecord(record);
            }
        }
        ASSERT_TRUE(runUntilPlaying());
        // Awards are defined for the stage in each case. A missing dialog therefore comes from the
        // rule about when to show it and not from an empty list.
        ASSERT_FALSE(StageMgr::shared().getPlayingHardInfo().getAwards().empty());
        const int coins = ResMgr::shared().getCoinTotalNum();
        mode()->settleStage(true);
        run(4.0f);
        // In the cases without a dialog the game may already have left the stage, so the board can
        // be null here.
        AwardDialog* awards = board() ? board()->getAwardDialog() : nullptr;
        if (!c.dialog) {
            EXPECT_EQ(awards, nullptr);
            run(1.0f);
            EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), GateGameOverPage);
            stopGame();
            continue;
        }
        ASSERT_NE(awards, nullptr);
        EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), GateClassicBattlePage) << "the result page waits for OK";
        save(shot(), "gate-board-boss-awards.png");
        EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
        // Calls the handler directly, without a sender, so the test does not depend on where the
        // button stands.
        awards->onOkClicked(nullptr);
        EXPECT_TRUE(awards->isPaid());
        // The 300 coins are paid by the click itself, while the stage page is still up.
        EXPECT_EQ(ResMgr::shared().getCoinTotalNum(), coins + 300);
        // Killed before the result page stores the stage, the next pass of the
        // same stage must find the awards paid: the file says so with the coins.
        EXPECT_FALSE(board()->hasBossAwards());
        // Asks the database and not the managers' memory, since only what is stored survives the
        // end of the program.
        DBMgr::SettingsMap stored;
        DBMgr::shared().querySettings(stored);
        EXPECT_EQ(stored["configCoinTotalNum"], std::to_string(coins + 300));
        // The key ends in the stage number, so for stage 9 it is gateBossPaid-0-9.
        EXPECT_FALSE(stored["gateBossPaid-0-" + std::to_string(c.stage)].empty());
        run(1.0f);
        ASSERT_EQ(SceneMgr::shared().getCurrentPageId(), GateGameOverPage);
        stopGame();
    }
}

TEST_F(GateBattleBoardTest, AStageSettlesOnceAndItsButtonsStayOffAfterAReshuffleEnds)
{
    openStage(1);
    // One of each prop is put in stock after the stage has opened, so the buttons have to be
    // refreshed to follow the new counts.
    ASSERT_TRUE(ResMgr::shared().incPropItem(GateRelayout, 1));
    ASSERT_TRUE(ResMgr::shared().incPropItem(GateBomb, 1));
    mode()->refreshPropBtns();
    ASSERT_TRUE(runUntilPlaying());
    PropButtonReport* relayout = mode()->getPropBtns().at(GateRelayout);
    PropButtonReport* bomb = mode()->getPropBtns().at(GateBomb);
    tap(BaseNode::absCenterWorldPos(*relayout->getButtonNode()));
    EXPECT_EQ(storedProps(GateRelayout), 0);
    // The stage is won while the reshuffle's notice shows.
    run(0.3f);
    // The win arrives in the middle of the reshuffle. The 1.5 s after it let the reshuffle finish,
    // whose end must not switch the prop buttons on again.
    mode()->settleStage(true);
    run(1.5f);
    tap(BaseNode::absCenterWorldPos(*bomb->getButtonNode()));
    EXPECT_EQ(storedProps(GateBomb), 1) << "a prop used after the end would settle the stage again";
    // A second settlement with the opposite result must change nothing: the first one, a pass,
    // also reaches the result page.
    board()->settleStage(false);
    EXPECT_TRUE(board()->isStagePassed());
    run(4.0f);
    ASSERT_EQ(SceneMgr::shared().getCurrentPageId(), GateGameOverPage);
    EXPECT_TRUE(SceneMgr::shared().getGateGameOverPage()->getPassed());
}

TEST_F(GateBattleBoardTest, ALostStageWaitsForAStarStillFlying)
{
    openStage(1);
    ASSERT_TRUE(runUntilPlaying());
    // Starts a star on its way to the catcher and loses the stage in the same moment, before any
    // frame can move the star.
    board()->getStarCatcher()->collectStarFrom(eng::Vec2(640, 100), 1, 1, 360);
    board()->settleStage(false);
    run(0.6f);
    EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), GateClassicBattlePage);
    run(3.0f);
    // Either the board is already gone or its star has landed; both mean that the result page did
    // not cut the flight short.
    EXPECT_FALSE(board() && board()->getStarCatcher()->isStarMoving());
    EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), GateGameOverPage);
}

TEST_F(GateBattleBoardTest, InEveryScreenClassTheHudStaysInTheWindowAndOffTheField)
{
    const struct {
        int width, height;
    } sizes[] = {{1280, 720}, {960, 640}, {1024, 768}};
    // Covers three shapes of window, 16:9, 3:2 and 4:3, each with two stages.
    for (const auto& s : sizes) {
        for (int stage : {9, 7}) {
            SCOPED_TRACE(std::to_string(s.width) + " stage " + std::to_string(stage));
            openStage(stage, true, s.width, s.height);
            const eng::Rect window(0, 0, static_cast<float>(s.width), static_cast<float>(s.height));
            // A bounding box is given in the parent's space, so both of its opposite corners are
            // converted through the parent. Converting only the origin would miss a scale applied
            // further up.
            auto worldBox = [](eng::Node* node) {
                const eng::Rect box = node->getBoundingBox();
                const eng::Vec2 a = node->getParent()->convertToWorldSpace(box.origin);
                const eng::Vec2 b = node->getParent()->convertToWorldSpace(eng::Vec2(box.getMaxX(), box.getMaxY()));
                return eng::Rect(a.x, a.y, b.x - a.x, b.y - a.y);
            };
            // One point of slack on each side allows for rounding in the scaled layouts.
            auto inside = [&](const eng::Rect& r) {
                return r.getMinX() >= -1 && r.getMinY() >= -1 && r.getMaxX() <= window.getMaxX() + 1 &&
                    r.getMaxY() <= window.getMaxY() + 1;
            };
            // The panel has to be measured while it is still up; it is gone once play begins.
            run(1.5f);
            GateTargetPanel* targets = board()->getTargetPanel();
            ASSERT_NE(targets, nullptr);
            EXPECT_TRUE(inside(worldBox(targets)));
            EXPECT_TRUE(inside(worldBox(targets->getTitle()))) << "the title above the panel";
            ASSERT_TRUE(runUntilPlaying());
            // The block size is read again for each window, since the layout may depend on the
            // screen class.
            const float w = board_metrics::blockWidth();
            const float h = board_metrics::blockHeight();
            BattleBlocksArea* area = board()->getBattleBlocksArea();
            // The cell one column in and five rows up. With blocks of 80 x 100 it spans (80, 500)
            // to (160, 600) in the area, and is then converted to world space like the HUD boxes.
            const eng::Vec2 low = area->convertToWorldSpace(eng::Vec2(w, 5 * h));
            const eng::Vec2 high = area->convertToWorldSpace(eng::Vec2(2 * w, 6 * h));
            const eng::Rect corner(low.x, low.y, high.x - low.x, high.y - low.y);
            EXPECT_TRUE(inside(worldBox(board()->getGateClock())));
            EXPECT_TRUE(inside(worldBox(board()->getStageLabel())));
            // A stage of one round hides this label, and a hidden label's box would say nothing
            // about the layout.
            if (board()->getRoundsLabel()->isVisible()) {
                EXPECT_FALSE(worldBox(board()->getRoundsLabel()).intersectsRect(corner)) << "the field's top-left cell";
                EXPECT_TRUE(inside(worldBox(board()->getRoundsLabel())));
            }
            EXPECT_FALSE(worldBox(board()->getStageLabel()).intersectsRect(corner)) << "the field's top-left cell";
            // The catcher can be absent. Where it exists, its background must end at the left edge
            // of the field's first column.
            if (AnimCatcherPanel* catcher = board()->getCatcher()) {
                EXPECT_LE(worldBox(catcher->getBg()).getMaxX(), corner.getMinX() + 1) << "the field's first column";
            }
            save(shot(), "gate-board-" + std::to_string(s.width) + "-" + std::to_string(stage) + ".png");
            EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
            stopGame();
        }
    }
}
