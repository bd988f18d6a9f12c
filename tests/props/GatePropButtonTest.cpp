// The four prop buttons of a stage battle: a use taken from the stored
// inventory and drawn, the effect each prop fires, and nothing done while the
// battle does not run, on an empty board or without a use left.

#include "battle/BattleMode.h"
#include "engine/render/Sprite.h"
#include "props/GatePropButton.h"
#include "props/PropEffectTypes.h"
#include "props/PropItemTypes.h"
#include "screen/GateBoardFixture.h"
#include "ui/BaseLabel.h"

#include <cmath>

namespace {
// Counts the pixels inside `box` that differ visibly between two pictures. The box is not clipped,
// so it must lie within both images.
int changedPixels(const eng::Image& a, const eng::Image& b, const eng::Rect& box)
{
    int n = 0;
    // World y grows upwards while image rows grow downwards from the top of the 720-pixel picture:
    // a box from y 100 to 150 covers rows 570 to 619.
    for (int y = static_cast<int>(720 - box.getMaxY()); y < static_cast<int>(720 - box.getMinY()); ++y) {
        for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); ++x) {
            const uint8_t* p = a.pixel(x, y);
            const uint8_t* q = b.pixel(x, y);
            // The red, green and blue differences are summed and must exceed 60, so 20 in each
            // channel does not count but 21 does. Alpha is ignored.
            n += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60 ? 1 : 0;
        }
    }
    return n;
}

} // namespace

class GatePropButtonTest : public GateBoardFixture {
protected:
    /// Stage 2's battle with `counts` uses of the stage props stored, played from its start.
    void playWith(std::initializer_list<std::pair<int, int>> counts, bool start = true)
    {
        openStage(1);
        for (const auto& [type, count] : counts)
            ASSERT_TRUE(ResMgr::shared().incPropItem(type, count));
        // The uses were added after the stage was opened, so the buttons have to read their counts
        // again.
        mode()->refreshPropBtns();
        if (start) {
            ASSERT_TRUE(runUntilPlaying());
        }
    }
    static GatePropButton* button(int type) { return dynamic_cast<GatePropButton*>(mode()->getPropBtns().at(type)); }
    void tapButton(int type)
    {
        // Goes through the real touch path, so a button that does not accept touches stays unused,
        // unlike a direct call of useProp.
        tap(BaseNode::absCenterWorldPos(*button(type)));
        run(0.1f);
    }
};

TEST_F(GatePropButtonTest, EachPropFiresItsEffectAndTheTipBombsAPairWhileTheSwitchIsOn)
{
    // Only the tip depends on the switch: on, it becomes a bomb for 2 blocks; off, it is a plain
    // tip. The other props keep a count of 4 even where nothing is bombed, and a prop without a
    // stage effect gives -1.
    const struct {
        int prop;
        bool tipBomb;
        int effect;
        int bombCount;
    } cases[] = {
        {GateTip, true, StageBomb, 2},
        {GateTip, false, StageTip, 4},
        {GateRelayout, true, StageRelayout, 4},
        {GateBomb, true, StageBomb, 4},
        {GateTimeFreeze, true, StageTimeFreeze, 4},
        {QuickTip, true, -1, 4},
    };
    for (const auto& c : cases) {
        // Reset for each case, so a count left by the previous one cannot pass the check.
        int bombCount = 0;
        EXPECT_EQ(GatePropButton::effectFor(c.prop, c.tipBomb, bombCount), c.effect) << c.prop;
        EXPECT_EQ(bombCount, c.bombCount) << c.prop;
    }
}

