/*
 * Tests the coin bar, the star catcher and the score label as collectors: what a landing is worth,
 * which multiplier it takes, when the count and its label follow, and when the listener is told.
 * Coins and stars are sent with a multiplier and counted as they land. Flights are random, so the
 * tests seed the generator and check ranges, or use multipliers whose worth is fixed.
 */
#include "HeadlessScreen.h"

#include "battle/screen/BattleBarCoin.h"
#include "battle/screen/BattleCollectFlight.h"
#include "battle/screen/BattleScore.h"
#include "battle/screen/StarCatcher.h"
#include "engine/core/RefPtr.h"
#include "ui/BaseLabelBMFont.h"
#include "ui/BaseRollLabel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using CollectorsTest = screentest::HeadlessScreen;

TEST_F(CollectorsTest, ALandingIsWorthTheBandOfItsMultiplier)
{
    // The multipliers sit on both sides of the band edges, such as 50 and 49 or 20 and 19. A
    // multiplier of 3 gives 1 or 2, while 2 and 0 give 1 whatever the draw, and a negative one
    // gives nothing.
    const struct {
        int multi;
        int low, high; ///< below u = 0.4, from u = 0.4 on
    } cases[] = {
        {100, 5, 6}, {250, 5, 6}, {99, 4, 5}, {50, 4, 5}, {49, 3, 4}, {20, 3, 4},
        {19, 2, 3}, {4, 2, 3}, {3, 1, 2}, {2, 1, 1}, {0, 1, 1}, {-1, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BattleCollectFlight::bulkFor(c.multi, 0.0, "caculateCoinNum"), c.low) << c.multi;
        EXPECT_EQ(BattleCollectFlight::bulkFor(c.multi, 0.39, "caculateCoinNum"), c.low) << c.multi;
        EXPECT_EQ(BattleCollectFlight::bulkFor(c.multi, 0.4, "caculateCoinNum"), c.high) << c.multi;
        EXPECT_EQ(BattleCollectFlight::bulkFor(c.multi, 0.999, "caculateCoinNum"), c.high) << c.multi;
    }
    log.clear();
    // The caller's name is passed in just for the log, so that a bad multiplier can be traced to
    // coins or stars.
    BattleCollectFlight::bulkFor(-4, 0.5, "caculateStarNum");
    EXPECT_TRUE(log.contains("caculateStarNum doubleHit error! collectMulits=-4"));
}

// Flights take 1 to 2.4 s at random; landings still take the multipliers in
// the order the coins were sent.
TEST_F(CollectorsTest, LandingsCountInTheOrderTheCoinsWereSent)
{
    bool sawOvertake = false;
    // Whether the second coin overtakes the first depends on the seed, so seeds are tried until
    // one shows it. The final check fails if none does, which keeps the test from passing without
    // its case.
    for (long seed = 1; seed < 60 && !sawOvertake; ++seed) {
        srand48(seed);
        BattleBarCoin* bar = BattleBarCoin::create();
        bar->setPosition(1000, 650);
        scene->addChild(bar);
        // The two multipliers have ranges that do not overlap, 1 to 2 for 3 and 5 to 6 for 120, so
        // the count tells which one a landing took.
        bar->collectCoinFrom(eng::Vec2(100, 100), 3, 1, -360);
        bar->collectCoinFrom(eng::Vec2(300, 100), 120, 0, 360);
        ASSERT_EQ(bar->getFlightLayer()->getChildrenCount(), 2u);
        // Held by reference because a landed coin leaves the flight layer, and its missing parent
        // is then read as the sign that it landed.
        eng::RefPtr<eng::Node> first = bar->getFlightLayer()->getChildren()[0];
        eng::RefPtr<eng::Node> second = bar->getFlightLayer()->getChildren()[1];
        while (bar->getCoinNumBulking() == 0)
            frames(1);
        if (second->getParent() == nullptr && first->getParent() != nullptr) {
            sawOvertake = true;
            // The later coin landed first but counts as the multiplier-3 coin.
            EXPECT_GE(bar->getCoinNumBulking(), 1);
            EXPECT_LE(bar->getCoinNumBulking(), 2);
        }
        const int afterFirst = bar->getCoinNumBulking();
        seconds(3);
        // The second landing takes the multiplier 120, whichever coin it is.
        EXPECT_GE(bar->getCoinNumBulking() - afterFirst, 5);
        EXPECT_LE(bar->getCoinNumBulking() - afterFirst, 6);
        EXPECT_EQ(bar->getCoinsInFlight(), 0u);
        EXPECT_EQ(bar->getFlightLayer()->getChildrenCount(), 0u);
        bar->removeFromParent();
    }
    EXPECT_TRUE(sawOvertake);
}

