#include "GateModeFixture.h"

#include "battle/BattleModeThunder.h"
#include "battle/screen/HeadlessBoard.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

/// Lines of a layout; every other cell '0'.
std::string form(std::vector<std::string> lines) {
    std::string out;
    for (const std::string& l : lines) out += l + ",";
    return out;
}

// Opening: 4 blocks (two of them on ice) and a wall. Second form: the
// opening's cells and 8 more, plus its own wall.
const std::string kOpening = form({"000000000000", "000000000000", "000110000000", "000330020000",
                                   "000000000000", "000000000000", "000000000000"});
const std::string kSecond = form({"000000000000", "000000000000", "000111100000", "000331120000",
                                  "000111100000", "000000000200", "000000000000"});

class GateThunderTest : public GateModeFixture {
protected:
    void startThunder(std::vector<StageThunderInfo> targets, std::vector<std::string> forms = {kOpening, kSecond},
                      std::vector<int> kinds = {3, 4}) {
        StageInfo stage;
        for (size_t f = 0; f < forms.size(); ++f) stage.addRound(forms[f], kinds[f]);
        stage.setThunderInfos(targets);
        stage.setHards({StageHardInfo()});
        start(stage);
    }
    GateBattleModeThunder* thunder() const { return static_cast<GateBattleModeThunder*>(mode); }
    /// Cells of a form character, as board cells.
    static std::set<int> cellsOf(const std::string& layout, char c) {
        std::set<int> cells;
        for (const auto& [cell, ch] : GateBattleMode::readLayout(layout, "test"))
            if (ch == c) cells.insert(cell);
        return cells;
    }
    std::set<int> occupied() const {
        std::set<int> cells;
        for (BattleBlock* b : mode->getAliveBlocks()) cells.insert(b->getIndex());
        return cells;
    }
};

TEST_F(GateThunderTest, TheOpeningFormIsDealtWholeWithItsIceAndWalls) {
    startThunder({StageThunderInfo(2, 6, 1)});
    std::set<int> blocks = cellsOf(kOpening, '1');
    for (int c : cellsOf(kOpening, '3')) blocks.insert(c);
    EXPECT_EQ(occupied(), blocks);
    for (int c : cellsOf(kOpening, '3')) EXPECT_TRUE(mode->getBlockByIndex(c)->getLocked()) << c;
    for (int c : cellsOf(kOpening, '2')) {
        EXPECT_TRUE(mode->getBlockByIndex(c)->getWall()) << c;
        EXPECT_FALSE(mode->getBlockByIndex(c)->getElim()) << c;
    }
    EXPECT_EQ(BoardInvariants::checkBoard(mode->getGrid()), "");
}

TEST_F(GateThunderTest, NewPairsOnlyLandOnTheSecondFormAndNeverSplit) {
    // The second form has an odd number of free cells once the opening is in.
    const std::string odd = form({"000000000000", "000000000000", "000111100000", "000331110000",
                                  "000100000000", "000000000000", "000000000000"});
    startThunder({StageThunderInfo(2, 60, 1)}, {kOpening, odd});
    mode->startGame();
    std::set<int> allowed = cellsOf(odd, '1');
    for (int c : cellsOf(odd, '3')) allowed.insert(c);
    for (int c : cellsOf(kOpening, '1')) allowed.insert(c); // left from the opening
    BoardInvariants invariants;
    for (int i = 0; i < 40 * 60; ++i) {
        step(1.0f / 60);
        ASSERT_EQ(invariants.check(mode->getGrid()), "") << "frame " << i;
        for (BattleBlock* b : mode->getAllBlocks())
            if (!b->getElim() || b->getHatch()) {
                ASSERT_TRUE(allowed.count(b->getIndex()) || b->getWall()) << b->getIndex();
            }
    }
    // Nine cells: four pairs land, the ninth stays empty, nothing hatches more.
    EXPECT_EQ(mode->getAliveBlocksCount(), 8);
    EXPECT_TRUE(std::none_of(mode->getAllBlocks().begin(), mode->getAllBlocks().end(),
                             [](BattleBlock* b) { return b->getHatch() && !b->getWall(); }));
}

TEST_F(GateThunderTest, AWallOfTheSecondFormTakesAnOpeningBlockOutWithItsPartner) {
    // The second form walls the cell of an opening block.
    const std::string walled = form({"000000000000", "000000000000", "000211100000", "000331120000",
                                     "000111100000", "000000000000", "000000000000"});
    startThunder({StageThunderInfo(2, 6, 1)}, {kOpening, walled});
    eng::LogCapture log;
    mode->startGame();
    EXPECT_TRUE(log.contains("loadFormInfo wall block type error!!1:4:8"));
    const int wall = *cellsOf(walled, '2').begin();
    const std::vector<BattleBlock*> alive = mode->getAliveBlocks();
    EXPECT_EQ(std::count(alive.begin(), alive.end(), mode->getBlockByIndex(wall)), 0);
    EXPECT_EQ(BoardInvariants::checkBoard(mode->getGrid()), "");
}

TEST_F(GateThunderTest, ThePoolWeighsTargetPictures) {
    startThunder({StageThunderInfo(5, 6, 3), StageThunderInfo(99, 2, 1)});
    // As many kinds as targets: the target picture three times, nothing else.
    std::vector<int> pool;
    thunder()->addBlockTypes(1, pool);
    EXPECT_EQ(pool, (std::vector<int>{5, 5, 5}));
    // One more kind: the walk adds a kind of weight 1, unless it lands on the
    // target's picture first, which then weighs 1 too.
    for (int seed = 0; seed < 40; ++seed) {
        srand48(seed);
        std::vector<int> more;
        thunder()->addBlockTypes(2, more);
        const long fives = std::count(more.begin(), more.end(), 5);
        ASSERT_TRUE((fives == 3 && more.size() == 4u) || (fives == 1 && more.size() == 2u)) << seed;
        EXPECT_EQ(std::count(more.begin(), more.end(), 99), 0);
    }
    // A pool holding enough entries is kept.
    std::vector<int> full = {1, 2, 3};
    thunder()->addBlockTypes(3, full);
    EXPECT_EQ(full, (std::vector<int>{1, 2, 3}));
}

