/*
 * Guards the switch that turns a battle's drawing nodes off. One test simulates the same seeds
 * with drawing on and off and compares the outcomes; the other builds an undrawn battle by hand
 * and inspects its cells. Both install the headless environment first and reset the shared
 * environment and director at the end, so that later tests do not inherit them.
 */
#include "battle/BattleBlocksArea.h"
#include "battle/BattleEnvironment.h"
#include "battle/BattleMode.h"
#include "battle/BattleModeFactory.h"
#include "battle/BattleSimulator.h"
#include "battle/GameModes.h"
#include "battle/screen/HeadlessBoard.h"
#include "engine/core/Director.h"
#include "engine/core/RefPtr.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    int subMode;
    float tapSeconds;
    long seed;
};

} // namespace

// The simulators skip the nodes that only draw; a rule that read one (its
// position, opacity, a running action, a random number it drew) would make the
// skipped battle differ from the drawn one.
TEST(BattleSimulator, ABattleDrawnOrNotEndsTheSame)
{
    useHeadlessBattleEnvironment();
    const Case cases[] = {{Thunder, 0.15f, 1}, {Thunder, 0.3f, 5000}, {Thunder, 0.7f, 123457},
                          {Classic, 0.15f, 3}, {Classic, 1.0f, 42}};
    for (const Case& c : cases) {
        SimulationSettings settings;
        settings.subMode = c.subMode;
        settings.tapSeconds = c.tapSeconds;
        settings.effectsShown = true;
        const BattleOutcome drawn = simulateBattle(settings, c.seed);
        // Settings and seed stay the same apart from this switch, so a differing outcome points to
        // the drawing nodes.
        settings.effectsShown = false;
        const BattleOutcome bare = simulateBattle(settings, c.seed);
        SCOPED_TRACE(testing::Message() << "mode " << c.subMode << " tap " << c.tapSeconds << " seed " << c.seed);
        EXPECT_EQ(drawn.violation, "");
        EXPECT_EQ(bare.violation, "");
        // Two battles that stopped early could match trivially; more than 20 eliminations show
        // that real play was compared.
        EXPECT_GT(drawn.eliminations, 20);
        EXPECT_EQ(bare.score, drawn.score);
        EXPECT_EQ(bare.coins, drawn.coins);
        EXPECT_EQ(bare.longestCombo, drawn.longestCombo);
        EXPECT_EQ(bare.eliminations, drawn.eliminations);
        EXPECT_EQ(bare.reshuffles, drawn.reshuffles);
        EXPECT_EQ(bare.taps, drawn.taps);
        EXPECT_EQ(bare.seconds, drawn.seconds);
    }
    BattleEnvironment::shared().reset();
    eng::Director::shared().reset();
}

TEST(BattleSimulator, AnUnwatchedBattleBuildsBareCellsOutOfTouch)
{
    useHeadlessBattleEnvironment();
    {
        // Locals are destroyed in reverse order, so the area outlives the board that points to it,
        // and the block ends before the shared state is reset.
        eng::RefPtr<BattleBlocksArea> area = BattleBlocksArea::create();
        HeadlessBoard board(area.get());
        eng::RefPtr<BattleMode> mode = BattleModeFactory::shared().createBattleMode(Main, Thunder);
        ASSERT_NE(mode, nullptr);
        // Set before initMode, so that the cells are already bare when it returns.
        mode->setEffectsShown(false);
        mode->setBattleBoard(&board);
        mode->initMode();
        ASSERT_EQ(mode->getAllBlocks().size(), static_cast<size_t>(board::kCells));
        for (BattleBlock* block : mode->getAllBlocks()) {
            EXPECT_NE(block->getBlockBg(), nullptr);
            EXPECT_EQ(block->getBlockIcon(), nullptr);
            EXPECT_FALSE(block->getCanTouch());
        }
        EXPECT_EQ(mode->getAliveBlocksCount(), 8); // the rules dealt as ever
    }
    BattleEnvironment::shared().reset();
    eng::Director::shared().reset();
}