TEST_F(CollectorsTest, TheCountLabelRollsToTheCoinCount)
{
    srand48(5);
    BattleBarCoin* bar = BattleBarCoin::create();
    scene->addChild(bar);
    // A multiplier of 2 is worth 1 at any draw, so five coins make exactly 5.
    for (int i = 0; i < 5; ++i)
        bar->collectCoinFrom(eng::Vec2(100, 100), 2, 1, -360);
    seconds(2.5f);
    EXPECT_EQ(bar->getCoinNumBulking(), 5);
    // The count is complete at landing, but the label still needs time to roll up to it.
    seconds(1);
    EXPECT_EQ(bar->getCountLabel()->getCurrentNum(), 5);
    EXPECT_EQ(bar->getCoinIcon()->getScale(), 1.0f);
}

class DoneProbe : public eng::Node {
public:
    static DoneProbe* create() { return eng::createAutoreleased<DoneProbe>(); }
    void onDone(eng::Node*) { ++calls; }
    int calls = 0;
};

// The callback comes a few frames after the last landing, not with it: still silent after five
// frames, told by the seventh. It is dropped once used, so it must be set again for the next
// batch.
TEST_F(CollectorsTest, StarCatcherTellsOnceAfterTheLastStarLanded)
{
    srand48(9);
    StarCatcher* catcher = StarCatcher::create();
    catcher->setPosition(640, 700);
    scene->addChild(catcher);
    DoneProbe* probe = DoneProbe::create();
    scene->addChild(probe);
    catcher->setOnStarMoveDone(probe, clickHandler(&DoneProbe::onDone));
    for (int i = 0; i < 3; ++i)
        catcher->collectStarFrom(eng::Vec2(100.0f * i, 100), 1, i % 2, 360);
    EXPECT_TRUE(catcher->isStarMoving());
    while (catcher->isStarMoving())
        frames(1);
    EXPECT_EQ(catcher->getStarNumBulking(), 3);
    EXPECT_EQ(probe->calls, 0);
    frames(5);
    EXPECT_EQ(probe->calls, 0);
    frames(2);
    EXPECT_EQ(probe->calls, 1);

    // Forgotten once told: more stars tell nobody until it is set again.
    catcher->collectStarFrom(eng::Vec2(0, 0), 1, 1, 360);
    seconds(3);
    EXPECT_EQ(probe->calls, 1);
    catcher->setOnStarMoveDone(probe, clickHandler(&DoneProbe::onDone));
    catcher->collectStarFrom(eng::Vec2(0, 0), 1, 1, 360);
    seconds(3);
    EXPECT_EQ(probe->calls, 2);

    log.clear();
    // Called with no multiplier waiting, it logs the error and leaves the count at 3 + 1 + 1 = 5.
    catcher->caculateStarNum();
    EXPECT_TRUE(log.contains("StarCatcher caculateStarNum mulits empty error!!"));
    EXPECT_EQ(catcher->getStarNumBulking(), 5);
}

// The score itself changes at once, but the label keeps its old digits until the pulse is under
// way. Two additions in the same frame therefore show as one change, from "0" straight to the sum.
TEST_F(CollectorsTest, ScoreShowsGroupedDigitsHalfWayThroughItsPulse)
{
    BattleScore* score = BattleScore::create();
    score->setContentSize(eng::Size(250, 40));
    scene->addChild(score);
    score->updateScore(0);
    EXPECT_EQ(score->getLabel()->getString(), "0");
    score->addScore(1234000);
    score->addScore(567);
    EXPECT_EQ(score->getScore(), 1234567);
    EXPECT_EQ(score->getLabel()->getString(), "0");
    // Seven frames in, the digits have changed and the label is still enlarged; fifteen frames
    // later it is back to its own size, centred in the 250 by 40 box.
    frames(7);
    EXPECT_EQ(score->getLabel()->getString(), "1,234,567");
    EXPECT_GT(score->getLabel()->getScale(), 1.0f);
    frames(15);
    EXPECT_EQ(score->getLabel()->getScale(), 1.0f);
    EXPECT_EQ(score->getLabel()->getPosition(), eng::Vec2(125, 20));
}

} // namespace