TEST_F(GatePropButtonTest, AUseIsTakenFromTheStoredInventoryAndTheBadgeIsDrawnAnew)
{
    playWith({{GateBomb, 2}, {GateTip, 1}});
    EXPECT_EQ(button(GateBomb)->getPropCount(), 2);
    // Taken before the tap, as the reference for the badge comparison below.
    const eng::Image before = shot();
    save(before, "gate-prop-buttons-before.png");
    EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
    const int alive = mode()->getAliveBlocksCount();

    tapButton(GateBomb);
    // The use is gone from the inventory right after the tap, well before the bomb's blocks leave
    // the board.
    EXPECT_EQ(storedProps(GateBomb), 1);
    EXPECT_EQ(button(GateBomb)->getPropCount(), 1);
    EXPECT_EQ(button(GateBomb)->getCountLabel()->getString(), "1");
    EXPECT_EQ(ResMgr::shared().getUserAchieveInfo().getAchieveProp(), 1);
    // Gives the effect time to finish, since the blocks are counted only after it has removed
    // them.
    run(1.5f);
    EXPECT_EQ(mode()->getAliveBlocksCount(), alive - 4) << "the bomb takes two pairs";
    const eng::Image after = shot();
    save(after, "gate-prop-buttons-after.png");
    const eng::Rect badge = button(GateBomb)->getBadge()->getBoundingBox();
    // The badge's box is in the button's own coordinates, so its corner is converted to world
    // space and its size multiplied by the button's scale.
    const eng::Vec2 corner = button(GateBomb)->convertToWorldSpace(badge.origin);
    const float scale = button(GateBomb)->getScale();
    EXPECT_GT(changedPixels(before, after,
                  eng::Rect(corner.x, corner.y, badge.size.width * scale, badge.size.height * scale)),
        5)
        << "the badge shows the new count";

    // The tip, with the switch on as configured, bombs one pair.
    const int beforeTip = mode()->getAliveBlocksCount();
    tapButton(GateTip);
    run(1.5f);
    EXPECT_EQ(mode()->getAliveBlocksCount(), beforeTip - 2);
    EXPECT_EQ(storedProps(GateTip), 0);
}

TEST_F(GatePropButtonTest, NothingHappensWithoutAUseOnAnEmptyBoardOrBeforeTheBattleRuns)
{
    // Not started, so the battle is still in its opening when the first tap comes.
    playWith({{GateBomb, 1}}, false);
    // While the targets show.
    run(1.0f);
    tapButton(GateBomb);
    EXPECT_EQ(storedProps(GateBomb), 1);
    // Even a button left touchable by mistake fires nothing on a battle that does not run.
    button(GateBomb)->setCanTouch(true);
    button(GateBomb)->useProp();
    EXPECT_EQ(storedProps(GateBomb), 1);
    ASSERT_TRUE(runUntilPlaying());

    const int alive = mode()->getAliveBlocksCount();
    // No use of this prop was stored, so the count must stay at 0 rather than go negative, and the
    // board must not change.
    tapButton(GateRelayout);
    EXPECT_EQ(storedProps(GateRelayout), 0);
    EXPECT_EQ(mode()->getAliveBlocksCount(), alive);

    for (BattleBlock* block : mode()->getAliveBlocks())
        mode()->removeAliveBlocks(block);
    // The bomb kept from the opening is still in stock and the battle now runs, so only the empty
    // board can stop it.
    tapButton(GateBomb);
    EXPECT_EQ(storedProps(GateBomb), 1) << "nothing to bomb: the use is kept";
}

TEST_F(GatePropButtonTest, TheTimeFreezeAddsTwentySeconds)
{
    playWith({{GateTimeFreeze, 1}});
    // Lets some battle time pass first, so the gain is measured from the middle of play.
    run(2.0f);
    const float left = gateClock()->getRemainTime();
    tapButton(GateTimeFreeze);
    run(0.5f);
    // The tap and the run after it take 0.6 s, which the tolerance covers whether or not the clock
    // stands still: from 100 s left, 118.5 to 121.5 passes.
    EXPECT_NEAR(gateClock()->getRemainTime(), left + 20, 1.5f);
    EXPECT_EQ(storedProps(GateTimeFreeze), 0);
}