TEST_F(GateThunderTest, CollectingTheLastTargetWinsWithBlocksLeft) {
    startThunder({StageThunderInfo(99, 1, 1)});
    mode->startGame();
    // Break one ice: link the two plain opening blocks, which sit on the ice.
    for (int guard = 0; guard < 10 && board.settles.empty(); ++guard) {
        linkHintPair();
        step(0.2f);
    }
    EXPECT_EQ(board.settles, std::vector<bool>{true});
    EXPECT_GT(mode->getAliveBlocksCount(), 0);
    EXPECT_TRUE(board.targets->isGameOver());
    for (RecordingPropButton* b : board.buttons) EXPECT_FALSE(b->touchable);
}

TEST_F(GateThunderTest, ClearingTheBoardGivesTwoSecondsAndANotice) {
    const std::string two = form({"000000000000", "000000000000", "000110000000", "000000000000",
                                  "000000000000", "000000000000", "000000000000"});
    startThunder({StageThunderInfo(2, 60, 1)}, {two, kSecond}, {1, 4});
    ASSERT_EQ(mode->getAliveBlocksCount(), 2);
    mode->startGame();
    linkHintPair();
    EXPECT_EQ(board.clock.delays, std::vector<int>{2});
    ASSERT_EQ(board.notices.size(), 1u);
    EXPECT_TRUE(board.notices[0].title == "screenEffect/nice.png" || board.notices[0].title == "screenEffect/great.png");
    EXPECT_EQ(board.notices[0].message, "+2s\n");
    EXPECT_EQ(board.notices[0].font, "fonts/battlePlusTime.fnt");
}

TEST_F(GateThunderTest, WhenNothingLinksAfterEightReshufflesTheIceBreaks) {
    startThunder({StageThunderInfo(2, 60, 1)});
    mode->startGame();
    load({"............", "............", "..a......a..", "............", "....b..b....", "............", "............"});
    eng::LogCapture log;
    thunder()->trimForAnswer();
    EXPECT_TRUE(log.contains("checkAnswer try to unlock blocks!! count=8"));
    for (BattleBlock* b : mode->getAliveBlocks()) EXPECT_FALSE(b->getLocked());
    int a = -1, b = -1;
    EXPECT_TRUE(mode->getGrid().findLinkablePair(false, a, b));
}

TEST_F(GateThunderTest, DamagedThunderStagesStillPlay) {
    eng::LogCapture log;
    // One form only, no picture kinds for it, and nothing but an ice target.
    startThunder({StageThunderInfo(99, 3, 1), StageThunderInfo(40, 3, 2)}, {kOpening}, {0});
    mode->startGame();
    run(6);
    EXPECT_EQ(BoardInvariants::checkBoard(mode->getGrid()), "");
    EXPECT_FALSE(thunder()->getKindPool().empty());
    EXPECT_TRUE(log.contains("GateBattleModeThunder::loadFormInfo form error!! form=1 forms=1"));
    EXPECT_TRUE(log.contains("GateBattleModeThunder block types error! blockTypes=0"));
    EXPECT_TRUE(log.contains("GateBattleModeThunder::addBlockTypes target kind error! kind=40"));
}

// Free-play Thunder, checked for the same split: its free count includes cells
// still being eliminated, which are no candidates; as pairs leave together the
// candidates stay even, so only whole pairs are ever dropped.
TEST(FreePlayThunder, HatchingWhileBlocksAreEliminatedKeepsPairsWhole) {
    eng::ManualClock manualClock;
    eng::ScopedClock scopedClock{manualClock};
    ScopedBattleEnvironment environment;
    RecordingEffectPlayer sound;
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    BattleBlocksArea* area = BattleBlocksArea::create();
    area->setContentSize(board_metrics::areaSize());
    scene->addChild(area);
    HeadlessBoard headless(area);
    eng::RefPtr<BattleMode> mode = BattleModeFactory::shared().createBattleMode(Main, Thunder);
    auto* thunder = static_cast<BattleModeThunder*>(mode.get());
    mode->setBattleBoard(&headless);
    mode->initMode();
    scene->addChild(mode.get());
    eng::Director::shared().replaceScene(scene.get());
    // 44 alive blocks of 22 kinds' pairs, then one pair mid-elimination: free
    // counts 6 cells, only 4 can take blocks.
    mode->getGrid().clearAliveBlocks();
    int placed = 0;
    for (BattleBlock* b : mode->getAllBlocks()) {
        b->resetBlock();
        if (b->getBorder() || placed >= 46) continue;
        b->setBlockIconType((placed / 2) % 19);
        b->setElim(false);
        if (placed >= 44) b->setEliming(true);
        else mode->addAliveBlock(b);
        ++placed;
    }
    thunder->updateCurrStep();
    thunder->resetInvalidBlocks();
    thunder->genBlockIcons();
    thunder->randMapHatchBlocks();
    thunder->hatchBlocksShowDirect();
    for (BattleBlock* b : mode->getAllBlocks())
        if (b->getEliming()) b->resetBlock();
    EXPECT_EQ(mode->getAliveBlocksCount(), 48);
    EXPECT_EQ(BoardInvariants::checkBoard(mode->getGrid()), "");
    scene->removeAllChildren();
}

} // namespace
