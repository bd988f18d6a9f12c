/*
 * Runs a loop that prepares hidden pairs, lets m_pace time their hatching, shows them and starts
 * over. genStageLoop fills m_hatchBlocks and places it in free cells, then enters the wait;
 * enterHatchBorn shows the result, rechecks the hint and calls genStageLoop again. Eliminations
 * feed in through checkElimResult, which cuts the wait short or deals a fresh opening when the
 * step falls to 0.
 */
#include "battle/BattleModeThunder.h"

#include "battle/BattleTip.h"
#include "board/BattleRandom.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdlib>

BattleModeThunder::BattleModeThunder()
    : m_pace(*this, "BattleModeThunder", [this] { enterHatchBorn(); }, [this] { genStageLoop(); })
{
    m_gameMode = Main;
    m_gameSubMode = Thunder;
}

BattleModeThunder* BattleModeThunder::create()
{
    return eng::createAutoreleased<BattleModeThunder>();
}

void BattleModeThunder::initMode()
{
    BattleMode::initMode();
    initStageBlocks();
}

void BattleModeThunder::startGame()
{
    BattleMode::startGame();
    genStageLoop();
}

void BattleModeThunder::pauseGame() { BattleMode::pauseGame(); }
void BattleModeThunder::resumeGame() { BattleMode::resumeGame(); }

bool BattleModeThunder::gameSettling()
{
    // Hatching comes before the base call, whose answer depends on the blocks left to explode.
    semiBlocksShowDirect();
    return BattleMode::gameSettling();
}

void BattleModeThunder::shakeBombAll(float duration, float strength, int noCoins)
{
    BattleMode::shakeBombAll(duration, strength, noCoins);
    semiBlocksShowDirect();
}

void BattleModeThunder::updateCurrStep()
{
    m_pace.updateCurrStep(getAliveBlocksCount(), m_maxBlocks);
}

void BattleModeThunder::updateHatchTimeSeed()
{
    m_pace.updateHatchTimeSeed();
}

void BattleModeThunder::genBlockIcons()
{
    // Waiting pairs must have been placed, and the list emptied by randMapHatchBlocks, before new
    // ones are made.
    if (!m_hatchBlocks.empty()) {
        eng::Log::printf("Transparent blocks are not mapped error!!%zu", m_hatchBlocks.size());
        return;
    }
    const int free = m_maxBlocks - getAliveBlocksCount();
    // At most 4 pairs per round, fewer when room is short: with 45 of 50 cells alive, free is 5
    // and 2 pairs are made, leaving one cell over.
    hatchBlockPair(free < 8 ? free / 2 : 4);
}

void BattleModeThunder::hatchBlockPair(int pairs)
{
    // Base and counter are drawn once and then kept, so kinds go on in rotation from one round to
    // the next.
    if (m_kindBase == -1)
        m_kindBase = static_cast<int>(lrand48() % board::kPictureKinds);
    if (m_kindCounter == -1)
        m_kindCounter = battle_random::position(m_blockTypes - 1);
    for (int k = 0; k < pairs; ++k) {
        // Walks a window of m_blockTypes neighbouring kinds, wrapping at the end of the picture
        // set. With 9 types and the counter at 8, successive pairs lie 8, 0 and 1 past the base.
        const int kind = (m_kindBase + m_kindCounter % m_blockTypes) % board::kPictureKinds;
        m_kindCounter += 1;
        BattleModeThunderPace::addWaitingPair(m_hatchBlocks, kind);
    }
}

void BattleModeThunder::randMapHatchBlocks()
{
    std::vector<BattleBlock*> candidates;
    for (BattleBlock* block : m_allBlocks)
        if (block->canHatch())
            candidates.push_back(block);
    for (auto& hatchling : m_hatchBlocks) {
        if (candidates.empty())
            break;
        const int k = battle_random::position(static_cast<int>(candidates.size()) - 1);
        hatchling->swapBlock(*candidates[static_cast<size_t>(k)]);
        // A used cell leaves the list, so no two hatchlings land in the same one.
        candidates.erase(candidates.begin() + k);
    }
    m_hatchBlocks.clear();
}

void BattleModeThunder::resetInvalidBlocks()
{
    for (BattleBlock* block : m_allBlocks)
        if (block->canHatch())
            block->resetBlock();
}

void BattleModeThunder::genStageLoop()
{
    updateCurrStep();
    updateHatchTimeSeed();
    updateBlockTypes();
    // A full board gets no new pairs but still enters the wait below, so the loop goes on and can
    // fill cells freed later.
    if (!isBlocksFull()) {
        resetInvalidBlocks();
        genBlockIcons();
        randMapHatchBlocks();
    }
    enterHatchTsp();
}

void BattleModeThunder::enterHatchTsp()
{
    m_pace.enterHatchTsp();
}

void BattleModeThunder::enterHatchSubTsp()
{
    m_pace.enterHatchSubTsp();
}

void BattleModeThunder::enterHatchBorn()
{
    hatchBlocksShowDirect();
    checkAnswer();
    genStageLoop();
}

void BattleModeThunder::updateGameDifficulty()
{
    // Reads the step as it stands, so updateCurrStep has to run first, as checkElimResult does.
    if (m_pace.getStep() == 0)
        notifyAddDelayTime(1, 5);
    m_pace.updateGameDifficulty();
}

bool BattleModeThunder::remainBlocksCanElim(int& i1, int& i2)
{
    return m_grid.findLinkablePair(false, i1, i2);
}

void BattleModeThunder::checkAnswer()
{
    int a = m_battleTip->getTipIndex1();
    int b = m_battleTip->getTipIndex2();
    if (getAliveBlocksCount() > 0) {
        const bool stillLinks = a != -1 && b != -1 && canElim(getBlockByIndex(a), getBlockByIndex(b));
        if (!stillLinks && !reshuffleUntilLinkable(false, a, b)) {
            // The failed search was given a and b by reference, so the display's own pair is read
            // again and handed back unchanged.
            a = m_battleTip->getTipIndex1();
            b = m_battleTip->getTipIndex2();
        }
    }
    m_battleTip->updateTipIndex(a, b);
}

void BattleModeThunder::checkElimResult()
{
    updateCurrStep();
    updateGameDifficulty();
    if (m_pace.getStep() != 0) {
        checkAnswer();
        return;
    }
    const bool hatching = std::any_of(m_allBlocks.begin(), m_allBlocks.end(), [](BattleBlock* b) { return b->getHatch(); });
    // Pairs already hatching are brought out at once instead of dealing new ones; enterHatchBorn
    // restarts the loop itself.
    if (hatching) {
        enterHatchBorn();
    } else {
        initStageBlocks();
        genStageLoop();
    }
}

void BattleModeThunder::initStageBlocks()
{
    updateCurrStep();
    updateHatchTimeSeed();
    resetInvalidBlocks();
    // On an empty board free is 50, so the cap gives 4 pairs, an opening of eight blocks.
    genBlockIcons();
    randMapHatchBlocks();
    // The loop's wait is not dropped: restarted in place, it keeps its turn
    // among the mode's timers, which one scheduled anew would lose.
    m_pace.showHatched(false);
    checkAnswer();
}
